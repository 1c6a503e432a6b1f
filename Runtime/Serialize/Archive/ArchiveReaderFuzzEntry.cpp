/*
 * Feeds arbitrary bytes through the archive reader: it initializes one from memory, reads the
 * start of the data stream in pieces, then the start of its first nodes. The byte and node limits
 * bound the work for one input.
 */
#include "Runtime/Serialize/Archive/ArchiveReaderFuzzEntry.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"
#include "Runtime/Serialize/Archive/MemoryArchiveSource.h"

namespace
{
constexpr uint64_t kStreamBytesRead = 1 << 20;
constexpr uint64_t kNodeBytesRead = 64 * 1024;
constexpr uint64_t kReadPiece = 40000;
// Reading nodes out of order restarts streamed blocks from their start; a few nodes show the paths.
constexpr size_t kNodesRead = 16;

void ReadRange(ArchiveStorageReader& reader, uint64_t offset, uint64_t size, dynamic_array<unsigned char>& buffer)
{
    // The inner minimum keeps the subtraction from wrapping: with a stream of 100 bytes, offset
    // 150 gives 100 - 100 = 0 and nothing is read.
    uint64_t end = offset + std::min(size, reader.GetDataStreamSize() - std::min(offset, reader.GetDataStreamSize()));
    while (offset < end)
    {
        uint64_t read = 0;
        uint64_t piece = std::min(kReadPiece, end - offset);
        buffer.resize_uninitialized(piece);
        // A read of 0 bytes succeeds, so it must end the loop too, or the offset would stop
        // moving.
        if (!reader.Read(offset, piece, buffer.data(), read) || read == 0)
            return;
        offset += read;
    }
}
}

void FuzzArchiveReader(const uint8_t* data, size_t size)
{
    ArchiveStorageReader* reader = QUORL_NEW(ArchiveStorageReader, kMemFile);
    if (reader->Initialize(QUORL_NEW(MemoryArchiveSource, kMemFile, data, size), 0) == 0)
    {
        dynamic_array<unsigned char> buffer(kMemFile);
        // This read comes before the directory check, as data from the stream's start can be what
        // makes the directory ready.
        ReadRange(*reader, 0, kStreamBytesRead, buffer);
        if (reader->IsDirectoryReady())
        {
            const std::vector<ArchiveNode>& nodes = reader->GetNodes();
            for (size_t i = 0; i < std::min(nodes.size(), kNodesRead); ++i)
                ReadRange(*reader, nodes[i].offset, std::min(nodes[i].size, kNodeBytesRead), buffer);
        }
        reader->CloseFile();
    }
    reader->Release();
}
