#pragma once
#include <cstdint>

// A layer mask. Data of version 1 kept only 16 layers: a mask with layer 5 set meant "every
// layer from 16 up" as well.
struct StoredBitField
{
    uint32_t& bits;

    static const char* GetTypeString() { return "BitField"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(bits, "m_Bits", 0x400001);
        if (transfer.IsOldVersion(1) && (bits & (1u << 5)) != 0)
            bits |= 0xFFFF0000u;
    }
};
