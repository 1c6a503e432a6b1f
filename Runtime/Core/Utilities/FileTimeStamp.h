#pragma once
#include <cstdint>

// A 48-bit count of seconds since 1970, stored as a high 16-bit and a low 32-bit part.
struct FileTimeStamp
{
    uint16_t secondsHigh = 0;
    uint16_t reserved = 0;
    uint32_t secondsLow = 0;

    void Clear() { *this = FileTimeStamp(); }
    static FileTimeStamp FromSeconds(uint64_t seconds);
    static FileTimeStamp Now();
    uint64_t ToSeconds() const { return uint64_t(secondsHigh) << 32 | secondsLow; }
    bool operator==(const FileTimeStamp& other) const { return ToSeconds() == other.ToSeconds(); }
};
static_assert(sizeof(FileTimeStamp) == 8, "FileTimeStamp is 8 bytes");
