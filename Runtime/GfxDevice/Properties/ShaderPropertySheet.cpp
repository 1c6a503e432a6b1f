/*
 * Keeps named shader values in two parallel arrays, ids and descriptors, plus one byte buffer that
 * the descriptors point into. The last entry of m_Begin equals the number of properties. A setter
 * finds or adds the property, then writes at its descriptor's offset. Adding inserts inside the
 * arrays but at the end of the buffer, so later indices shift while offsets hold. Setters leave
 * the hashes alone: ComputeHash must run after the last change, before the hashes are read or
 * WriteFlat copies them.
 */
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Hash/MurmurHash.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
constexpr uint32_t kHashSeed = 0x9747b28c;
constexpr uint32_t kValueBytes[ShaderPropertySheet::kRangeCount] = { 4, 16, 64, 28, 4 };
}

ShaderPropertySheet::ShaderPropertySheet(MemoryLabel label) : m_Names(label), m_Descriptors(label), m_Values(label)
{
}

ShaderPropertySheet::ShaderPropertySheet(MemoryLabel label, const ShaderPropertySheet& other)
    : m_Names(label), m_Descriptors(label), m_Values(label)
{
    Assign(other);
}

void ShaderPropertySheet::Release()
{
    if (DropReference())
        QUORL_DELETE(this, GetMemoryLabel());
}

void ShaderPropertySheet::Assign(const ShaderPropertySheet& other)
{
    if (this == &other)
        return;
    std::copy(std::begin(other.m_Begin), std::end(other.m_Begin), m_Begin);
    m_Names.assign(other.m_Names.begin(), other.m_Names.end());
    m_Descriptors.assign(other.m_Descriptors.begin(), other.m_Descriptors.end());
    m_Values.assign(other.m_Values.begin(), other.m_Values.end());
    m_Hash = other.m_Hash;
    m_LayoutHash = other.m_LayoutHash;
    m_Flag = other.m_Flag;
}

void ShaderPropertySheet::Clear(bool keepMemory)
{
    std::fill(std::begin(m_Begin), std::end(m_Begin), 0);
    // ReadFlat points all three arrays at outside memory together, so asking the names answers for
    // the others. Such a sheet drops its views instead of keeping them.
    if (keepMemory && m_Names.owns_data())
    {
        m_Names.clear();
        m_Descriptors.clear();
        m_Values.clear();
    }
    else
    {
        m_Names.clear_dealloc();
        m_Descriptors.clear_dealloc();
        m_Values.clear_dealloc();
    }
    m_Hash = m_LayoutHash = 0;
}

void ShaderPropertySheet::ReserveProperties(size_t count)
{
    m_Names.reserve(count);
    m_Descriptors.reserve(count);
}

void ShaderPropertySheet::ComputeHash()
{
    if (m_Names.empty())
    {
        m_Hash = m_LayoutHash = 0;
        return;
    }
    // Each hash seeds the next, so the layout hash covers names and descriptors, including colour
    // marks and array sizes, while the values enter only the full hash. The order in which
    // properties were added counts too.
    uint32_t namesHash = MurmurHash2A(m_Names.data(), m_Names.size() * sizeof(int32_t), kHashSeed);
    m_LayoutHash = MurmurHash2A(m_Descriptors.data(), m_Descriptors.size() * sizeof(uint32_t), namesHash);
    m_Hash = MurmurHash2A(m_Values.data(), m_Values.size(), m_LayoutHash);
}

bool ShaderPropertySheet::HasProperty(int32_t name) const
{
    return std::find(m_Names.begin(), m_Names.end(), name) != m_Names.end();
}

const TexturePropertySlot* ShaderPropertySheet::GetTextureSlot(int32_t name) const
{
    int32_t offset = FindTextureValueOffset(name);
    // The slot lies in the value buffer, which may move when a property is added, so the pointer
    // must not be kept across additions.
    return offset < 0 ? nullptr : &ValueAt<TexturePropertySlot>(uint32_t(offset));
}

bool ShaderPropertySheet::IsLinearColor(int32_t index) const
{
    return (m_Descriptors[size_t(index)] & kColorMark) != 0 && IsLinearColorSpace();
}

float ShaderPropertySheet::GetFloatByIndex(int32_t index) const
{
    float value = ValueAt<float>(GetValueOffsetAt(index));
    return IsLinearColor(index) ? LinearToGammaSpace(value) : value;
}

Vector4f ShaderPropertySheet::GetVectorByIndex(int32_t index) const
{
    Vector4f value = ValueAt<Vector4f>(GetValueOffsetAt(index));
    if (IsLinearColor(index))
        for (int c = 0; c < 3; ++c)
            value[c] = LinearToGammaSpace(value[c]);
    return value;
}

Vector4f ShaderPropertySheet::GetTextureScaleOffset(int32_t scaleOffsetIndex) const
{
    if (scaleOffsetIndex < 0)
        return kDefaultScaleOffset;
    // The index counts from the start of the vector range: 2 with a range beginning at 5 reads
    // property 7. It therefore stays right when floats are added before it.
    return ValueAt<Vector4f>(GetValueOffsetAt(m_Begin[kRangeVector] + scaleOffsetIndex));
}

