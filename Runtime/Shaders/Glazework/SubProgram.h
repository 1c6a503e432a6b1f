#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

class GpuProgram;

namespace Glazework
{
// Adds the id to a pass's sorted property-id list unless it is there.
void InsertSortedProperty(dynamic_array<int32_t>& list, int32_t id);

// One compiled variant of a pass's GPU program: the code for one keyword combination, turned
// into a device program on first use.
class SubProgram
{
public:
    // Copies the code; passProperties is the owning pass's sorted property-id list, which the
    // device's parameter reflection adds to.
    SubProgram(int32_t programType, const uint8_t* code, size_t codeSize, dynamic_array<int32_t>* passProperties,
               const ShaderKeywordSet& keywords);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    // Creates the device program unless it exists; the code is freed once it does. Runs under
    // the owning program's choice mutex, or at load.
    void EnsureCreated();
    void ReleaseGpuProgram();

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    const ShaderKeywordSet& GetKeywords() const { return m_Keywords; }
    const GpuProgramParameters& GetParameters() const { return m_Parameters; }
    // For the loader, which describes the parameters a sub-program record lists.
    GpuProgramParameters& GetMutableParameters() { return m_Parameters; }
    // Adds the property ids the parameters read to the owning pass's list.
    void PublishUsedNames();
    // The vertex inputs the device found in the program (none before it exists).
    const VertexChannelBinding& GetChannelBinding() const;
    int32_t GetProgramType() const { return m_ProgramType; }

private:
    void CreateGpuProgram();

    // Filled by the device while it creates the program; carries the shader's name.
    GpuProgramParameters m_Parameters;
    GpuProgram* m_GpuProgram = nullptr;
    ShaderKeywordSet m_Keywords;
    int32_t m_ProgramType;
    dynamic_array<uint8_t> m_Code = dynamic_array<uint8_t>(kMemDynamicArray);
    dynamic_array<int32_t>* m_PassProperties;
};
}
