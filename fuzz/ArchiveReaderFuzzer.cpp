// libFuzzer entry for the archive container reader.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "FuzzCorpus.h"
#include "Runtime/Serialize/Archive/ArchiveReaderFuzzEntry.h"
#include "Runtime/Serialize/Archive/ArchiveStorageWriter.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"

namespace
{
// One way of storing the seed archive. The streamed flag also picks the block size: unlimited when
// set, 1024 bytes otherwise.
struct SeedForm
{
    CompressionType compression;
    bool streamed;
    bool blocksInfoAfterHeader;
};

// A small archive of two nodes, written by the archive writer in the given form (LZMA is written
// only by the authoring compressors).
std::vector<uint8_t> WriteSeedArchive(const SeedForm& form)
{
    // The process id keeps fuzzers running side by side off each other's file. Within one process
    // the path is reused, so seeds must be written one at a time.
    const std::string path = (std::filesystem::temp_directory_path() / ("quorl-archive-seed-" + std::to_string(getpid()))).string();
    std::string data;
    // Lines differ only in their number (0, 919, 838 and so on), so the data compresses but is not
    // uniform. It ends at 3000 bytes or slightly more, which 1024-byte blocks divide into three.
    for (int i = 0; data.size() < 3000; ++i)
        data += "quorl archive seed " + std::to_string(i * 7919 % 1000) + "\n";
    ArchiveStorageWriter writer(&CreateAuthoringCompressor);
    uint32_t crc = 0;
    const uint32_t blockSize = form.streamed ? ArchiveStorageWriter::kUnlimitedBlockSize : 1024;
    // The chain stops at the first step that fails. The two nodes split the data at byte 2000 and
    // leave no gap.
    const bool written = writer.Create(path.c_str(), form.blocksInfoAfterHeader) &&
                         writer.BeginBlock(form.streamed, form.compression, 5, blockSize) && writer.AddData(data.data(), data.size()) &&
                         writer.AddNode("CAB-seed", 4, 0, 2000) && writer.AddNode("CAB-seed.resS", 0, 2000, data.size() - 2000) &&
                         writer.Finalize(crc);
    std::ifstream stream(path, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(stream), {});
    // Removed before the result is checked, so a failed write leaves no file behind when the
    // process aborts.
    std::filesystem::remove(path);
    if (!written)
    {
        // An empty seed would leave the form it stands for unfuzzed without a word.
        std::fprintf(stderr, "The archive writer could not write the seed of compression %d\n", static_cast<int>(form.compression));
        std::abort();
    }
    return bytes;
}

FuzzSeeds MakeSeeds()
{
    FuzzSeeds seeds;
    // Between them the forms cover both values of each flag.
    for (const SeedForm& form : {SeedForm{kCompressionNone, false, true}, SeedForm{kCompressionLz4, false, true},
                                 SeedForm{kCompressionLzma, false, false}, SeedForm{kCompressionLzma, true, true}})
        seeds.push_back(WriteSeedArchive(form));
    return seeds;
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Set before the seeds are made, so the hook is already in place while the archive writer
    // runs.
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, &MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzArchiveReader(data, size);
    return 0;
}
