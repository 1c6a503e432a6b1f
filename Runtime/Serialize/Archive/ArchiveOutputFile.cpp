#include "Runtime/Serialize/Archive/ArchiveOutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ArchiveOutputFile::OpenWithFlags(const char* path, int flags)
{
    Close();
    m_Descriptor = ::open(path, flags | O_CLOEXEC, 0644);
    return m_Descriptor >= 0;
}

bool ArchiveOutputFile::OpenForWriting(const char* path)
{
    return OpenWithFlags(path, O_RDWR | O_CREAT | O_TRUNC);
}

bool ArchiveOutputFile::OpenForReading(const char* path)
{
    return OpenWithFlags(path, O_RDONLY);
}

bool ArchiveOutputFile::Write(const void* data, uint64_t size)
{
    const char* bytes = static_cast<const char*>(data);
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
    return m_Descriptor >= 0 && ::lseek(m_Descriptor, static_cast<off_t>(position), SEEK_SET) >= 0;
}

bool ArchiveOutputFile::SeekToEnd()
{
    return m_Descriptor >= 0 && ::lseek(m_Descriptor, 0, SEEK_END) >= 0;
}

bool ArchiveOutputFile::SetLength(uint64_t length)
{
    return m_Descriptor >= 0 && ::ftruncate(m_Descriptor, static_cast<off_t>(length)) == 0;
}

uint64_t ArchiveOutputFile::GetLength() const
{
    struct stat status;
    if (m_Descriptor < 0 || ::fstat(m_Descriptor, &status) != 0)
        return 0;
    return static_cast<uint64_t>(status.st_size);
}

bool ArchiveOutputFile::Close()
{
    if (m_Descriptor < 0)
        return true;
    int result = ::close(m_Descriptor);
    m_Descriptor = -1;
    return result == 0;
}

bool ArchiveOutputFile::Delete(const char* path)
{
    return ::unlink(path) == 0;
}
