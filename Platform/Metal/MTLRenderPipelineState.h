#pragma once

#include <array>
#include <vector>

#include "Platform/Metal/MTLDescriptors.h"

// A linked OpenGL ES program with the fixed-function state Metal keeps in a pipeline: blending
// and write masks per colour attachment, the vertex layout and the attachment formats.
// Uniform blocks named VertexBuffer<n> take binding n, FragmentBuffer<n> binding 16 + n; sampler
// uniforms named texture<n> read texture unit n (comparing when the uniform is a shadow sampler).
class MTLRenderPipelineState : public MTLObject
{
public:
    struct UniformBlock
    {
        uint32_t binding = 0;
        uint32_t size = 0;
        bool fragment = false;
        uint32_t bufferIndex = 0;
    };

    uint32_t GlProgram() const { return m_GlProgram; }
    const MTLVertexDescriptor& VertexDescriptor() const { return *m_VertexDescriptor.get(); }
    bool HasVertexDescriptor() const { return static_cast<bool>(m_VertexDescriptor); }
    const std::array<MTLRenderPipelineColorAttachmentDescriptor, kMTLMaxColorAttachments>& ColorAttachments() const
    {
        return m_ColorAttachments;
    }
    bool AlphaToCoverage() const { return m_AlphaToCoverage; }
    const std::vector<UniformBlock>& UniformBlocks() const { return m_UniformBlocks; }
    // Bit n set: texture unit n is read through a shadow sampler.
    uint32_t ShadowSamplerUnits() const { return m_ShadowSamplerUnits; }
    // The factor the vertex epilogue gives clip-space y (-1 until set otherwise); the program
    // keeps it, so only a change reaches the driver.
    void UseClipYSign(float sign);

private:
    friend class MTLDevice;
    MTLRenderPipelineState(MTLDevice* device, const MTLRenderPipelineDescriptor& descriptor, uint32_t program);
    ~MTLRenderPipelineState() override;
    void ReflectProgram();

    MTLDevice* m_Device;
    uint32_t m_GlProgram;
    MTLRef<MTLVertexDescriptor> m_VertexDescriptor;
    std::array<MTLRenderPipelineColorAttachmentDescriptor, kMTLMaxColorAttachments> m_ColorAttachments;
    bool m_AlphaToCoverage;
    std::vector<UniformBlock> m_UniformBlocks;
    uint32_t m_ShadowSamplerUnits = 0;
    int32_t m_ClipYSignLocation = -1;
    float m_ClipYSign = -1.0f;
};
