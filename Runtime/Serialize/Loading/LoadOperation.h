#pragma once
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Serialize/Loading/IntegrationQueue.h"
#include "Runtime/Serialize/Loading/LoadingUploadHooks.h"
#include "Runtime/Serialize/Loading/PreloadManagerOperation.h"

class Object;
struct LoadProgress;

// Loads a list of objects on the loading thread; the main thread integrates them a few at a time
// within the frame's budget while the load still runs.
class LoadOperation : public PreloadManagerOperation
{
public:
    explicit LoadOperation(std::vector<InstanceID> ids = {});

    void Perform() override;
    bool IsReadyToIntegrate(int32_t budgetMs) override;
    void IntegrateMainThread() override;

protected:
    // Textures with an upload in flight wait in the upload queue; meshes, other textures and
    // clips go to the early queue as soon as they are read.
    static void OnObjectLoaded(Object* object, void* operation);
    LoadProgress MakeProgress(float total);
    // Everything read and not yet integrated goes to the early queue.
    void QueuePendingObjects();
    // True when both queues are empty; false when time ran out first or an entry is not ready.
    bool IntegrateQueuedObjects(int32_t budgetMs);

    IntegrationQueue m_EarlyQueue;

    struct UploadWait
    {
        LoadingUpload upload;
        InstanceID id = kInstanceIDNone;
    };
    IntegrationQueueOf<UploadWait> m_UploadQueue;

private:
    std::vector<InstanceID> m_InstanceIDs;
};
