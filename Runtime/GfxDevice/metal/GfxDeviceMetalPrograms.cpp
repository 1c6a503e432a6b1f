/*
 * Creates and binds Metal shader programs and moves their constants into a ring buffer.
 * SetShadersThreadable picks the program, begins a new block in m_Ring and unpacks the given
 * values into it; SetShaderPropertiesCopied can then write values from a property sheet into the
 * same block. BeforeDrawCall comes last, adding the per-draw matrices and binding the block to the
 * encoder. m_Programs and m_Parameters, indexed by stage with 1 for vertex and 2 for fragment, tie
 * these steps together.
 */
#include <cstring>

#include "Platform/Metal/MTLHalf.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

namespace
{
// The values of a packed group, converted to each parameter's type and written at its offset in
// the block (nothing is written without a block).
void WriteMetalValueGroup(const ProgramValueGroup& group, const uint8_t*& stream, uint8_t* block)
{
    for (;;)
    {
        // The low 16 bits of the header index the group's values and the high 16 bits give the
        // element count: 0x00020003 means two elements of value 3. The end marker is compared with
        // the low half alone.
        uint32_t header = 0;
        std::memcpy(&header, stream, 4);
        stream += 4;
        if ((header & 0xFFFFu) == kPackedGroupEnd)
            return;
        const ProgramValueParam& value = group.values[header & 0xFFFFu];
        const uint32_t count = header >> 16;
        // A matrix element takes 16 floats, a single-column one 1, and any other vector a full 4
        // whatever its column count. Two three-column vectors therefore occupy 8 floats, or 32
        // bytes, of the stream.
        const uint32_t floats = count * (value.isMatrix ? 16u : value.columnCount == 1 ? 1u : 4u);
        const auto* data = reinterpret_cast<const float*>(stream);
        // The stream moves on before the block is checked, so a group without a block is still
        // consumed and the next group is read from its proper start.
        stream += size_t(floats) * 4;
        if (block == nullptr)
            continue;
        // The stream holds 4-byte floats, but the spacing in the block depends on the data type,
        // so the values are converted one at a time instead of copied whole.
        for (uint32_t i = 0; i < floats; ++i)
            WriteMetalConstant(block + value.index, value.dataType, i, data[i]);
    }
}

// A packed stream of the program of one stage: the value groups (the first constant buffer into
// the stage's block), then the textures, which go to the stage the program stands for.
void ApplyMetalPackedStream(GfxDevice& device, const GpuProgramParameterLayout& layout, const uint8_t* stream, uint8_t* block,
                            int stage)
{
    // The globals have no place in the block, yet they must be read past to reach the constant
    // buffers that follow them.
    WriteMetalValueGroup(layout.globals, stream, nullptr);
    for (size_t i = 0; i < layout.constantBuffers.size(); ++i)
        WriteMetalValueGroup(layout.constantBuffers[i].members, stream, i == 0 ? block : nullptr);
    ApplyPackedTextures(stream, device, stage == 1 ? kShaderStageVertex : kShaderStageFragment);
}

// Gives the bytes to reserve for the first constant buffer, the one ApplyMetalPackedStream fills.
// It is 0, meaning no block, without parameters, a layout or a constant buffer, and a negative
// size counts as 0.
uint32_t MetalStageBlockSize(const GpuProgramParameters* parameters)
{
    const GpuProgramParameterLayout* layout = parameters != nullptr ? parameters->GetLayout() : nullptr;
    return layout != nullptr && !layout->constantBuffers.empty() ? uint32_t(std::max(0, layout->constantBuffers[0].size)) : 0u;
}
}

