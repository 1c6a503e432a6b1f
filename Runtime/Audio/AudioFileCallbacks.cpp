#include "Runtime/Audio/AudioFileCallbacks.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileFunctions.h"

AudioKit::Result AudioFileOpen(const char* name, int, unsigned int* fileSize, void** handle, void**)
{
    void* memory = AllocateMemory(sizeof(FileAccessor), alignof(FileAccessor), kMemAudio, kAllocateOptionMayFail, __FILE__, __LINE__);
    if (memory == nullptr)
        return AudioKit::ERR_MEMORY;
    FileAccessor* file = new (memory) FileAccessor();
    if (name == nullptr || !file->OpenPath(ToAbsolutePath(name).c_str(), kFileOpenRead, 0))
    {
        QUORL_DELETE(file, kMemAudio);
        return AudioKit::ERR_FILE_NOT_FOUND;
    }
    if (fileSize != nullptr)
        *fileSize = static_cast<unsigned int>(file->GetSize());
    *handle = file;
    return AudioKit::OK;
}

AudioKit::Result AudioFileClose(void* handle, void*)
{
    FileAccessor* file = static_cast<FileAccessor*>(handle);
    if (file == nullptr)
        return AudioKit::ERR_INTERNAL;
    const bool closed = file->Close();
    QUORL_DELETE(file, kMemAudio);
    return closed ? AudioKit::OK : AudioKit::ERR_FILE_BAD;
}

AudioKit::Result AudioFileRead(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void*)
{
    FileAccessor* file = static_cast<FileAccessor*>(handle);
    if (file == nullptr)
        return AudioKit::ERR_INTERNAL;
    uint64_t count = 0;
    if (!file->Read(sizeBytes, buffer, &count))
        return AudioKit::ERR_FILE_BAD;
    if (bytesRead != nullptr)
        *bytesRead = static_cast<unsigned int>(count);
    return count < sizeBytes ? AudioKit::ERR_FILE_EOF : AudioKit::OK;
}

AudioKit::Result AudioFileSeek(void* handle, unsigned int position, void*)
{
    FileAccessor* file = static_cast<FileAccessor*>(handle);
    if (file == nullptr)
        return AudioKit::ERR_INTERNAL;
    return file->Seek(position, kFileSeekBegin) ? AudioKit::OK : AudioKit::ERR_FILE_BAD;
}
