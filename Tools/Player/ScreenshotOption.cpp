#include "Tools/Player/ScreenshotOption.h"

#include <cstdio>
#include <map>
#include <string>

#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Player/Loop/ScreenshotCapture.h"
#include "Tools/Player/FrameArgument.h"

namespace
{
// File names by the frame they show.
std::map<long, std::string> s_Requests;
long s_FramesBegun = 0;

// At the start of the frame: every device takes the request with the picture of this frame (the
// OpenGL ES surface before it presents, the Metal one from the drawable it presented), and the
// frame's own scripts may still replace it.
void RequestWhenDue()
{
    const long frame = ++s_FramesBegun;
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
