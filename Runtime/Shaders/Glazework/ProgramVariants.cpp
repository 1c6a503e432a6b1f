#include "Runtime/Shaders/Glazework/ProgramVariants.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/MetalProgramForm.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"
#include "Runtime/Shaders/Glazework/Program.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"
#include "Runtime/Shaders/Shader.h"

namespace Glazework
{
namespace
{
// Renderer kind whose programs carry no parameter descriptions of their own.
constexpr int32_t kRendererWithoutParameterLayout = 15;

// Constant buffers the engine fills itself, so their size must be exactly what it writes.
struct KnownSizeBuffer
{
    const char* name;
    int32_t size;
};
constexpr KnownSizeBuffer kKnownSizeBuffers[] = {
    { "QuorlStereoGlobals", 960 },
    { "QuorlStereoEyeIndex", 16 },
    { "QuorlDrawCallInfo", 16 },
};

// Variants are made while the shader loads, before the asset learns its name from the parser.
const char* ShaderNameForMessage(const Shader* shader)
{
    return shader != nullptr ? GetCurrentShaderName().c_str() : "<unknown shader>";
}

void WarnAboutShader(const char* format, const Shader* shader)
{
    char message[1024];
    std::snprintf(message, sizeof(message), format, ShaderNameForMessage(shader));
    QUORL_LOG_AT(message, kLogModeWarning, shader != nullptr ? shader->GetInstanceID() : 0);
}

bool DeviceSupportsProgramType(int32_t programType)
{
    return !IsGpuProgramKindUnusable(GetMainGfxDevice().GetRenderer(), programType);
}

void TakeRecordBindings(const ParserChannelBindings& bindings, VertexChannelBinding& binding)
{
    for (int slot = 0; slot < kVertexInputSlotCount; ++slot)
        binding.sourceChannel[slot] = uint8_t(bindings.source[size_t(slot)]);
    binding.targetMask = bindings.slotMask;
    binding.sourceMask = bindings.sourceMask;
    if (bindings.slotMask == 0)
        binding.Bind(kVertexChannelPosition, 0);
}

void AddValues(const std::pmr::vector<ParserValueParameter>& values, const std::pmr::vector<ParserValueParameter>& matrices,
               int32_t bufferIndex, GpuProgramParameterLayout& layout, SortedIntSet& used)
{
    for (const ParserValueParameter& value : values)
        layout.AddValueParam(value.name.c_str(), value.index, value.arraySize, value.type, value.dimension, bufferIndex, &used);
    for (const ParserValueParameter& matrix : matrices)
        layout.AddMatrixParam(matrix.name.c_str(), matrix.index, matrix.arraySize, matrix.type, matrix.dimension, 4,
                              bufferIndex, &used);
}

// The bind index of the buffer's last binding, -1 when it has none.
int32_t FindBindIndex(const ParserSubProgram& record, std::string_view name)
{
    int32_t bindIndex = -1;
    for (const ParserBufferParameter& binding : record.constantBufferBindings)
        if (binding.name == name)
            bindIndex = binding.index;
    return bindIndex;
}

// Whether the engine fills the buffer itself; warns when its size is not the one the engine writes.
bool CheckKnownSize(std::string_view name, int32_t size, const Shader* shader)
{
    for (const KnownSizeBuffer& known : kKnownSizeBuffers)
    {
        if (name != known.name)
            continue;
        if (size == known.size)
            return true;
        char message[1024];
        std::snprintf(message, sizeof(message),
                      "Expected size of %s constant buffer is %i, but found %i in shader '%s'. Stereo rendering may not work.",
                      known.name, known.size, size, ShaderNameForMessage(shader));
        QUORL_LOG_AT(message, kLogModeWarning, shader != nullptr ? shader->GetInstanceID() : 0);
        return false;
    }
    return false;
}

void AddConstantBuffers(const ParserSubProgram& record, const Shader* shader, GpuProgramParameterLayout& layout,
                        SortedIntSet& used)
{
    GfxDevice& device = GetMainGfxDevice();
    for (size_t i = 0; i < record.constantBuffers.size(); ++i)
    {
        const ParserConstantBuffer& buffer = record.constantBuffers[i];
        const int32_t size = (buffer.size + 15) & ~15;
        layout.AddConstantBuffer(buffer.name.c_str(), size, FindBindIndex(record, buffer.name));
        layout.constantBuffers.back().packedElsewhere = CheckKnownSize(buffer.name, size, shader);
        device.UpdateConstantBuffer(layout.constantBuffers.back().nameId, uint32_t(size), nullptr);
        AddValues(buffer.valueParams, buffer.matrixParams, int32_t(i), layout, used);
    }
}

// Describes the record's parameters to the variant's layout, so draws can pack their values.
void DescribeParameters(const ParserSubProgram& record, const Shader* shader, SubProgram& variant)
{
    GpuProgramParameters& parameters = variant.GetMutableParameters();
    VertexChannelBinding& binding = parameters.GetOrCreateChannelBinding();
    if (binding.targetMask == 0)
        TakeRecordBindings(record.channelBindings, binding);
    GpuProgramParameterLayout& layout = parameters.GetOrCreateLayout();
    SortedIntSet& used = parameters.GetUsedNames();
    AddValues(record.valueParams, record.matrixParams, -1, layout, used);
    AddConstantBuffers(record, shader, layout, used);
    for (const ParserTextureParameter& texture : record.textures)
        layout.AddTextureParam(texture.name.c_str(), texture.index, texture.samplerIndex, texture.dimension, &used);
    if (variant.GetGpuProgram() != nullptr && int32_t(layout.textures.size()) > GetDeviceCapabilities().maxTextureUnits)
        variant.GetGpuProgram()->MarkUnsupported();
    for (const ParserBufferParameter& buffer : record.buffers)
        layout.AddBufferParam(buffer.name.c_str(), buffer.index, &used, -1, -1);
    layout.Finalize();
    variant.PublishUsedNames();
}

// The variant of the binary data entry the record names; made is false when the entry is missing
// or malformed, so the caller goes on with the record itself.
SubProgram* MakeVariantFromBinaryEntry(const ParserSubProgram& record, dynamic_array<int32_t>* passProperties,
                                       const Shader* shader, bool& made)
{
    made = false;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (shader == nullptr || !shader->GetSubProgramData(record.binaryIndex, data, size))
    {
        WarnAboutShader("Failed to find expected binary shader data in '%s'.", shader);
        return nullptr;
    }
    const int32_t programType = PeekBinaryEntryProgramType(data, size);
    if (programType != 0 && !DeviceSupportsProgramType(programType))
    {
        made = true;
        return nullptr;
    }
    std::unique_ptr<ParserSubProgram> entry(ReadBinaryEntry(data, size));
    if (entry == nullptr)
    {
        WarnAboutShader("Failed to load GpuProgram from binary shader data in '%s'.", shader);
        return nullptr;
    }
    made = true;
    return MakeVariant(*entry, passProperties, shader);
}

// The GLSL program a record names in the shader's binary data, read into a record of its own; none
// when the record holds its text or names no readable GLSL entry.
std::unique_ptr<ParserSubProgram> StoredGlslRecord(const ParserSubProgram& record, const Shader* shader)
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (record.binaryIndex == -1 || shader == nullptr || !shader->GetSubProgramData(record.binaryIndex, data, size) ||
        PeekBinaryEntryProgramType(data, size) != kGpuProgramGlslES3)
        return nullptr;
    return std::unique_ptr<ParserSubProgram>(ReadBinaryEntry(data, size));
}
}

