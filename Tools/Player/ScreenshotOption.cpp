#include "Tools/Player/ScreenshotOption.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Player/ScreenshotCapture.h"
#include "Tools/Player/FrameEndActions.h"

namespace
{
constexpr long kMaxScreenshotFrame = 1000000000;
long s_Frame = 0;
std::string s_Name;
long s_FramesEnded = 0;

void RequestWhenDue()
{
    if (++s_FramesEnded != s_Frame - 1)
        return;
    RequestScreenshot(s_Name.c_str(), 0);
    if (IsScreenshotPending())
        std::printf("screenshot frame %ld: %s\n", s_Frame, GetPendingScreenshotPath().c_str());
}
}

bool RequestScreenshotAtFrame(const char* argument)
{
    const char* colon = std::strchr(argument, ':');
    if (colon == nullptr || colon[1] == '\0')
        return false;
    errno = 0;
    char* end = nullptr;
    const long frame = std::strtol(argument, &end, 10);
    // Frame 1 renders before any frame ends, so the first frame a request can reach is 2.
    if (end != colon || errno != 0 || frame < 2 || frame > kMaxScreenshotFrame)
        return false;
    s_Frame = frame;
    s_Name = colon + 1;
    AddFrameEndAction(&RequestWhenDue);
    return true;
}
