#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"

// A colour gradient of up to eight colour keys (r, g, b of the slots) and eight alpha keys (a of
// the same slots). Key times are 0..65535 for 0..1.
struct Gradient
{
    static constexpr int kMaxKeys = 8;

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;

    // Two opaque white keys at times 0 and 1 for colour and alpha.
    Gradient();

    // Brings key counts read from data back to a usable gradient: counts above eight are limited
    // to eight, and a gradient with fewer than two colour (or alpha) keys gets two of key 0's
    // colour (or alpha) at times 0 and 1.
    void RepairKeyCounts();
};
