#include "Runtime/Camera/Lights/LightManager.h"

#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Lights/LightCulling.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
LightManager* s_LightManager = nullptr;
}

LightManager* LightManager::Get()
{
    return s_LightManager;
}

void LightManager::Create()
{
    if (s_LightManager == nullptr)
        s_LightManager = QUORL_NEW(LightManager, kMemRenderer);
}

void LightManager::Destroy()
{
    QUORL_DELETE(s_LightManager, kMemRenderer);
    s_LightManager = nullptr;
}

void LightManager::AddLight(Light& light)
{
    m_Lights.PushBack(light.GetListNode());
}

void LightManager::RemoveLight(Light& light)
{
    light.GetListNode().RemoveFromList();
}

Light* LightManager::FindMainDirectionalLight(bool filtered) const
{
    Light* main = nullptr;
    float best = -1.0f;
    m_Lights.ForEach([&](Light& light) {
        const SharedLightData& data = light.GetSharedData();
        if (data.type != kLightDirectional || data.renderMode == kLightRenderModeNotImportant)
            return true;
        if (filtered && !IsLightGathered(data, 0xFFFFFFFFu))
            return true;
        const float score = GetMainLightScore(data);
        if (score > best)
        {
            best = score;
            main = &light;
        }
        return true;
    });
    return main;
}
