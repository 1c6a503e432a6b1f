/*
 * Passes scene queries and asynchronous loads from scripts to the scene manager. Scenes are known
 * by integer handles, and a started load goes back to the script as a managed async operation.
 */
#include "Runtime/Mono/Bindings/SceneManagerBindings.h"

#include "Runtime/Mono/Bindings/AsyncOperationBindings.h"
#include "Runtime/SceneManager/SceneManagerScriptEntryPoints.h"

namespace SceneManagerBindings
{
void GetActiveScene(int32_t* sceneHandle) { *sceneHandle = ScriptGetActiveSceneHandle(); }

ManagedObjectPtr LoadSceneAsyncNameIndexInternal(ManagedStringArg sceneName, int32_t buildIndex, bool additive, bool mustCompleteNextFrame)
{
    const EngineString name(sceneName.ToUtf8());
    return NewManagedAsyncOperation(ScriptLoadSceneAsync(name, buildIndex, additive, mustCompleteNextFrame));
}

int32_t GetBuildIndexInternal(int32_t sceneHandle) { return ScriptGetSceneBuildIndex(sceneHandle); }
}
