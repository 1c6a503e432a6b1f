/*
 * Collects the parameters of a program into a layout and prepares that layout for packing.
 * Constant buffers are added before their members, since members refer to them by index. Finalize
 * then sorts the values in each group and works out how many bytes a packed stream can need. It
 * must run after the last parameter is added, because sorting changes the indices that packed
 * streams use. GpuProgramParameters owns the layout and the channel binding and creates them on
 * first request.
 */
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
int32_t InternName(const char* name, SortedIntSet* usedNames)
{
    const int32_t id = FastPropertyName::GetOrCreateID(name);
    // Built-in names are answered by the device, not by sheets, so they are not "used names".
    if (usedNames != nullptr && !FastPropertyName::IsBuiltinId(id))
        usedNames->Insert(id);
    return id;
}

bool ValueOrder(const ProgramValueParam& a, const ProgramValueParam& b)
{
    if (a.rowCount != b.rowCount)
        return a.rowCount < b.rowCount;
    if (a.columnCount != b.columnCount)
        return a.columnCount < b.columnCount;
    return a.isMatrix < b.isMatrix;
}

// A vector takes 16 bytes even with two or three columns.
uint32_t ElementBytes(const ProgramValueParam& value)
{
    return value.isMatrix ? 64u : value.columnCount == 1 ? 4u : 16u;
}
} // namespace

void ProgramValueGroup::Finalize()
{
    // Added values have one row, so scalars come first, then vectors by width, then matrices with
    // more rows; the counting loops below depend on these runs. For example vec4, float, 4x4
    // matrix, vec3 becomes float, vec3, vec4, matrix, with counts 1, 2 and 1. Equal shapes keep
    // the order they were added in.
    std::stable_sort(values.begin(), values.end(), &ValueOrder);
    scalarCount = vectorCount = matrixCount = 0;
    size_t i = 0;
    for (; i < values.size() && values[i].columnCount == 1 && !values[i].isMatrix; ++i)
        ++scalarCount;
    for (; i < values.size() && !values[i].isMatrix; ++i)
        ++vectorCount;
    matrixCount = uint32_t(values.size() - i);
}

uint32_t ProgramValueGroup::PackedSizeBound() const
{
    // Starts with the group's end word. A float and a vec4 array of 3 give 4 + (4 + 4) + (48 + 4)
    // = 64 bytes.
    uint32_t bytes = 4;
    for (const ProgramValueParam& value : values)
        bytes += uint32_t(std::max(value.arraySize, 1)) * ElementBytes(value) + 4;
    return bytes;
}

GpuProgramParameterLayout::GpuProgramParameterLayout()
{
    for (BuiltinMatrixBinding& entry : builtinMatrices.entries)
        entry = BuiltinMatrixBinding {};
}

void GpuProgramParameterLayout::AddValueParam(const char* name, int32_t index, int32_t arraySize, int32_t dataType,
                                              int32_t columnCount, int32_t bufferIndex, SortedIntSet* usedNames)
{
    const ProgramValueParam value { InternName(name, usedNames), index, arraySize, dataType, 1, uint8_t(columnCount), 0 };
    // A negative index means the parameter lies outside any constant buffer; otherwise that buffer
    // must already have been added.
    ProgramValueGroup& group = bufferIndex < 0 ? globals : constantBuffers[size_t(bufferIndex)].members;
    group.values.push_back(value);
}

void GpuProgramParameterLayout::AddMatrixParam(const char* name, int32_t index, int32_t arraySize, int32_t dataType,
                                               int32_t rowCount, int32_t columnCount, int32_t bufferIndex,
                                               SortedIntSet* usedNames)
{
    int32_t bufferKey = 0;
    if (bufferIndex >= 0)
    {
        const ProgramConstantBuffer& buffer = constantBuffers[size_t(bufferIndex)];
        // Combines the buffer's name id with its size from bit 16 up: name 5 and size 64 give
        // 4194309. Parameters outside a buffer use key 0.
        bufferKey = int32_t(uint32_t(buffer.nameId) | (uint32_t(buffer.size) << 16));
    }
    // A matrix taken as a per-draw built-in ends here: it joins no value group, so it is not
    // packed, and its name is not added to the used names.
    if (BindPerDrawMatrixParam(builtinMatrices, name, index, uint16_t(rowCount), uint16_t(columnCount), bufferKey))
        return;
    const ProgramValueParam value { InternName(name, usedNames), index, arraySize, dataType, uint8_t(rowCount),
                                    uint8_t(columnCount), 1 };
    ProgramValueGroup& group = bufferIndex < 0 ? globals : constantBuffers[size_t(bufferIndex)].members;
    group.values.push_back(value);
}

void GpuProgramParameterLayout::AddTextureParam(const char* name, int32_t textureUnit, int32_t samplerUnit,
                                                int32_t dimension, SortedIntSet* usedNames)
{
    textures.push_back(ProgramTextureParam { InternName(name, usedNames), textureUnit, samplerUnit, dimension });
}

void GpuProgramParameterLayout::AddBufferParam(const char* name, int32_t binding, SortedIntSet* usedNames,
                                               int32_t counterBinding, int32_t counterOffset)
{
    buffers.push_back(ProgramBufferParam { InternName(name, usedNames), binding, counterBinding, counterOffset });
}

void GpuProgramParameterLayout::AddImageParam(const char* name, int32_t imageUnit)
{
    // Image names, like constant buffer names, are interned without being reported as used.
    images.push_back(ProgramImageParam { InternName(name, nullptr), imageUnit });
}

void GpuProgramParameterLayout::AddConstantBuffer(const char* name, int32_t size, int32_t bindIndex)
{
    ProgramConstantBuffer buffer;
    buffer.nameId = InternName(name, nullptr);
    buffer.size = size;
    buffer.bindIndex = bindIndex;
    // The position in this array is the buffer index that later value and matrix parameters pass
    // in.
    constantBuffers.push_back(std::move(buffer));
}

void GpuProgramParameterLayout::Finalize()
{
    globals.Finalize();
    packedSizeBound = globals.PackedSizeBound();
    for (ProgramConstantBuffer& buffer : constantBuffers)
    {
        buffer.members.Finalize();
        packedSizeBound += buffer.members.PackedSizeBound();
    }
    // A texture record is 12 bytes. The 20 per buffer more than covers the 8-byte pair that
    // packing writes, and the last 8 are the texture count and the stream's end word.
    packedSizeBound += uint32_t(textures.size()) * 12 + uint32_t(buffers.size()) * 20 + 8;
}

GpuProgramParameters::~GpuProgramParameters()
{
    QUORL_DELETE(m_Layout, kMemGfxDevice);
    QUORL_DELETE(m_ChannelBinding, kMemGfxDevice);
}

GpuProgramParameterLayout& GpuProgramParameters::GetOrCreateLayout()
{
    if (m_Layout == nullptr)
        m_Layout = QUORL_NEW(GpuProgramParameterLayout, kMemGfxDevice);
    return *m_Layout;
}

VertexChannelBinding& GpuProgramParameters::GetOrCreateChannelBinding()
{
    if (m_ChannelBinding == nullptr)
    {
        m_ChannelBinding = QUORL_NEW(VertexChannelBinding, kMemGfxDevice);
        // Cleared only on creation, so later calls return the binding with what has been recorded
        // in it.
        m_ChannelBinding->Clear();
    }
    return *m_ChannelBinding;
}
