#pragma once
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// Shows its scene for a moment, then hands over to the scene that follows it in build order:
// what the boot scene carries, so the screen is cleared before the game's own scene loads.
struct SceneLoader : QuorlEngine::MonoBehaviour
{
    static constexpr float kShowSeconds = 0.2f;

    void Start();
    // Waits kShowSeconds, then loads the next scene by build index in single mode (it replaces
    // this one). The enumerator refuses Reset; Dispose ends it.
    VIterator LoadNextScene();
};

void RegisterSceneLoaderClass(const char* image);
}
