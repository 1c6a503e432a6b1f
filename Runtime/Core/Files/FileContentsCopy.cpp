/*
 * Copies one file into another by reading and writing in turn through a temporary buffer, until
 * the length measured at the start is reached. Early returns leave closing to the accessors'
 * destructors.
 */
#include "Runtime/Core/Files/FileContentsCopy.h"

#include <algorithm>
#include <memory>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileAccessor.h"

namespace
{
const uint64_t kCopyChunkSize = 65536;

struct TempBufferDeleter
{
    void operator()(uint8_t* p) const { QUORL_FREE(kMemTempAlloc, p); }
};
}

bool CopyFileContents(FileEntry& from, FileEntry& to)
{
    FileAccessor source;
    FileAccessor destination;
    if (!source.Open(from, kFileOpenRead, 0) || !destination.Open(to, kFileOpenWrite, 0))
        return false;
    const uint64_t length = source.GetSize();
    if (length == 0)
        return destination.Close();

    // A file of 150000 bytes goes over in chunks of 65536, 65536 and 18928; a smaller file gets a
    // buffer of just its own length.
    const uint64_t chunkSize = std::min(length, kCopyChunkSize);
    std::unique_ptr<uint8_t, TempBufferDeleter> buffer(static_cast<uint8_t*>(QUORL_MALLOC(kMemTempAlloc, chunkSize)));
    for (uint64_t written = 0; written < length;)
    {
        uint64_t readCount = 0;
        uint64_t writeCount = 0;
        // A read of zero bytes counts as failure, since a source that became shorter would
        // otherwise keep the loop running forever.
        if (!source.Read(std::min(chunkSize, length - written), buffer.get(), &readCount) || readCount == 0)
            return false;
        if (!destination.Write(readCount, buffer.get(), &writeCount) || writeCount != readCount)
            return false;
        written += writeCount;
    }
    return destination.Close();
}
