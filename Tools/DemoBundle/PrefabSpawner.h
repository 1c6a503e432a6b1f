#pragma once
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// The scripting scene's conductor. When it starts it counts the scene's visits in the player
// preferences ("GalleryVisits", saved at once) and asks for `Announce` one second later; a
// coroutine then makes `count` clones of `prefab`, one each half second `spacing` units further
// right, and destroys the first of them half a second after the last. Logs every step.
struct PrefabSpawner : QuorlEngine::MonoBehaviour
{
    QuorlEngine::GameObject* prefab;
    float spacing;
    int32_t count;
    QuorlEngine::GameObject* firstClone;

    void Start();
    void Announce();
    VIterator SpawnClones();
};

void RegisterPrefabSpawner(const char* image);
}
