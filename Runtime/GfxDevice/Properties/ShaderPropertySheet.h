#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/GfxDevice/Properties/PropertyIdScan.h"
#include "Runtime/GfxDevice/Properties/TexturePropertySlot.h"

// A texture as a sheet binds it: the id it samples with, its dimension and its two companion
// values. The texture classes describe themselves this way.
class Texture;

struct ShaderTextureInfo
{
    GpuTextureId textureId = 0;
    TextureDimension dimension = kTexDimNone;
    Vector4f texelSize;  // (1 / width, 1 / height, width, height)
    Vector4f hdrDecode;  // ComputeHDRDecodeValues of its encoding
};

// The run-time set of named shader property values drawing reads: floats, vectors, matrices,
// textures and arrays of the first three, each named by a FastPropertyName id. Values are packed
// in one buffer, in the order they were added; each kind keeps its properties in one contiguous
// range of the names, so lookups are short linear scans. Reference counted so render code can
// keep a built sheet; owners change it only while nobody else holds it.
class ShaderPropertySheet : public ThreadSharedObject
{
public:
    enum Range : int32_t
    {
        kRangeFloat = 0,
        kRangeVector = 1,
        kRangeMatrix = 2,
        kRangeTexture = 3,
        kRangeFifth = 4,  // never filled here; read by the value lookup
        kRangeCount = 5,
    };
    // Setter flags.
    static constexpr uint32_t kFlagColor = 1;
    static constexpr uint32_t kFlagNoLookup = 2;  // the caller knows the property is absent

    // Descriptor bits.
    static constexpr uint32_t kOffsetMask = 0xFFFFF;
    static constexpr uint32_t kMaxValueBytes = kOffsetMask + 1;
    static constexpr int kArraySizeShift = 20;
    static constexpr uint32_t kArraySizeMask = 0x3FF;
    static constexpr int32_t kMaxArraySize = 1023;
    static constexpr uint32_t kColorMark = 1u << 30;
    static constexpr uint32_t kCompanionMark = 1u << 31;

    static constexpr Vector4f kDefaultScaleOffset { 1.0f, 1.0f, 0.0f, 0.0f };
    static constexpr Vector4f kDefaultTexelSize { 1.0f, 1.0f, 1.0f, 1.0f };
    // The HDR decode vector of encoding 0 in gamma space.
    static constexpr Vector4f kDefaultHDRDecode { 1.0f, 0.01f, 0.0f, 0.0f };

    explicit ShaderPropertySheet(MemoryLabel label = kMemShader);
    ShaderPropertySheet(MemoryLabel label, const ShaderPropertySheet& other);
    ~ShaderPropertySheet() override = default;

    // Releases one reference; the last frees the sheet with its own label.
    void Release() override;
    // Answers false; a per-draw sheet answers whether its extra entries exist.
    virtual bool HasDynamicEntries() const { return false; }

    void Assign(const ShaderPropertySheet& other);
    void Clear(bool keepMemory);
    void ReserveProperties(size_t count);
    void ComputeHash();
    uint32_t GetHash() const { return m_Hash; }
    uint32_t GetLayoutHash() const { return m_LayoutHash; }
    MemoryLabel GetMemoryLabel() const { return m_Names.get_memory_label(); }
    bool GetFlag() const { return m_Flag; }
    void SetFlag(bool flag) { m_Flag = flag; }

    // Layout.
    int32_t GetRangeBegin(int range) const { return m_Begin[range]; }
    int32_t GetRangeEnd(int range) const { return m_Begin[range + 1]; }
    int32_t GetPropertyCount() const { return m_Begin[kRangeCount]; }
    int32_t GetNameAt(int32_t index) const { return m_Names[size_t(index)]; }
    uint32_t GetDescriptorAt(int32_t index) const { return m_Descriptors[size_t(index)]; }
    static uint32_t OffsetOf(uint32_t descriptor) { return descriptor & kOffsetMask; }
    static int32_t ArraySizeOf(uint32_t descriptor) { return int32_t((descriptor >> kArraySizeShift) & kArraySizeMask); }
    uint32_t GetValueOffsetAt(int32_t index) const { return OffsetOf(m_Descriptors[size_t(index)]); }
    const uint8_t* GetValueData() const { return m_Values.data(); }
    size_t GetValueSize() const { return m_Values.size(); }
    template<class T>
    const T& ValueAt(uint32_t offset) const { return *reinterpret_cast<const T*>(m_Values.data() + offset); }

    // Lookups: -1 when absent.
    int32_t FindPropertyInRange(int32_t name, int range) const
    {
        return FindPropertyId(m_Names.data(), m_Begin[range], m_Begin[range + 1], int32_t(m_Names.capacity()), name);
    }
    int32_t FindFloatValueOffset(int32_t name) const { return FindValueOffset(name, kRangeFloat); }
    int32_t FindVectorValueOffset(int32_t name) const { return FindValueOffset(name, kRangeVector); }
    int32_t FindMatrixValueOffset(int32_t name) const { return FindValueOffset(name, kRangeMatrix); }
    int32_t FindTextureValueOffset(int32_t name) const { return FindValueOffset(name, kRangeTexture); }
    bool HasProperty(int32_t name) const;
    // Stored values, converted back to gamma when colour-marked in linear colour space.
    float GetFloatByIndex(int32_t index) const;
    Vector4f GetVectorByIndex(int32_t index) const;
    Vector4f GetTextureScaleOffset(int32_t scaleOffsetIndex) const;
    const TexturePropertySlot* GetTextureSlot(int32_t name) const;

