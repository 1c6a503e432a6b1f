/*
 * Turns a channel layout and a program's binding into GL vertex attribute state. For each slot the
 * binding uses, the setup finds the channel, its stream and buffer, then the attribute location
 * and conversion, and finally disables the locations it did not set. A slot that cannot be served
 * is skipped and leaves its location to that last step. Declarations merely store the layout, so
 * no GL work happens when one is created.
 */
#include "Runtime/GfxDevice/opengles/VertexDeclarationGLES.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"

namespace
{
constexpr int kUnspecifiedTexCoordSlot = 3;
constexpr int kFirstTexCoordSlot = 4;
constexpr int kFirstGenericSlot = 12;
// Also the format SkinningLayout gives bone indices.
constexpr uint8_t kIntegerFormat = 4;
constexpr uint8_t kColorFormat = 2;

struct AttributeTarget
{
    uint32_t location;
    GlVertexAttributeKind kind;
};

// Slots 0-2 are position, colour and normal; 4-11 the texture coordinates at locations 3-10;
// 12-27 generic inputs at locations 0-15.
AttributeTarget TargetOfSlot(int slot)
{
    if (slot >= kFirstGenericSlot)
        return { uint32_t(slot - kFirstGenericSlot), kGlAttributeNormalized };
    if (slot >= kFirstTexCoordSlot)
        return { uint32_t(slot - 1), kGlAttributeFloat };
    return { uint32_t(slot), slot == 1 ? kGlAttributeNormalized : kGlAttributeFloat };
}

// The stream a channel reads: a caller's stream, or the constant stream past them.
VertexStreamSource StreamOfChannel(GfxDevice& device, int channel, uint32_t stream, const VertexStreamSource* streams,
                                   uint32_t streamCount, uint32_t defaultVertexCount)
{
    if (stream < streamCount)
        return streams[stream];
    // Normals and tangents get a constant stream of their own pattern, the other channels the
    // general one.
    const bool directionPattern = channel == kVertexChannelNormal || channel == kVertexChannelTangent;
    return device.GetDefaultVertexStream(directionPattern ? 1 : 0, defaultVertexCount);
}

// 0 stands for no buffer or a buffer without GL storage yet; the caller then skips the channel.
uint32_t GlNameOf(GfxBuffer* buffer)
{
    const DataBufferGLES* data = buffer != nullptr ? static_cast<DrawBufferGLES*>(buffer)->GetDataBuffer() : nullptr;
    return data != nullptr ? data->GetName() : 0;
}
} // namespace

VertexDeclaration* VertexDeclarationCacheGLES::CreateDeclaration(const VertexChannelLayout& layout)
{
    return QUORL_NEW(VertexDeclarationGLES, kMemGfxDevice, layout);
}

void VertexDeclarationCacheGLES::DestroyDeclaration(VertexDeclaration* declaration)
{
    // Must use the same memory label as CreateDeclaration.
    QUORL_DELETE(declaration, kMemGfxDevice);
}

void SetupVertexAttributes(GfxDevice& device, const VertexChannelBinding& binding, const VertexChannelLayout& layout,
                           const VertexStreamSource* streams, uint32_t firstVertex, uint32_t streamCount,
                           uint32_t defaultVertexCount)
{
    GlApi& api = *CurrentGlApi;
    const uint32_t maxAttributes = uint32_t(GetDeviceCapabilities().gles.maxVertexAttribs);
    uint32_t bound = 0;
    // Each pass clears the lowest set bit, so slots come in ascending order and __builtin_ctz
    // never sees 0, for which it is undefined. Mask 0x75 visits slots 0, 2, 4, 5 and 6.
    for (uint32_t remaining = binding.targetMask; remaining != 0; remaining &= remaining - 1)
    {
        const int slot = __builtin_ctz(remaining);
        const int channel = binding.sourceChannel[slot];
        if (channel >= kVertexChannelCount)
            continue;
        const VertexChannelInfo& info = layout.channels[channel];
        // Skips channels the layout lacks, streams past the constant one, and the constant stream
        // itself when no vertex count was given for it.
        if (info.dimension == 0 || info.stream > streamCount || (info.stream == streamCount && defaultVertexCount == 0))
            continue;
        const VertexStreamSource source = StreamOfChannel(device, channel, info.stream, streams, streamCount, defaultVertexCount);
        const uint32_t buffer = GlNameOf(source.buffer);
        if (buffer == 0)
            continue;
        if (slot == kUnspecifiedTexCoordSlot)
        {
            PrintConsole("Warning: unspecified texcoord bound\n");
            continue;
        }
        const AttributeTarget target = TargetOfSlot(slot);
        if (target.location >= maxAttributes)
        {
            PrintConsole("Warning: Exceeds maximum vertex attributes.\n");
            continue;
        }
        // An integer format overrides the slot's kind, because a shader input such as ivec4 must
        // not be fed through float conversion.
        const GlVertexAttributeKind kind = info.format == kIntegerFormat ? kGlAttributeInteger : target.kind;
        // Colours are read as four components whatever dimension the layout states.
        const uint32_t components = info.format == kColorFormat ? 4 : info.dimension;
        // The first vertex becomes part of the byte offset: offset 24, stride 40 and first vertex
        // 10 give 424.
        api.SetVertexAttribute(target.location, buffer, kind, components, info.format, source.stride,
                               uint64_t(info.offset) + uint64_t(firstVertex) * source.stride);
        bound |= 1u << target.location;
    }
    // With locations 0, 2, 3, 4 and 5 set, this disables 1 and everything from 6 up.
    for (uint32_t location = 1; location < maxAttributes; ++location)
        if ((bound & (1u << location)) == 0)
            api.DisableVertexAttribute(location);
}
