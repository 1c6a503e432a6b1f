#pragma once
#include "Platform/GIKit/UpdateManager.h"
#include "Runtime/GI/Enlighten/AtlasTextures.h"

// A kit system that writes into a shared atlas record: it holds the record's two acquisitions and
// gives them back when the kit destroys it; after new output it publishes and marks the atlas.
class AtlasedSystem : public GIKit::CpuSystem
{
public:
    AtlasedSystem(const GIKit::InputWorkspace* workspace, const void* visibility) : GIKit::CpuSystem(workspace, visibility) {}
    ~AtlasedSystem() override;
    void OnAfterOutput() override;

    void SetAtlas(AtlasTextures* atlas) { m_Atlas = atlas; }
    AtlasTextures* GetAtlas() const { return m_Atlas; }

private:
    AtlasTextures* m_Atlas = nullptr;
};

// The kit's update manager whose systems are AtlasedSystems.
class HLRTManager : public GIKit::MultithreadCpuUpdateManager
{
public:
    explicit HLRTManager(const GIKit::UpdateManagerProperties& properties) : GIKit::MultithreadCpuUpdateManager(properties) {}
    void Release() override;
    void Update() override;
    GIKit::CpuSystem* CreateCpuSystem(const GIKit::InputWorkspace* workspace, const void* visibility) override;
};
