#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/AsyncOperation.h"

namespace QuorlEngine::SceneManagement
{
// A scene's handle; 0 is no scene.
struct Scene
{
    int32_t m_Handle;

    int32_t get_handle() { return m_Handle; }
    // -1 once no scene has the handle.
    int32_t get_buildIndex();
    int32_t GetHashCode() { return m_Handle; }
    // Only a boxed Scene with the same handle is equal.
    bool Equals(VObject* other);
};

enum class LoadSceneMode : int32_t
{
    Single = 0,
    Additive = 1,
};

struct SceneLoadedAction : VDelegate
{
    using Signature = void(Scene, LoadSceneMode);
};
struct SceneUnloadedAction : VDelegate
{
    using Signature = void(Scene);
};
struct ActiveSceneChangedAction : VDelegate
{
    using Signature = void(Scene, Scene);
};

// Scene loading and the scene events (a static class). Loads go by build index, complete in the
// next frame, and an index outside the build settings is logged and loads nothing (null answer).
struct SceneManager : VObject
{
    static SceneLoadedAction* sceneLoaded;
    static SceneUnloadedAction* sceneUnloaded;
    static ActiveSceneChangedAction* activeSceneChanged;

    static Scene GetActiveScene();
    // The scenes the build settings list.
    static int32_t get_sceneCountInBuildSettings();
    static AsyncOperation* LoadScene(int32_t sceneBuildIndex);
    static AsyncOperation* LoadScene(int32_t sceneBuildIndex, LoadSceneMode mode);

    static void add_sceneLoaded(SceneLoadedAction* handler);
    static void remove_sceneLoaded(SceneLoadedAction* handler);
    static void add_sceneUnloaded(SceneUnloadedAction* handler);
    static void remove_sceneUnloaded(SceneUnloadedAction* handler);
    static void add_activeSceneChanged(ActiveSceneChangedAction* handler);
    static void remove_activeSceneChanged(ActiveSceneChangedAction* handler);

    // Called by the engine through the class table.
    static void Internal_SceneLoaded(Scene scene, LoadSceneMode mode);
    static void Internal_SceneUnloaded(Scene scene);
    static void Internal_ActiveSceneChanged(Scene previous, Scene next);
};

void RegisterSceneManagementClasses(const char* image);
}
