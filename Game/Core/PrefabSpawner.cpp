/*
 * Keeps at most one instance of a prefab for the position it was made with: spawning replaces the
 * instance and clearing removes it.
 */
#include "Game/Core/PrefabSpawner.h"

#include "Game/Flow/Menu/MenuMascot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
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
    // The old instance goes first, because the assignment below overwrites the only pointer to it
    // kept here.
    Clear();
    const QuorlEngine::Vector3 at = MenuMascot::ViewEdgePosition(position);
    spawned = static_cast<QuorlEngine::GameObject*>(QuorlEngine::Object::Instantiate(prefab, at, prefab->get_transform()->get_rotation()));
}

void PrefabSpawner::Clear()
{
    if (QuorlEngine::Object::op_Implicit(spawned))
        QuorlEngine::Object::Destroy(spawned);
    // Dropped in either case, so a second Clear finds nothing to destroy.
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
