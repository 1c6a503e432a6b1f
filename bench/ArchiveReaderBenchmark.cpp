/*
 * Measures what reading through ArchiveStorageReader costs over calling the LZ4 and LZMA decoders
 * directly, and how random reads of one archive scale from one thread to four. Repeatable data is
 * written to a temporary archive, read back into memory and opened once per compression type, and
 * the benchmarks of that type share the result. The reader and direct sides decode the same stored
 * bytes, then digest the output outside the timed loop so that the results can be compared. The
 * random reads report throughput alone.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <lz4.h>
#include <lzma/LzmaDec.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"
#include "Runtime/Serialize/Archive/ArchiveStorageWriter.h"
#include "Runtime/Serialize/Archive/Compression/LzmaAllocator.h"
#include "Runtime/Serialize/Archive/MemoryArchiveSource.h"
#include "BaselineRatio.h"

namespace
{
using Bytes = std::vector<unsigned char>;
constexpr size_t kArchiveBlockSize = 128 * 1024;

Bytes MakeData(size_t size)
{
    Bytes data(size);
    // A fixed seed makes the data the same in every run, so timings and digests stay comparable.
    uint32_t state = 1;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // When the top four bits of the state are zero, about one time in 16, the byte is
        // pseudo-random; otherwise it comes from the 14-character phrase. The data thus compresses
        // well without being one plain repetition. The first state is 1015568748, whose top bits
        // are 3, so data[0] is 'q'.
        data[i] = (state >> 28) == 0 ? static_cast<unsigned char>(state >> 8) : static_cast<unsigned char>("quorl archive "[i % 14]);
    }
    return data;
}

// The archive's bytes as the writer makes them.
Bytes WriteArchive(const Bytes& data, CompressionType type, bool streamed)
{
    char path[] = "/tmp/quorl-bench-XXXXXX";
    // mkstemp fills in the name and creates the file. The descriptor isn't needed, since the
    // writer opens the file by its path.
    int descriptor = mkstemp(path);
    close(descriptor);
    ArchiveStorageWriter writer(&CreateAuthoringCompressor);
    uint32_t crc = 0;
    // The chain stops at the first step that fails, and the file is removed before the abort
    // below, so a failure leaves nothing behind. A streamed archive gets one block without a size
    // limit, the other kind blocks of 128 KiB.
    bool written = writer.Create(path, true) &&
                   writer.BeginBlock(streamed, type, 5, streamed ? ArchiveStorageWriter::kUnlimitedBlockSize : kArchiveBlockSize) &&
                   writer.AddData(data.data(), data.size()) && writer.Finalize(crc);
    std::ifstream stream(path, std::ios::binary);
    Bytes archive((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::remove(path);
    if (!written)
        std::abort();
    return archive;
}

// An archive held in memory with a reader over it, shared by every benchmark thread.
struct OpenArchive
{
    // Must stay declared before archive: members are initialized in declaration order, and archive
    // is compressed from data. The source is given a pointer into archive, so that vector must not
    // be resized afterwards.
    Bytes data;
    Bytes archive;
    ArchiveStorageReader* reader;

    OpenArchive(size_t size, CompressionType type, bool streamed) : data(MakeData(size)), archive(WriteArchive(data, type, streamed))
    {
        reader = QUORL_NEW(ArchiveStorageReader, kMemFile);
        if (reader->Initialize(QUORL_NEW(MemoryArchiveSource, kMemFile, archive.data(), archive.size()), 0) != 0)
            std::abort();
    }
    // Stored bytes of block i.
    const unsigned char* StoredBlock(size_t index) const
    {
        // Blocks lie end to end, so the offset is the sum of the stored sizes before it. With
        // blocks of 1000 and 900 bytes, block 2 starts 1900 bytes after the data start.
        uint64_t offset = reader->GetDataStart();
        for (size_t i = 0; i < index; ++i)
            offset += reader->GetBlocks()[i].compressedSize;
        return archive.data() + offset;
    }
};

OpenArchive& Lz4Archive()
{
    // Initialization of a local static happens once even if several benchmark threads arrive
    // together. The 8 MiB make 64 blocks of 128 KiB.
    static OpenArchive archive(8 << 20, kCompressionLz4, false);
    return archive;
}

OpenArchive& StreamedLzmaArchive()
{
    static OpenArchive archive(4 << 20, kCompressionLzma, true);
    return archive;
}

// Each side reads the whole stream in its timed loop, then once more to answer what it read as one
// number: both sides must decode the archive's bytes.
uint64_t ReadWholeStream(benchmark::State& state, OpenArchive& archive)
{
    Bytes buffer(kArchiveBlockSize);
    for (auto _ : state)
    {
        // The step equals the LZ4 block size, so on that archive each read covers exactly one
        // block. On the streamed archive the same step cuts the single block into 32 windows, read
        // front to back.
        for (uint64_t offset = 0; offset < archive.data.size(); offset += kArchiveBlockSize)
        {
            uint64_t read = 0;
            archive.reader->Read(offset, kArchiveBlockSize, buffer.data(), read);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * archive.data.size()));
    uint64_t digest = BaselineRatio::DigestOf(nullptr, 0);
    for (uint64_t offset = 0; offset < archive.data.size(); offset += kArchiveBlockSize)
    {
        uint64_t read = 0;
        archive.reader->Read(offset, kArchiveBlockSize, buffer.data(), read);
        // Just the bytes reported as read are digested, so a short read changes the result instead
        // of passing with leftovers of the previous window.
        digest = BaselineRatio::DigestOf(buffer.data(), read, digest);
    }
    return digest;
}
}

// 128 KiB LZ4 blocks: through the archive reader (block lookup, cache, copy out) against decoding
// the same blocks with LZ4_decompress_safe directly.
static void Lz4BlocksThroughArchiveReader(benchmark::State& state)
{
    QUORL_CHECK_RESULT(state, ReadWholeStream(state, Lz4Archive()));
}
BENCHMARK(Lz4BlocksThroughArchiveReader);

static void Lz4BlocksDecodedDirectly(benchmark::State& state)
{
    OpenArchive& archive = Lz4Archive();
    Bytes buffer(kArchiveBlockSize);
    for (auto _ : state)
    {
        const std::vector<ArchiveBlock>& blocks = archive.reader->GetBlocks();
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            LZ4_decompress_safe(reinterpret_cast<const char*>(archive.StoredBlock(i)), reinterpret_cast<char*>(buffer.data()),
                                static_cast<int>(blocks[i].compressedSize), static_cast<int>(buffer.size()));
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * archive.data.size()));
    uint64_t digest = BaselineRatio::DigestOf(nullptr, 0);
    const std::vector<ArchiveBlock>& blocks = archive.reader->GetBlocks();
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(archive.StoredBlock(i)), reinterpret_cast<char*>(buffer.data()),
                                                static_cast<int>(blocks[i].compressedSize), static_cast<int>(buffer.size()));
        // LZ4_decompress_safe returns a negative number on malformed input. Clamping it to zero
        // keeps the conversion to size_t from turning it into a huge length.
        digest = BaselineRatio::DigestOf(buffer.data(), size_t(std::max(decoded, 0)), digest);
    }
    QUORL_CHECK_RESULT(state, digest);
}
BENCHMARK(Lz4BlocksDecodedDirectly);

// One streamed LZMA block read in 128 KiB windows against one LzmaDecode call for the whole stream.
static void StreamedLzmaThroughArchiveReader(benchmark::State& state)
{
    QUORL_CHECK_RESULT(state, ReadWholeStream(state, StreamedLzmaArchive()));
}
BENCHMARK(StreamedLzmaThroughArchiveReader)->Unit(benchmark::kMillisecond);

static void LzmaOneShotDecode(benchmark::State& state)
{
    OpenArchive& archive = StreamedLzmaArchive();
    // The streamed archive is written as one block, so block 0 holds the whole stream.
    const ArchiveBlock& block = archive.reader->GetBlocks()[0];
    const unsigned char* stored = archive.StoredBlock(0);
    Bytes output(archive.data.size());
    for (auto _ : state)
    {
        // LzmaDecode overwrites both lengths with what it produced and consumed, so they are set
        // again for each call. The block starts with the LZMA properties, which are passed
        // separately: of 1000 stored bytes, 995 are compressed data.
        SizeT produced = output.size();
        SizeT consumed = block.compressedSize - LZMA_PROPS_SIZE;
        ELzmaStatus status;
        LzmaDecode(output.data(), &produced, stored + LZMA_PROPS_SIZE, &consumed, stored, LZMA_PROPS_SIZE, LZMA_FINISH_ANY, &status,
                   GetLzmaAllocator());
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * archive.data.size()));
    // This digests 4 MiB in one call where the reader side chains 32 windows, so the comparison
    // relies on a chained digest being equal to that of the joined bytes.
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(output.data(), output.size()));
}
BENCHMARK(LzmaOneShotDecode)->Unit(benchmark::kMillisecond);

// Random 64 KiB reads from one shared LZ4 archive: 4 reader threads against 1 (the baseline). Each
// read touches one or two blocks, decoded on demand into the shared cache.
static void SharedArchiveRandomReads(benchmark::State& state)
{
    OpenArchive& archive = Lz4Archive();
    Bytes buffer(64 * 1024);
    // Each thread starts from its own nonzero seed, so the threads read different places, the same
    // ones in every run.
    uint32_t random = static_cast<uint32_t>(state.thread_index()) + 1;
    for (auto _ : state)
    {
        random = random * 1664525u + 1013904223u;
        // The offset stays below 8388608 - 65536, so a full 64 KiB can always be read. At offset
        // 100000 the read ends at 165536, past the block boundary at 131072, and needs two blocks.
        uint64_t offset = random % (archive.data.size() - buffer.size());
        uint64_t read = 0;
        archive.reader->Read(offset, buffer.size(), buffer.data(), read);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}
// Wall-clock time is what shows the gain from more threads, since CPU time adds up over them.
BENCHMARK(SharedArchiveRandomReads)->Threads(1)->Threads(4)->UseRealTime();

QUORL_BASELINE_RATIO(Lz4BlocksThroughArchiveReader, Lz4BlocksDecodedDirectly);
QUORL_BASELINE_RATIO(StreamedLzmaThroughArchiveReader, LzmaOneShotDecode);
