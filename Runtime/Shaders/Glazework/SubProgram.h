#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

class GpuProgram;

namespace Glazework
{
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

    // Creates the device program unless it exists; the code is freed once it does.
    void EnsureCreated();
    void ReleaseGpuProgram();

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    const ShaderKeywordSet& GetKeywords() const { return m_Keywords; }
    const GpuProgramParameters& GetParameters() const { return m_Parameters; }
    const VertexChannelBinding& GetChannelBinding() const { return m_Channels; }
    int32_t GetProgramType() const { return m_ProgramType; }

private:
    void CreateGpuProgram();

    GpuProgramParameters m_Parameters;
    VertexChannelBinding m_Channels;
    GpuProgram* m_GpuProgram = nullptr;
    ShaderKeywordSet m_Keywords;
    int32_t m_ProgramType;
    dynamic_array<uint8_t> m_Code = dynamic_array<uint8_t>(kMemDynamicArray);
    std::string m_ShaderName;
    dynamic_array<int32_t>* m_PassProperties;
};
}
