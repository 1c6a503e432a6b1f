/*
 * Replays a packed stream of shader values into a linked GLSL program. ApplyPackedValues makes the
 * program current, then walks the globals and the constant buffers in layout order; one stream
 * pointer goes by reference through all steps, so each starts where the last one stopped.
 * ApplyValueGroup decodes the records and hands globals to ApplyUniform, which calls glUniform,
 * and buffer members to WriteBufferMember, which fills a ConstantBufferSet. Textures are read
 * last. Small vector uniforms are compared with m_ShadowValues and cost no GL call when unchanged.
 */
#include <array>
#include <cstring>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

namespace
{
constexpr uint32_t kVectorStride = 4;   // floats per packed vector element
constexpr uint32_t kMatrixStride = 16;  // floats per packed matrix element
// Vector uniforms with more components than this skip the comparison in ApplyUniform: a vec4 array
// of 16 is compared, one of 17 (68 components) is sent each time.
constexpr uint32_t kShadowedComponents = 64;

uint32_t ReadWord(const uint8_t*& stream)
{
    uint32_t word = 0;
    std::memcpy(&word, stream, sizeof(word));
    stream += sizeof(word);
    return word;
}

// Conversion space: on the stack for the usual sizes, from the temporary allocator beyond.
class ScratchWords
{
public:
    // The words start uninitialised, so callers must write whatever they pass on. 500 words still
    // fit the stack array. m_Words may point into the object itself, so use this as a local and do
    // not copy it.
    explicit ScratchWords(size_t count)
    {
        if (count > m_Stack.size())
        {
            m_Heap.resize_uninitialized(count);
            m_Words = m_Heap.data();
        }
    }
    uint32_t* data() { return m_Words; }
    float* floats() { return reinterpret_cast<float*>(m_Words); }
    int32_t* ints() { return reinterpret_cast<int32_t*>(m_Words); }

private:
    std::array<uint32_t, 500> m_Stack;
    dynamic_array<uint32_t> m_Heap = dynamic_array<uint32_t>(kMemTempAlloc);
    uint32_t* m_Words = m_Stack.data();
};

// Copies `count` elements of `columns` floats that lie `stride` floats apart into a tight array;
// integer kinds become integers.
void GatherElements(const float* source, uint32_t count, uint32_t columns, uint32_t stride, bool asInteger,
                    uint32_t* out)
{
    for (uint32_t element = 0; element < count; ++element)
        for (uint32_t column = 0; column < columns; ++column)
        {
            // With 2 elements of 3 columns and stride 4, floats 0, 1, 2 and 4, 5, 6 land in words
            // 0 to 5; the fourth float of each element is padding.
            const float value = source[element * stride + column];
            if (asInteger)
            {
                // The cast drops the fraction: 2.7 becomes 2 and -2.7 becomes -2.
                const int32_t integer = int32_t(value);
                std::memcpy(&out[element * columns + column], &integer, sizeof(integer));
            }
            else
                std::memcpy(&out[element * columns + column], &value, sizeof(value));
        }
}

// Expects tightly packed words and the target program in use, because glUniform writes to the
// current program. GL refuses the float calls for int uniforms, hence the two sets.
void SendVectors(int32_t location, uint32_t columns, uint32_t count, bool asInteger, const uint32_t* words)
{
    GlApi& api = *CurrentGlApi;
    const GLsizei n = GLsizei(count);
    if (asInteger)
    {
        const GLint* values = reinterpret_cast<const GLint*>(words);
        switch (columns)
        {
            case 1: api.glUniform1iv(location, n, values); break;
            case 2: api.glUniform2iv(location, n, values); break;
            case 3: api.glUniform3iv(location, n, values); break;
            default: api.glUniform4iv(location, n, values); break;
        }
        return;
    }
    const GLfloat* values = reinterpret_cast<const GLfloat*>(words);
    switch (columns)
    {
        case 1: api.glUniform1fv(location, n, values); break;
        case 2: api.glUniform2fv(location, n, values); break;
        case 3: api.glUniform3fv(location, n, values); break;
        default: api.glUniform4fv(location, n, values); break;
    }
}

// The upper-left 3 x 3 of each column-major 4 x 4 matrix.
void ShrinkToMatrix3(const float* matrices, uint32_t count, float* out)
{
    for (uint32_t m = 0; m < count; ++m)
        for (uint32_t column = 0; column < 3; ++column)
            for (uint32_t row = 0; row < 3; ++row)
                out[m * 9 + column * 3 + row] = matrices[m * kMatrixStride + column * 4 + row];
}

bool IsIntegerKind(const ProgramValueParam& value)
{
    return value.dataType != kProgramValueFloat;
}
} // namespace

void GlslGpuProgramGLES::ApplyPackedValues(GfxDeviceGLES& device, const GpuProgramParameterLayout& layout,
                                           const uint8_t* stream)
{
    if (m_Program == 0)
        return;
    MakeCurrent(device);
    ConstantBufferSet& constantBuffers = device.GetConstantBuffers();
    constantBuffers.ResetBindings();
    uint32_t shadowIndex = 0;
    ApplyValueGroup(layout.globals, stream, nullptr, -1, shadowIndex);
    for (const ProgramConstantBuffer& buffer : layout.constantBuffers)
    {
        // A negative result makes ApplyValueGroup read past this buffer's records without writing
        // them, so the following groups still start at the right place.
        const int block = constantBuffers.SetBinding(buffer.nameId, buffer.bindIndex, uint32_t(buffer.size));
        ApplyValueGroup(buffer.members, stream, &constantBuffers, block, shadowIndex);
    }
    ApplyPackedTextures(stream, device, kShaderStageVertex);
}

