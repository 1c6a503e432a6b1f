// The texture properties of a property sheet: slots and their companion vectors.
#include <cmath>
#include <string>

#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
// A companion vector's name is the texture property's name plus one of these suffixes, so
// "_MainTex" gets "_MainTex_ST", "_MainTex_TexelSize" and "_MainTex_HDR".
const char* const kScaleOffsetSuffix = "_ST";
const char* const kTexelSizeSuffix = "_TexelSize";
const char* const kHDRSuffix = "_HDR";

// Values within a millionth of the identity are stored as exactly the identity, so shaders and
// batching see one value for textures that were not really tiled or offset.
Vector4f SnapScaleOffset(const Vector4f& value)
{
    constexpr float kEpsilon = 1e-6f;
    Vector4f snapped = value;
    // Scale and offset are snapped as separate pairs, and both members of a pair must be close.
    // Scale (1.0000005, 1) becomes (1, 1), while (1.0000005, 2) stays as it is.
    if (std::fabs(value.x - 1.0f) <= kEpsilon && std::fabs(value.y - 1.0f) <= kEpsilon)
        snapped.x = snapped.y = 1.0f;
    if (std::fabs(value.z) <= kEpsilon && std::fabs(value.w) <= kEpsilon)
        snapped.z = snapped.w = 0.0f;
    return snapped;
}
}

// Returns the value offset of the new texture property, or -1 when it could not be added. Without
// a declaration the slot accepts any dimension and has no default texture name.
int32_t ShaderPropertySheet::AddTextureProperty(int32_t name, const TexturePropertyDeclaration* declaration)
{
    Added added = AddProperty(name, kRangeTexture, sizeof(TexturePropertySlot), 0, 0);
    if (added.index < 0)
        return -1;
    TexturePropertySlot slot;
    if (declaration != nullptr)
    {
        slot.declaredDimension = declaration->declaredDimension;
        slot.defaultTextureName = declaration->defaultTextureName;
    }
    // The slot must be written before the SetCompanion calls, which read its indices to see that
    // the companions are still absent. An offset is kept rather than a pointer because adding a
    // vector may move the values.
    int32_t offset = int32_t(added.offset);
    *SlotAt(offset) = slot;
    SetCompanion(offset, &TexturePropertySlot::scaleOffsetIndex, kScaleOffsetSuffix, kDefaultScaleOffset);
    SetCompanion(offset, &TexturePropertySlot::texelSizeIndex, kTexelSizeSuffix, kDefaultTexelSize);
    SetCompanion(offset, &TexturePropertySlot::hdrIndex, kHDRSuffix, kDefaultHDRDecode);
    return offset;
}

int32_t ShaderPropertySheet::GetOrAddTexture(int32_t name)
{
    int32_t offset = FindTextureValueOffset(name);
    return offset >= 0 ? offset : AddTextureProperty(name, nullptr);
}

// Finds or adds the vector and marks it as a companion, but leaves writing its value to
// SetCompanion. The result counts from the start of the vector range: with the range starting at
// 4, a vector at index 6 gives 2. It is -1 when the vector cannot be added.
int32_t ShaderPropertySheet::GetOrAddCompanion(int32_t textureName, const char* suffix)
{
    std::string companionName = std::string(FastPropertyName::GetName(textureName)) + suffix;
    int32_t name = FastPropertyName::GetOrCreateID(companionName.c_str());
    int32_t index = FindPropertyInRange(name, kRangeVector);
    if (index >= 0)
        m_Descriptors[size_t(index)] |= kCompanionMark;
    else
        index = AddProperty(name, kRangeVector, sizeof(Vector4f), 0, kCompanionMark).index;
    return index < 0 ? -1 : index - m_Begin[kRangeVector];
}

