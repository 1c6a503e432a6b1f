#pragma once
// A recording device for shader benchmarks that keeps the last program it was given instead of a
// record of every call.
#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "TestSupport/RecordingTestDevice.h"

class ShaderBenchmarkDevice : public RecordingTestDevice
{
public:
    using RecordingTestDevice::RecordingTestDevice;
    void SetShadersThreadable(GpuProgram* program, const GpuProgramParameters*, const uint8_t* values) override
    {
        lastProgram = program;
        benchmark::DoNotOptimize(values);
    }

    // The last program's code and the blend and depth states set, as one number: what two ways of
    // applying one pass must leave the same.
    uint64_t AppliedState() const
    {
        const std::string& code = lastProgram != nullptr ? static_cast<const FakeGpuProgram*>(lastProgram)->code : std::string();
        const uint8_t states[] = {
            blendState != nullptr ? blendState->descriptor.srcColorFactor : uint8_t(0xFF),
            blendState != nullptr ? blendState->descriptor.dstColorFactor : uint8_t(0xFF),
            depthState != nullptr ? depthState->descriptor.depthWrite : uint8_t(0xFF),
            depthState != nullptr ? depthState->descriptor.compareFunction : uint8_t(0xFF),
        };
        return BaselineRatio::DigestOf(states, sizeof states, BaselineRatio::DigestOf(code.data(), code.size()));
    }

    GpuProgram* lastProgram = nullptr;
};
