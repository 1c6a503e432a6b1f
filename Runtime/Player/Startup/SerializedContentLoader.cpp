#include "Runtime/Player/Startup/SerializedContentLoader.h"

#include "Runtime/AssetBundles/StreamedBundleJob.h"
#include "Runtime/Player/Startup/PlayerContentLoader.h"
#include "Runtime/SceneManager/GlobalManagersLoading.h"
#include "Runtime/SceneManager/LoadSceneOperation.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

namespace
{
constexpr int32_t kStartupSceneBuildIndex = 0;

class SerializedContentLoader : public PlayerContentLoader
{
public:
    std::string LoadStartupManagers(const std::string& path) override { return ::LoadStartupManagers(path); }

    std::string LoadGlobalManagersAndAssets(const std::string& path, const std::string& assetsPath, uint32_t slotMask) override
    {
        return ::LoadGlobalManagersAndAssets(path, assetsPath, slotMask);
    }

    void CreateFirstScene() override { GetSceneManager().CreateAndActivateEmptyScene(); }

    // The first scene of the build settings, whose files are "level0" and "sharedassets0.assets",
    // or the start-up scene named.
    std::string LoadStartupScene(bool asynchronous) override
    {
        RuntimeSceneManager& scenes = GetSceneManager();
        SceneLoadInfo info;
        const std::string& named = GetStartupSceneName();
        // An unresolvable first scene has been reported; the player runs on with the empty scene.
        // A scene asked for by name that is not there is the caller's mistake, and ends the start.
        if (!scenes.ResolveSceneToLoad(named.c_str(), named.empty() ? kStartupSceneBuildIndex : -1, info))
            return named.empty() ? std::string() : "no scene '" + named + "' in the build settings";
        if (!asynchronous)
        {
            std::string levelFileError;
            scenes.LoadScene(info, Scene::Identifier {}, RuntimeSceneManager::kLoadStartupScene, &levelFileError);
            return levelFileError;
        }
        // The loading queue keeps its own reference until the load is integrated; what it cannot
        // read it logs when it runs.
        scenes.LoadSceneAsync(info, Scene::Identifier {}, RuntimeSceneManager::kLoadStartupScene, false, nullptr)->Release();
        return std::string();
    }

    // Bundles that finished downloading this frame are completed before the queue integrates them.
    void UpdateLoading() override
    {
        StreamedBundleJob::UpdateAllJobs();
        PreloadOperationQueue::Get().UpdatePreloading();
    }

    void StopLoading() override { PreloadOperationQueue::StopIfCreated(); }

    void ShutdownLoading() override { PreloadOperationQueue::Destroy(); }
};

SerializedContentLoader s_SerializedLoader;
}

void InstallSerializedContentLoader()
{
    CreateSceneManager();
    InstallPlayerContentLoader(&s_SerializedLoader);
}

void RemoveSerializedContentLoader()
{
    InstallPlayerContentLoader(nullptr);
    DestroySceneManager();
}