// Writes one companion vector, creating it first when the slot has no index for it. The offset
// must be that of a texture property in this sheet, since the companion's name is derived from it.
// If the vector cannot be added, the value is dropped and the index stays -1.
void ShaderPropertySheet::SetCompanion(int32_t offset, int32_t TexturePropertySlot::*index, const char* suffix,
                                       const Vector4f& value)
{
    if (SlotAt(offset)->*index < 0)
    {
        // Read the name before adding: the addition may move the value buffer.
        int32_t textureName = m_Names[size_t(FindTextureIndexAtOffset(offset))];
        int32_t companion = GetOrAddCompanion(textureName, suffix);
        if (companion < 0)
            return;
        // The slot is looked up again because a pointer taken before the addition could be stale.
        SlotAt(offset)->*index = companion;
    }
    MutableValueAt<Vector4f>(GetValueOffsetAt(m_Begin[kRangeVector] + SlotAt(offset)->*index)) = value;
}

// A linear search, which SetCompanion needs only while a companion is still missing.
int32_t ShaderPropertySheet::FindTextureIndexAtOffset(int32_t offset) const
{
    for (int32_t i = m_Begin[kRangeTexture], end = m_Begin[kRangeTexture + 1]; i < end; ++i)
        if (int32_t(GetValueOffsetAt(i)) == offset)
            return i;
    return -1;
}

// Both scale and offset setters store through here, so what they write is always snapped.
void ShaderPropertySheet::StoreScaleOffset(int32_t offset, const Vector4f& scaleOffset)
{
    SetCompanion(offset, &TexturePropertySlot::scaleOffsetIndex, kScaleOffsetSuffix, SnapScaleOffset(scaleOffset));
}

void ShaderPropertySheet::FillTextureSlot(int32_t name, const ShaderTextureInfo* info)
{
    int32_t offset = GetOrAddTexture(name);
    if (offset < 0)
        return;
    // A null info and a texture id of 0 both mean unbound: the dimension becomes none, and texel
    // size and HDR decode return to their defaults. The "_ST" vector of an existing property is
    // not touched, so its tiling survives a change of texture.
    bool bound = info != nullptr && info->textureId != 0;
    SlotAt(offset)->SetTexture(bound ? info->textureId : 0, bound ? info->dimension : kTexDimNone, name);
    SetCompanion(offset, &TexturePropertySlot::texelSizeIndex, kTexelSizeSuffix, bound ? info->texelSize : kDefaultTexelSize);
    SetCompanion(offset, &TexturePropertySlot::hdrIndex, kHDRSuffix, bound ? info->hdrDecode : kDefaultHDRDecode);
}

void ShaderPropertySheet::SetTextureFromInfo(int32_t name, const ShaderTextureInfo* info)
{
    FillTextureSlot(name, info);
}

void ShaderPropertySheet::SetTextureFromInfoWithScaleOffset(int32_t name, const ShaderTextureInfo* info,
                                                            const Vector2f& scale, const Vector2f& offset)
{
    FillTextureSlot(name, info);
    SetTextureScaleOffset(name, scale, offset);
}

void ShaderPropertySheet::SetTextureById(int32_t name, GpuTextureId id, int width, int height, float texelX, float texelY)
{
    // The texel sizes come from the caller and are not computed from width and height. With id 0
    // all four numbers are ignored in favour of the default.
    ShaderTextureInfo info { id, kTexDim2D, Vector4f(texelX, texelY, float(width), float(height)), kDefaultHDRDecode };
    FillTextureSlot(name, &info);
}

// Changes only the texture and its dimension. Existing companions keep their values, and a
// property added here starts with none; a later SetCompanion call creates them when needed.
void ShaderPropertySheet::SetTextureIdAndDimension(int32_t name, GpuTextureId id, TextureDimension dimension)
{
    int32_t offset = FindTextureValueOffset(name);
    if (offset < 0)
    {
        Added added = AddProperty(name, kRangeTexture, sizeof(TexturePropertySlot), 0, 0);
        if (added.index < 0)
            return;
        offset = int32_t(added.offset);
        *SlotAt(offset) = TexturePropertySlot();
    }
    SlotAt(offset)->SetTexture(id, dimension, name);
}

