/*
 * Looks through the enabled reflection probes at each frame end, prints a line for a probe whose
 * realtime texture has become valid, then reads one pixel back from each of its cube faces.
 */
#include "Tools/Player/ProbeReport.h"

#include <set>

#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Tools/Player/FrameEndActions.h"

namespace
{
std::set<InstanceID> s_ReportedProbes;

// The centre texel of each face of a cube probe's texture, in face order (+x, -x, +y, -y, +z, -z).
void ReportFaceCentres(const ReflectionProbeRecord& probe, RenderTexture& texture)
{
    if (texture.GetDimension() != kTexDimCube)
        return;
    // Serves as both x and y, the faces being square: a width of 128 gives 64.
    const int centre = texture.GetDataWidth() / 2;
    for (int face = 0; face < 6; ++face)
    {
        uint8_t pixel[4] = {};
        PixelImageView image(1, 1, 4, kTexFormatRGBA32, pixel);
        // The readback takes the active target's pixels, so each face is made active first.
        RenderTexture::SetActive(&texture, 0, face);
        GetMainGfxDevice().ReadbackImage(image, centre, centre, 1, 1, 0, 0);
        PrintConsole("reflection probe '%s': face %d centre %d %d %d\n", probe.name.c_str(), face, pixel[0], pixel[1], pixel[2]);
    }
    RenderTexture::SetActive(nullptr);
}

void ReportFinishedProbes()
{
    const ReflectionProbes* manager = ReflectionProbes::Get();
    if (manager == nullptr)
        return;
    for (const ReflectionProbeRecord* probe : manager->GetEnabledProbes())
    {
        // The insert stands last, so a probe that is not ready is not marked and is tested again
        // next frame; once marked, it is skipped for the rest of the run.
        if (!probe->realtimeTextureValid || probe->realtimeTexture == nullptr || !s_ReportedProbes.insert(probe->instanceID).second)
            continue;
        PrintConsole("reflection probe '%s': realtime update finished at frame %d, %d x %d\n", probe->name.c_str(),
                     probe->lastRenderFrame, probe->realtimeTexture->GetDataWidth(), probe->realtimeTexture->GetDataHeight());
        ReportFaceCentres(*probe, *probe->realtimeTexture);
    }
}
}

void PrintReflectionProbeUpdates()
{
    AddFrameEndAction(&ReportFinishedProbes);
}