ShaderPropertySheet::Added ShaderPropertySheet::AddProperty(int32_t name, int range, uint32_t valueBytes,
                                                           int32_t arraySize, uint32_t flagBits)
{
    // Done first, so a refusal leaves names, descriptors and bounds as they were.
    int64_t grown = GrowValues(name, valueBytes);
    if (grown < 0)
        return { -1, 0 };
    uint32_t offset = uint32_t(grown);
    // The new entry goes at the range's end and each later bound moves up by one: with bounds
    // {0,2,3,3,3,3} a new vector gets index 3 and leaves {0,2,4,4,4,4}.
    int32_t index = m_Begin[range + 1];
    for (int r = range + 1; r <= kRangeCount; ++r)
        ++m_Begin[r];
    uint32_t descriptor = (uint32_t(arraySize) << kArraySizeShift) | offset | flagBits;
    // Names and descriptors double; the names keep room for a whole scan block past the end.
    size_t needed = m_Names.size() + 1 + kPropertyIdScanSlack;
    // FindPropertyInRange passes the capacity as the readable count; without the spare places the
    // scan would compare the last ids one by one. With one name and capacity 17, 18 are needed and
    // 34 reserved.
    if (m_Names.capacity() < needed)
        m_Names.reserve(std::max(2 * m_Names.capacity(), needed));
    m_Names.insert(m_Names.begin() + index, name);
    m_Descriptors.insert(m_Descriptors.begin() + index, descriptor);
    return { index, offset };
}

int64_t ShaderPropertySheet::GrowValues(int32_t name, uint32_t valueBytes)
{
    uint32_t offset = uint32_t(m_Values.size());
    // A buffer filled to exactly 1 MiB is accepted, since its offsets still fit the descriptor's
    // 20 bits: at 1048572 bytes a float fits and a vector is refused.
    if (offset + valueBytes > kMaxValueBytes)
    {
        std::string message = FormatString("Property (%s) cannot be added: the property sheet's values would pass %u bytes.",
                                           FastPropertyName::GetName(name), kMaxValueBytes);
        PostLogMessage(message.c_str(), 0, "", 0, kLogModePlainError);
        return -1;
    }
    m_Values.resize_uninitialized(offset + valueBytes, false);
    return offset;
}

int32_t ShaderPropertySheet::FindOrAdd(int32_t name, int range, uint32_t valueBytes, uint32_t flags)
{
    // kFlagNoLookup is a promise: were the name present after all, a second entry would be added
    // and lookups would go on finding the first.
    int32_t index = (flags & kFlagNoLookup) != 0 ? -1 : FindPropertyInRange(name, range);
    if (index >= 0)
        return index;
    return AddProperty(name, range, valueBytes, 0, 0).index;
}

bool ShaderPropertySheet::MarkAndTellColor(int32_t index, uint32_t flags)
{
    // The mark lasts as long as the property, so later sets without the flag still convert.
    if ((flags & kFlagColor) != 0)
        m_Descriptors[size_t(index)] |= kColorMark;
    return IsLinearColor(index);
}

void ShaderPropertySheet::SetFloat(int32_t name, float value, uint32_t flags)
{
    int32_t index = FindOrAdd(name, kRangeFloat, sizeof(float), flags);
    if (index < 0)
        return;
    MutableValueAt<float>(GetValueOffsetAt(index)) = MarkAndTellColor(index, flags) ? GammaToLinearSpace(value) : value;
}

void ShaderPropertySheet::SetVector(int32_t name, const Vector4f& value, uint32_t flags)
{
    int32_t index = FindOrAdd(name, kRangeVector, sizeof(Vector4f), flags);
    if (index < 0)
        return;
    Vector4f stored = value;
    if (MarkAndTellColor(index, flags))
        for (int c = 0; c < 3; ++c)
            stored[c] = GammaToLinearSpace(value[c]);
    MutableValueAt<Vector4f>(GetValueOffsetAt(index)) = stored;
}

void ShaderPropertySheet::SetVectorComponent(int32_t name, int component, const Vector4f& defaultValue, uint32_t flags,
                                             float value)
{
    int32_t index = (flags & kFlagNoLookup) != 0 ? -1 : FindPropertyInRange(name, kRangeVector);
    if (index < 0)
    {
        // The whole default is stored first so that the other three components are defined.
        SetVector(name, defaultValue, flags | kFlagNoLookup);
        index = FindPropertyInRange(name, kRangeVector);
        if (index < 0)
            return;
    }
    // MarkAndTellColor stands first so that the mark is set even for component 3, which is itself
    // stored unconverted.
    bool convert = MarkAndTellColor(index, flags) && component < 3;
    MutableValueAt<Vector4f>(GetValueOffsetAt(index))[component] = convert ? GammaToLinearSpace(value) : value;
}

