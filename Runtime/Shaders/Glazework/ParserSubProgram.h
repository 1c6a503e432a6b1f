#pragma once
// One compiled GPU program of a pass as the shader text (or its binary data) describes it.
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

namespace Glazework
{
enum ParserValueType : int32_t
{
    kParserValueFloat = 0,
    kParserValueInt = 1,
    kParserValueBool = 2,
    kParserValueHalf = 3,
    kParserValueShort = 4,
};

// A value or matrix parameter; dimension is the component count, or the row count of a matrix.
struct ParserValueParameter
{
    std::pmr::string name;
    int32_t index = 0;
    int32_t arraySize = 0;  // 0: not an array
    int32_t type = kParserValueFloat;
    int32_t dimension = 0;
};

struct ParserTextureParameter
{
    std::pmr::string name;
    int32_t index = 0;
    int32_t samplerIndex = -1;
    int32_t dimension = 0;
};

struct ParserBufferParameter
{
    std::pmr::string name;
    int32_t index = 0;
};

struct ParserConstantBuffer
{
    explicit ParserConstantBuffer(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : name(memory), matrixParams(memory), valueParams(memory)
    {
    }

    std::pmr::string name;
    std::pmr::vector<ParserValueParameter> matrixParams;
    std::pmr::vector<ParserValueParameter> valueParams;
    int32_t size = 0;
};

// The lists and names take their memory from the resource the record is made with: the heap for a
// record standing alone, the form's arena for a record of a parsed shader.
struct ParserSubProgram
{
    explicit ParserSubProgram(std::pmr::memory_resource* memory = std::pmr::get_default_resource());

    int32_t programType = 0;
    std::pmr::vector<uint8_t> data;
    int32_t binaryIndex = -1;
    ParserChannelBindings channelBindings;
    ShaderKeywordSet keywords;
    std::pmr::vector<ParserValueParameter> valueParams;
    std::pmr::vector<ParserValueParameter> matrixParams;
    std::pmr::vector<ParserTextureParameter> textures;
    std::pmr::vector<ParserBufferParameter> buffers;
    std::pmr::vector<ParserConstantBuffer> constantBuffers;
    std::pmr::vector<ParserBufferParameter> constantBufferBindings;

    // Parameters go to the last constant buffer when there is one, else to the record's own lists.
    void AddValueParameter(const char* name, int32_t index, int32_t arraySize, int32_t type, int32_t dimension);
    void AddMatrixParameter(const char* name, int32_t index, int32_t arraySize, int32_t type, int32_t rows);
    void AddTexture(const char* name, int32_t index, int32_t samplerIndex, int32_t dimension);
    void AddBuffer(const char* name, int32_t index);
    void AddConstantBuffer(const char* name, int32_t size);
    void AddConstantBufferBinding(const char* name, int32_t index);
    void SetData(const void* bytes, size_t size);

private:
    std::pmr::string Name(const char* text) const;
};

// A record of a parsed form, made in the form's arena. Everything it holds is in the arena too, so
// it is never destroyed: the arena gives it back with the form, without a walk over its lists.
ParserSubProgram* NewFormSubProgram(std::pmr::memory_resource& arena);

// The program type of a binary shader data entry, 0 when it is too short or lacks the magic.
int32_t PeekBinaryEntryProgramType(const uint8_t* bytes, size_t size);
// A new record filled from the entry, or null when the entry is malformed. Every length is
// checked against the bytes left, so any input is safe.
ParserSubProgram* ReadBinaryEntry(const uint8_t* bytes, size_t size);

// Whether a sub-program whose text (after "SubProgram") names platforms, tiers and keywords is not
// for a device of this renderer kind offering these shader platform names at this graphics tier.
bool SkipSubProgram(int32_t rendererKind, const char* text, const std::vector<std::string>& platformNames,
                    int32_t graphicsTier);
// The GPU program type of the GLSL text a sub-program for these platforms holds ("gles3 ", "gles ",
// "glcore "); 0 (unspecified) for any other.
int32_t ProgramTypeOfPlatform(const char* text);
// The same against the running device's capabilities.
bool SkipSubProgramOnDevice(int32_t rendererKind, const char* text);
}
