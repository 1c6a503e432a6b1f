#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Vectors.h"

// Puts a copy of a prefab on the field where the prefab stands (moved to the view's left edge on
// the screens that are not 4:3, as the menu's mascot is), turned as the prefab is. It keeps its
// one copy: the next copy, or a clear, removes the one before, so the copies of match after match
// never pile up.
namespace Game
{
struct PrefabSpawner : VObject
{
    QuorlEngine::Vector3 position;
    QuorlEngine::GameObject* spawned;

    static PrefabSpawner* New(QuorlEngine::Vector3 position);
    void Spawn(QuorlEngine::GameObject* prefab);
    void Clear();
};

void RegisterPrefabSpawnerClass(const char* image);
}