// The element number is scaled by the size of the stored type, not by that of the incoming float:
// element 3 lands at byte 12 for an int or float, byte 6 for a half or short and byte 3 for a
// bool. Using memcpy keeps this independent of the alignment of the output.
void WriteMetalConstant(uint8_t* out, int32_t dataType, uint32_t element, float value)
{
    switch (dataType)
    {
    case kProgramValueInt:
    case kProgramValueUInt:
    {
        // The conversion drops the fraction, so 2.7 is stored as 2 and -2.7 as -2.
        const int32_t integer = int32_t(value);
        std::memcpy(out + size_t(element) * 4, &integer, 4);
        break;
    }
    case kProgramValueBool: out[element] = value != 0.0f ? 1 : 0; break;
    case kMetalConstantHalf:
    {
        const uint16_t half = MTLFloatToHalf(value);
        std::memcpy(out + size_t(element) * 2, &half, 2);
        break;
    }
    case kMetalConstantShort:
    {
        const int16_t shortValue = int16_t(value);
        std::memcpy(out + size_t(element) * 2, &shortValue, 2);
        break;
    }
    default: std::memcpy(out + size_t(element) * 4, &value, 4); break;
    }
}

GpuProgram* GfxDeviceMetal::CreateGpuProgram(int32_t programType, const uint8_t* data, size_t size, GpuProgramParameters& parameters)
{
    if (programType != kGpuProgramMetalVertex && programType != kGpuProgramMetalFragment)
        return nullptr;
    const int32_t stage = programType == kGpuProgramMetalVertex ? 1 : 2;
    auto* program = QUORL_NEW(GpuProgramMetal, kMemGfxDevice, stage, parameters.GetShaderName());
    // The source is built from pointer and size, so the data needs no terminating zero.
    program->Compile(*m_Device, std::string(reinterpret_cast<const char*>(data), size), kMetalProgramEntry);
    return program;
}

void GfxDeviceMetal::DestroyGpuProgram(GpuProgram* program)
{
    if (program == nullptr)
        return;
    // The slots hold plain pointers, so a program that is still bound is taken out of them before
    // it is deleted; otherwise the next draw would reach freed memory.
    for (int stage = 0; stage < kPassProgramSlotCount; ++stage)
        if (m_Programs[stage] == program)
        {
            m_Programs[stage] = nullptr;
            m_Parameters[stage] = nullptr;
        }
    QUORL_DELETE(program, kMemGfxDevice);
}

// Pipelines made for the program from now on carry the name as their label.
void GfxDeviceMetal::SetGpuProgramName(GpuProgram* program, const char* name)
{
    if (program != nullptr)
        static_cast<GpuProgramMetal*>(program)->SetName(name != nullptr ? name : "");
}

bool GfxDeviceMetal::IsShaderStageActive(ShaderStage stage) const
{
    // Stages other than vertex and fragment map to their number plus one, which may fall past the
    // slots; the bounds check then reports them as inactive.
    const int slot = stage == kShaderStageVertex ? 1 : stage == kShaderStageFragment ? 2 : int(stage) + 1;
    return slot < kPassProgramSlotCount && m_Programs[slot] != nullptr;
}

// The engine binds one program per pass: it goes to its own stage, and a vertex program that
// carries a fragment function stands for both stages (its constants are bound to both).
void GfxDeviceMetal::SetShadersThreadable(GpuProgram* program, const GpuProgramParameters* parameters, const uint8_t* parameterValues)
{
    EnsurePassOpen();
    auto* metal = static_cast<GpuProgramMetal*>(program);
    // Every slot is emptied first, so a program of the other stage from the previous pass does not
    // stay bound next to the new one.
    for (int stage = 0; stage < kPassProgramSlotCount; ++stage)
    {
        m_Programs[stage] = nullptr;
        m_Parameters[stage] = nullptr;
    }
    // Stages without a program keep size 0 in the request to the ring.
    std::array<uint32_t, ConstantBufferRingMetal::kStageCount> sizes {};
    if (metal != nullptr)
    {
        const int stage = metal->GetStage();
        m_Programs[stage] = metal;
        m_Parameters[stage] = parameters;
        sizes[size_t(stage)] = MetalStageBlockSize(parameters);
    }
    // Runs before any value is written, as the stream is unpacked into the memory this call sets
    // up. It also runs for a null program, with all sizes 0.
    m_Ring.BeginDrawBlock(*m_Device, sizes, m_FrameNumber.load());
    if (metal == nullptr || parameterValues == nullptr || parameters == nullptr || parameters->GetLayout() == nullptr)
        return;
    const int stage = metal->GetStage();
    ApplyMetalPackedStream(*this, *parameters->GetLayout(), parameterValues, m_Ring.StageHasBlock(stage) ? m_Ring.StageData(stage) : nullptr,
                           stage);
}

