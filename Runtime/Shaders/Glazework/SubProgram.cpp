#include "Runtime/Shaders/Glazework/SubProgram.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"

namespace Glazework
{
namespace
{
void InsertSorted(dynamic_array<int32_t>& list, int32_t id)
{
    int32_t* at = std::lower_bound(list.begin(), list.end(), id);
    if (at == list.end() || *at != id)
        list.insert(at, id);
}
}

SubProgram::SubProgram(int32_t programType, const uint8_t* code, size_t codeSize, dynamic_array<int32_t>* passProperties,
                       const ShaderKeywordSet& keywords)
    : m_Keywords(keywords), m_ProgramType(programType), m_ShaderName(GetCurrentShaderName()), m_PassProperties(passProperties)
{
    m_Channels.Clear();
    m_Code.assign(code, code + codeSize);
}

SubProgram::~SubProgram()
{
    ReleaseGpuProgram();
}

void SubProgram::EnsureCreated()
{
    if (m_GpuProgram == nullptr)
        CreateGpuProgram();
}

void SubProgram::CreateGpuProgram()
{
    if (m_GpuProgram != nullptr)
        return;
    GfxDevice& device = GetMainGfxDevice();
    // The device may keep nothing of the request, so it gets copies.
    dynamic_array<uint8_t> code(kMemTempAlloc);
    code.assign(m_Code.begin(), m_Code.end());
    GpuProgramParameters output;
    output.shaderName = m_ShaderName;
    GpuProgram* program = device.CreateGpuProgram(m_ProgramType, code.data(), code.size(), output);
    if (program != nullptr && program->IsSupported())
        device.SetGpuProgramName(program, m_ShaderName.c_str());
    if (m_GpuProgram != nullptr)
    {
        device.DestroyGpuProgram(program);
        return;
    }
    m_GpuProgram = program;
    if (m_PassProperties != nullptr)
        for (int32_t id : output.usedNames)
            InsertSorted(*m_PassProperties, id);
    if (output.GetChannelBinding() != nullptr)
        m_Channels = *output.GetChannelBinding();
    m_Parameters.TakeFrom(output);
    if (program != nullptr)
    {
        m_Code.clear_dealloc();
        std::string().swap(m_ShaderName);
    }
}

void SubProgram::ReleaseGpuProgram()
{
    if (m_GpuProgram == nullptr)
        return;
    GetMainGfxDevice().DestroyGpuProgram(m_GpuProgram);
    m_GpuProgram = nullptr;
}
}
