#pragma once
#include <functional>

// The clock players and capture devices run on, in seconds: the run loop's monotonic clock unless
// a test installs its own. An empty function restores the default.
using MediaClockSource = std::function<double()>;
void SetMediaClock(MediaClockSource source);
double MediaClockNow();
