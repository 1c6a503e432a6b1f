#include "Runtime/Audio/DownloadStreamFileCallbacks.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Audio/SharedDownloadStream.h"
#include "Runtime/Objects/IWWWStream.h"

namespace
{
struct DownloadReadHandle
{
    uint32_t position;
    SharedDownloadStream* shared;
    uint32_t size;

    IWWWStream& Stream() const { return shared->Stream(); }
};

class PartialDataLock
{
public:
    explicit PartialDataLock(IWWWStream& stream) : m_Stream(stream) { m_Stream.LockPartialData(); }
    ~PartialDataLock() { m_Stream.UnlockPartialData(); }
    PartialDataLock(const PartialDataLock&) = delete;
    PartialDataLock& operator=(const PartialDataLock&) = delete;

private:
    IWWWStream& m_Stream;
};
}

AudioKit::Result DownloadStreamOpen(const char* name, int, unsigned int* fileSize, void** handle, void**)
{
    SharedDownloadStream* shared = reinterpret_cast<SharedDownloadStream*>(const_cast<char*>(name));
    if (shared == nullptr || handle == nullptr)
        return AudioKit::ERR_INVALID_PARAM;
    PartialDataLock lock(shared->Stream());
    if (shared->Stream().GetBytesReceived() == 0)
        return AudioKit::ERR_NOT_READY;
    const uint32_t size = shared->Stream().GetSize();
    if (fileSize != nullptr)
        *fileSize = size;
    shared->Retain();
    *handle = QUORL_NEW(DownloadReadHandle, kMemAudio, DownloadReadHandle {0, shared, size});
    return AudioKit::OK;
}

AudioKit::Result DownloadStreamClose(void* handle, void*)
{
    if (handle == nullptr)
        return AudioKit::ERR_INVALID_PARAM;
    DownloadReadHandle* read = static_cast<DownloadReadHandle*>(handle);
    read->shared->Release();
    QUORL_DELETE(read, kMemAudio);
    return AudioKit::OK;
}

// Reaching the bytes received while the download runs is "not ready", not the end of the data:
// the stream starves until more arrives instead of ending there.
AudioKit::Result DownloadStreamRead(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void*)
{
    DownloadReadHandle* read = static_cast<DownloadReadHandle*>(handle);
    if (read == nullptr)
        return AudioKit::ERR_INVALID_PARAM;
    if (bytesRead != nullptr)
        *bytesRead = 0;
    // Asked before the lock: the download takes its own locks to answer, and holds them while it
    // takes the partial-data lock to add bytes. A download that ends meanwhile is "not ready" once
    // more, and ends at the next read.
    const bool done = read->Stream().IsDone();
    PartialDataLock lock(read->Stream());
    const uint32_t received = read->Stream().GetBytesReceived();
    if (received < read->position || (received == read->position && sizeBytes > 0 && !done))
        return AudioKit::ERR_NOT_READY;
    const uint32_t count = std::min(received - read->position, sizeBytes);
    if (count > 0)
        std::memcpy(buffer, read->Stream().GetData() + read->position, count);
    read->position += count;
    if (bytesRead != nullptr)
        *bytesRead = count;
    return count < sizeBytes ? AudioKit::ERR_FILE_EOF : AudioKit::OK;
}

AudioKit::Result DownloadStreamSeek(void* handle, unsigned int position, void*)
{
    DownloadReadHandle* read = static_cast<DownloadReadHandle*>(handle);
    if (read == nullptr)
        return AudioKit::ERR_INVALID_PARAM;
    PartialDataLock lock(read->Stream());
    if (position > read->Stream().GetBytesReceived() || position > read->size)
        return AudioKit::ERR_FILE_COULD_NOT_SEEK;
    read->position = position;
    return AudioKit::OK;
}
