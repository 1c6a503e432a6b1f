#include "Tools/Player/ScreenshotOption.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Runtime/GfxDevice/RasterizingDiscard.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Player/Loop/ScreenshotCapture.h"
#include "Tools/Player/FrameArgument.h"

namespace
{
// File names by the frame they show.
std::map<long, std::string> s_Requests;
long s_FramesBegun = 0;
constexpr long kMaxFramesDrawnBefore = 1000;
// Every frame is drawn unless --draw-only-near-screenshots names how many before a screenshot are.
long s_FramesDrawnBefore = -1;

// Whether a screenshot is due at this frame or within the frames drawn before one.
bool IsDrawnFrame(long frame)
{
    if (s_FramesDrawnBefore < 0)
        return true;
    const auto next = s_Requests.lower_bound(frame);
    return next != s_Requests.end() && next->first - frame <= s_FramesDrawnBefore;
}

// At the start of the frame: every device takes the request with the picture of this frame (the
// OpenGL ES surface before it presents, the Metal one from the drawable it presented), and the
// frame's own scripts may still replace it.
void RequestWhenDue()
{
    const long frame = ++s_FramesBegun;
    SetRasterizingDiscarded(!IsDrawnFrame(frame));
    const auto request = s_Requests.find(frame);
    if (request == s_Requests.end())
        return;
    RequestScreenshot(request->second.c_str(), 0);
    if (IsScreenshotPending())
        std::printf("screenshot frame %ld: %s\n", frame, GetPendingScreenshotPath().c_str());
}
}

bool RequestScreenshotAtFrame(const char* argument)
{
    long frame = 0;
    std::string name;
    if (!ParseFrameArgument(argument, &frame, &name) || !s_Requests.emplace(frame, name).second)
        return false;
    GetPlayerLoopCallbacks().FrameBegin = &RequestWhenDue;
    return true;
}

bool DrawOnlyNearScreenshots(const char* frames)
{
    char* end = nullptr;
    const long count = std::strtol(frames, &end, 10);
    if (end == frames || *end != '\0' || count < 0 || count > kMaxFramesDrawnBefore)
        return false;
    s_FramesDrawnBefore = count;
    GetPlayerLoopCallbacks().FrameBegin = &RequestWhenDue;
    return true;
}
