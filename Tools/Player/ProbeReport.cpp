#include "Tools/Player/ProbeReport.h"

#include <set>

#include "Runtime/Camera/ReflectionProbes.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Tools/Player/FrameEndActions.h"

namespace
{
std::set<InstanceID> s_ReportedProbes;

void ReportFinishedProbes()
{
    const ReflectionProbes* manager = ReflectionProbes::Get();
    if (manager == nullptr)
        return;
    for (const ReflectionProbeRecord* probe : manager->GetEnabledProbes())
    {
        if (!probe->realtimeTextureValid || probe->realtimeTexture == nullptr || !s_ReportedProbes.insert(probe->instanceID).second)
            continue;
        PrintConsole("reflection probe '%s': realtime update finished at frame %d, %d x %d\n", probe->name.c_str(),
                     probe->lastRenderFrame, probe->realtimeTexture->GetDataWidth(), probe->realtimeTexture->GetDataHeight());
    }
}
}

void PrintReflectionProbeUpdates()
{
    AddFrameEndAction(&ReportFinishedProbes);
}
