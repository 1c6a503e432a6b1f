#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/DeviceStateObjects.h"

// The GL forms of the device's immutable blend and stencil states: the engine's descriptor first,
// then its GL values. The GL state cache compares them by identity.
struct GlBlendState
{
    BlendStateDescriptor descriptor;
    uint16_t srcColorFactor, dstColorFactor, srcAlphaFactor, dstAlphaFactor;
    uint16_t colorEquation, alphaEquation;
    uint8_t equationClass; // bit 0: min or max; bit 1: an advanced equation
};

struct GlStencilState
{
    StencilStateDescriptor descriptor;
    uint16_t frontFunction, frontPass, frontFail, frontDepthFail;
    uint16_t backFunction, backPass, backFail, backDepthFail;
};

GlBlendState TranslateBlendState(const BlendStateDescriptor& descriptor);
GlStencilState TranslateStencilState(const StencilStateDescriptor& descriptor);
