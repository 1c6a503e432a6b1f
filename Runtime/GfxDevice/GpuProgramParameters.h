#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/SortedIntSet.h"

class ShaderPropertySheet;
struct BuiltinShaderState;
struct VertexChannelBinding;

enum ProgramValueDataType : int32_t
{
    kProgramValueFloat = 0,
    kProgramValueInt = 1,
    kProgramValueBool = 2,
    kProgramValueUInt = 5,
};

// A uniform outside or inside a constant buffer. `index` is the GL location of a global uniform
// and the byte offset of a constant-buffer member.
struct ProgramValueParam
{
    int32_t nameId;
    int32_t index;
    int32_t arraySize;  // 0: not an array
    int32_t dataType;   // ProgramValueDataType
    uint8_t rowCount;
    uint8_t columnCount;
    uint8_t isMatrix;
};

// Bytes one element of the value takes in a packed stream.
inline uint32_t PackedElementBytes(const ProgramValueParam& value)
{
    return value.isMatrix ? 64u : value.columnCount == 1 ? 4u : 16u;
}

struct ProgramTextureParam
{
    int32_t nameId;
    int32_t textureUnit;
    int32_t samplerUnit;  // -1: the texture unit's own sampler
    int32_t dimension;    // TextureDimension; kTexDimAny takes any
};

struct ProgramBufferParam
{
    int32_t nameId;
    int32_t binding;         // -1: a counter without storage block
    int32_t counterBinding;  // -1: none
    int32_t counterOffset;   // -1: none
};

struct ProgramImageParam
{
    int32_t nameId;
    int32_t imageUnit;
};

// The value entries of one group (the globals, or one constant buffer's members), sorted by
// Finalize into scalars, then vectors, then matrices.
struct ProgramValueGroup
{
    dynamic_array<ProgramValueParam> values = dynamic_array<ProgramValueParam>(kMemDynamicArray);
    uint32_t scalarCount = 0;
    uint32_t vectorCount = 0;
    uint32_t matrixCount = 0;

    void Finalize();
    // Bytes one packed stream of the group takes at most, with its end word.
    uint32_t PackedSizeBound() const;
};

struct ProgramConstantBuffer
{
    int32_t nameId = -1;
    ProgramValueGroup members;
    int32_t size = 0;
    int32_t bindIndex = 0;
    // Its values come from elsewhere: the packed stream carries only the group's end word.
    bool packedElsewhere = false;
};

// Where a packed value came from when it must be read again at replay (the display-list client).
struct ProgramValuePatch
{
    int32_t sourceIndex;  // index in the global sheet's range, the built-in index, or -1 when not found
    int32_t nameId;
    uint32_t streamOffset;  // of the patched data, plus the caller's patch base
    uint16_t elementCount;
    uint16_t textureUnit;
    int32_t samplerUnit;
};

enum ProgramPatchList : int32_t
{
    kPatchScalars,
    kPatchVectors,
    kPatchMatrices,
    kPatchTextures,
    kPatchBuffers,
    kPatchListCount,
};

struct ProgramPatchCollector
{
    std::vector<ProgramValuePatch> patches[kPatchListCount];
    uint32_t patchedElements[3] = {};  // scalars, vectors, matrices
};

// Words of a packed value stream.
constexpr uint32_t kPackedGroupEnd = 0x0000FFFFu;
constexpr uint32_t kPackedStreamEnd = 0xFFFFFFFFu;
inline uint32_t PackedValueHeader(uint32_t count, uint32_t entryIndex) { return (count << 16) | (entryIndex & 0xFFFFu); }

// Everything a program reads, each tied to a property name, and how to pack the current values
// of those properties into one byte stream before a draw:
//   per group (globals, then each constant buffer): {header count<<16|entry, count elements}...,
//   0x0000FFFF; the texture count and {unit, sampler, texture id} records; {position, handle}
//   per buffer; 0xFFFFFFFF. Scalars take 4 bytes, vectors 16 and matrices 64 per element.
class GpuProgramParameterLayout
{
public:
    GpuProgramParameterLayout();

    // bufferIndex < 0: a global uniform, else a member of that constant buffer.
    void AddValueParam(const char* name, int32_t index, int32_t arraySize, int32_t dataType, int32_t columnCount,
                       int32_t bufferIndex, SortedIntSet* usedNames);
    // One of the six per-draw matrices goes to the built-in table instead of the values.
    void AddMatrixParam(const char* name, int32_t index, int32_t arraySize, int32_t dataType, int32_t rowCount,
                        int32_t columnCount, int32_t bufferIndex, SortedIntSet* usedNames);
    void AddTextureParam(const char* name, int32_t textureUnit, int32_t samplerUnit, int32_t dimension,
                         SortedIntSet* usedNames);
    void AddBufferParam(const char* name, int32_t binding, SortedIntSet* usedNames, int32_t counterBinding,
                        int32_t counterOffset);
    void AddImageParam(const char* name, int32_t imageUnit);
    void AddConstantBuffer(const char* name, int32_t size, int32_t bindIndex);
    void Finalize();

    // Appends one packed stream of the current values: object sheet first, then the global
    // sheet, built-in names from the device's state; absent values pack as zeros.
    void PackValues(const ShaderPropertySheet* objectSheet, const ShaderPropertySheet* globalSheet,
                    const BuiltinShaderState& builtins, dynamic_array<uint8_t>& out, uint32_t patchBase,
                    ProgramPatchCollector* patches, bool* textureMissing) const;
    // The same stream from one sheet alone: only what the sheet holds is written.
    void PackSheetValues(const ShaderPropertySheet& sheet, dynamic_array<uint8_t>& out) const;

    ProgramValueGroup globals;
    std::vector<ProgramTextureParam> textures;
    dynamic_array<ProgramBufferParam> buffers = dynamic_array<ProgramBufferParam>(kMemDynamicArray);
    std::vector<ProgramConstantBuffer> constantBuffers;
    dynamic_array<ProgramImageParam> images = dynamic_array<ProgramImageParam>(kMemDynamicArray);
    std::vector<int32_t> counterBufferBindings;
    PerDrawMatrixBindings builtinMatrices;
    uint32_t packedSizeBound = 0;
};

// The device-side record of one compiled program variant, owned by the shader layer.
class GpuProgramParameters
{
public:
    GpuProgramParameters() = default;
    explicit GpuProgramParameters(std::string shaderName) : m_ShaderName(std::move(shaderName)) {}
    ~GpuProgramParameters();
    GpuProgramParameters(const GpuProgramParameters&) = delete;
    GpuProgramParameters& operator=(const GpuProgramParameters&) = delete;

    GpuProgramParameterLayout& GetOrCreateLayout();
    VertexChannelBinding& GetOrCreateChannelBinding();
    const GpuProgramParameterLayout* GetLayout() const { return m_Layout; }
    const VertexChannelBinding* GetChannelBinding() const { return m_ChannelBinding; }
    SortedIntSet& GetUsedNames() { return m_UsedNames; }
    // Empty when the shader has no name.
    const std::string& GetShaderName() const { return m_ShaderName; }

private:
    GpuProgramParameterLayout* m_Layout = nullptr;
    VertexChannelBinding* m_ChannelBinding = nullptr;
    SortedIntSet m_UsedNames;
    std::string m_ShaderName;
};

// Reads the texture part of a packed stream and binds its records through the device's slot 44;
// returns the position after them.
class GfxDevice;
const uint8_t* ApplyPackedTextures(const uint8_t* stream, GfxDevice& device, ShaderStage stage);
