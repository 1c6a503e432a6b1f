/*
 * Starts scene loads by queueing operations on the preload queue, either returning at once or
 * waiting until the queue has drained.
 */
#include "Runtime/SceneManager/RuntimeSceneManager.h"

#include "Runtime/SceneManager/LoadSceneOperation.h"
#include "Runtime/SceneManager/UnloadUnusedAssetsOperation.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

LoadSceneOperation* RuntimeSceneManager::LoadSceneAsync(const SceneLoadInfo& info, const Scene::Identifier& identifier,
                                                        LoadMode mode, bool mustCompleteNextFrame, Scene** sceneOut)
{
    Scene* scene = AddScene(info, identifier);
    auto* operation = new LoadSceneOperation(*scene, info.levelFile, mode, mustCompleteNextFrame);
    // Set before queueing: UnloadAllScenesForSingleLoad deletes scenes in any other state, this
    // one included.
    scene->SetLoadState(Scene::kLoading);
    PreloadOperationQueue::Get().AddOperation(operation);
    if (mode == kLoadSingle)
    {
        // Queued behind the load, so that it collects what the replaced world leaves unused.
        auto* unload = new UnloadUnusedAssetsOperation(true);
        PreloadOperationQueue::Get().AddOperation(unload);
        // Nobody here waits for this operation, so the creator's reference is given up at once.
        unload->Release();
    }
    if (sceneOut != nullptr)
        *sceneOut = scene;
    return operation;
}

Scene* RuntimeSceneManager::LoadScene(const SceneLoadInfo& info, const Scene::Identifier& identifier, LoadMode mode,
                                      std::string* levelFileError)
{
    Scene* scene = nullptr;
    LoadSceneOperation* operation = LoadSceneAsync(info, identifier, mode, false, &scene);
    PreloadOperationQueue::Get().WaitForAllOperations();
    // Read before Release, which may free the operation and its string.
    if (levelFileError != nullptr)
        *levelFileError = operation->GetLevelFileError();
    operation->Release();
    return scene;
}
