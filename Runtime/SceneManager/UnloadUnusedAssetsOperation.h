#pragma once
#include "Runtime/Serialize/Loading/PreloadManagerOperation.h"

// Releases the serialized files no live object comes from on the loading thread, then unloads
// every asset nothing refers to on the main thread. The loading thread waits for that second
// step before it takes other work.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    explicit UnloadUnusedAssetsOperation(bool includeManagedReferences) : m_IncludeManagedReferences(includeManagedReferences) {}

    void Perform() override;
    void IntegrateMainThread() override;
    bool LoadingThreadMayContinue() override { return false; }

private:
    bool m_IncludeManagedReferences;
};
