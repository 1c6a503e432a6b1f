/*
 * Keeps at most one placed copy of a prefab, held in `spawned`. Spawn removes the old copy, has
 * MenuMascot::PlaceCopy make the new one and, with delivery tracing on, logs where it stands.
 */
#include "Game/Flow/Menu/PrefabSpawner.h"

#include <cstdio>

#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Menu/MenuMascot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
PrefabSpawner* PrefabSpawner::New(QuorlEngine::Vector3 at)
{
    auto* spawner = Vaxo::New<PrefabSpawner>();
    spawner->position = at;
    return spawner;
}

void PrefabSpawner::Spawn(QuorlEngine::GameObject* prefab)
{
    Clear();
    spawned = MenuMascot::PlaceCopy(prefab);
    if (MessageDispatcher::traceDeliveries)
    {
        const QuorlEngine::Vector3 at = spawned->get_transform()->get_position();
        char line[80];
        std::snprintf(line, sizeof(line), "flow object at=%.2f,%.2f,%.2f", static_cast<double>(at.x), static_cast<double>(at.y),
                      static_cast<double>(at.z));
        QuorlEngine::Debug::Log(Vaxo::NewStringUtf8(line));
    }
}

void PrefabSpawner::Clear()
{
    // The engine's own test decides here, not a pointer compare. The field is emptied either way,
    // so a second Clear in a row destroys nothing more.
    if (QuorlEngine::Object::op_Implicit(spawned))
        QuorlEngine::Object::Destroy(spawned);
    spawned = nullptr;
}

void RegisterPrefabSpawnerClass(const char* image)
{
    using T = PrefabSpawner;
    Vaxo::Class<T>(image, "Game", "PrefabSpawner")
        VAXO_FIELDS(T, position, spawned)
        VAXO_METHODS(T, Spawn, Clear);
}
}
