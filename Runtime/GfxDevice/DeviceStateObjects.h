#pragma once
#include <compare>
#include <cstdint>

// Render state is described once and handed out by the device as an immutable, shared object
// (slots 11-14); setting a state (slots 15-18) then passes the object. Backends derive their own
// forms from the objects below, which hold the description first.

struct BlendStateDescriptor
{
    uint32_t colorWriteMask = 15;  // bit 3 red, 2 green, 1 blue, 0 alpha
    uint8_t srcColorFactor = 1;
    uint8_t dstColorFactor = 0;
    uint8_t srcAlphaFactor = 1;
    uint8_t dstAlphaFactor = 0;
    uint8_t colorBlendOp = 0;
    uint8_t alphaBlendOp = 0;
    uint8_t alphaToCoverage = 0;

    auto operator<=>(const BlendStateDescriptor&) const = default;
};

struct DepthStateDescriptor
{
    uint8_t depthWrite = 1;
    uint8_t compareFunction = 4;  // 0 no depth test

    auto operator<=>(const DepthStateDescriptor&) const = default;
};

struct StencilFaceDescriptor
{
    uint8_t compareFunction = 8;
    uint8_t passOp = 0;
    uint8_t failOp = 0;
    uint8_t depthFailOp = 0;

    auto operator<=>(const StencilFaceDescriptor&) const = default;
};

struct StencilStateDescriptor
{
    uint8_t enabled = 0;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    StencilFaceDescriptor front;
    StencilFaceDescriptor back;

    auto operator<=>(const StencilStateDescriptor&) const = default;
};

enum CullMode : int32_t
{
    kCullUnknown = -1,
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

struct RasterStateDescriptor
{
    CullMode cullMode = kCullBack;
    int32_t depthBias = 0;
    float slopeScaledDepthBias = 0.0f;

    auto operator<=>(const RasterStateDescriptor&) const = default;
};

struct DeviceBlendState
{
    BlendStateDescriptor descriptor;
};

struct DeviceDepthState
{
    DepthStateDescriptor descriptor;
};

struct DeviceStencilState
{
    StencilStateDescriptor descriptor;
};

struct DeviceRasterState
{
    RasterStateDescriptor descriptor;
};
