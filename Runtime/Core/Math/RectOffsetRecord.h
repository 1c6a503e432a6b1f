#pragma once
#include <cstdint>

// The four sides a rectangle grows or shrinks by (a GUI style's border, margin and padding; the
// record a script RectOffset owns), in this order, zero when made. Stored as "RectOffset" with
// four "int" members.
struct RectOffsetRecord
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    static const char* GetTypeString() { return "RectOffset"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(left, "m_Left");
        transfer.Transfer(right, "m_Right");
        transfer.Transfer(top, "m_Top");
        transfer.Transfer(bottom, "m_Bottom");
    }
};
