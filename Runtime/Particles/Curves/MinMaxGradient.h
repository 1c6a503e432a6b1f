#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Curves/Gradient.h"
#include "Runtime/Core/Math/Curves/OptimizedGradient.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

// A byte colour stored as four floats in 0..1 ("ColorRGBA", version 2 of the gradient's colours).
// Named apart from the cameras' float-colour adapter: two global types of one name break the
// one-definition rule, and the linker then keeps one type's transfer code for both.
struct StoredByteColor
{
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static StoredByteColor FromBytes(ColorRGBA32 c);
    // Clamped to [0, 1], × 255, + 0.5, truncated.
    ColorRGBA32 ToRGBA32() const;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

// A colour particle setting: a constant, a gradient, a random blend of two colours or of two
// gradients, in 8-bit arithmetic.
class MinMaxGradient
{
public:
    enum Mode : int16_t
    {
        kColor = 0,
        kGradient = 1,
        kRandomBetweenColors = 2,
        kRandomBetweenGradients = 3,
    };

    // The colour at t with the 8-bit random r8.
    ColorRGBA32 EvaluateColor32(float t, uint32_t r8) const;
    // The merged key table of the max gradient, and in mode 3 of the min gradient.
    void BuildTables(OptimizedGradient& maxTable, OptimizedGradient& minTable) const;

    Mode GetMode() const { return static_cast<Mode>(m_MinMaxState); }
    void SetMode(Mode mode) { m_MinMaxState = mode; }

    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor = ColorRGBA32(255, 255, 255, 255);
    ColorRGBA32 maxColor = ColorRGBA32(255, 255, 255, 255);

    // Stored as "MinMaxGradient" (version 2): the two gradients, the two colours as floats (data
    // of version 1 holds them packed and is read bit for bit), minMaxState, aligned.
    static const char* GetTypeString() { return "MinMaxGradient"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

private:
    template<class TransferVisitor>
    void TransferColor(TransferVisitor& transfer, ColorRGBA32& color, const char* name);

    int16_t m_MinMaxState = kColor;
};

template<class TransferVisitor>
void MinMaxGradient::TransferColor(TransferVisitor& transfer, ColorRGBA32& color, const char* name)
{
    if (transfer.IsOldVersion(1))
    {
        transfer.Transfer(color, name);
        return;
    }
    StoredByteColor stored = StoredByteColor::FromBytes(color);
    transfer.Transfer(stored, name);
    if constexpr (kTransferReads<TransferVisitor>)
        color = stored.ToRGBA32();
}

template<class TransferVisitor>
void MinMaxGradient::TransferFields(TransferVisitor& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(maxGradient, "maxGradient");
    transfer.Transfer(minGradient, "minGradient");
    TransferColor(transfer, minColor, "minColor");
    TransferColor(transfer, maxColor, "maxColor");
    transfer.Transfer(m_MinMaxState, "minMaxState");
    transfer.Align();
}
