/*
 * Gives archive code one file interface over two backends: a FileAccessor for paths the memory
 * file system handles, and a POSIX descriptor for the rest. The path decides at opening, and every
 * later call tests m_MemoryFile first and then the descriptor. Each open closes what was open
 * before, so at most one backend is in use.
 */
#include "Runtime/Serialize/Archive/ArchiveOutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FreshFile.h"
#include "Runtime/Core/Files/MemoryFileSystem.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"

namespace
{
bool IsMemoryFilePath(const char* path)
{
    VirtualFileSystem* fileSystem = GetVirtualFileSystem();
    // Until a memory file system exists, every path counts as one on disk.
    return fileSystem != nullptr && fileSystem->GetMemoryFileSystem() != nullptr && fileSystem->GetMemoryFileSystem()->HandlesPath(path);
}
}

ArchiveOutputFile::ArchiveOutputFile() = default;

ArchiveOutputFile::~ArchiveOutputFile()
{
    // The result is lost here, so a caller that must know whether closing succeeded has to call
    // Close itself.
    Close();
}

bool ArchiveOutputFile::OpenWithFlags(const char* path, int flags)
{
    Close();
    if (IsMemoryFilePath(path))
    {
        m_MemoryFile = std::make_unique<FileAccessor>();
        // The truncate flag alone picks the mode for a memory file; the other flags apply to
        // descriptors.
        const FileOpenMode mode = (flags & O_TRUNC) != 0 ? kFileOpenWrite : kFileOpenRead;
        // A null pointer is what marks the memory backend as unused, so a failed open must not
        // leave the object behind.
        if (!m_MemoryFile->OpenPath(path, mode, kFileOpenFlagNone))
            m_MemoryFile.reset();
        return m_MemoryFile != nullptr;
    }
    // O_CLOEXEC keeps the descriptor from leaking into programs the process starts. The mode
    // matters only when O_CREAT makes a new file.
    m_Descriptor = ::open(path, flags | O_CLOEXEC, 0644);
    return m_Descriptor >= 0;
}

bool ArchiveOutputFile::OpenForWriting(const char* path)
{
    return OpenWithFlags(path, O_RDWR | O_CREAT | O_TRUNC);
}

bool ArchiveOutputFile::OpenFreshForWriting(const char* path)
{
    if (IsMemoryFilePath(path))
        return OpenForWriting(path);
    Close();
    m_Descriptor = CreateFreshFile(path, 0644);
    return m_Descriptor >= 0;
}

bool ArchiveOutputFile::OpenForReading(const char* path)
{
    return OpenWithFlags(path, O_RDONLY);
}

bool ArchiveOutputFile::Write(const void* data, uint64_t size)
{
    if (m_MemoryFile != nullptr)
    {
        uint64_t written = 0;
        return m_MemoryFile->Write(size, data, &written) && written == size;
    }
    const char* bytes = static_cast<const char*>(data);
    // The system may take part of the data: if 4 of 10 bytes are written, the next pass offers the
    // other 6. An interrupted call is repeated, and a result of 0 counts as failure so that the
    // loop cannot spin.
    while (size > 0 && m_Descriptor >= 0)
    {
        ssize_t written = ::write(m_Descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<uint64_t>(written);
    }
    return size == 0 && m_Descriptor >= 0;
}

bool ArchiveOutputFile::Read(void* buffer, uint64_t size, uint64_t& read)
{
    read = 0;
    if (m_MemoryFile != nullptr)
        return m_MemoryFile->Read(size, buffer, &read);
    // Loops only after an interruption. One successful read ends it, so read may be less than
    // size, and 0 with a true result means the end of the file.
    while (m_Descriptor >= 0)
    {
        ssize_t count = ::read(m_Descriptor, buffer, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        read = static_cast<uint64_t>(count);
        return true;
    }
    return false;
}

bool ArchiveOutputFile::Seek(uint64_t position)
{
    if (m_MemoryFile != nullptr)
        return m_MemoryFile->Seek(static_cast<int64_t>(position), kFileSeekBegin);
    return m_Descriptor >= 0 && ::lseek(m_Descriptor, static_cast<off_t>(position), SEEK_SET) >= 0;
}

bool ArchiveOutputFile::SeekToEnd()
{
    if (m_MemoryFile != nullptr)
        return m_MemoryFile->Seek(0, kFileSeekEnd);
    return m_Descriptor >= 0 && ::lseek(m_Descriptor, 0, SEEK_END) >= 0;
}

bool ArchiveOutputFile::SetLength(uint64_t length)
{
    if (m_MemoryFile != nullptr)
        return m_MemoryFile->Truncate(length);
    // Lengthening fills with zeros. The file position does not move, so seek before writing on.
    return m_Descriptor >= 0 && ::ftruncate(m_Descriptor, static_cast<off_t>(length)) == 0;
}

uint64_t ArchiveOutputFile::GetLength() const
{
    if (m_MemoryFile != nullptr)
        return m_MemoryFile->GetSize();
    struct stat status;
    // 0 can also mean that nothing is open or the query failed, not just an empty file.
    if (m_Descriptor < 0 || ::fstat(m_Descriptor, &status) != 0)
        return 0;
    return static_cast<uint64_t>(status.st_size);
}

bool ArchiveOutputFile::Close()
{
    if (m_MemoryFile != nullptr)
    {
        const bool closed = m_MemoryFile->Close();
        m_MemoryFile.reset();
        return closed;
    }
    if (m_Descriptor < 0)
        return true;
    int result = ::close(m_Descriptor);
    // Forgotten even when closing failed, since the number may already belong to another file and
    // must not be closed twice.
    m_Descriptor = -1;
    return result == 0;
}

bool ArchiveOutputFile::Delete(const char* path)
{
    if (IsMemoryFilePath(path))
        return GetVirtualFileSystem()->DeletePath(path, false);
    return ::unlink(path) == 0;
}
