#pragma once
// Draws two triangles covering the screen with the state applied on the device, reads back the
// pixel at (480, 320) and ends the frame: what one pass or material made of the screen.
#include <array>
#include <cstdint>

#include "Runtime/GfxDevice/GfxDevice.h"

inline std::array<int, 3> DrawScreenQuadAndReadPixel(GfxDevice& device, const float (&corners)[18])
{
    GfxBuffer* vertices = device.CreateVertexBuffer();
    device.UpdateBuffer(vertices, 0, 0, sizeof(corners), corners, 0);
    VertexChannelLayout layout {};
    layout.channels[kVertexChannelPosition] = { 0, 0, 0, 3 };
    const VertexStreamSource stream { vertices, 12 };
    DrawBuffersRange range;
    range.vertexCount = 6;
    device.DrawBuffers(nullptr, &stream, 1, &range, 1, device.GetVertexDeclaration(layout), 1);
    std::array<uint8_t, 4> pixel {};
    device.CaptureScreenshot(480, 320, 1, 1, pixel.data());
    device.DeleteBuffer(vertices);
    device.EndFrame();
    return { pixel[0], pixel[1], pixel[2] };
}
