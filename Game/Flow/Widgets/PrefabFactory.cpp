/*
 * Turns resource paths or ready prefabs into live copies in the scene. The path-based calls go
 * through LoadPrefab and then the engine's Instantiate, while SpawnUnder starts from a prefab the
 * caller already holds. No state is kept between calls, so each call with a path asks the
 * resources for it again.
 */
#include "Game/Flow/Widgets/PrefabFactory.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Resources.h"

namespace Game
{
namespace
{
using QuorlEngine::GameObject;

GameObject* LoadPrefab(VString* path)
{
    return static_cast<GameObject*>(Vaxo::CastClass(QuorlEngine::Resources::Load(path), VClassOf<GameObject>::Get()));
}

GameObject* Copy(GameObject* prefab) { return static_cast<GameObject*>(QuorlEngine::Object::Instantiate(prefab)); }
}

GameObject* PrefabFactory::SpawnAt(VString* path, QuorlEngine::Vector3 position, QuorlEngine::Quaternion rotation)
{
    return static_cast<GameObject*>(QuorlEngine::Object::Instantiate(LoadPrefab(path), position, rotation));
}

GameObject* PrefabFactory::Spawn(VString* path) { return Copy(LoadPrefab(path)); }

VArrayOf<GameObject*>* PrefabFactory::SpawnMany(VString* path, int32_t count)
{
    // Loaded once ahead of the loop, so all the copies share one prefab; a count of 0 still loads
    // it and gives an empty array.
    GameObject* prefab = LoadPrefab(path);
    VArrayOf<GameObject*>* copies = Vaxo::NewArrayOf<GameObject*>(count);
    for (int32_t i = 0; i < count; ++i)
        Vaxo::ArrayAt<GameObject*>(copies, i) = Copy(prefab);
    return copies;
}

GameObject* PrefabFactory::SpawnUnder(GameObject* prefab, QuorlEngine::Transform* parent)
{
    GameObject* copy = Copy(prefab);
    // The copy exists before it gets its parent, so an Awake on it runs without that parent.
    copy->get_transform()->SetParent(parent);
    return copy;
}

void RegisterPrefabFactoryClass(const char* image)
{
    using T = PrefabFactory;
    Vaxo::Class<T>(image, "Game", "PrefabFactory")
        VAXO_METHODS(T, SpawnAt, Spawn, SpawnMany, SpawnUnder);
}
}
