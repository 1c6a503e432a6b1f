/*
 * Turns a program's parameter layout and the current property values into one byte stream, and
 * binds the texture part of such a stream. A stream holds the global values, one group per
 * constant buffer, a counted list of textures, then buffer pairs up to an end word. PackValues
 * writes an entry for each parameter in the groups it packs, taking values from sheets or built-in
 * state, and can collect patches that tell where values must be replaced later. PackSheetValues
 * writes only what a single sheet holds. Entries name parameters by their index in the layout, so
 * the layout must be finalized before packing.
 */
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Properties/DefaultTextureSlots.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertyLookup.h"

namespace
{
// Appends words and value bytes to the output; the caller reserved room for the whole stream.
class PackedStreamWriter
{
public:
    explicit PackedStreamWriter(dynamic_array<uint8_t>& out) : m_Out(out) {}

    // Counts from the start of the output array, so it includes bytes that were there before this
    // stream began.
    uint32_t Position() const { return uint32_t(m_Out.size()); }
    void Word(uint32_t word) { Bytes(&word, sizeof(word)); }
    // Growing the array may move its storage, which is why places in the stream are remembered as
    // offsets and not as pointers.
    void Bytes(const void* data, size_t size)
    {
        const size_t at = m_Out.size();
        m_Out.resize_uninitialized(at + size);
        std::memcpy(m_Out.data() + at, data, size);
    }
    void Zeros(size_t size)
    {
        const size_t at = m_Out.size();
        m_Out.resize_uninitialized(at + size);
        std::memset(m_Out.data() + at, 0, size);
    }
    // Overwrites a word written earlier; used for counts whose place comes before the records they
    // count.
    void PatchWord(uint32_t position, uint32_t word) { std::memcpy(m_Out.data() + position, &word, sizeof(word)); }

private:
    dynamic_array<uint8_t>& m_Out;
};

// Ties together the three things that depend on a value's shape: which sheet range to search, how
// many bytes one element takes in the stream, and which patch list it belongs to.
struct ValueKind
{
    int range;
    uint32_t elementBytes;
    ProgramPatchList patchList;
};

ValueKind KindOf(const ProgramValueParam& value)
{
    const uint32_t bytes = PackedElementBytes(value);
    // The matrix test comes first so that the column count decides only between scalars and
    // vectors. Two, three and four columns all count as vectors.
    if (value.isMatrix)
        return { ShaderPropertySheet::kRangeMatrix, bytes, kPatchMatrices };
    if (value.columnCount == 1)
        return { ShaderPropertySheet::kRangeFloat, bytes, kPatchScalars };
    return { ShaderPropertySheet::kRangeVector, bytes, kPatchVectors };
}

ShaderValueRef LookUpValue(const ValueKind& kind, const BuiltinShaderState& builtins, const ShaderPropertySheet* local,
                           const ShaderPropertySheet* global, int32_t name, ShaderValueLocation& location)
{
    switch (kind.range)
    {
        case ShaderPropertySheet::kRangeFloat: return GetShaderFloat(builtins, local, global, name, location);
        case ShaderPropertySheet::kRangeVector: return GetShaderVector(builtins, local, global, name, location);
        default: return GetShaderMatrix(builtins, local, global, name, location);
    }
}

// One header and its elements: the held ones copied, the rest of `count` zero-filled.
void WriteValue(PackedStreamWriter& writer, uint32_t entryIndex, int32_t count, const float* data, int32_t held,
                uint32_t elementBytes)
{
    writer.Word(PackedValueHeader(uint32_t(count), entryIndex));
    const int32_t copied = std::min(count, held);
    writer.Bytes(data, size_t(copied) * elementBytes);
    writer.Zeros(size_t(count - copied) * elementBytes);
}

// A count of 0 means a single value that is not an array, so it still stands for one element.
int32_t HeldElements(int32_t count)
{
    return std::max(count, 1);
}

// Sources whose value may differ when a recorded stream is replayed. Values from the local sheet
// are not among them and stay as packed.
bool IsPatchedValueSource(ShaderValueSource source)
{
    return source == kShaderValueGlobal || source == kShaderValueBuiltin || source == kShaderValueNotFound;
}

// With -1 there is no position to read from, and the name stored in the patch is what remains to
// identify the value.
int32_t PatchSourceIndex(ShaderValueLocation location)
{
    return SourceOf(location) == kShaderValueNotFound ? -1 : int32_t(PositionOf(location));
}

struct PackContext
{
    const ShaderPropertySheet* local;
    const ShaderPropertySheet* global;
    const BuiltinShaderState& builtins;
    // Added to stream offsets in patches, for output that will sit at this offset inside a larger
    // block.
    uint32_t patchBase;
    // Null when the stream is not being recorded; then no patches are made and arrays are not
    // widened.
    ProgramPatchCollector* patches;
};

void PackGroup(const ProgramValueGroup& group, const PackContext& context, PackedStreamWriter& writer)
{
    for (size_t i = 0; i < group.values.size(); ++i)
    {
        const ProgramValueParam& value = group.values[i];
        const ValueKind kind = KindOf(value);
        ShaderValueLocation location = 0;
        const ShaderValueRef found = LookUpValue(kind, context.builtins, context.local, context.global, value.nameId, location);
        const ShaderValueSource source = SourceOf(location);
        const int32_t wanted = std::max(value.arraySize, 1);
        const int32_t held = HeldElements(found.count);
        // Without recording, only elements that exist are written: an array of 4 with 2 held gives
        // a header for 2.
        int32_t count = std::min(wanted, held);
        // A recorded stream is replayed with later values, which may hold more elements.
        if (context.patches != nullptr && (source == kShaderValueGlobal || source == kShaderValueNotFound))
            count = wanted;
        if (context.patches != nullptr && IsPatchedValueSource(source))
        {
            // The 4 skips the header word, so the patch points at the first element. At position
            // 40 with a patch base of 100 the offset is 144.
            context.patches->patches[kind.patchList].push_back(ProgramValuePatch {
                PatchSourceIndex(location), value.nameId, writer.Position() + 4 + context.patchBase, uint16_t(count), 0, 0 });
            context.patches->patchedElements[kind.patchList] += uint32_t(count);
        }
        WriteValue(writer, uint32_t(i), count, found.data, held, kind.elementBytes);
    }
    writer.Word(kPackedGroupEnd);
}

void PackTextures(const GpuProgramParameterLayout& layout, const PackContext& context, PackedStreamWriter& writer,
                  bool* textureMissing)
{
    // Keeps the place of the count word, which is filled in after the records.
    const uint32_t countPosition = writer.Position();
    writer.Word(0);
    for (const ProgramTextureParam& texture : layout.textures)
    {
        ShaderValueLocation location = 0;
        const ShaderTextureRef found = GetShaderTexture(context.builtins, context.local, context.global, texture.nameId,
                                                        TextureDimension(texture.dimension), location);
        const ShaderValueSource source = SourceOf(location);
        // An id of 0 is replaced by the default texture of the wanted dimension, so the unit does
        // not keep a binding from an earlier draw.
        const GpuTextureId id = found.textureId != 0 ? found.textureId
                                                     : BuiltinTextures::GetDefaultTextureID(TextureDimension(texture.dimension));
        // The flag is only ever raised here, so the caller must clear it first. A property that
        // exists but holds id 0 gets the default texture without raising it.
        if (textureMissing != nullptr && (source == kShaderValueNotFound || source == kShaderValueNoName))
            *textureMissing = true;
        // Textures that were not found are not patched, unlike values and buffers, and keep the
        // default id in the recording.
        if (context.patches != nullptr && (source == kShaderValueGlobal || source == kShaderValueBuiltin))
        {
            // Built-in textures have no property name to record, so their position is tagged to
            // tell it apart from a name id.
            const int32_t name = source == kShaderValueBuiltin ? int32_t(PositionOf(location) | kBuiltinTexturePropertyTag)
                                                               : texture.nameId;
            // Points at the start of the 12-byte record, with no header to skip; the patch carries
            // the unit and sampler as well.
            context.patches->patches[kPatchTextures].push_back(ProgramValuePatch {
                PatchSourceIndex(location), name, writer.Position() + context.patchBase, 1, uint16_t(texture.textureUnit),
                texture.samplerUnit });
        }
        writer.Word(uint32_t(texture.textureUnit));
        writer.Word(uint32_t(texture.samplerUnit));
        writer.Word(uint32_t(id));
    }
    writer.PatchWord(countPosition, uint32_t(layout.textures.size()));
}

void PackBuffers(const GpuProgramParameterLayout& layout, const PackContext& context, PackedStreamWriter& writer)
{
    // The pairs have no count in front; the end word of the stream closes the list. The first word
    // is the index in the layout, not the binding number.
    for (size_t i = 0; i < layout.buffers.size(); ++i)
    {
        ShaderValueLocation location = 0;
        const uint32_t handle = *GetShaderFifthValue(context.local, context.global, layout.buffers[i].nameId, location);
        const ShaderValueSource source = SourceOf(location);
        // The patch offset skips the index word and lands on the handle.
        if (context.patches != nullptr && (source == kShaderValueGlobal || source == kShaderValueNotFound))
            context.patches->patches[kPatchBuffers].push_back(ProgramValuePatch {
                PatchSourceIndex(location), layout.buffers[i].nameId, writer.Position() + 4 + context.patchBase, 1, 0, 0 });
        writer.Word(uint32_t(i));
        writer.Word(handle);
    }
}

void PackSheetGroup(const ProgramValueGroup& group, const ShaderPropertySheet& sheet, PackedStreamWriter& writer)
{
    for (size_t i = 0; i < group.values.size(); ++i)
    {
        const ProgramValueParam& value = group.values[i];
        const ValueKind kind = KindOf(value);
        const int32_t index = sheet.FindPropertyInRange(value.nameId, kind.range);
        // Missing values get no entry, so indices in the stream may have gaps. This is why the
        // entry carries its index instead of relying on order.
        if (index < 0)
            continue;
        const uint32_t descriptor = sheet.GetDescriptorAt(index);
        const int32_t held = HeldElements(ShaderPropertySheet::ArraySizeOf(descriptor));
        // The count never exceeds what the sheet holds, so WriteValue has nothing to zero-fill
        // here.
        const int32_t count = std::min(std::max(value.arraySize, 1), held);
        WriteValue(writer, uint32_t(i), count, &sheet.ValueAt<float>(ShaderPropertySheet::OffsetOf(descriptor)), held,
                   kind.elementBytes);
    }
    writer.Word(kPackedGroupEnd);
}
} // namespace