void GfxDeviceMetal::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    for (int stage = 1; stage < kPassProgramSlotCount; ++stage)
    {
        if (m_Programs[stage] == nullptr || m_Parameters[stage] == nullptr || m_Parameters[stage]->GetLayout() == nullptr)
            continue;
        const GpuProgramParameterLayout& layout = *m_Parameters[stage]->GetLayout();
        dynamic_array<uint8_t> packed(kMemTempAlloc);
        // The sheet is packed into the same stream form that SetShadersThreadable receives, so one
        // routine decodes both. No new block is begun here: the values go to the current one.
        layout.PackSheetValues(properties, packed);
        ApplyMetalPackedStream(*this, layout, packed.data(), m_Ring.StageHasBlock(stage) ? m_Ring.StageData(stage) : nullptr, stage);
    }
}

void GfxDeviceMetal::BeforeDrawCall()
{
    const Matrix4x4f& modelView = GetWorldViewMatrix();
    EnsurePassOpen();
    for (int stage = 1; stage < kPassProgramSlotCount; ++stage)
    {
        GpuProgramMetal* program = m_Programs[stage];
        if (program == nullptr || m_Parameters[stage] == nullptr || m_Parameters[stage]->GetLayout() == nullptr)
            continue;
        const GpuProgramParameterLayout& layout = *m_Parameters[stage]->GetLayout();
        // Done before the check for a block, so a program without a constant buffer still gets its
        // matrix bindings set.
        SetPerDrawMatrixBindings(stage == 1 ? kShaderStageVertex : kShaderStageFragment, &layout.builtinMatrices);
        if (!m_Ring.StageHasBlock(stage))
            continue;
        uint8_t* block = m_Ring.StageData(stage);
        const Matrix4x4f& world = GetWorldMatrix();
        Matrix4x4f matrices[kBuiltinPerDrawMatrixCount];
        MultiplyMatrices4x4(&GetDeviceProjectionMatrix(), &modelView, &matrices[kShaderMatMVP]);
        matrices[kShaderMatModelView] = modelView;
        matrices[kShaderMatObjectToWorld] = world;
        world.InvertAffine(matrices[kShaderMatWorldToObject]);
        TransposeMatrix4x4(modelView.GetPtr(), matrices[kShaderMatTransModelView].GetPtr());
        // The inverse goes through a temporary because the transpose is written to a separate
        // matrix.
        Matrix4x4f inverseModelView;
        modelView.InvertAffine(inverseModelView);
        TransposeMatrix4x4(inverseModelView.GetPtr(), matrices[kShaderMatInvTransModelView].GetPtr());
        // A negative location marks a matrix the program does not take. Otherwise the location is
        // a byte offset in the block, and 64 bytes are one matrix of 16 floats: location 128 fills
        // bytes 128 to 191.
        for (int m = 0; m < kBuiltinPerDrawMatrixCount; ++m)
            if (layout.builtinMatrices.entries[m].location >= 0)
                std::memcpy(block + layout.builtinMatrices.entries[m].location, matrices[m].GetPtr(), 64);
        const uint64_t offset = m_Ring.StageOffset(stage);
        if (stage == 1)
            m_Encoder->setVertexBuffer(m_Ring.CurrentBuffer(), offset, 0);
        // A fragment program binds its block here alone, while a vertex program with a partner
        // fragment function binds the same block to both stages.
        if (stage != 1 || program->GetPartnerFragment() != nullptr)
            m_Encoder->setFragmentBuffer(m_Ring.CurrentBuffer(), offset, 0);
    }
}
