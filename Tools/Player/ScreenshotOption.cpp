#include "Tools/Player/ScreenshotOption.h"

#include <cstdio>
#include <string>

#include "Runtime/Player/ScreenshotCapture.h"
#include "Tools/Player/FrameArgument.h"
#include "Tools/Player/FrameEndActions.h"

namespace
{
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
    if (!ParseFrameArgument(argument, &s_Frame, &s_Name))
        return false;
    AddFrameEndAction(&RequestWhenDue);
    return true;
}
