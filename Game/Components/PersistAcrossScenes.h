#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

// Keeps its game object through scene loads from the moment it starts. The game's own helper
// object carries one: the game state makes sure at its start that the helper is there, once.
namespace Game
{
struct PersistAcrossScenes : QuorlEngine::MonoBehaviour
{
    static inline PersistAcrossScenes* helper = nullptr;

    void Start();
    static void EnsureHelper();
};

void RegisterPersistAcrossScenesClass(const char* image);
}
