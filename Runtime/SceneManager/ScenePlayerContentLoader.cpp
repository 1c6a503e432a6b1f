/*
 * Plugs the scene system into the player through the PlayerContentLoader interface, using one
 * static loader object. CreateFirstScene creates the scene manager that LoadStartupScene then
 * works on, so it has to run first.
 */
#include "Runtime/SceneManager/ScenePlayerContentLoader.h"

#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Player/PlayerContentLoader.h"
#include "Runtime/SceneManager/GlobalManagersLoading.h"
#include "Runtime/SceneManager/LoadSceneOperation.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

namespace
{
class ScenePlayerContentLoader : public PlayerContentLoader
{
public:
    // The leading :: picks the free function; without it the name would find this method and
    // recurse without end.
    std::string LoadStartupManagers(const std::string& path) override { return ::LoadStartupManagers(path); }

    std::string LoadGlobalManagersAndAssets(const std::string& path, const std::string& assetsPath, uint32_t slotMask) override
    {
        return ::LoadGlobalManagersAndAssets(path, assetsPath, slotMask);
    }

    void CreateFirstScene() override
    {
        CreateSceneManager();
        GetSceneManager().CreateAndActivateEmptyScene();
    }

    // "level0" with "sharedassets0.assets" as build index 0, whatever the build settings list.
    void LoadStartupScene(bool asynchronous) override
    {
        RuntimeSceneManager& scenes = GetSceneManager();
        scenes.ClearDontDestroyOnLoad();
        if (TimeManager* time = TimeManager::Get())
            time->ResetTime(true);
        SceneLoadInfo info;
        // Resolving matters here for the path. A failure clears it and the load still goes ahead,
        // since the files and the index are set below in either case.
        if (!scenes.ResolveSceneToLoad("", 0, info))
            info.path.clear();
        info.levelFile = "level0";
        info.sharedAssetsPath = "sharedassets0.assets";
        info.buildIndex = 0;
        // Nothing here follows the operation's progress, so the reference the call returns is
        // given up at once; keeping it would leak the operation.
        if (asynchronous)
            scenes.LoadSceneAsync(info, Scene::Identifier {}, RuntimeSceneManager::kLoadStartupScene, false, nullptr)->Release();
        else
            scenes.LoadScene(info, Scene::Identifier {}, RuntimeSceneManager::kLoadStartupScene);
    }

    void StopLoading() override { PreloadOperationQueue::StopIfCreated(); }
};

ScenePlayerContentLoader s_Loader;
}

void InstallScenePlayerContentLoader()
{
    InstallPlayerContentLoader(&s_Loader);
}
