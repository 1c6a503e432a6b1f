/*
 * Serves positioned reads from one read-only descriptor, which Open acquires and Close, also run
 * by the destructor, gives up. A read beyond the end is shortened, not failed, so callers must
 * look at read as well as the result.
 */
#include "Runtime/Serialize/Archive/FileArchiveSource.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileArchiveSource::~FileArchiveSource()
{
    Close();
}

bool FileArchiveSource::Open()
{
    if (m_Descriptor >= 0)
        return true;
    m_Descriptor = ::open(m_Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_Descriptor < 0)
        return false;
    struct stat status;
    // A directory can also be opened read-only, so only a regular file is accepted.
    if (::fstat(m_Descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        Close();
        return false;
    }
    return true;
}

void FileArchiveSource::Close()
{
    if (m_Descriptor >= 0)
        ::close(m_Descriptor);
    m_Descriptor = -1;
}

bool FileArchiveSource::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read)
{
    read = 0;
    if (m_Descriptor < 0)
        return false;
    uint64_t available = GetAvailableSize();
    if (position >= available)
        return true;
    // Comparing with the difference avoids overflow in position + size: with 100 bytes available,
    // position 90 and size 20 leave 10.
    if (size > available - position)
        size = available - position;
    char* output = static_cast<char*>(buffer);
    while (read < size)
    {
        ssize_t count = ::pread(m_Descriptor, output + read, size - read, static_cast<off_t>(position + read));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        // The file ended before the size taken above; the shorter count still succeeds.
        if (count == 0)
            break;
        read += static_cast<uint64_t>(count);
    }
    return true;
}

uint64_t FileArchiveSource::GetAvailableSize()
{
    struct stat status;
    int result = m_Descriptor >= 0 ? ::fstat(m_Descriptor, &status) : ::stat(m_Path.c_str(), &status);
    return result == 0 && status.st_size > 0 ? static_cast<uint64_t>(status.st_size) : 0;
}
