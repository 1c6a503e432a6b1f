/*
 * Parses the option into a frame and a path, then counts frame ends until the movie is due.
 */
#include "Tools/Player/MovieOption.h"

#include <cstdio>
#include <string>

#include "Runtime/Player/Loop/FullScreenMovie.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Tools/Player/FrameArgument.h"
#include "Tools/Player/FrameEndActions.h"

namespace
{
long s_Frame = 0;
std::string s_Path;
long s_FramesEnded = 0;

void StartWhenDue()
{
    // The count passes each value once: FRAME 5 starts the movie at the fourth frame end and not
    // again.
    if (++s_FramesEnded != s_Frame - 1)
        return;
    const bool started = PlayFullScreenMovie(s_Path, ColorRGBAf{0.0f, 0.0f, 0.0f, 1.0f}, kFullScreenMovieControlCancelOnInput,
                                             kFullScreenMovieScalingAspectFit);
    const std::string url = FullScreenMovieURL(s_Path);
    // An empty URL falls back to the path as given.
    std::printf("movie frame %ld: %s %s\n", s_Frame, URLWithoutUserInfo(url.empty() ? s_Path : url).c_str(), started ? "started" : "not started");
}
}

bool PlayMovieAtFrame(const char* argument)
{
    if (!ParseFrameArgument(argument, &s_Frame, &s_Path))
        return false;
    AddFrameEndAction(&StartWhenDue);
    return true;
}
