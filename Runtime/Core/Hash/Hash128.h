#pragma once
#include <cstdint>
#include <string>

// A 128-bit hash value: two 64-bit halves, zero by default.
struct Hash128
{
    uint64_t u64[2] = { 0, 0 };

    bool operator==(const Hash128& other) const { return u64[0] == other.u64[0] && u64[1] == other.u64[1]; }
    bool operator!=(const Hash128& other) const { return !(*this == other); }
    bool IsValid() const { return u64[0] != 0 || u64[1] != 0; }

    // Stored as its sixteen bytes in memory order, each a "UInt8" field "bytes[i]".
    static const char* GetTypeString() { return "Hash128"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        static const char* const kByteNames[16] = {
            "bytes[0]", "bytes[1]", "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
            "bytes[8]", "bytes[9]", "bytes[10]", "bytes[11]", "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        uint8_t* bytes = reinterpret_cast<uint8_t*>(u64);
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kByteNames[i]);
    }
};
static_assert(sizeof(Hash128) == 16, "Hash128 is stored as 16 bytes");

// 32 lower-case hex characters, two per byte in memory order.
std::string Hash128ToHexString(const Hash128& hash);
// The same text for a hash given as four 32-bit words stored in order.
std::string Hash128ToHexString(const uint32_t words[4]);
