#include "Tools/Player/ScreenshotOption.h"

#include <cstdio>
#include <map>
#include <string>

#include "Runtime/Player/ScreenshotCapture.h"
#include "Tools/Player/FrameArgument.h"
#include "Tools/Player/FrameEndActions.h"

namespace
{
// File names by the frame they show.
std::map<long, std::string> s_Requests;
long s_FramesEnded = 0;

void RequestWhenDue()
{
    const long frame = ++s_FramesEnded + 1;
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
    AddFrameEndAction(&RequestWhenDue);
    return true;
}
