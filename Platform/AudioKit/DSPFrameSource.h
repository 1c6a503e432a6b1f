#pragma once
// The frames of a unit played on a channel as a generator: each block pulls the unit once.
#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/FrameSource.h"

namespace AudioKit
{
class DSPFrameSource : public FrameSource
{
public:
    DSPFrameSource(DSP* dsp, int channels) : m_DSP(dsp), m_Channels(channels) {}
    int Channels() const override { return m_Channels; }
    uint32_t Fetch(uint64_t first, uint32_t count, float* out) override;
    void Restart(uint64_t) override {}
    bool EndsBefore(uint64_t) const override { return false; }
    void SetLoop(const LoopRange&) override {}

private:
    DSP* m_DSP;
    int m_Channels;
};
}
