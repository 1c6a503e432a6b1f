/*
 * Serves a local file's bytes straight from a read-only mapping, and picks the block reader when
 * mapping is not possible. Map acquires a descriptor, a mapping and a guard slot in that order,
 * and hands all three to the reader, whose destructor gives them back. Reads touch the mapped
 * pages first and ask the guard afterwards whether one of them was lost, because the loss shows up
 * only while the bytes are being read.
 */
#include "Runtime/Core/Files/MappedFileReader.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "Runtime/Core/Files/FileCacherRead.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/LocalFileSystemHandler.h"
#include "Runtime/Core/Files/MappedFileGuard.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// Paths another handler serves (an archive, the memory file system, a chain that may find the
// path in an archive) are not files on disk, even where a file of that name exists.
bool IsServedByLocalFileSystem(const std::string& path)
{
    VirtualFileSystem* fileSystem = GetVirtualFileSystem();
    if (fileSystem == nullptr)
        return false;
    const FileEntry entry(path);
    return entry.handler != nullptr &&
           entry.handler == static_cast<FileSystemHandler*>(fileSystem->GetLocalFileSystem());
}
}

std::unique_ptr<MappedFileReader> MappedFileReader::Map(const std::string& path, uint64_t blockSize)
{
    if (!IsServedByLocalFileSystem(path))
        return nullptr;
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat info;
    void* bytes = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file is left to the other reader. info is read
    // only once fstat has filled it.
    if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        bytes = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    // A slot of -1 stands for a failed mapping as well as for a guard that was not granted, so one
    // branch cleans up after both.
    const int guardSlot = bytes != MAP_FAILED ? MappedFileGuard::Guard(bytes, size_t(info.st_size)) : -1;
    if (guardSlot < 0)
    {
        if (bytes != MAP_FAILED)
            munmap(bytes, size_t(info.st_size));
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<MappedFileReader>(new MappedFileReader(path, blockSize, descriptor, static_cast<const uint8_t*>(bytes),
                                                                  uint64_t(info.st_size), guardSlot));
}

MappedFileReader::MappedFileReader(std::string path, uint64_t blockSize, int descriptor, const uint8_t* bytes,
                                   uint64_t length, int guardSlot)
    : m_Path(std::move(path))
    , m_BlockSize(blockSize)
    , m_Descriptor(descriptor)
    , m_Bytes(bytes)
    , m_Length(length)
    , m_GuardSlot(guardSlot)
{
}

MappedFileReader::~MappedFileReader()
{
    // The guard goes first: once unmapped, these addresses can be given to another mapping, and a
    // fault there would be taken for a loss in this file.
    MappedFileGuard::Unguard(m_GuardSlot);
    munmap(const_cast<uint8_t*>(m_Bytes), size_t(m_Length));
    close(m_Descriptor);
}

void MappedFileReader::DirectRead(void* destination, uint64_t position, uint64_t size)
{
    // Subtracting avoids the overflow that position + size could have. With a length of 100,
    // position 90 and size 20, 20 > 10 holds and the whole destination is zeroed, including the
    // part that the file does have.
    if (position > m_Length || size > m_Length - position)
    {
        QUORL_LOG_AT("m_FileSize - position < size", kLogModeCorruptedData, 0);
        std::memset(destination, 0, size);
        return;
    }
    std::memcpy(destination, m_Bytes + position, size);
    ConfirmBytesInPlace();
}

void MappedFileReader::LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    // Both ends are clamped to the file. With 4096-byte blocks and a length of 10000, block 2
    // spans 8192 to 10000 and block 3 is empty. The const is cast away to fit the signature, but
    // the pages are mapped without write access, so writing through these pointers faults.
    const uint64_t first = std::min(uint64_t(block) * m_BlockSize, m_Length);
    *begin = const_cast<uint8_t*>(m_Bytes) + first;
    *end = const_cast<uint8_t*>(m_Bytes) + std::min(first + m_BlockSize, m_Length);
}

void MappedFileReader::UnlockCacheBlock(int32_t)
{
    ConfirmBytesInPlace();
}

// TakeLoss clears the mark, so a loss gives false once and the next call gives true again unless
// another page went missing. A caller has to act on the first false.
bool MappedFileReader::ConfirmBytesInPlace()
{
    if (!MappedFileGuard::TakeLoss(m_GuardSlot))
        return true;
    // Once per file: every page past the new end is lost.
    if (!m_LossReported)
        PostFailedReadMessage(m_Path);
    m_LossReported = true;
    return false;
}

std::unique_ptr<CacheReaderBase> OpenFileReader(const std::string& path, uint64_t blockSize)
{
    if (std::unique_ptr<MappedFileReader> mapped = MappedFileReader::Map(path, blockSize))
        return mapped;
    return std::make_unique<FileCacherRead>(path, blockSize);
}
