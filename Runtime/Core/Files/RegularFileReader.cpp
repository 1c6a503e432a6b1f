#include "Runtime/Core/Files/RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace
{
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_Descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_Descriptor >= 0)
            ::close(m_Descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_Descriptor; }

private:
    int m_Descriptor;
};

std::string TooLarge(uint64_t maxBytes)
{
    return "it is larger than the limit of " + DescribeByteCount(maxBytes);
}

// Up to the end, checked against the limit as it goes: the file may grow while it is read.
bool ReadAll(int descriptor, uint64_t expected, uint64_t maxBytes, std::string& bytes, std::string& error)
{
    bytes.clear();
    bytes.reserve(static_cast<size_t>(expected));
    char chunk[64 * 1024];
    while (true)
    {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            error = std::string("cannot read it: ") + std::strerror(errno);
            return false;
        }
        if (got == 0)
            return true;
        if (static_cast<uint64_t>(got) > maxBytes - bytes.size())
        {
            error = TooLarge(maxBytes);
            return false;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
}
}

std::string DescribeByteCount(uint64_t bytes)
{
    static const char* const kUnits[] = {"bytes", "KiB", "MiB", "GiB"};
    size_t unit = 0;
    while (unit + 1 < std::size(kUnits) && bytes >= 1024 && bytes % 1024 == 0)
        bytes /= 1024, ++unit;
    return std::to_string(bytes) + " " + kUnits[unit];
}

bool ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& error)
{
    // Non-blocking: opening a FIFO with no writer would otherwise wait for one before it can be refused.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0)
    {
        error = std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    struct stat info = {};
    if (::fstat(file.Get(), &info) != 0)
    {
        error = std::string("cannot read it: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode))
    {
        error = "it is a folder, not a file";
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        error = "it is not a regular file";
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
    {
        error = TooLarge(maxBytes);
        return false;
    }
    return ReadAll(file.Get(), static_cast<uint64_t>(info.st_size), maxBytes, bytes, error);
}
