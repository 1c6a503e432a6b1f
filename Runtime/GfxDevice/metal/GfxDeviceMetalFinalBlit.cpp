/*
 * Copies a texture over the whole of a colour target by drawing one textured quad.
 * PrepareFinalBlit runs first: it builds the shared shader functions, buffers and sampler once,
 * then finds or creates a pipeline for the target's pixel format and leaves it in m_BlitPipeline.
 * DrawFinalBlit takes that pipeline and records the draw in the open pass. When preparation fails,
 * m_BlitPipeline stays null and the draw does nothing.
 */
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalBuiltinLibraries.h"

namespace
{
// Four (x, y, u, v) corners: top-left, bottom-left, bottom-right, top-right; row 0 of a texture
// is its top, and so is the target's.
const float kMetalFinalBlitQuad[] = {-1, 1, 0, 0, -1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0};
// Two triangles share the diagonal from corner 0 to corner 2: top-left, bottom-left, bottom-right,
// then bottom-right, top-right, top-left. The count of 6 in DrawFinalBlit must follow this list.
const uint16_t kMetalFinalBlitIndices[] = {0, 1, 2, 2, 3, 0};

void PrintMetalBlitError(const char* what, MTLError* error)
{
    PrintConsole("Metal: %s: %s\n%s\n", what, error != nullptr ? error->localizedDescription().c_str() : "<unknown>",
                 error != nullptr ? error->localizedFailureReason().c_str() : "");
}
}

bool GfxDeviceMetal::PrepareFinalBlit(RenderSurfaceRef* target)
{
    // Cleared before any check, so an early return cannot leave the pipeline of an earlier
    // target's format for DrawFinalBlit to use.
    m_BlitPipeline = nullptr;
    const auto* surface = static_cast<const RenderSurfaceMetal*>(target);
    if (surface == nullptr || !surface->texture)
        return false;
    // The vertex function marks the whole shared set as built. A failed compile leaves it null, so
    // the next call tries again.
    if (!m_BlitVertex)
    {
        MTLError* error = nullptr;
        MTLRef<MTLLibrary> library = MTLRef<MTLLibrary>::Adopt(m_Device->newLibraryWithSource(MetalFinalBlitLibrarySource(), nullptr, &error));
        if (!library)
        {
            PrintMetalBlitError("Error compiling the final blit", error);
            return false;
        }
        m_BlitVertex = MTLRef<MTLFunction>::Adopt(library->newFunctionWithName("vprog"));
        m_BlitFragment = MTLRef<MTLFunction>::Adopt(library->newFunctionWithName("fshader"));
        m_BlitQuad = MTLRef<MTLBuffer>::Adopt(m_Device->newBufferWithBytes(kMetalFinalBlitQuad, sizeof(kMetalFinalBlitQuad), 0));
        m_BlitIndices = MTLRef<MTLBuffer>::Adopt(m_Device->newBufferWithBytes(kMetalFinalBlitIndices, sizeof(kMetalFinalBlitIndices), 0));
        MTLRef<MTLSamplerDescriptor> sampler = MTLRef<MTLSamplerDescriptor>::Adopt(new MTLSamplerDescriptor);
        sampler->minFilter = sampler->magFilter = MTLSamplerMinMagFilterLinear;
        m_BlitSampler = MTLRef<MTLSamplerState>::Adopt(m_Device->newSamplerStateWithDescriptor(sampler.get()));
    }
    const MTLPixelFormat format = surface->texture->pixelFormat();
    // The lookup inserts an empty entry for a format not seen before, and the reference lets the
    // new pipeline be stored straight into the map.
    MTLRef<MTLRenderPipelineState>& pipeline = m_BlitPipelines[uint64_t(format)];
    if (!pipeline)
    {
        MTLRef<MTLRenderPipelineDescriptor> descriptor = MTLRef<MTLRenderPipelineDescriptor>::Adopt(new MTLRenderPipelineDescriptor);
        descriptor->vertexFunction = m_BlitVertex;
        descriptor->fragmentFunction = m_BlitFragment;
        descriptor->colorAttachments[0].pixelFormat = format;
        descriptor->vertexDescriptor = MTLRef<MTLVertexDescriptor>::Adopt(new MTLVertexDescriptor);
        descriptor->vertexDescriptor->attributes[0] = {MTLVertexFormatFloat4, 0, 0};
        // The stride of 16 bytes is one corner of the quad, four floats of 4 bytes, read as a
        // single float4 attribute.
        descriptor->vertexDescriptor->layouts[0] = {16, MTLVertexStepFunctionPerVertex, 1};
        descriptor->setLabel("FinalBlit");
        MTLError* error = nullptr;
        pipeline = MTLRef<MTLRenderPipelineState>::Adopt(m_Device->newRenderPipelineStateWithDescriptor(descriptor.get(), &error));
        if (!pipeline)
        {
            PrintMetalBlitError("Error creating the final blit pipeline", error);
            // Removes the empty entry made by the lookup. The reference into the map dangles from
            // here on, so nothing may use it before the return.
            m_BlitPipelines.erase(uint64_t(format));
            return false;
        }
    }
    // A plain pointer: the map's entry keeps the pipeline alive.
    m_BlitPipeline = pipeline.get();
    return true;
}

// Draws into the active colour target, which PrepareFinalBlit was given; depth is neither tested
// nor written, and everything the encoder had is sent again at the next draw.
void GfxDeviceMetal::DrawFinalBlit(GpuTextureId textureId)
{
    MTLTexture* texture = GetTexture(textureId);
    if (m_BlitPipeline == nullptr || texture == nullptr)
        return;
    // Comes before the first use of m_Encoder, which is null after a read-back has ended the pass.
    EnsurePassOpen();
    MTLRef<MTLDepthStencilDescriptor> depthDescriptor = MTLRef<MTLDepthStencilDescriptor>::Adopt(new MTLDepthStencilDescriptor);
    depthDescriptor->depthCompareFunction = MTLCompareFunctionAlways;
    depthDescriptor->depthWriteEnabled = false;
    MTLRef<MTLDepthStencilState> depthState = MTLRef<MTLDepthStencilState>::Adopt(m_Device->newDepthStencilStateWithDescriptor(depthDescriptor.get()));
    m_Encoder->setRenderPipelineState(m_BlitPipeline);
    m_Encoder->setDepthStencilState(depthState.get());
    m_Encoder->setCullMode(MTLCullModeNone);
    m_Encoder->setVertexBuffer(m_BlitQuad.get(), 0, 0);
    m_Encoder->setFragmentTexture(texture, 0);
    m_Encoder->setFragmentSamplerState(m_BlitSampler.get(), 0);
    m_Encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, m_BlitIndices.get(), 0);
    ResetCachedState();
}