void GpuProgramParameterLayout::PackValues(const ShaderPropertySheet* objectSheet, const ShaderPropertySheet* globalSheet,
                                           const BuiltinShaderState& builtins, dynamic_array<uint8_t>& out,
                                           uint32_t patchBase, ProgramPatchCollector* patches, bool* textureMissing) const
{
    // The bound covers the whole stream, so the many small appends need not reallocate. Existing
    // content of the output is kept and the stream goes after it.
    out.reserve(out.size() + packedSizeBound);
    PackedStreamWriter writer(out);
    const PackContext context { objectSheet, globalSheet, builtins, patchBase, patches };
    PackGroup(globals, context, writer);
    for (const ProgramConstantBuffer& buffer : constantBuffers)
    {
        if (buffer.packedElsewhere)
            writer.Word(kPackedGroupEnd);
        else
            PackGroup(buffer.members, context, writer);
    }
    PackTextures(*this, context, writer, textureMissing);
    PackBuffers(*this, context, writer);
    writer.Word(kPackedStreamEnd);
}

void GpuProgramParameterLayout::PackSheetValues(const ShaderPropertySheet& sheet, dynamic_array<uint8_t>& out) const
{
    out.reserve(out.size() + packedSizeBound);
    PackedStreamWriter writer(out);
    PackSheetGroup(globals, sheet, writer);
    for (const ProgramConstantBuffer& buffer : constantBuffers)
        PackSheetGroup(buffer.members, sheet, writer);

    const uint32_t countPosition = writer.Position();
    writer.Word(0);
    // Textures may be skipped below, so the count is known only after the loop.
    uint32_t written = 0;
    for (const ProgramTextureParam& texture : textures)
    {
        const TexturePropertySlot* slot = sheet.GetTextureSlot(texture.nameId);
        // A texture of the wrong dimension is treated as absent unless the parameter accepts any
        // dimension.
        if (slot == nullptr || slot->textureId == 0 ||
            (texture.dimension != kTexDimAny && texture.dimension != slot->textureDimension))
            continue;
        writer.Word(uint32_t(texture.textureUnit));
        writer.Word(uint32_t(texture.samplerUnit));
        writer.Word(uint32_t(slot->textureId));
        ++written;
    }
    writer.PatchWord(countPosition, written);

    for (size_t i = 0; i < buffers.size(); ++i)
    {
        ShaderValueLocation location = 0;
        const uint32_t handle = *GetShaderFifthValue(&sheet, nullptr, buffers[i].nameId, location);
        // Only handles found in this sheet are written; with no global sheet passed, other
        // outcomes mean the sheet has none.
        if (SourceOf(location) != kShaderValueLocal)
            continue;
        writer.Word(uint32_t(i));
        writer.Word(handle);
    }
    writer.Word(kPackedStreamEnd);
}