// Copies the slot whole, companion indices included, so those must count from this sheet's own
// vector range. CopyTextureProperty is the one that translates indices between sheets.
void ShaderPropertySheet::SetTextureSlot(int32_t name, const TexturePropertySlot& slot)
{
    int32_t offset = GetOrAddTexture(name);
    if (offset >= 0)
        *SlotAt(offset) = slot;
}

void ShaderPropertySheet::SetTextureScaleOffset(int32_t name, const Vector2f& scale, const Vector2f& offset)
{
    int32_t slotOffset = GetOrAddTexture(name);
    if (slotOffset >= 0)
        StoreScaleOffset(slotOffset, Vector4f(scale.x, scale.y, offset.x, offset.y));
}

// Components 0 and 1 are the scale, 2 and 3 the offset. The whole vector is stored again, so a
// neighbour can snap too: with scale (1.0000005, 2), setting component 1 to 1 stores (1, 1).
void ShaderPropertySheet::SetTextureScaleOffsetComponent(int32_t name, int component, float value)
{
    int32_t slotOffset = GetOrAddTexture(name);
    if (slotOffset < 0)
        return;
    Vector4f scaleOffset = GetTextureScaleOffset(SlotAt(slotOffset)->scaleOffsetIndex);
    scaleOffset[component] = value;
    StoreScaleOffset(slotOffset, scaleOffset);
}

void ShaderPropertySheet::CopyVectorProperty(const ShaderPropertySheet& source, int32_t sourceIndex)
{
    int32_t name = source.GetNameAt(sourceIndex);
    SetVector(name, source.ValueAt<Vector4f>(source.GetValueOffsetAt(sourceIndex)), 0);
    int32_t index = FindPropertyInRange(name, kRangeVector);
    // Only the colour and companion marks are taken from the source's descriptor, and they are
    // added to the marks already set here.
    if (index >= 0)
        m_Descriptors[size_t(index)] |= source.GetDescriptorAt(sourceIndex) & (kColorMark | kCompanionMark);
}

void ShaderPropertySheet::CopyTextureProperty(int32_t name, const ShaderPropertySheet& source)
{
    const TexturePropertySlot* from = source.GetTextureSlot(name);
    // The property is added even when the source lacks it; it then keeps its defaults, or its
    // present value if it already existed.
    int32_t offset = GetOrAddTexture(name);
    if (from == nullptr || offset < 0)
        return;
    TexturePropertySlot* slot = SlotAt(offset);
    // The fields are assigned directly instead of through SetTexture, so copying logs no dimension
    // mismatch.
    slot->textureId = from->textureId;
    slot->textureDimension = from->textureDimension;
    slot->declaredDimension = from->declaredDimension;
    slot->defaultTextureName = from->defaultTextureName;
    // Companions the source does not have stay at -1 after the loop.
    slot->scaleOffsetIndex = slot->texelSizeIndex = slot->hdrIndex = -1;
    int32_t sourceVectors = source.GetRangeBegin(kRangeVector);
    const TexturePropertySlot copied = *from;
    for (int32_t TexturePropertySlot::*companion :
         { &TexturePropertySlot::scaleOffsetIndex, &TexturePropertySlot::texelSizeIndex, &TexturePropertySlot::hdrIndex })
    {
        if (copied.*companion < 0)
            continue;
        CopyVectorProperty(source, sourceVectors + copied.*companion);
        // The same vector can sit elsewhere in each sheet, so its index is found again by name.
        // Relative index 2 in a source range starting at 3 is source index 5; if the name is at
        // index 9 here and the range starts at 8, the slot stores 1.
        int32_t index = FindPropertyInRange(source.GetNameAt(sourceVectors + copied.*companion), kRangeVector);
        SlotAt(offset)->*companion = index < 0 ? -1 : index - m_Begin[kRangeVector];
    }
}
