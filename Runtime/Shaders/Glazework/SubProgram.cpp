/*
 * Holds the code of one program variant until the device turns it into a GPU program, then frees
 * that code. Creation also fills the parameters, whose property ids are merged into the sorted
 * list shared by the owning pass. If the device returns no program, the code is kept and the next
 * EnsureCreated tries again.
 */
#include "Runtime/Shaders/Glazework/SubProgram.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"

namespace Glazework
{
// lower_bound finds the first entry not less than the id, which is both the place to insert and
// the only place a duplicate can be. With 3, 7 in the list, 5 goes in before 7, while a second 7
// changes nothing. The list must already be sorted.
void InsertSortedProperty(dynamic_array<int32_t>& list, int32_t id)
{
    int32_t* at = std::lower_bound(list.begin(), list.end(), id);
    if (at == list.end() || *at != id)
        list.insert(at, id);
}

// Takes the shader name from the process-wide current name, so that name must be set before
// sub-programs are constructed. passProperties is not owned and may be null; otherwise it must
// outlive this object's calls to PublishUsedNames.
SubProgram::SubProgram(int32_t programType, const uint8_t* code, size_t codeSize, dynamic_array<int32_t>* passProperties,
                       const ShaderKeywordSet& keywords)
    : m_Parameters(GetCurrentShaderName()), m_Keywords(keywords), m_ProgramType(programType), m_PassProperties(passProperties)
{
    m_Code.assign(code, code + codeSize);
}

SubProgram::~SubProgram()
{
    ReleaseGpuProgram();
}

const VertexChannelBinding& SubProgram::GetChannelBinding() const
{
    static const VertexChannelBinding s_NoInputs = [] {
        VertexChannelBinding binding;
        binding.Clear();
        return binding;
    }();
    // Without a binding from the device, callers get a shared, cleared one, so the returned
    // reference is valid in either case.
    const VertexChannelBinding* binding = m_Parameters.GetChannelBinding();
    return binding != nullptr ? *binding : s_NoInputs;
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
    // The device may keep nothing of the request, so it gets a copy.
    dynamic_array<uint8_t> code(kMemTempAlloc);
    code.assign(m_Code.begin(), m_Code.end());
    m_GpuProgram = device.CreateGpuProgram(m_ProgramType, code.data(), code.size(), m_Parameters);
    if (m_GpuProgram == nullptr)
        return;
    // An unsupported program is still kept and its names are still published; it only goes without
    // a debug name.
    if (m_GpuProgram->IsSupported())
        device.SetGpuProgramName(m_GpuProgram, m_Parameters.GetShaderName().c_str());
    PublishUsedNames();
    m_Code.clear_dealloc();
}

void SubProgram::PublishUsedNames()
{
    if (m_PassProperties != nullptr)
        for (int32_t id : m_Parameters.GetUsedNames().Values())
            InsertSortedProperty(*m_PassProperties, id);
}

void SubProgram::ReleaseGpuProgram()
{
    if (m_GpuProgram == nullptr)
        return;
    GetMainGfxDevice().DestroyGpuProgram(m_GpuProgram);
    m_GpuProgram = nullptr;
}
}
