/*
 * Draws a clear inside the open pass when the pass's load actions cannot do it. The shader
 * functions are compiled on first use and pipelines are cached by target formats, sample count and
 * colour mask, while the depth-stencil state and two small buffers are made anew for each clear.
 * The commands go straight to m_Encoder, past the records that DrawBuffers compares against, which
 * is why the method has to end with ResetCachedState.
 */
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalBuiltinLibraries.h"

namespace
{
// Two triangles over the whole viewport.
const float kMetalClearQuad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
}

// A clear that cannot become load actions is drawn: a quad over the viewport at the far plane
// with the colour, under depth writes (flag 1) and a stencil that zeroes (flag 2). The engine's
// state is not touched, and everything the encoder had is sent again at the next draw.
void GfxDeviceMetal::DrawClear(uint32_t clearFlags, const ColorRGBAf& color)
{
    // The clear may be the first work of the pass, and everything below needs m_Encoder.
    EnsurePassOpen();
    // An empty m_ClearVertex stands for "not compiled yet". If compiling fails it stays empty, so
    // this clear draws nothing and the next one tries again.
    if (!m_ClearVertex)
    {
        MTLError* error = nullptr;
        MTLRef<MTLLibrary> library = MTLRef<MTLLibrary>::Adopt(m_Device->newLibraryWithSource(MetalClearLibrarySource(), nullptr, &error));
        if (!library)
        {
            PrintConsole("%s\n%s\n\n", error != nullptr ? error->localizedDescription().c_str() : "<unknown>",
                         error != nullptr ? error->localizedFailureReason().c_str() : "");
            return;
        }
        m_ClearVertex = MTLRef<MTLFunction>::Adopt(library->newFunctionWithName("mtlClearVertexShader"));
        m_ClearFragment = MTLRef<MTLFunction>::Adopt(library->newFunctionWithName("mtlClearFragmentShader"));
    }
    // Metal requires a pipeline to match the formats and sample count of the pass's attachments,
    // so the key is read from the active targets. Format 0 means no attachment.
    MetalClearPipelineKey key;
    for (int32_t i = 0; i < m_ActiveSetup.colorCount && i < 8; ++i)
    {
        const auto* surface = static_cast<const RenderSurfaceMetal*>(m_ActiveSetup.color[i]);
        key.colorFormats[i] = surface != nullptr && surface->texture ? uint64_t(surface->texture->pixelFormat()) : 0;
    }
    const auto* depth = static_cast<const RenderSurfaceMetal*>(m_ActiveSetup.depth);
    key.depthFormat = depth != nullptr && depth->texture ? uint64_t(depth->texture->pixelFormat()) : 0;
    key.stencilFormat = depth != nullptr && depth->secondTexture ? uint64_t(depth->secondTexture->pixelFormat()) : 0;
    key.sampleCount = m_ActiveSetup.color[0] != nullptr ? m_ActiveSetup.color[0]->samples : 1;
    // Without the colour flag the quad is still drawn, for depth or stencil, but the mask of 0
    // keeps it from changing any colour target.
    key.colorWriteMask = (clearFlags & kGfxClearColor) ? 15u : 0u;
    // A reference to the map's own slot, so the assignment below also fills the cache. A failed
    // pipeline leaves the slot empty and is tried again at the next clear, unlike in PipelineFor.
    MTLRef<MTLRenderPipelineState>& pipeline = m_ClearPipelines[key];
    if (!pipeline)
    {
        MTLRef<MTLRenderPipelineDescriptor> descriptor = MTLRef<MTLRenderPipelineDescriptor>::Adopt(new MTLRenderPipelineDescriptor);
        descriptor->vertexFunction = m_ClearVertex;
        descriptor->fragmentFunction = m_ClearFragment;
        for (int i = 0; i < 8; ++i)
        {
            descriptor->colorAttachments[size_t(i)].pixelFormat = MTLPixelFormat(key.colorFormats[i]);
            descriptor->colorAttachments[size_t(i)].writeMask = key.colorWriteMask;
        }
        descriptor->depthAttachmentPixelFormat = MTLPixelFormat(key.depthFormat);
        descriptor->stencilAttachmentPixelFormat = MTLPixelFormat(key.stencilFormat);
        descriptor->sampleCount = uint64_t(key.sampleCount);
        descriptor->vertexDescriptor = MTLRef<MTLVertexDescriptor>::Adopt(new MTLVertexDescriptor);
        // Attribute 0 is two floats at offset 0 of buffer 1. The stride is 2 x 4 = 8 bytes, so the
        // 12 floats of the quad make the 6 vertices drawn below.
        descriptor->vertexDescriptor->attributes[0] = {MTLVertexFormatFloat2, 0, 1};
        descriptor->vertexDescriptor->layouts[1] = {8, MTLVertexStepFunctionPerVertex, 1};
        descriptor->setLabel("Hidden/InternalClearMetal");
        MTLError* error = nullptr;
        pipeline = MTLRef<MTLRenderPipelineState>::Adopt(m_Device->newRenderPipelineStateWithDescriptor(descriptor.get(), &error));
        if (!pipeline)
        {
            PrintConsole("Metal: Error creating pipeline state: %s\n%s\n", error != nullptr ? error->localizedDescription().c_str() : "",
                         error != nullptr ? error->localizedFailureReason().c_str() : "");
            return;
        }
    }
    MTLRef<MTLDepthStencilDescriptor> depthDescriptor = MTLRef<MTLDepthStencilDescriptor>::Adopt(new MTLDepthStencilDescriptor);
    // The quad must pass whatever depth is already stored; with another comparison the clear would
    // leave holes behind nearer geometry.
    depthDescriptor->depthCompareFunction = MTLCompareFunctionAlways;
    depthDescriptor->depthWriteEnabled = (clearFlags & kGfxClearDepth) != 0;
    // Without the flag no face descriptor is set, so the stencil contents are left as they are.
    if (clearFlags & kGfxClearStencil)
    {
        MTLRef<MTLStencilDescriptor> zero = MTLRef<MTLStencilDescriptor>::Adopt(new MTLStencilDescriptor);
        // Since the depth test cannot fail, this is the operation that runs for the covered
        // pixels. Both faces get it, so the winding of the quad does not matter.
        zero->depthStencilPassOperation = MTLStencilOperationZero;
        depthDescriptor->frontFaceStencil = zero;
        depthDescriptor->backFaceStencil = zero;
    }
    MTLRef<MTLDepthStencilState> depthState = MTLRef<MTLDepthStencilState>::Adopt(m_Device->newDepthStencilStateWithDescriptor(depthDescriptor.get()));
    MTLRef<MTLBuffer> quad = MTLRef<MTLBuffer>::Adopt(m_Device->newBufferWithBytes(kMetalClearQuad, sizeof(kMetalClearQuad), 0));
    const float rgba[] = {color.r, color.g, color.b, color.a};
    MTLRef<MTLBuffer> colorBuffer = MTLRef<MTLBuffer>::Adopt(m_Device->newBufferWithBytes(rgba, sizeof(rgba), 0));
    m_Encoder->setRenderPipelineState(pipeline.get());
    m_Encoder->setDepthStencilState(depthState.get());
    m_Encoder->setStencilReferenceValue(0);
    // A cull mode left by an earlier draw could otherwise drop the quad.
    m_Encoder->setCullMode(MTLCullModeNone);
    // Buffer 1 is also where DrawBuffers puts stream 0, so this overwrites the mesh's binding.
    m_Encoder->setVertexBuffer(quad.get(), 0, 1);
    m_Encoder->setFragmentBuffer(colorBuffer.get(), 0, 0);
    m_Encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 6);
    // Counts only clears that reached the encoder; the early returns above skip it.
    ++m_DrawnClears;
    // The encoder now holds the clear's pipeline, depth state, cull mode and vertex buffer.
    // Without this call the next draw would find its records unchanged and draw with them.
    ResetCachedState();
}