void GlslGpuProgramGLES::ApplyValueGroup(const ProgramValueGroup& group, const uint8_t*& stream,
                                         ConstantBufferSet* constantBuffers, int block, uint32_t& shadowIndex)
{
    // A record is a header word, with the entry in the low 16 bits and the element count in the
    // high 16, then its floats. Header 0x00020003 is entry 3 with 2 elements; if that entry is a
    // 3-column vector, 2 * 4 floats, or 32 bytes, follow. The stream must be packed for this same
    // layout, as the entry indexes group.values directly.
    for (uint32_t header = ReadWord(stream); (header & 0xFFFFu) != kPackedGroupEnd; header = ReadWord(stream))
    {
        const uint32_t entry = header & 0xFFFFu;
        const uint32_t count = header >> 16;
        const ProgramValueParam& value = group.values[entry];
        const float* data = reinterpret_cast<const float*>(stream);
        // Packing goes by kind, not by true size: a 3 x 3 matrix still takes 16 floats and a
        // 2-column vector 4.
        const uint32_t stride = value.isMatrix ? kMatrixStride : value.columnCount == 1 ? 1 : kVectorStride;
        stream += size_t(count) * stride * sizeof(float);
        if (constantBuffers == nullptr)
            ApplyUniform(value, data, count, shadowIndex + entry);
        else if (block >= 0)
            WriteBufferMember(value, data, count, *constantBuffers, block);
    }
    // Counts all entries of the group, sent or not, to match the numbering in which BuildShadow
    // laid out m_ShadowOffsets.
    shadowIndex += uint32_t(group.values.size());
}

// value.index is a uniform location here, but the offset inside the block in WriteBufferMember.
// Matrices that are neither 4 x 4 nor 3 x 3 are dropped without a call.
void GlslGpuProgramGLES::ApplyUniform(const ProgramValueParam& value, const float* data, uint32_t count,
                                      uint32_t shadowEntry)
{
    GlApi& api = *CurrentGlApi;
    if (value.isMatrix)
    {
        // Matrices are sent every time.
        if (value.rowCount == 4 && value.columnCount == 4)
            api.glUniformMatrix4fv(value.index, GLsizei(count), GL_FALSE, data);
        else if (value.rowCount == 3 && value.columnCount == 3)
        {
            ScratchWords matrices(size_t(count) * 9);
            ShrinkToMatrix3(data, count, matrices.floats());
            api.glUniformMatrix3fv(value.index, GLsizei(count), GL_FALSE, matrices.floats());
        }
        return;
    }
    const uint32_t columns = value.columnCount;
    const uint32_t components = count * columns;
    ScratchWords floats(components);
    GatherElements(data, count, columns, columns == 1 ? 1 : kVectorStride, false, floats.data());
    const uint32_t offset = uint32_t(m_ShadowOffsets[shadowEntry]);
    if (components <= kShadowedComponents && offset + components <= m_ShadowValues.size())
    {
        uint32_t* shadow = m_ShadowValues.data() + offset;
        // Compares the bits of the floats before any integer conversion, so the shadow holds
        // floats for integer uniforms too. A count of 0 compares equal and sends nothing.
        if (std::memcmp(shadow, floats.data(), components * sizeof(uint32_t)) == 0)
            return;
        std::memcpy(shadow, floats.data(), components * sizeof(uint32_t));
    }
    if (!IsIntegerKind(value))
    {
        SendVectors(value.index, columns, count, false, floats.data());
        return;
    }
    // The floats were packed tight above, so the stride is now the column count rather than 4.
    ScratchWords integers(components);
    GatherElements(floats.floats(), count, columns, columns, true, integers.data());
    SendVectors(value.index, columns, count, true, integers.data());
}

void GlslGpuProgramGLES::WriteBufferMember(const ProgramValueParam& value, const float* data, uint32_t count,
                                           ConstantBufferSet& constantBuffers, int block)
{
    const uint32_t offset = uint32_t(value.index);
    if (value.isMatrix)
    {
        if (value.rowCount == 4 && value.columnCount == 4)
            constantBuffers.SetData(block, offset, data, count * kMatrixStride * sizeof(float));
        else if (value.rowCount == 3 && value.columnCount == 3)
        {
            ScratchWords matrices(size_t(count) * 9);
            ShrinkToMatrix3(data, count, matrices.floats());
            constantBuffers.SetData(block, offset, matrices.data(), count * 9 * sizeof(float));
        }
        return;
    }
    const uint32_t columns = value.columnCount;
    const uint32_t stride = columns == 1 ? 1 : kVectorStride;
    if (value.arraySize == 0)
    {
        // A non-array member takes one element whatever count says. Only its own columns are
        // written, so a neighbour sharing the 16-byte slot keeps its data.
        ScratchWords single(columns);
        GatherElements(data, 1, columns, stride, IsIntegerKind(value), single.data());
        constantBuffers.SetData(block, offset, single.data(), columns * sizeof(float));
        return;
    }
    // Arrays keep one 16-byte slot per element.
    ScratchWords slots(size_t(count) * kVectorStride);
    // The gather below fills only the member's own columns, and the rest of the scratch space
    // would be undefined. A float array 1, 2, 3 becomes 1 0 0 0, 2 0 0 0, 3 0 0 0, which is 48
    // bytes.
    std::memset(slots.data(), 0, size_t(count) * kVectorStride * sizeof(uint32_t));
    for (uint32_t element = 0; element < count; ++element)
        GatherElements(data + element * stride, 1, columns, stride, IsIntegerKind(value),
                       slots.data() + element * kVectorStride);
    constantBuffers.SetData(block, offset, slots.data(), count * kVectorStride * sizeof(float));
}
