// quorl-startup-driver-floor: what the graphics driver alone costs a headless start. It makes the
// rendering context the player's headless start makes (an OpenGL ES 3 context on the surfaceless
// display, drawing into a pbuffer of the player's default 960x640 screen), clears one frame, reads
// it back and exits: no engine, no bundle. scripts/peer-compare.py times it beside the player's
// start-up, so that the part of the player's time and memory that is the driver's own shows.
// Exits 1 when the context cannot be made or the read frame is not the clear colour.
#include <GLES3/gl3.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Platform/GLES/GlesContext.h"

namespace
{
constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 640;
constexpr uint8_t kClearRed = 51;
constexpr uint8_t kClearGreen = 102;
constexpr uint8_t kClearBlue = 153;

bool FrameIsClearColour(const std::vector<uint8_t>& rgba)
{
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] != kClearRed || rgba[i + 1] != kClearGreen || rgba[i + 2] != kClearBlue)
            return false;
    return true;
}
}

int main()
{
    UseGlesWindowSystemDisplay(false);
    const int context = CreateGlesContext(kGlesRenderingApiES3);
    const int surface = context != 0 ? CreateGlesPbufferSurface(kScreenWidth, kScreenHeight) : 0;
    if (surface == 0 || !MakeGlesContextCurrent(context, surface))
    {
        std::fprintf(stderr, "quorl-startup-driver-floor: no OpenGL ES 3 context with a %dx%d pbuffer\n", kScreenWidth, kScreenHeight);
        return 1;
    }
    glClearColor(kClearRed / 255.0f, kClearGreen / 255.0f, kClearBlue / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> rgba(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (!FrameIsClearColour(rgba))
    {
        std::fprintf(stderr, "quorl-startup-driver-floor: the frame read back is not the clear colour\n");
        return 1;
    }
    MakeGlesContextCurrent(0);
    DestroyGlesSurface(surface);
    DestroyGlesContext(context);
    return 0;
}
