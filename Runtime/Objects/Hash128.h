#pragma once
#include <cstdint>

#include "Runtime/Objects/TransferMetaFlags.h"

// A 128-bit hash as two 64-bit halves; all zero means none. Stored as its sixteen bytes in memory
// order.
struct Hash128
{
    uint64_t u64[2] = {0, 0};

    static const char* GetTypeString() { return "Hash128"; }

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        static const char* const kByteNames[16] = {
            "bytes[0]", "bytes[1]", "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
            "bytes[8]", "bytes[9]", "bytes[10]", "bytes[11]", "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        uint8_t* bytes = reinterpret_cast<uint8_t*>(u64);
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kByteNames[i], kTransferMetaNone);
    }

    bool IsZero() const { return u64[0] == 0 && u64[1] == 0; }
    friend bool operator==(const Hash128&, const Hash128&) = default;
    // Unsigned, first half first.
    friend bool operator<(const Hash128& a, const Hash128& b)
    {
        return a.u64[0] != b.u64[0] ? a.u64[0] < b.u64[0] : a.u64[1] < b.u64[1];
    }
};
