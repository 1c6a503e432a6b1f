#pragma once
#include <cstdint>

// Seconds left of a download at its average rate so far. The start time is on the monotonic
// clock; elapsed time counts as at least 0.1 s. 0 when nothing remains; +infinity when nothing has
// arrived yet but bytes remain.
double EstimateDownloadTimeLeft(int32_t bytesReceived, int32_t bytesExpected, double startTimeSeconds);
