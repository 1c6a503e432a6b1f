#pragma once
#include <cstdint>

#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Transform.h"

// Copies of prefabs from the resources (a static class). A resource that is not a game object is
// a cast failure.
namespace Game
{
struct PrefabFactory : VObject
{
    using GameObject = QuorlEngine::GameObject;

    static GameObject* SpawnAt(VString* path, QuorlEngine::Vector3 position, QuorlEngine::Quaternion rotation);
    static GameObject* Spawn(VString* path);
    static VArrayOf<GameObject*>* SpawnMany(VString* path, int32_t count);
    static GameObject* SpawnUnder(GameObject* prefab, QuorlEngine::Transform* parent);
};

void RegisterPrefabFactoryClass(const char* image);
}
