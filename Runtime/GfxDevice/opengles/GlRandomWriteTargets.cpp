/*
 * Tracks which texture or compute buffer sits at each random write index; setting one kind zeroes
 * the other, and Accepts guards both setters.
 */
#include "Runtime/GfxDevice/opengles/GlRandomWriteTargets.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"

bool GlRandomWriteTargets::Accepts(int32_t index)
{
    if (index < 0 || index >= kMaxTargets)
    {
        WarningString("Random write target index out of bounds");
        return false;
    }
    // The highest index only grows until Clear, so setting 5 and then 2 leaves it at 5, even if
    // index 5 is later set to 0.
    m_HighestIndex = std::max(m_HighestIndex, index);
    return true;
}

void GlRandomWriteTargets::SetTexture(int32_t index, GpuTextureId texture)
{
    if (!Accepts(index))
        return;
    m_Textures[index] = texture;
    m_Buffers[index] = 0;
}

void GlRandomWriteTargets::SetBuffer(int32_t index, ComputeBufferId buffer)
{
    if (!Accepts(index))
        return;
    m_Buffers[index] = buffer;
    m_Textures[index] = 0;
}

void GlRandomWriteTargets::Clear()
{
    std::fill(std::begin(m_Textures), std::end(m_Textures), 0);
    std::fill(std::begin(m_Buffers), std::end(m_Buffers), 0);
    m_HighestIndex = -1;
}
