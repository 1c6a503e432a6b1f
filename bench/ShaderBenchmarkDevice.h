#pragma once
// A recording device for shader benchmarks that takes the programs without keeping a record of
// every call.
#include <benchmark/benchmark.h>

#include "TestSupport/RecordingTestDevice.h"

class ShaderBenchmarkDevice : public RecordingTestDevice
{
public:
    using RecordingTestDevice::RecordingTestDevice;
    void SetShadersThreadable(GpuProgram* program, const GpuProgramParameters*, const uint8_t* values) override
    {
        benchmark::DoNotOptimize(program);
        benchmark::DoNotOptimize(values);
    }
};
