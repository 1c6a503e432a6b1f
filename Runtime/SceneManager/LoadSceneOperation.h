#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Serialize/Loading/LoadOperation.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

class Scene;

// Loads a built scene: the shared-assets file's preload list and objects, then the level's
// objects, which wait outside the InstanceIDMap until the scene is activated on the main thread,
// replacing the current world (single, start-up) or adding to it (additive).
class LoadSceneOperation : public LoadOperation
{
public:
    LoadSceneOperation(Scene& scene, const EngineString& levelPath, int32_t mode, bool mustCompleteNextFrame);
    ~LoadSceneOperation() override;

    bool GetAllowSceneActivation() override { return m_AllowSceneActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow); }
    void Perform() override;
    bool IsReadyToIntegrate(int32_t budgetMs) override;
    void IntegrateMainThread() override;
    bool MustCompleteImmediately() override { return m_MustCompleteNextFrame; }

    Scene* GetScene() const { return m_Scene; }
    // Why the level file could not be read (it was logged as an error when the load ran); empty
    // when it was read, or is missing. Valid once the operation has been performed.
    const std::string& GetLevelFileError() const { return m_LevelFileError; }

private:
    std::vector<InstanceID> ReadPreloadList();
    void SelectLevelObjects(std::vector<int64_t>& selection, std::vector<size_t>& scenePositions);
    void ActivateSingle();
    void ActivateAdditive();
    void SetUpScene();
    void DestroyWorldExcept(const std::vector<InstanceID>& kept);

    Scene* m_Scene;
    EngineString m_LevelPath;
    EngineString m_SharedAssetsPath;
    std::string m_LevelFileError;
    int32_t m_BuildIndex;
    int32_t m_Mode;
    PostLoadQueue m_SceneObjects;
    std::atomic<bool> m_AllowSceneActivation { true };
    bool m_ActivationDelayedOnce = false;
    bool m_MustCompleteNextFrame;
};
