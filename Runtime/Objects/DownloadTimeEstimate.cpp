#include "Runtime/Objects/DownloadTimeEstimate.h"

#include <algorithm>

#include "Runtime/Objects/Time/MonotonicClock.h"

double EstimateDownloadTimeLeft(int32_t bytesReceived, int32_t bytesExpected, double startTimeSeconds)
{
    const double elapsed = std::max(GetMonotonicSeconds() - startTimeSeconds, 0.1);
    const double bytesPerSecond = bytesReceived / elapsed;
    // Widened so that no pair of lengths can overflow the subtraction.
    const int64_t remaining = std::max<int64_t>(int64_t{bytesExpected} - bytesReceived, 0);
    return static_cast<double>(remaining) / bytesPerSecond;
}
