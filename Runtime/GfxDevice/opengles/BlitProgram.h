#pragma once
#include <cstdint>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDeviceGLES;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;

// Output variants of the blit: opaque (alpha 1) or with the texture's alpha.
enum BlitOutputVariant : int
{
    kBlitOutputOpaque = 0,
    kBlitOutputWithAlpha = 1,
};

// The GLSL program that copies a texture into the bound framebuffer with one triangle covering the
// viewport. Its sources serve ES 2.0, ES 3 and desktop contexts through a version line and a
// preamble of macros.
class BlitProgram
{
public:
    // Builds the program and its vertex and index buffers on the first call; whether a program
    // exists.
    bool Create(BlitOutputVariant variant, bool sRGB);
    void Destroy();
    // After the context was lost with everything in it: nothing to delete, all fields back to 0.
    void Forget();

    // Draws the part of the texture that uvOffsetAndScale (offset x, y, scale x, y) picks over the
    // viewport of the bound framebuffer, opaque, without depth, stencil or culling; the sampler
    // (0: the texture's own sampling) on unit 0.
    void Draw(GfxDeviceGLES& device, GpuTextureId texture, uint32_t sampler, const float uvOffsetAndScale[4]);
    // The source rectangle of a texture of that size into the destination rectangle of the bound
    // framebuffer. The device's viewport and scissor are as they were afterwards.
    void DrawRect(GfxDeviceGLES& device, GpuTextureId texture, int32_t textureWidth, int32_t textureHeight, const GfxRectInt& source,
                  const GfxRectInt& destination, uint32_t sampler);

    uint32_t Program() const { return m_Program; }
    int32_t TextureLocation() const { return m_TextureLocation; }
    int32_t UVOffsetAndScaleLocation() const { return m_UVOffsetAndScaleLocation; }
    uint32_t VertexBuffer() const { return m_VertexBuffer; }
    uint32_t IndexBuffer() const { return m_IndexBuffer; }

private:
    uint32_t m_Program = 0;
    uint32_t m_VertexBuffer = 0;
    uint32_t m_IndexBuffer = 0;
    int32_t m_TextureLocation = 0;
    int32_t m_UVOffsetAndScaleLocation = 0;
    // The device's state objects for the draw, made on its first draw.
    const DeviceBlendState* m_Blend = nullptr;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
};

// The blit's shader texts for a context level.
std::string BlitVertexShaderSource(int level);
std::string BlitFragmentShaderSource(int level, BlitOutputVariant variant, bool sRGB);
