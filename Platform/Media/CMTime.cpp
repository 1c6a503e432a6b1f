/*
 * Converts media times to and from seconds and orders them without rounding.
 */
#include "Platform/Media/CMTime.h"

#include <cmath>

CMTime CMTimeMakeWithSeconds(double seconds, int32_t timescale)
{
    // 0.5 s at timescale 600 gives 300; halves round away from zero.
    return CMTimeMake(static_cast<int64_t>(std::llround(seconds * timescale)), timescale);
}

double CMTimeGetSeconds(const CMTime& time)
{
    return CMTimeIsNumeric(time) ? static_cast<double>(time.value) / time.timescale : 0.0;
}

int CMTimeCompare(const CMTime& a, const CMTime& b)
{
    const bool aNumeric = CMTimeIsNumeric(a);
    const bool bNumeric = CMTimeIsNumeric(b);
    if (!aNumeric || !bNumeric)
        return aNumeric == bNumeric ? 0 : (aNumeric ? 1 : -1);
    // Cross-multiplying keeps the order because numeric timescales are positive, and 128 bits hold
    // the product: 1/2 against 300/600 compares 600 with 600.
    const __int128 left = static_cast<__int128>(a.value) * b.timescale;
    const __int128 right = static_cast<__int128>(b.value) * a.timescale;
    return left < right ? -1 : (left > right ? 1 : 0);
}
