/*
 * Starts a coroutine that waits and then loads the scene with the next build index. Start returns
 * at once while the wait runs.
 */
#include "Game/Flow/Startup/SceneLoader.h"

#include "Game/Content/ContentNames.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/SceneManager.h"
#include "ScriptingAPI/YieldInstructions.h"

namespace Game
{
void SceneLoader::Start() { StartCoroutine(LoadNextScene()); }

VIterator SceneLoader::LoadNextScene()
{
    using QuorlEngine::SceneManagement::SceneManager;
    co_yield QuorlEngine::WaitForSeconds::New(kShowSeconds);
    // Worked out after the wait: build index 0 loads 1. The last scene in build order has no
    // successor to load.
    SceneManager::LoadScene(SceneManager::GetActiveScene().get_buildIndex() + 1, QuorlEngine::SceneManagement::LoadSceneMode::Single);
}

void RegisterSceneLoaderClass(const char* image)
{
    Vaxo::Class<SceneLoader, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, Content::Scripts::kSceneLoader)
        .Method<&SceneLoader::LoadNextScene>("LoadNextScene");
}
}
