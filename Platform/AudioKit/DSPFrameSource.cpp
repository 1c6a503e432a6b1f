#include "Platform/AudioKit/DSPFrameSource.h"

#include <cstring>

namespace AudioKit
{
uint32_t DSPFrameSource::Fetch(uint64_t first, uint32_t count, float* out)
{
    // The block's first frame is unique to the block, so it serves as the unit's mix tick.
    const float* frames = m_DSP->Pull(first, count, m_Channels);
    if (frames != nullptr)
        std::memcpy(out, frames, sizeof(float) * count * m_Channels);
    else
        std::memset(out, 0, sizeof(float) * count * m_Channels);
    return count;
}
}
