/*
 * Creates files under names that must not exist yet and fills them completely or removes them
 * again. WriteFreshFile gets its descriptor from CreateFreshFile, which makes at most two
 * exclusive attempts with an unlink between them.
 */
#include "Runtime/Core/Files/FreshFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
int CreateExclusively(const std::string& path, mode_t permissions)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
}
} // namespace

int CreateFreshFile(const std::string& path, mode_t permissions)
{
    const int descriptor = CreateExclusively(path, permissions);
    if (descriptor >= 0 || errno != EEXIST)
        return descriptor;
    if (::unlink(path.c_str()) != 0)
        return -1;
    return CreateExclusively(path, permissions);
}

bool WriteFreshFile(const std::string& path, const void* bytes, size_t count, mode_t permissions)
{
    const int descriptor = CreateFreshFile(path, permissions);
    if (descriptor < 0)
        return false;
    const char* next = static_cast<const char*>(bytes);
    size_t written = 0;
    while (written < count)
    {
        // A write may take fewer bytes than asked for, so the loop goes on from what was taken.
        const ssize_t wrote = ::write(descriptor, next + written, count - written);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break;
        written += size_t(wrote);
    }
    // Closing can report a late write error, so it counts towards success.
    const bool closed = ::close(descriptor) == 0;
    if (written == count && closed)
        return true;
    ::unlink(path.c_str());
    return false;
}
