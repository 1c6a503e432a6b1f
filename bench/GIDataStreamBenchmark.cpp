// 4-byte reads through the GI data stream over a 50 MB file, against the two plain ways of reading
// fields in order: the C library's buffered stream (a read per field from its buffer, unlocked as
// one thread reads it) and one read of the whole file followed by a copy per field, in the same
// run. Every side sums the fields and fails unless its sum is the file's.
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

struct GeoStreamBenchFile
{
    std::string path;
    uint32_t fieldSum = 0; // the fields summed with wrap-around, as every side sums them

    // Removed when the program ends, not after one side: the sides' repetitions interleave.
    ~GeoStreamBenchFile() { unlink(path.c_str()); }
};

const GeoStreamBenchFile& GeoStreamFile()
{
    static const GeoStreamBenchFile file = [] {
        GeoStreamBenchFile written;
        written.path = "/tmp/quorl-gistream-bench-" + std::to_string(getpid());
        std::vector<uint8_t> bytes(kFileBytes);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 13);
        for (size_t i = 0; i < kFields; ++i)
        {
            uint32_t field;
            std::memcpy(&field, bytes.data() + i * 4, 4);
            written.fieldSum += field;
        }
        FILE* out = std::fopen(written.path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        CreateVirtualFileSystem();
        return written;
    }();
    return file;
}

void CheckFieldSum(benchmark::State& state, uint32_t sum)
{
    if (sum != GeoStreamFile().fieldSum)
        state.SkipWithError("the fields' sum is not the file's");
}

void BM_GeoStreamFieldReads(benchmark::State& state)
{
    FileAccessor accessor;
    accessor.OpenPath(GeoStreamFile().path.c_str(), kFileOpenRead, 0);
    uint32_t sum = 0;
    for (auto _ : state)
    {
        QuorlGeoStream stream(accessor);
        uint32_t value = 0;
        sum = 0;
        for (size_t i = 0; i < kFields; ++i)
        {
            stream.Read(&value, 4, 1);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    accessor.Close();
    CheckFieldSum(state, sum);
    QUORL_CHECK_RESULT(state, sum);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

void BM_BufferedStreamPerField(benchmark::State& state)
{
    FILE* file = std::fopen(GeoStreamFile().path.c_str(), "rb");
    uint32_t sum = 0;
    for (auto _ : state)
    {
        std::rewind(file);
        uint32_t value = 0;
        sum = 0;
        for (size_t i = 0; i < kFields; ++i)
        {
            benchmark::DoNotOptimize(fread_unlocked(&value, 4, 1, file));
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    std::fclose(file);
    CheckFieldSum(state, sum);
    QUORL_CHECK_RESULT(state, sum);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

void BM_WholeReadAndCopy(benchmark::State& state)
{
    const int file = open(GeoStreamFile().path.c_str(), O_RDONLY);
    std::vector<uint8_t> buffer(kFileBytes);
    uint32_t sum = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pread(file, buffer.data(), buffer.size(), 0));
        uint32_t value = 0;
        sum = 0;
        for (size_t i = 0; i < kFields; ++i)
        {
            std::memcpy(&value, buffer.data() + i * 4, 4);
            benchmark::DoNotOptimize(value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    close(file);
    CheckFieldSum(state, sum);
    QUORL_CHECK_RESULT(state, sum);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
}

BENCHMARK(BM_GeoStreamFieldReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferedStreamPerField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeReadAndCopy)->Unit(benchmark::kMillisecond);

// Goals: near the buffered stream, within 3x of one read and a copy.
QUORL_BASELINE_RATIO(BM_GeoStreamFieldReads, BM_BufferedStreamPerField);
QUORL_BASELINE_RATIO(BM_GeoStreamFieldReads, BM_WholeReadAndCopy);
