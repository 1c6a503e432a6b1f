#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The textures and compute buffers pixel shaders may write, by index: an index holds one or the
// other. Bound again before every draw.
class GlRandomWriteTargets
{
public:
    static constexpr int32_t kMaxTargets = 8;

    // An index above 7 logs a warning and changes nothing.
    void SetTexture(int32_t index, GpuTextureId texture);
    void SetBuffer(int32_t index, ComputeBufferId buffer);
    void Clear();

    bool HasTargets() const { return m_HighestIndex != -1; }
    int32_t GetHighestIndex() const { return m_HighestIndex; }
    GpuTextureId GetTexture(int32_t index) const { return m_Textures[index]; }
    ComputeBufferId GetBuffer(int32_t index) const { return m_Buffers[index]; }

private:
    bool Accepts(int32_t index);

    int32_t m_HighestIndex = -1;
    GpuTextureId m_Textures[kMaxTargets] = {};
    ComputeBufferId m_Buffers[kMaxTargets] = {};
};
