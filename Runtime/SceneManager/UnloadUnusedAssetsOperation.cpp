/*
 * Each step does its work in a single call, and progress is set to 1 once the main-thread unload
 * has returned.
 */
#include "Runtime/SceneManager/UnloadUnusedAssetsOperation.h"

#include "Runtime/SceneManager/UnloadUnusedAssets.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

void UnloadUnusedAssetsOperation::Perform()
{
    GetPersistentManager().ReleaseIdleFiles();
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    UnloadUnusedAssets(m_IncludeManagedReferences);
    m_Progress = 1.0f;
}
