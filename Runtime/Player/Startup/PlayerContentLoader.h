#pragma once
#include <cstdint>
#include <string>

// What start-up and shutdown ask of the loading layer: the global managers and the first scene. The loading subsystem installs its loader when it starts; the
// default loads nothing and reports no error, so the player starts with an empty world when the
// build has no file loader.
class PlayerContentLoader
{
public:
    virtual ~PlayerContentLoader() = default;

    // The project-wide managers needed without graphics; empty on success, else the reason.
    virtual std::string LoadStartupManagers(const std::string& /*path*/) { return std::string(); }
    // Every manager slot in the mask, with the managers' assets; empty on success.
    virtual std::string LoadGlobalManagersAndAssets(const std::string& /*path*/, const std::string& /*assetsPath*/, uint32_t /*slotMask*/)
    {
        return std::string();
    }
    // The scene manager's first, empty scene.
    virtual void CreateFirstScene() {}
    // Loads the first scene of the build settings from "level0" with "sharedassets0.assets" (or
    // the start-up scene named, from its own files) as the start-up load, at once or in the
    // background. Empty on success, else why the scene could not be found or its file read (a
    // background load only logs the file's fault).
    virtual std::string LoadStartupScene(bool /*asynchronous*/) { return std::string(); }
    // Once per frame: integrates what the background loading finished, within the frame's budget.
    virtual void UpdateLoading() {}
    // Stops the background loading queue; a quit does this, and the queue may start again.
    virtual void StopLoading() {}
    // Stops the background loading thread for good and frees the queue, at shutdown.
    virtual void ShutdownLoading() {}
};

PlayerContentLoader& GetPlayerContentLoader();
// The scene the start-up load opens, by its name in the build settings (any case); empty, the
// default, opens the build settings' first scene.
void SetStartupSceneName(const std::string& name);
const std::string& GetStartupSceneName();
// Null puts the default back. The caller keeps the loader alive while installed.
void InstallPlayerContentLoader(PlayerContentLoader* loader);
