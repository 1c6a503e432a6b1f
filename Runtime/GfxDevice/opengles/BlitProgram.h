#pragma once
#include <cstdint>
#include <string>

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
};

// The blit's shader texts for a context level.
std::string BlitVertexShaderSource(int level);
std::string BlitFragmentShaderSource(int level, BlitOutputVariant variant, bool sRGB);
