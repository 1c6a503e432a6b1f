#pragma once
#include <cstdint>

// A media time: value / timescale seconds, as the player, the readers and the capture layer
// exchange it. Flags: bit 0 valid, bit 4 indefinite (a live stream's duration).
struct CMTime
{
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;
};

constexpr uint32_t kCMTimeFlags_Valid = 1u << 0;
constexpr uint32_t kCMTimeFlags_Indefinite = 1u << 4;

constexpr CMTime kCMTimeZero{0, 1, kCMTimeFlags_Valid, 0};
constexpr CMTime kCMTimeIndefinite{0, 0, kCMTimeFlags_Valid | kCMTimeFlags_Indefinite, 0};

inline CMTime CMTimeMake(int64_t value, int32_t timescale)
{
    return CMTime{value, timescale, kCMTimeFlags_Valid, 0};
}
// The seconds rounded to the nearest multiple of 1 / timescale.
CMTime CMTimeMakeWithSeconds(double seconds, int32_t timescale);
inline bool CMTimeIsNumeric(const CMTime& time)
{
    return (time.flags & (kCMTimeFlags_Valid | kCMTimeFlags_Indefinite)) == kCMTimeFlags_Valid && time.timescale > 0;
}
// 0 for a time that is not numeric.
double CMTimeGetSeconds(const CMTime& time);
// -1, 0 or 1 by the exact rational value; times that are not numeric order before numeric ones.
int CMTimeCompare(const CMTime& a, const CMTime& b);
