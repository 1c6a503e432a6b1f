/*
 * Supplies the null answer for storage without a single memory area, and the messages for files
 * that could not be read. PostFailedReadMessage opens the file once more to find the cause, and
 * passes a regular file that opens on to PostCorruptedFileMessage.
 */
#include "Runtime/Core/Files/CacheReaderBase.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Core/Logging/LogAssert.h"

void* CacheReaderBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

void* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}

void PostFailedReadMessage(const std::string& pathName)
{
    const int descriptor = open(pathName.c_str(), O_RDONLY | O_CLOEXEC);
    // Saved at once, since later calls may change errno; used only when the open failed.
    const int openError = errno;
    struct stat info;
    // A directory can open read-only, but fails the S_ISREG test and is reported as not regular.
    const bool regular = descriptor >= 0 && fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    if (descriptor >= 0)
        close(descriptor);
    if (regular)
    {
        PostCorruptedFileMessage(pathName, "Failed to read from the file!");
        return;
    }
    const char* reason = descriptor < 0 ? std::strerror(openError) : "it is not a regular file";
    ErrorString("The file '" + pathName + "' cannot be read: " + reason);
}

void PostCorruptedFileMessage(const std::string& pathName, const char* reason)
{
    const std::string message = "The file '" + pathName + "' is corrupted! Remove it and launch quorl again!\n[" + reason + "]";
    QUORL_LOG_AT(message, kLogModeCorruptedData, 0);
}