    // Setters add missing properties at the end of their range. When an addition would take the
    // value buffer past 1 MiB it is refused with an error naming the property.
    void SetFloat(int32_t name, float value, uint32_t flags = 0);
    void SetVector(int32_t name, const Vector4f& value, uint32_t flags = 0);
    void SetVectorComponent(int32_t name, int component, const Vector4f& defaultValue, uint32_t flags, float value);
    void SetMatrix(int32_t name, const Matrix4x4f& value, uint32_t flags = 0);
    int32_t SetArray(int32_t name, int range, const void* source, size_t elementSize, int32_t count);

    // Textures.
    // A texture (or null for the null texture's defaults): its id field and GPU size, or for the Data
    // form the id it samples with and its data size. Defined with the texture base
    // (Runtime/Graphics), so only code that links it calls them.
    void SetTexture(int32_t name, const Texture* texture);
    void SetTextureWithScaleOffset(int32_t name, const Texture* texture, const Vector2f& scale, const Vector2f& offset);
    void SetTextureDataWithScaleOffset(int32_t name, const Texture* texture, const Vector2f& scale, const Vector2f& offset);
    void SetTextureFromInfo(int32_t name, const ShaderTextureInfo* info);
    void SetTextureFromInfoWithScaleOffset(int32_t name, const ShaderTextureInfo* info, const Vector2f& scale,
                                           const Vector2f& offset);
    void SetTextureById(int32_t name, GpuTextureId id, int width, int height, float texelX, float texelY);
    void SetTextureIdAndDimension(int32_t name, GpuTextureId id, TextureDimension dimension);
    void SetTextureSlot(int32_t name, const TexturePropertySlot& slot);
    void SetTextureScaleOffset(int32_t name, const Vector2f& scale, const Vector2f& offset);
    void SetTextureScaleOffsetComponent(int32_t name, int component, float value);
    // The slot's value offset, -1 when refused.
    int32_t AddTextureProperty(int32_t name, const TexturePropertyDeclaration* declaration);
    int32_t GetOrAddTexture(int32_t name);
    void CopyTextureProperty(int32_t name, const ShaderPropertySheet& source);
    void CopyVectorProperty(const ShaderPropertySheet& source, int32_t sourceIndex);

    // Flat form for the graphics worker's command stream: b0..b5, names, descriptors, values,
    // full hash, layout hash.
    size_t GetFlatSize() const { return m_Values.size() + 8 * m_Names.size() + 32; }
    size_t GetMemoryFootprint() const { return GetFlatSize(); }
    void WriteFlat(void* block) const;
    // Views the block in place (the arrays do not own it); false when the block is malformed.
    bool ReadFlat(const void* block, size_t size);

protected:
    // Room for valueBytes more bytes at the end of the value buffer, which grows to exactly what it
    // holds; the offset of that room, or -1 (with an error naming the property) when the buffer
    // would pass 1 MiB.
    int64_t GrowValues(int32_t name, uint32_t valueBytes);
    template<class T>
    T& MutableValueAt(uint32_t offset) { return *reinterpret_cast<T*>(m_Values.data() + offset); }

    int32_t m_Begin[kRangeCount + 1] = {};
    dynamic_array<int32_t> m_Names;
    dynamic_array<uint32_t> m_Descriptors;
    dynamic_array<uint8_t> m_Values;

private:
    struct Added
    {
        int32_t index;
        uint32_t offset;
    };

    int32_t FindValueOffset(int32_t name, int range) const
    {
        int32_t index = FindPropertyInRange(name, range);
        return index < 0 ? -1 : int32_t(GetValueOffsetAt(index));
    }
    // Appends a property at the end of its range; index -1 when the value buffer would pass 1 MiB.
    Added AddProperty(int32_t name, int range, uint32_t valueBytes, int32_t arraySize, uint32_t flagBits);
    // The index of the named property of the range, added when missing (value bytes uninitialised).
    int32_t FindOrAdd(int32_t name, int range, uint32_t valueBytes, uint32_t flags);
    bool MarkAndTellColor(int32_t index, uint32_t flags);
    bool IsLinearColor(int32_t index) const;
    TexturePropertySlot* SlotAt(int32_t offset) { return &MutableValueAt<TexturePropertySlot>(uint32_t(offset)); }

    void FillTextureSlot(int32_t name, const ShaderTextureInfo* info);
    int32_t FindTextureIndexAtOffset(int32_t offset) const;
    int32_t GetOrAddCompanion(int32_t textureName, const char* suffix);
    void SetCompanion(int32_t offset, int32_t TexturePropertySlot::*index, const char* suffix, const Vector4f& value);
    void StoreScaleOffset(int32_t offset, const Vector4f& scaleOffset);

    uint32_t m_Hash = 0;
    uint32_t m_LayoutHash = 0;
    bool m_Flag = true;
};
