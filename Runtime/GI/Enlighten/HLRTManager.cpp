/*
 * Ties the kit's systems to shared atlas records, from their creation by the manager to the
 * marking of both atlas textures after output.
 */
#include "Runtime/GI/Enlighten/HLRTManager.h"

AtlasedSystem::~AtlasedSystem()
{
    if (m_Atlas != nullptr)
    {
        // One acquisition per output texture.
        m_Atlas->useCount.fetch_sub(1);
        m_Atlas->useCount.fetch_sub(1);
    }
}

void AtlasedSystem::OnAfterOutput()
{
    // Publishing comes first in the test, so it happens even for a system without an atlas.
    if (!PublishPendingOutput() || m_Atlas == nullptr)
        return;
    m_Atlas->dirty[0] = true;
    m_Atlas->dirty[1] = true;
}

void HLRTManager::Release()
{
    GIKit::KitDelete(this);
}

void HLRTManager::Update()
{
    GIKit::MultithreadCpuUpdateManager::Update();
}

GIKit::CpuSystem* HLRTManager::CreateCpuSystem(const GIKit::InputWorkspace* workspace, const void* visibility)
{
    return GIKit::KitNew<AtlasedSystem>("AtlasedSystem", workspace, visibility);
}
