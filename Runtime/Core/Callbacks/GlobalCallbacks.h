#pragma once
#include <cstdint>

#include "Runtime/Core/Callbacks/CallbackArray.h"
#include "Runtime/Core/Logging/LogType.h"

// Types of event arguments; their owners define them.
class Scene;
class PostLoadQueue;
class GenericSlowGarbageCollector;
struct ShadowCasterCullRecord;
struct SceneCullingParameters;

// Called for every log message with (message, stripped stack trace, log type, is-main-thread).
using LogCallbackList = CallbackArray<const char*, const char*, LogType, bool>;
// Called around the post-load pass of a scene load with (scene, the load's awake queue, load mode).
using SceneLoadCallbackList = CallbackArray<Scene*, PostLoadQueue&, int32_t>;

// The engine-wide events, one array each. Listeners register from start-up and module
// initialisation code; the arrays are empty from static initialisation on.
struct GlobalCallbacks
{
    CallbackArray<> sceneObjectsUnloaded;
    SceneLoadCallbackList sceneLoadedBeforeAwake;
    SceneLoadCallbackList sceneLoadedAfterAwake;
    CallbackArray<GenericSlowGarbageCollector&> garbageCollectAdditionalRoots;
    CallbackArray<> sceneLoadCompleted;
    CallbackArray<const char*> sceneFileUnreadable;      // a scene loaded empty: its file's error line
    CallbackArray<> postLoadUpdate;                      // first step of a scene load's update pass
    CallbackArray<int32_t> sceneUnloaded;                // scene handle
    CallbackArray<int32_t, int32_t> activeSceneChanged;  // previous handle (0 for none), new handle
    CallbackArray<> worldReplaced;                       // after a single-mode scene load
    CallbackArray<> initializedEngineNoGraphics;
    CallbackArray<> beforeGfxDeviceCreation;
    CallbackArray<> initializedEngineGraphics;
    CallbackArray<> initializedEngineGraphicsManagers;
    CallbackArray<> beforeDestroyAllObjects;
    CallbackArray<> afterDestroySceneObjects;
    CallbackArray<bool> applicationPause; // true when paused
    CallbackArray<> playerQuit;
    // Leaving play: modules drop what only lives while playing. The player never raises it; its
    // shutdown runs the same clean-up.
    CallbackArray<> exitPlayMode;
    CallbackArray<> audioConfigurationChanged; // the audio output was restarted or its device changed
    CallbackArray<> beforeStartupSceneLoad;
    CallbackArray<> loadingThreadWakeUp; // on the loading thread, before each operation
    // Before a light's shadow casters become render nodes: the light's caster lists and the scene
    // whose renderers they index.
    CallbackArray<const ShadowCasterCullRecord&, const SceneCullingParameters&> beforeShadowCasters;
    LogCallbackList logMessage;
    // The scripting runtime is about to rebuild its class tables: caches that point at script
    // classes drop them here.
    CallbackArray<> scriptClassTablesRebuilding;

    static GlobalCallbacks& Get();
};
