#pragma once
#include <cstdint>

#include "Runtime/Camera/Cameras/StoredBitField.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

// The stored forms of camera values that other areas keep in other forms.

// A colour of four floats, stored as "ColorRGBA".
struct StoredColorRGBAf
{
    ColorRGBAf& value;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(value.r, "r", 1);
        transfer.Transfer(value.g, "g", 1);
        transfer.Transfer(value.b, "b", 1);
        transfer.Transfer(value.a, "a", 1);
    }
};
