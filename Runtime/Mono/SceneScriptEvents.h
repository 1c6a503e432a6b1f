#pragma once
#include <cstdint>

// Scene changes told to scripts through the static methods "Internal_SceneLoaded",
// "Internal_SceneUnloaded" and "Internal_ActiveSceneChanged" of
// QuorlEngine.SceneManagement.SceneManager. A scene reaches scripts as its handle; 0 stands for
// no scene. Tests install a recording stand-in.
class SceneScriptEvents
{
public:
    virtual ~SceneScriptEvents() = default;
    virtual void SceneLoaded(int32_t sceneHandle, int32_t loadMode);
    virtual void SceneUnloaded(int32_t sceneHandle);
    virtual void ActiveSceneChanged(int32_t previousHandle, int32_t newHandle);
};

SceneScriptEvents& GetSceneScriptEvents();
// Null puts the scripting runtime's own back. The caller keeps the stand-in alive while installed.
void InstallSceneScriptEvents(SceneScriptEvents* events);