// The stream must point at the texture count, just past the last value group. Returns the first
// byte after the records, where the buffer pairs begin: with 3 textures it advances 4 + 36 = 40
// bytes.
const uint8_t* ApplyPackedTextures(const uint8_t* stream, GfxDevice& device, ShaderStage stage)
{
    uint32_t count = 0;
    std::memcpy(&count, stream, sizeof(count));
    stream += sizeof(count);
    if (count == 0)
        return stream;
    // The records are {unit, sampler, texture id}: the device's texture binding exactly.
    static_assert(sizeof(GfxTextureBinding) == 12);
    constexpr uint32_t kOnStack = 32;
    GfxTextureBinding onStack[kOnStack];
    // Up to 32 bindings use the stack array; the temporary allocation is made only for more.
    dynamic_array<GfxTextureBinding> onHeap(kMemTempAlloc);
    GfxTextureBinding* bindings = onStack;
    if (count > kOnStack)
    {
        onHeap.resize_uninitialized(count);
        bindings = onHeap.data();
    }
    // Copied rather than cast, because the byte stream does not promise the alignment the struct
    // needs.
    std::memcpy(bindings, stream, count * sizeof(GfxTextureBinding));
    device.SetTextures(stage, int32_t(count), bindings);
    return stream + count * sizeof(GfxTextureBinding);
}
