#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <cstring>

namespace
{
void AppendWord(dynamic_array<uint8_t>& output, uint32_t word)
{
    const size_t at = output.size();
    output.resize_uninitialized(at + sizeof(word));
    std::memcpy(output.data() + at, &word, sizeof(word));
}
}

// A layout without parameters: the empty value group, no textures, the end word.
void GpuProgramParameterLayout::PackValues(const ShaderPropertySheet*, const ShaderPropertySheet*,
                                           dynamic_array<uint8_t>& output) const
{
    AppendWord(output, kGroupEnd);
    AppendWord(output, 0);
    AppendWord(output, kStreamEnd);
}

GpuProgramParameterLayout& GpuProgramParameters::GetOrCreateLayout()
{
    if (!m_Layout)
        m_Layout = std::make_unique<GpuProgramParameterLayout>();
    return *m_Layout;
}

VertexChannelBinding& GpuProgramParameters::GetOrCreateChannelBinding()
{
    if (!m_ChannelBinding)
    {
        m_ChannelBinding = std::make_unique<VertexChannelBinding>();
        m_ChannelBinding->Clear();
    }
    return *m_ChannelBinding;
}

void GpuProgramParameters::TakeFrom(GpuProgramParameters& other)
{
    if (other.m_Layout)
        m_Layout = std::move(other.m_Layout);
    if (other.m_ChannelBinding)
        m_ChannelBinding = std::move(other.m_ChannelBinding);
}
