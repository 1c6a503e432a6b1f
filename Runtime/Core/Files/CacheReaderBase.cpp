#include "Runtime/Core/Files/CacheReaderBase.h"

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

void PostCorruptedFileMessage(const std::string& pathName, const char* reason)
{
    const std::string message = "The file '" + pathName + "' is corrupted! Remove it and launch quorl again!\n[" + reason + "]";
    QUORL_LOG_AT(message, kLogModeCorruptedData, 0);
}
