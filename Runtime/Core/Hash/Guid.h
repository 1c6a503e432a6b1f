#pragma once
#include <cstdint>
#include <string>

// A 16-byte unique id from the platform's UUID generator.
struct QuorlGUID
{
    uint32_t data[4] = { 0, 0, 0, 0 };

    bool operator==(const QuorlGUID& other) const;
};

QuorlGUID CreateGUID();
// 32 lower-case hex digits: each byte in memory order, low digit first (bytes 0x12 0xAB give "21ba").
std::string GUIDToHexString(const QuorlGUID& guid);
