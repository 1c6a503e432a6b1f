// 4-byte reads through the GI data stream over a 50 MB file, against a positioned read per field
// and against one read of the whole file followed by a copy per field, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/GI/Enlighten/QuorlGeoStream.h"
#include "BaselineRatio.h"

namespace
{
constexpr size_t kFileBytes = 50u * 1024 * 1024;
constexpr size_t kFields = kFileBytes / 4;
// A positioned read per field is measured over the first megabyte: its rate is what counts.
constexpr size_t kPreadBytes = 1024 * 1024;

const std::string& FilePath()
{
    static const std::string path = [] {
        const std::string file = "/tmp/quorl-gistream-bench-" + std::to_string(getpid());
        std::vector<uint8_t> bytes(kFileBytes);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 13);
        FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        CreateVirtualFileSystem();
        return file;
    }();
    return path;
}

void BM_GeoStreamFieldReads(benchmark::State& state)
{
    FileAccessor accessor;
    accessor.OpenPath(FilePath().c_str(), kFileOpenRead, 0);
    for (auto _ : state)
    {
        QuorlGeoStream stream(accessor);
        uint32_t sum = 0, value = 0;
        for (size_t i = 0; i < kFields; ++i)
        {
            stream.Read(&value, 4, 1);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    accessor.Close();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

void BM_PreadPerField(benchmark::State& state)
{
    const int file = open(FilePath().c_str(), O_RDONLY);
    for (auto _ : state)
    {
        uint32_t sum = 0, value = 0;
        for (size_t i = 0; i < kPreadBytes / 4; ++i)
        {
            benchmark::DoNotOptimize(pread(file, &value, 4, static_cast<off_t>(i * 4)));
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    close(file);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPreadBytes));
}

void BM_WholeReadAndCopy(benchmark::State& state)
{
    const int file = open(FilePath().c_str(), O_RDONLY);
    std::vector<uint8_t> buffer(kFileBytes);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pread(file, buffer.data(), buffer.size(), 0));
        uint32_t sum = 0, value = 0;
        for (size_t i = 0; i < kFields; ++i)
        {
            std::memcpy(&value, buffer.data() + i * 4, 4);
            benchmark::DoNotOptimize(value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    close(file);
    unlink(FilePath().c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
}

BENCHMARK(BM_GeoStreamFieldReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreadPerField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeReadAndCopy)->Unit(benchmark::kMillisecond);

// Goals: at least 20x the positioned read per field, within 3x of one read and a copy.
QUORL_BASELINE_RATIO(BM_GeoStreamFieldReads, BM_PreadPerField);
QUORL_BASELINE_RATIO(BM_GeoStreamFieldReads, BM_WholeReadAndCopy);
