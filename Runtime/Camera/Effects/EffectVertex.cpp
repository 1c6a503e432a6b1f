/*
 * Describes effect vertices to the graphics device and swaps its matrices while they are drawn.
 * The channel mask and the declaration list the same three channels, so a change to one has to be
 * made in the other and in the struct.
 */
#include "Runtime/Camera/Effects/EffectVertex.h"

#include <cstddef>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"
#include "Runtime/GfxDevice/VertexFormats.h"

uint32_t GetEffectVertexChannels()
{
    return ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelColor) | ChannelBit(kVertexChannelTexCoord0);
}

VertexDeclaration* GetEffectVertexDeclaration(GfxDevice& device)
{
    VertexChannelLayout layout{};
    // The offsets come to 0, 12 and 16 bytes: three floats, four colour bytes, then two floats.
    layout.channels[kVertexChannelPosition] = {0, offsetof(EffectVertex, position), kChannelFormatFloat, 3};
    layout.channels[kVertexChannelColor] = {0, offsetof(EffectVertex, color), kChannelFormatUNorm8, 4};
    layout.channels[kVertexChannelTexCoord0] = {0, offsetof(EffectVertex, uv), kChannelFormatFloat, 2};
    return device.GetVertexDeclaration(layout);
}

// The initialisers save both matrices before the body overwrites them.
ViewSpaceDrawingScope::ViewSpaceDrawingScope(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_World(device.GetWorldMatrix())
{
    m_Device.SetViewMatrix(Matrix4x4f::Identity());
    m_Device.SetWorldMatrix(Matrix4x4f::Identity());
}

ViewSpaceDrawingScope::~ViewSpaceDrawingScope()
{
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
}
