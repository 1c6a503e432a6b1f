#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

// An 8-bit-per-channel colour, stored r, g, b, a in memory order.
struct ColorRGBA32
{
    uint8_t r, g, b, a;

    constexpr ColorRGBA32() : r(0), g(0), b(0), a(0) {}
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    bool operator==(const ColorRGBA32& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }

    // Stored as the packed "ColorRGBA" (version 2): one unsigned int "rgba" whose four bytes are
    // r, g, b, a in stored order, whatever the byte order of the data.
    static const char* GetTypeString() { return "ColorRGBA"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferPacked(transfer, 0);
    }
    // rgbaFlags: the meta flags of the "rgba" member.
    template<class TransferVisitor>
    void TransferPacked(TransferVisitor& transfer, uint32_t rgbaFlags)
    {
        transfer.SetVersion(2);
        uint32_t rgba;
        std::memcpy(&rgba, this, sizeof(rgba));
        transfer.Transfer(rgba, "rgba", rgbaFlags);
        if constexpr (kTransferReads<TransferVisitor>)
        {
            if (TransferReversesBytes(transfer))
                rgba = __builtin_bswap32(rgba);
            std::memcpy(this, &rgba, sizeof(rgba));
        }
    }
};
