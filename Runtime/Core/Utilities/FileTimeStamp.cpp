#include "Runtime/Core/Utilities/FileTimeStamp.h"

#include <ctime>

FileTimeStamp FileTimeStamp::FromSeconds(uint64_t seconds)
{
    FileTimeStamp stamp;
    stamp.secondsHigh = uint16_t(seconds >> 32);
    stamp.secondsLow = uint32_t(seconds);
    return stamp;
}

FileTimeStamp FileTimeStamp::Now()
{
    return FromSeconds(uint64_t(std::time(nullptr)));
}
