/*
 * Translates between the integer handles, names and indices scripts use and the runtime scene
 * manager's objects.
 */
#include "Runtime/SceneManager/SceneManagerScriptEntryPoints.h"

#include "Runtime/SceneManager/LoadSceneOperation.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"

int32_t ScriptGetActiveSceneHandle()
{
    const Scene* scene = GetSceneManager().GetActiveScene();
    return scene != nullptr ? scene->GetHandle() : 0;
}

AsyncOperation* ScriptLoadSceneAsync(const EngineString& name, int32_t buildIndex, bool additive, bool mustCompleteNextFrame)
{
    RuntimeSceneManager& scenes = GetSceneManager();
    SceneLoadInfo info;
    // Resolving comes first, so a failed request returns before an operation is created and leaves
    // nothing to release.
    if (!scenes.ResolveSceneToLoad(name, buildIndex, info))
        return nullptr;
    Scene* scene = nullptr;
    const RuntimeSceneManager::LoadMode mode = additive ? RuntimeSceneManager::kLoadAdditive : RuntimeSceneManager::kLoadSingle;
    LoadSceneOperation* operation = scenes.LoadSceneAsync(info, Scene::Identifier {}, mode, mustCompleteNextFrame, &scene);
    // A scene asked for by name takes that name. This has to follow the load call, which hands the
    // scene back through its last argument.
    if (buildIndex == -1)
        scene->SetName(name);
    return operation;
}

int32_t ScriptGetSceneBuildIndex(int32_t handle)
{
    const Scene* scene = GetSceneManager().FindSceneByHandle(handle);
    return scene != nullptr ? scene->GetBuildIndex() : -1;
}

void ScriptDontDestroyOnLoad(Object* object)
{
    if (object != nullptr)
        GetSceneManager().DontDestroyOnLoad(object);
}
