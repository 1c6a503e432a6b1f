/*
 * Turns recorded state and vertex streams into Metal pipelines, encoder state and draws. Helpers
 * at the top map engine numbers to Metal values; the Create functions keep one object for each
 * distinct descriptor, so setters can spot a change by comparing pointers and raise a dirty flag.
 * DrawBuffers gathers programs, blending, binding and target formats into a key, PipelineFor finds
 * or makes the pipeline, and after BeforeDrawCall ApplyEncoderState sends the dirty parts. Members
 * remember what was last sent, so ResetCachedState is needed once anything else has written to the
 * encoder.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/BufferMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

namespace
{
// Binding slots from 12 up feed the Metal attributes: slot 12 + a drives attribute a, so slot 14
// is attribute 2.
constexpr int kMetalFirstGenericSlot = 12;
constexpr uint8_t kMetalDefaultStream = 4;

// Both 0 and 8 give Always, and so does a number past the table, which keeps the index in range.
// As an example, 4 gives LessEqual.
MTLCompareFunction MetalCompareOf(uint8_t compare)
{
    static const MTLCompareFunction table[] = {MTLCompareFunctionAlways, MTLCompareFunctionNever, MTLCompareFunctionLess,
                                               MTLCompareFunctionEqual, MTLCompareFunctionLessEqual, MTLCompareFunctionGreater,
                                               MTLCompareFunctionNotEqual, MTLCompareFunctionGreaterEqual, MTLCompareFunctionAlways};
    return compare < 9 ? table[compare] : MTLCompareFunctionAlways;
}

// The engine's order differs from Metal's, so this needs a table and not a cast. Factors 5 and 10
// give SourceAlpha and OneMinusSourceAlpha, the usual transparency; 11 and above become One.
MTLBlendFactor MetalBlendFactorOf(uint8_t factor)
{
    static const MTLBlendFactor table[] = {MTLBlendFactorZero, MTLBlendFactorOne, MTLBlendFactorDestinationColor,
                                           MTLBlendFactorSourceColor, MTLBlendFactorOneMinusDestinationColor,
                                           MTLBlendFactorSourceAlpha, MTLBlendFactorOneMinusSourceColor,
                                           MTLBlendFactorDestinationAlpha, MTLBlendFactorOneMinusDestinationAlpha,
                                           MTLBlendFactorSourceAlphaSaturated, MTLBlendFactorOneMinusSourceAlpha};
    return factor < 11 ? table[factor] : MTLBlendFactorOne;
}

// A cast is enough because Metal numbers Add, Subtract, ReverseSubtract, Min and Max from 0 to 4.
// Larger values become Add.
MTLBlendOperation MetalBlendOperationOf(uint8_t operation)
{
    return operation <= 4 ? MTLBlendOperation(operation) : MTLBlendOperationAdd;
}

MTLPrimitiveType MetalPrimitiveOf(GfxPrimitiveType primitive)
{
    switch (primitive)
    {
    case kPrimitiveTriangleStrip: return MTLPrimitiveTypeTriangleStrip;
    case kPrimitiveLines: return MTLPrimitiveTypeLine;
    case kPrimitiveLineStrip: return MTLPrimitiveTypeLineStrip;
    case kPrimitivePoints: return MTLPrimitiveTypePoint;
    default: return MTLPrimitiveTypeTriangle;
    }
}

// Relies on Metal numbering the sizes of a type in a row: format 0 with dimension 3 is Float + 2,
// which is Float3. Format 2 is four normalized bytes whatever the dimension. Formats 1 and 3 have
// no one-component form here and give Invalid.
MTLVertexFormat MetalVertexFormatOf(uint8_t format, uint8_t dimension)
{
    switch (format)
    {
    case 0: return dimension >= 1 && dimension <= 4 ? MTLVertexFormat(MTLVertexFormatFloat + dimension - 1) : MTLVertexFormatInvalid;
    case 1: return dimension >= 2 && dimension <= 4 ? MTLVertexFormat(MTLVertexFormatHalf2 + dimension - 2) : MTLVertexFormatInvalid;
    case 2: return MTLVertexFormatUChar4Normalized;
    case 3: return dimension >= 2 && dimension <= 4 ? MTLVertexFormat(MTLVertexFormatUChar2 + dimension - 2) : MTLVertexFormatInvalid;
    default: return MTLVertexFormatInvalid;
    }
}

// Returns 0, Metal's invalid format, both for a null surface and for one without the texture asked
// for, so callers can use 0 as "no attachment". The second texture is the one used for stencil.
uint64_t MetalFormatOf(const RenderSurfaceRef* surface, bool second = false)
{
    const auto* metal = static_cast<const RenderSurfaceMetal*>(surface);
    if (metal == nullptr)
        return 0;
    const MTLRef<MTLTexture>& texture = second ? metal->secondTexture : metal->texture;
    return texture ? uint64_t(texture->pixelFormat()) : 0;
}

// True when blending would only copy the source: source x One + destination x Zero, with all four
// channels written. A mask of 7 is not plain, so PipelineFor enables blending with One and Zero;
// the colour comes out the same, but the mask gets applied.
bool IsPlainMetalBlend(const BlendStateDescriptor& blend)
{
    return blend.srcColorFactor == 1 && blend.srcAlphaFactor == 1 && blend.dstColorFactor == 0 && blend.dstAlphaFactor == 0 &&
           blend.colorBlendOp == 0 && blend.alphaBlendOp == 0 && blend.colorWriteMask == 15;
}
}

// The map owns the object and hands out its address, which stays valid as the map grows. An equal
// descriptor finds the existing entry, so pointer equality means equal state; the next three
// functions work the same way.
const DeviceBlendState* GfxDeviceMetal::CreateBlendState(const BlendStateDescriptor& descriptor)
{
    auto& entry = m_BlendStates[descriptor];
    if (!entry)
        entry = std::make_unique<DeviceBlendState>(DeviceBlendState {descriptor});
    return entry.get();
}

const DeviceDepthState* GfxDeviceMetal::CreateDepthState(const DepthStateDescriptor& descriptor)
{
    auto& entry = m_DepthStates[descriptor];
    if (!entry)
        entry = std::make_unique<DeviceDepthState>(DeviceDepthState {descriptor});
    return entry.get();
}

const DeviceStencilState* GfxDeviceMetal::CreateStencilState(const StencilStateDescriptor& descriptor)
{
    auto& entry = m_StencilStates[descriptor];
    if (!entry)
        entry = std::make_unique<DeviceStencilState>(DeviceStencilState {descriptor});
    return entry.get();
}

const DeviceRasterState* GfxDeviceMetal::CreateRasterState(const RasterStateDescriptor& descriptor)
{
    auto& entry = m_RasterStates[descriptor];
    if (!entry)
        entry = std::make_unique<DeviceRasterState>(DeviceRasterState {descriptor});
    return entry.get();
}

// The |= keeps a flag raised earlier: a second call with the same state before the draw must not
// cancel a change that has not been sent yet.
void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    m_RasterDirty |= state != m_RasterState;
    m_RasterState = state;
}

// Depth and stencil share one flag because Metal holds both in a single state object.
void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    m_DepthStencilDirty |= state != m_DepthState;
    m_DepthState = state;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int32_t reference)
{
    m_DepthStencilDirty |= state != m_StencilState || reference != m_CurrentStencilReference;
    m_StencilState = state;
    m_CurrentStencilReference = reference;
}

void GfxDeviceMetal::SetUserBackfaceMode(bool inverted)
{
    m_RasterDirty |= inverted != m_UserBackfaceMode;
    m_UserBackfaceMode = inverted;
}

// A mode of -1 means no override, and the raster state's own cull mode applies.
void GfxDeviceMetal::SetForceCullMode(int32_t mode)
{
    m_RasterDirty |= mode != m_ForceCullMode;
    m_ForceCullMode = mode;
}

void GfxDeviceMetal::SetWireframe(bool enabled)
{
    m_RasterDirty |= enabled != m_Wireframe;
    m_Wireframe = enabled;
}

void GfxDeviceMetal::SetInvertWinding(bool inverted)
{
    m_RasterDirty |= inverted != m_WorldFrontFaceFlip;
    m_WorldFrontFaceFlip = inverted;
}

// There is no comparison here, so each call causes a resend. ApplyEncoderState adds the global
// values to the bias of the raster state.
void GfxDeviceMetal::SetGlobalDepthBias(float bias, float slopeBias)
{
    GfxDevice::SetGlobalDepthBias(bias, slopeBias);
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetProjectionFlip(bool flipped)
{
    // Leaving early avoids marking the projection matrix and the encoder state dirty for nothing.
    if (flipped == m_ProjectionFlipped)
        return;
    GfxDevice::SetProjectionFlip(flipped);
    MarkTransformDirty(kProjectionMatrixDirty);
    // The flip takes part in the winding choice and in the depth-stencil key, so both must be
    // worked out again.
    m_RasterDirty = m_DepthStencilDirty = true;
}

// Makes the next draw send everything again. The engine's chosen states stay in place; only the
// records of what the encoder holds are dropped.
void GfxDeviceMetal::ResetCachedState()
{
    m_RasterDirty = m_DepthStencilDirty = m_TexturesDirty = true;
    m_BoundVertexBuffers.fill(nullptr);
    // A null buffer record alone would match a stream without a buffer at offset 0. An offset of
    // -1 matches no real one, so the binding is sent in any case.
    m_BoundVertexOffsets.fill(-1);
    m_CurrentPipeline = nullptr;
    m_CurrentStencilReference = -1;
}

// The key decides whether a pipeline is shared, but the descriptor is also built from the layout,
// the binding and m_ActiveSetup, so all of them must be the ones the key was made from.
MTLRenderPipelineState* GfxDeviceMetal::PipelineFor(const MetalPipelineKey& key, const VertexChannelLayout& layout,
                                                     const VertexChannelBinding& binding)
{
    auto found = m_Pipelines.find(key);
    if (found != m_Pipelines.end())
        return found->second.get();
    MTLRef<MTLRenderPipelineDescriptor> descriptor = MTLRef<MTLRenderPipelineDescriptor>::Adopt(new MTLRenderPipelineDescriptor);
    descriptor->depthAttachmentPixelFormat = MTLPixelFormat(key.depthFormat);
    descriptor->stencilAttachmentPixelFormat = MTLPixelFormat(key.stencilFormat);
    // A sample count of 0 is raised to 1, the lowest that Metal accepts.
    descriptor->sampleCount = uint64_t(std::max(1, key.sampleCount));
    // Alpha to coverage spreads alpha over the samples of a pixel, so it is considered only for
    // multisampled targets.
    if (key.sampleCount > 1 && key.blendState != nullptr)
        descriptor->alphaToCoverageEnabled = key.blendState->descriptor.alphaToCoverage != 0;
    for (int i = 0; i < m_ActiveSetup.colorCount && i < 8; ++i)
    {
        MTLRenderPipelineColorAttachmentDescriptor& attachment = descriptor->colorAttachments[size_t(i)];
        attachment.pixelFormat = MTLPixelFormat(key.colorFormats[i]);
        // Without a blend state or a texture there is nothing to blend, and the attachment keeps
        // its defaults.
        if (key.blendState == nullptr || key.colorFormats[i] == 0)
            continue;
        const BlendStateDescriptor& blend = key.blendState->descriptor;
        attachment.blendingEnabled = !IsPlainMetalBlend(blend);
        if (!attachment.blendingEnabled)
            continue;
        attachment.rgbBlendOperation = MetalBlendOperationOf(blend.colorBlendOp);
        attachment.alphaBlendOperation = MetalBlendOperationOf(blend.alphaBlendOp);
        attachment.sourceRGBBlendFactor = MetalBlendFactorOf(blend.srcColorFactor);
        attachment.destinationRGBBlendFactor = MetalBlendFactorOf(blend.dstColorFactor);
        attachment.sourceAlphaBlendFactor = MetalBlendFactorOf(blend.srcAlphaFactor);
        attachment.destinationAlphaBlendFactor = MetalBlendFactorOf(blend.dstAlphaFactor);
        attachment.writeMask = blend.colorWriteMask;
    }
    descriptor->vertexFunction = key.vertexProgram != nullptr ? key.vertexProgram->GetFunction() : nullptr;
    // A separate fragment program wins. Otherwise the vertex program may carry a partner fragment
    // function, and with neither the pipeline has no fragment function.
    MTLFunction* fragment = key.fragmentProgram != nullptr ? key.fragmentProgram->GetFunction()
                            : key.vertexProgram != nullptr ? key.vertexProgram->GetPartnerFragment()
                                                           : nullptr;
    descriptor->fragmentFunction = fragment;
    // Labelled with the program that carries the fragment function.
    const GpuProgramMetal* named = key.fragmentProgram != nullptr ? key.fragmentProgram : key.vertexProgram;
    if (named != nullptr && !named->GetName().empty())
        descriptor->setLabel(named->GetName());
    descriptor->vertexDescriptor = MTLRef<MTLVertexDescriptor>::Adopt(new MTLVertexDescriptor);
    MTLVertexDescriptor& vertex = *descriptor->vertexDescriptor;
    // One flag for each real stream and a fifth for the default attribute, so that only buffers in
    // use get a layout.
    bool streamUsed[5] = {};
    for (int a = 0; a < 16; ++a)
    {
        const int slot = kMetalFirstGenericSlot + a;
        if ((binding.targetMask & (1u << slot)) == 0)
            continue;
        const uint8_t channel = binding.sourceChannel[slot];
        // Stream 4, offset 0, format 0 and dimension 4 make a Float4 from the default buffer. This
        // stays in force when the binding names no valid channel or the mesh has no data for it.
        VertexChannelInfo info {kMetalDefaultStream, 0, 0, 4};
        if (channel < kVertexChannelCount && layout.channels[channel].dimension != 0)
            info = layout.channels[channel];
        // Buffer indices are one above the stream number: stream 0 is read from buffer 1.
        vertex.attributes[size_t(a)] = {MetalVertexFormatOf(info.format, info.dimension), info.offset, uint64_t(info.stream + 1)};
        streamUsed[std::min<int>(info.stream, 4)] = true;
    }
    // A used stream with stride 0 gets no layout here.
    for (int stream = 0; stream < 4; ++stream)
        if (streamUsed[stream] && key.streamStrides[stream] != 0)
            vertex.layouts[size_t(stream + 1)] = {key.streamStrides[stream], MTLVertexStepFunctionPerVertex, 1};
    // One Float4 is 16 bytes. The constant step function with rate 0 gives the same value to all
    // vertices, so the buffer need not grow with the mesh.
    if (streamUsed[4])
        vertex.layouts[5] = {16, MTLVertexStepFunctionConstant, 0};
    MTLError* error = nullptr;
    MTLRef<MTLRenderPipelineState> pipeline =
        MTLRef<MTLRenderPipelineState>::Adopt(m_Device->newRenderPipelineStateWithDescriptor(descriptor.get(), &error));
    if (error != nullptr)
        PrintConsole("Metal: Error creating pipeline state: %s\n%s\n", error->localizedDescription().c_str(),
                     error->localizedFailureReason().c_str());
    // A failed key is not tried again.
    return m_Pipelines.emplace(key, pipeline).first->second.get();
}

// Always returns the cached object for a known key. The depth and stencil halves are filled in
// separately, and a missing half keeps the descriptor's defaults.
MTLDepthStencilState* GfxDeviceMetal::DepthStencilFor(const MetalDepthStencilKey& key)
{
    auto found = m_DepthStencilStates.find(key);
    if (found != m_DepthStencilStates.end())
        return found->second.get();
    MTLRef<MTLDepthStencilDescriptor> descriptor = MTLRef<MTLDepthStencilDescriptor>::Adopt(new MTLDepthStencilDescriptor);
    // Stencil settings count only when a state is set, the target has a stencil texture and the
    // state is enabled.
    if (key.stencilState != nullptr && key.hasStencil && key.stencilState->descriptor.enabled)
    {
        const StencilStateDescriptor& stencil = key.stencilState->descriptor;
        // Each face has its own comparison and operations, while both read and write masks come
        // from the shared descriptor. The & 7 keeps an operation within Metal's eight values.
        const auto face = [&](const StencilFaceDescriptor& values) {
            MTLRef<MTLStencilDescriptor> result = MTLRef<MTLStencilDescriptor>::Adopt(new MTLStencilDescriptor);
            result->stencilCompareFunction = MetalCompareOf(values.compareFunction);
            result->stencilFailureOperation = MTLStencilOperation(values.failOp & 7);
            result->depthFailureOperation = MTLStencilOperation(values.depthFailOp & 7);
            result->depthStencilPassOperation = MTLStencilOperation(values.passOp & 7);
            result->readMask = stencil.readMask;
            result->writeMask = stencil.writeMask;
            return result;
        };
        // A comparison of 0 marks a face that was not set up, so it is left at the default and not
        // turned into Always by MetalCompareOf.
        if (stencil.front.compareFunction != 0)
            descriptor->frontFaceStencil = face(stencil.front);
        if (stencil.back.compareFunction != 0)
            descriptor->backFaceStencil = face(stencil.back);
    }
    if (key.depthState != nullptr)
    {
        descriptor->depthCompareFunction = MetalCompareOf(key.depthState->descriptor.compareFunction);
        // Depth writes stay off when the target has no depth texture, even if the state asks for
        // them.
        descriptor->depthWriteEnabled = key.depthState->descriptor.depthWrite != 0 && key.hasDepth;
    }
    // The size is read before the insertion, so labels count from DepthState_#0.
    descriptor->setLabel("DepthState_#" + std::to_string(m_DepthStencilStates.size()));
    MTLRef<MTLDepthStencilState> state = MTLRef<MTLDepthStencilState>::Adopt(m_Device->newDepthStencilStateWithDescriptor(descriptor.get()));
    return m_DepthStencilStates.emplace(key, state).first->second.get();
}

// Needs an open encoder, and the target setup and states must be final for this draw, because
// flags are cleared as their part is sent.
void GfxDeviceMetal::ApplyEncoderState(MTLRenderPipelineState* pipeline)
{
    if (pipeline != m_CurrentPipeline)
    {
        m_Encoder->setRenderPipelineState(pipeline);
        m_CurrentPipeline = pipeline;
    }
    const bool hasDepth = MetalFormatOf(m_ActiveSetup.depth) != 0;
    if (m_DepthStencilDirty)
    {
        m_DepthStencilDirty = false;
        MetalDepthStencilKey key;
        key.depthState = m_DepthState;
        key.stencilState = m_StencilState;
        key.flipped = m_ProjectionFlipped;
        key.hasDepth = hasDepth;
        key.hasStencil = MetalFormatOf(m_ActiveSetup.depth, true) != 0;
        MTLDepthStencilState* state = DepthStencilFor(key);
        // Without a depth texture the state is still made and cached but not set; the stencil
        // reference is sent either way.
        if (hasDepth)
            m_Encoder->setDepthStencilState(state);
        // The call takes an unsigned value, so the -1 left by a reset is raised to 0 and does not
        // wrap.
        m_Encoder->setStencilReferenceValue(uint32_t(std::max(0, m_CurrentStencilReference)));
    }
    // With no raster state the flag stays raised, so the commands go out at the first draw after
    // one is set.
    if (m_RasterDirty && m_RasterState != nullptr)
    {
        m_RasterDirty = false;
        const int32_t cull = m_ForceCullMode != -1 ? m_ForceCullMode : m_RasterState->descriptor.cullMode;
        // Each of the three flips reverses the winding. With none set, (false == false) == false
        // gives false, so clockwise; with one or all three set it is counter-clockwise, and two
        // cancel out.
        const bool counterClockwise = ((m_WorldFrontFaceFlip == m_UserBackfaceMode) == m_ProjectionFlipped);
        m_Encoder->setCullMode(cull == kCullFront ? MTLCullModeFront : cull == kCullBack ? MTLCullModeBack : MTLCullModeNone);
        // With culling off the winding is fixed to clockwise, whatever the flips say.
        m_Encoder->setFrontFacingWinding(cull != kCullOff && counterClockwise ? MTLWindingCounterClockwise : MTLWindingClockwise);
        m_Encoder->setDepthBias(float(m_RasterState->descriptor.depthBias) + m_GlobalDepthBias,
                                m_RasterState->descriptor.slopeScaledDepthBias + m_GlobalSlopeDepthBias, 0.0f);
        m_Encoder->setTriangleFillMode(m_Wireframe ? MTLTriangleFillModeLines : MTLTriangleFillModeFill);
    }
    if (m_TexturesDirty)
    {
        m_TexturesDirty = false;
        // Goes through all 32 units of each stage, since a new encoder starts without textures.
        // Ids 0 and -1 are empty units and are skipped.
        for (int stage = 0; stage < kPassProgramSlotCount; ++stage)
            for (int unit = 0; unit < 32; ++unit)
                if (m_BoundTextures[stage][unit] != -1 && m_BoundTextures[stage][unit] != 0)
                    BindTexture(ShaderStage(stage), unit, unit, m_BoundTextures[stage][unit]);
    }
}

// Order matters: the key is built first, the pipeline found, the encoder state sent, and then the
// ranges are drawn. The pipeline is the same for the whole call, so all ranges share programs,
// formats and strides.
void GfxDeviceMetal::DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                                 const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration, uint32_t)
{
    // A pass without a Metal program (a shader with no variant for this device) draws nothing.
    if (declaration == nullptr || m_Programs[1] == nullptr)
        return;
    const auto* metalDeclaration = static_cast<const VertexDeclarationMetal*>(declaration);
    GpuProgramMetal* vertexProgram = m_Programs[1];
    // Without parameters or a binding the cleared binding is used.
    const VertexChannelBinding* programBinding = m_Parameters[1] != nullptr ? m_Parameters[1]->GetChannelBinding() : nullptr;
    VertexChannelBinding binding {};
    binding.Clear();
    if (programBinding != nullptr)
        binding = *programBinding;
    // Everything the pipeline depends on goes in here; a setting left out would let two different
    // draws share one pipeline.
    MetalPipelineKey key;
    key.vertexProgram = vertexProgram;
    key.fragmentProgram = m_Programs[2];
    key.declaration = metalDeclaration;
    key.blendState = m_BlendState;
    key.binding = binding;
    for (int32_t i = 0; i < std::min(streamCount, 4); ++i)
        key.streamStrides[i] = uint8_t(streams[i].stride);
    for (int32_t i = 0; i < m_ActiveSetup.colorCount && i < 8; ++i)
        key.colorFormats[i] = MetalFormatOf(m_ActiveSetup.color[i]);
    key.depthFormat = MetalFormatOf(m_ActiveSetup.depth);
    key.stencilFormat = MetalFormatOf(m_ActiveSetup.depth, true);
    key.sampleCount = m_ActiveSetup.color[0] != nullptr ? m_ActiveSetup.color[0]->samples : 1;
    // Taken as 0 without a depth texture or depth state, so such draws do not split into separate
    // keys over it.
    key.depthWrite = key.depthFormat != 0 && m_DepthState != nullptr ? m_DepthState->descriptor.depthWrite : 0;
    key.hasStencil = key.stencilFormat != 0;
    // Uses the same test as PipelineFor for a missing channel, and the two must agree: the
    // pipeline then reads buffer 5, and this flag makes the loop below bind it.
    for (int slot = kMetalFirstGenericSlot; slot < kVertexInputSlotCount; ++slot)
    {
        if ((binding.targetMask & (1u << slot)) == 0)
            continue;
        const uint8_t channel = binding.sourceChannel[slot];
        if (channel >= kVertexChannelCount || metalDeclaration->layout.channels[channel].dimension == 0)
            key.needsDefaultAttribute = 1;
    }
    MTLRenderPipelineState* pipeline = PipelineFor(key, metalDeclaration->layout, binding);
    // The lookup above needs no encoder but ApplyEncoderState does, so m_Encoder has to be ready
    // when BeforeDrawCall returns.
    BeforeDrawCall();
    ApplyEncoderState(pipeline);
    uint32_t previousBaseVertex = 0;
    for (int32_t r = 0; r < rangeCount; ++r)
    {
        const DrawBuffersRange& range = ranges[r];
        // Streams are bound for the first range and again when the base vertex changes, so ranges
        // with the same base reuse the bindings.
        if (r == 0 || range.baseVertex != previousBaseVertex)
        {
            for (int32_t k = 0; k < std::min(streamCount, 4); ++k)
            {
                auto* stream = static_cast<BufferMetal*>(streams[k].buffer);
                MTLBuffer* buffer = stream != nullptr ? stream->Current() : nullptr;
                // The base vertex is applied by moving the buffer start: stride 32 and base 100
                // give offset 3200. The cast makes the product 64 bits wide, so large meshes do
                // not overflow it.
                const int64_t offset = int64_t(streams[k].stride) * range.baseVertex;
                // The buffer gets the frame number even if the bind below is skipped, because this
                // draw reads it all the same.
                if (stream != nullptr)
                    stream->MarkUsed(m_FrameNumber.load());
                if (buffer == m_BoundVertexBuffers[size_t(k + 1)] && offset == m_BoundVertexOffsets[size_t(k + 1)])
                    continue;
                m_Encoder->setVertexBuffer(buffer, uint64_t(offset), uint64_t(k + 1));
                m_BoundVertexBuffers[size_t(k + 1)] = buffer;
                m_BoundVertexOffsets[size_t(k + 1)] = offset;
            }
            previousBaseVertex = range.baseVertex;
        }
        // Bound for each range without a record, since index 5 lies outside the tracked entries 1
        // to 4.
        if (key.needsDefaultAttribute)
            m_Encoder->setVertexBuffer(m_DefaultAttribute.get(), 0, 5);
        const MTLPrimitiveType primitive = MetalPrimitiveOf(range.topology);
        auto* indices = static_cast<BufferMetal*>(indexBuffer);
        if (indices != nullptr)
        {
            indices->MarkUsed(m_FrameNumber.load());
            // Indices are 16 bits wide and count from the base vertex, so a mesh can hold more
            // than 65536 vertices by using several bases. The offset is in bytes, not in indices.
            m_Encoder->drawIndexedPrimitives(primitive, range.indexCount, MTLIndexTypeUInt16, indices->Current(), range.indexByteOffset);
        }
        else
            m_Encoder->drawPrimitives(primitive, range.firstVertex, range.vertexCount);
        m_Stats.AddDrawRange(range.topology, indices != nullptr ? range.indexCount : range.vertexCount, range.vertexCount, 0);
        // However many ranges there are, a call counts as one batch and one draw call. With no
        // ranges only the draw call is counted.
        if (r == 0)
            ++m_Stats.batches;
    }
    ++m_Stats.drawCalls;
}