void ShaderPropertySheet::SetMatrix(int32_t name, const Matrix4x4f& value, uint32_t flags)
{
    int32_t index = FindOrAdd(name, kRangeMatrix, sizeof(Matrix4x4f), flags);
    if (index >= 0)
        std::memcpy(m_Values.data() + GetValueOffsetAt(index), &value, sizeof(Matrix4x4f));
}

int32_t ShaderPropertySheet::SetArray(int32_t name, int range, const void* source, size_t elementSize, int32_t count)
{
    if (count <= 0)
        return -1;
    int32_t index = FindPropertyInRange(name, range);
    if (index < 0)
    {
        if (count > kMaxArraySize)
        {
            std::string message = FormatString("Property (%s) exceeds maximum allowed array size (%d). Cap to (%d).",
                                               FastPropertyName::GetName(name), count, kMaxArraySize);
            PostLogMessage(message.c_str(), 0, "", 0, kLogModeWarning);
            count = kMaxArraySize;
        }
        index = AddProperty(name, range, uint32_t(size_t(count) * elementSize), count, 0).index;
        if (index < 0)
            return -1;
    }
    else
    {
        // The first set fixes the size. After 10 elements, a set of 12 writes 10, and a set of 4
        // replaces the first four and keeps the rest. A property first added as a plain value has
        // size 0, so nothing is written. The element size must match the first call's, as only
        // counts are compared.
        int32_t stored = ArraySizeOf(m_Descriptors[size_t(index)]);
        if (count > stored)
        {
            std::string message = FormatString("Property (%s) exceeds previous array size (%d vs %d). Cap to previous size.",
                                               FastPropertyName::GetName(name), count, stored);
            PostLogMessage(message.c_str(), 0, "", 0, kLogModeWarning);
            count = stored;
        }
    }
    uint8_t* target = m_Values.data() + GetValueOffsetAt(index);
    size_t bytes = size_t(count) * elementSize;
    if (source != nullptr)
        std::memcpy(target, source, bytes);
    else
        std::memset(target, 0, bytes);
    return index;
}

// The block must have room for GetFlatSize() bytes: 24 for the six bounds, 8 per property, the
// values, and 8 for the hashes. A float and a vector take 24 + 16 + 20 + 8 = 68. The flag is not
// written.
void ShaderPropertySheet::WriteFlat(void* block) const
{
    uint8_t* out = static_cast<uint8_t*>(block);
    std::memcpy(out, m_Begin, sizeof(m_Begin));
    out += sizeof(m_Begin);
    std::memcpy(out, m_Names.data(), m_Names.size() * sizeof(int32_t));
    out += m_Names.size() * sizeof(int32_t);
    std::memcpy(out, m_Descriptors.data(), m_Descriptors.size() * sizeof(uint32_t));
    out += m_Descriptors.size() * sizeof(uint32_t);
    std::memcpy(out, m_Values.data(), m_Values.size());
    out += m_Values.size();
    std::memcpy(out, &m_Hash, sizeof(m_Hash));
    std::memcpy(out + sizeof(m_Hash), &m_LayoutHash, sizeof(m_LayoutHash));
}

bool ShaderPropertySheet::ReadFlat(const void* block, size_t size)
{
    const uint8_t* in = static_cast<const uint8_t*>(block);
    int32_t begin[kRangeCount + 1];
    if (size < sizeof(begin) + 8)
        return false;
    std::memcpy(begin, in, sizeof(begin));
    size_t count = size_t(begin[kRangeCount]);
    bool ordered = begin[0] == 0 && std::is_sorted(std::begin(begin), std::end(begin)) && begin[kRangeCount] >= 0;
    // A negative last bound has wrapped count to a huge number, but the ordered test rejects it
    // first. Dividing the remaining size by 8, rather than multiplying count, cannot overflow.
    if (!ordered || count > (size - sizeof(begin) - 8) / 8)
        return false;
    // What remains belongs to the values: 68 bytes with two properties leave 20. Members change
    // only after this, so a rejected block leaves the sheet as it was.
    size_t valueBytes = size - sizeof(begin) - 8 - 8 * count;
    std::copy(std::begin(begin), std::end(begin), m_Begin);
    // The block is 4-byte aligned in the command stream; the arrays view it without owning it.
    uint8_t* data = const_cast<uint8_t*>(in) + sizeof(begin);
    // The block must outlive these views, and setting a value in place through the sheet would
    // write into the block.
    m_Names.assign_external(reinterpret_cast<int32_t*>(data), count);
    m_Descriptors.assign_external(reinterpret_cast<uint32_t*>(data + 4 * count), count);
    m_Values.assign_external(data + 8 * count, valueBytes);
    std::memcpy(&m_Hash, data + 8 * count + valueBytes, sizeof(m_Hash));
    std::memcpy(&m_LayoutHash, data + 8 * count + valueBytes + 4, sizeof(m_LayoutHash));
    return true;
}