SubProgram* MakeVariant(const ParserSubProgram& record, dynamic_array<int32_t>* passProperties, const Shader* shader)
{
    if (record.binaryIndex != -1)
    {
        bool made = false;
        SubProgram* variant = MakeVariantFromBinaryEntry(record, passProperties, shader, made);
        if (made)
            return variant;
    }
    if (!DeviceSupportsProgramType(record.programType))
        return nullptr;
    SubProgram* variant = QUORL_NEW(SubProgram, kMemShader, record.programType, record.data.data(), record.data.size(),
                                    passProperties, record.keywords);
    if (GetMainGfxDevice().GetRenderer() == kRendererWithoutParameterLayout)
        return variant;
    DescribeParameters(record, shader, *variant);
    return variant;
}

Program* MakeProgram(const ParserSubProgramList& records, int32_t stage, int32_t gpuProgramID,
                     dynamic_array<int32_t>* passProperties, const Shader* shader)
{
    Program* program = QUORL_NEW(Program, kMemShader, int32_t(records.size()), stage);
    program->SetGpuProgramID(gpuProgramID);
    const int32_t renderer = GetMainGfxDevice().GetRenderer();
    for (size_t i = 0; i < records.size(); ++i)
    {
        // The Metal device reads GLSL in its own form, whether the shader holds the text or
        // stores it as binary data.
        std::unique_ptr<ParserSubProgram> stored = renderer == kGfxRendererMetal ? StoredGlslRecord(*records[i], shader) : nullptr;
        std::unique_ptr<ParserSubProgram> converted;
        const ParserSubProgram& record = RecordForRenderer(renderer, stored != nullptr ? *stored : *records[i], stage, converted);
        SubProgram* variant = MakeVariant(record, passProperties, shader);
        // The device program is made when a draw first chooses the variant (or a warm-up does):
        // compiling every shader's programs at load would cost the start-up for passes never drawn.
        if (variant == nullptr)
            continue;
        program->AddSubProgram(variant);
    }
    return program;
}
}
