// StreamCacheReader over a 64 MB file, against read() of the whole file into one buffer, in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/FileCacherRead.h"
#include "Runtime/Core/Files/StreamCacheReader.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "BaselineRatio.h"

namespace
{
const size_t kStreamFileSize = 64 * 1024 * 1024;
const uint64_t kReadBlockSize = 7168;

// A 64 MB file in a temporary folder, and the file system and read thread the reader needs.
class BenchmarkFile
{
public:
    BenchmarkFile()
    {
        char pattern[] = "/tmp/quorl-bench-XXXXXX";
        m_Folder = mkdtemp(pattern);
        path = m_Folder + "/data";
        std::vector<uint8_t> bytes(kStreamFileSize);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 31);
        const int descriptor = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (write(descriptor, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            std::abort();
        close(descriptor);
        CreateVirtualFileSystem();
        CreateAsyncReadManager();
    }

    ~BenchmarkFile()
    {
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
        unlink(path.c_str());
        rmdir(m_Folder.c_str());
    }

    std::string path;

private:
    std::string m_Folder;
};

BenchmarkFile& File()
{
    static BenchmarkFile file;
    return file;
}

// The file's words summed: what every side must have read.
uint64_t WordSum(const std::vector<uint8_t>& bytes)
{
    uint32_t sum = 0;
    for (size_t at = 0; at + sizeof(uint32_t) <= bytes.size(); at += sizeof(uint32_t))
    {
        uint32_t value;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        sum += value;
    }
    return sum;
}

void BM_PosixReadWholeFile(benchmark::State& state)
{
    std::vector<uint8_t> buffer(kStreamFileSize);
    for (auto _ : state)
    {
        const int descriptor = open(File().path.c_str(), O_RDONLY);
        size_t done = 0;
        while (done < kStreamFileSize)
        {
            const ssize_t got = read(descriptor, buffer.data() + done, kStreamFileSize - done);
            if (got <= 0)
                break;
            done += size_t(got);
        }
        close(descriptor);
        benchmark::DoNotOptimize(buffer.data());
    }
    QUORL_CHECK_RESULT(state, WordSum(buffer));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kStreamFileSize));
}
BENCHMARK(BM_PosixReadWholeFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Field by field, as a transfer reads serialized data.
void BM_StreamCacheReaderFields(benchmark::State& state)
{
    uint32_t sum = 0;
    for (auto _ : state)
    {
        FileCacherRead cacher(File().path, kReadBlockSize);
        StreamCacheReader reader;
        reader.InitRead(cacher, 0, kStreamFileSize);
        sum = 0;
        for (size_t i = 0; i < kStreamFileSize / sizeof(uint32_t); ++i)
        {
            uint32_t value;
            reader.ReadValue(value);
            sum += value;
        }
        reader.EndRead();
        benchmark::DoNotOptimize(sum);
    }
    QUORL_CHECK_RESULT(state, sum);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kStreamFileSize));
}
BENCHMARK(BM_StreamCacheReaderFields)->Unit(benchmark::kMillisecond)->UseRealTime();

// One large array, which bypasses the block cache. The reads run on the read thread, so the time
// is the wall clock's until the bytes are in (the calling thread's own time is nearly nothing).
void BM_StreamCacheReaderDirectRead(benchmark::State& state)
{
    std::vector<uint8_t> buffer(kStreamFileSize);
    for (auto _ : state)
    {
        FileCacherRead cacher(File().path, kReadBlockSize);
        StreamCacheReader reader;
        reader.InitRead(cacher, 0, kStreamFileSize);
        reader.DirectRead(buffer.data(), kStreamFileSize);
        reader.EndRead();
        benchmark::DoNotOptimize(buffer.data());
    }
    QUORL_CHECK_RESULT(state, WordSum(buffer));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kStreamFileSize));
}
BENCHMARK(BM_StreamCacheReaderDirectRead)->Unit(benchmark::kMillisecond)->UseRealTime();
}

QUORL_BASELINE_RATIO(BM_StreamCacheReaderFields, BM_PosixReadWholeFile);
QUORL_BASELINE_RATIO(BM_StreamCacheReaderDirectRead, BM_PosixReadWholeFile);
