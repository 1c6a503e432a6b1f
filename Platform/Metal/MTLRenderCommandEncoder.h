#pragma once

#include <array>

#include "Platform/Metal/MTLDescriptors.h"
#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTypes.h"

class MTLBuffer;
class MTLCommandBuffer;
class MTLDepthStencilState;
class MTLRenderPipelineState;
class MTLSamplerState;
class MTLTexture;

// A render pass over a framebuffer of the pass's attachments. Load actions run when the encoder
// is made (Clear clears; Load and DontCare keep the contents, so results stay deterministic);
// stores run at endEncoding (MultisampleResolve blits into the resolve texture).
class MTLRenderCommandEncoder : public MTLObject
{
public:
    void setRenderPipelineState(MTLRenderPipelineState* state);
    void setDepthStencilState(MTLDepthStencilState* state);
    void setStencilReferenceValue(uint32_t value);
    void setCullMode(MTLCullMode mode);
    void setFrontFacingWinding(MTLWinding winding);
    void setDepthBias(float bias, float slopeScale, float clamp);
    void setTriangleFillMode(MTLTriangleFillMode mode);
    void setViewport(const MTLViewport& viewport);
    void setScissorRect(const MTLScissorRect& rect);
    void setVertexBuffer(MTLBuffer* buffer, uint64_t offset, uint64_t index);
    void setFragmentBuffer(MTLBuffer* buffer, uint64_t offset, uint64_t index);
    void setVertexTexture(MTLTexture* texture, uint64_t index);
    void setFragmentTexture(MTLTexture* texture, uint64_t index);
    void setVertexSamplerState(MTLSamplerState* sampler, uint64_t index);
    void setFragmentSamplerState(MTLSamplerState* sampler, uint64_t index);
    void drawPrimitives(MTLPrimitiveType primitive, uint64_t vertexStart, uint64_t vertexCount);
    void drawIndexedPrimitives(MTLPrimitiveType primitive, uint64_t indexCount, MTLIndexType indexType, MTLBuffer* indexBuffer,
                               uint64_t indexBufferOffset);
    void endEncoding();
    // Not a Metal call: the layer's own. Metal stores row 0 at the top, OpenGL ES at the bottom,
    // and an edge running exactly through pixel centres gives those pixels to the triangle on its
    // side towards row 0 in either. Set, the encoder gives them to the side OpenGL ES gives them when it
    // draws the same picture bottom row first: what it draws is exactly that picture upside down.
    // Off again with each new encoder.
    void setEdgeTiesOfBottomRowFirstStorage(bool bottomRowFirst);

    MTLTriangleFillMode TriangleFillMode() const { return m_FillMode; }

private:
    friend class MTLCommandBuffer;
    struct BufferBinding
    {
        MTLRef<MTLBuffer> buffer;
        uint64_t offset = 0;
    };

    MTLRenderCommandEncoder(MTLCommandBuffer* commandBuffer, const MTLRenderPassDescriptor& descriptor);
    ~MTLRenderCommandEncoder() override;
    void BeginPass();
    void ApplyLoadActions();
    void ApplyStoreActions();
    void ApplyRasterState();
    void ApplyClipOrigin();
    void ApplyDepthStencil();
    bool PrepareDraw();
    void BindVertexInputs(uint64_t firstVertexSkipped);
    void BindUniformBlocks();
    void BindTextures();

    MTLCommandBuffer* m_CommandBuffer;
    MTLRef<MTLRenderPassDescriptor> m_Pass;
    uint32_t m_Framebuffer = 0;
    bool m_Ended = false;
    uint64_t m_Width = 0, m_Height = 0;

    MTLRef<MTLRenderPipelineState> m_Pipeline;
    MTLRef<MTLDepthStencilState> m_DepthStencil;
    uint32_t m_StencilReference = 0;
    MTLCullMode m_CullMode = MTLCullModeNone;
    MTLWinding m_Winding = MTLWindingClockwise;
    float m_DepthBias = 0, m_SlopeScale = 0;
    MTLTriangleFillMode m_FillMode = MTLTriangleFillModeFill;
    bool m_TiesOfBottomRowFirst = false;
    std::array<BufferBinding, kMTLMaxBufferIndices> m_VertexBuffers;
    std::array<BufferBinding, kMTLMaxBufferIndices> m_FragmentBuffers;
    std::array<MTLRef<MTLTexture>, kMTLMaxTextureUnits> m_Textures;
    std::array<MTLRef<MTLSamplerState>, kMTLMaxTextureUnits> m_Samplers;
};
