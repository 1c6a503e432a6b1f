/*
 * Gives media code one replaceable time source, kept in a file-wide function object.
 */
#include "Platform/Media/MediaClock.h"

#include "Platform/App/RunLoop.h"

namespace
{
MediaClockSource s_Source;
}

void SetMediaClock(MediaClockSource source)
{
    s_Source = std::move(source);
}

double MediaClockNow()
{
    return s_Source ? s_Source() : RunLoop::Now();
}
