#pragma once
#include <array>
#include <string>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/GlslStageSplitter.h"

class ConstantBufferSet;
class GfxDevice;
class GfxDeviceGLES;
struct VertexChannelBinding;

// One linked GL program built from the combined text of a compiled shader variant: its stages
// are split out, patched for the driver, compiled, linked and reflected into the parameter
// layout. Packed value streams are applied with as few GL calls as a shadow copy allows.
// The text each stage slot is compiled from; empty for a slot not compiled.
typedef std::array<std::string, kGlslSlotCount> GlslStageTexts;

class GlslGpuProgramGLES : public GpuProgram
{
public:
    // `device` receives the program's constant buffers (slot 53).
    GlslGpuProgramGLES(int32_t programKind, const uint8_t* data, size_t size, GpuProgramParameters& parameters,
                       GfxDevice& device);
    ~GlslGpuProgramGLES() override;

    // Makes the program current and applies every value, constant buffer and texture of the
    // stream (made by PackValues or PackSheetValues from the layout).
    void ApplyPackedValues(GfxDeviceGLES& device, const GpuProgramParameterLayout& layout, const uint8_t* stream);
    // Makes the program current: patch draws when it has tessellation stages; built-in matrices
    // are sent again.
    void MakeCurrent(GfxDevice& device) const;
    // Makes it current again after another program was used; its uniforms are still set.
    void Rebind() const;

    uint32_t GetProgramName() const { return m_Program; }
    bool HasStage(int slot) const { return slot > 0 && slot < kGlslSlotCount && m_StagePresent[slot]; }
    bool HasTessellation() const { return m_StagePresent[kGlslSlotHull] || m_StagePresent[kGlslSlotDomain]; }
    // The engine topology the geometry stage takes (meaningful with a geometry stage).
    int32_t GetGeometryInputTopology() const { return m_GeometryInputTopology; }

private:
    // Links from the program binary cache when it holds the program, else compiles and links
    // the stages and stores the result there.
    bool Build(const GlslStageSources& sources, VertexChannelBinding& binding);
    bool CompileStages(const GlslStageTexts& texts);
    bool LinkStages();
    bool ReadLinkedStages(const GlslStageTexts& texts);
    void BuildShadow(const GpuProgramParameterLayout& layout);
    // Reads one group of the stream; a null buffer set means the global uniforms.
    void ApplyValueGroup(const ProgramValueGroup& group, const uint8_t*& stream, ConstantBufferSet* constantBuffers,
                         int block, uint32_t& shadowIndex);
    void ApplyUniform(const ProgramValueParam& value, const float* data, uint32_t count, uint32_t shadowEntry);
    void WriteBufferMember(const ProgramValueParam& value, const float* data, uint32_t count,
                           ConstantBufferSet& constantBuffers, int block);

    dynamic_array<int32_t> m_ShadowOffsets = dynamic_array<int32_t>(kMemShader);
    dynamic_array<uint32_t> m_ShadowValues = dynamic_array<uint32_t>(kMemShader);
    uint32_t m_Shaders[kGlslSlotCount] = {};
    bool m_StagePresent[kGlslSlotCount] = {};
    uint32_t m_Program = 0;
    int32_t m_GeometryInputTopology = 0;
    int32_t m_PatchVertexCount = 0;
};

// A stage source as it is compiled on this device: the vertex stage gets the Adreno ES 3 define on
// those drivers, an ES fragment stage without a float precision gets the device's best one.
std::string PatchedGlslStageSource(GlslStageSlot slot, const std::string& source);
// Binds the vertex attribute names the source uses to their fixed locations and records the
// channels they read; false (with its message) when a location is past the driver's limit.
bool BindGlslVertexAttributes(const std::string& vertexSource, uint32_t program, VertexChannelBinding& binding);
// Reads the linked program's uniforms, blocks, samplers, images and buffers into the layout and
// finalises it. The program must be current.
void ReflectGlslProgram(uint32_t program, GpuProgramParameterLayout& layout, SortedIntSet& usedNames);
