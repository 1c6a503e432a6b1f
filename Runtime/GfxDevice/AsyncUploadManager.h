#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Threads/LockFreeNodePool.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/GfxDevice/AsyncUploadRequest.h"
#include "Runtime/GfxDevice/AsyncUploadRingBuffer.h"

class GfxDevice;
class LockFreeQueue;
class MappedFileReader;

// What the texture code does for the upload manager: the device layer only moves bytes, the
// textures know how their images are converted and uploaded.
struct AsyncUploadTextureOps
{
    // Upload kind 2 (a 2D image) and kind 4 (a cube map); false when the upload failed.
    bool (*upload2D)(GfxDevice& device, AsyncUploadRequest& request) = nullptr;
    bool (*uploadCube)(GfxDevice& device, AsyncUploadRequest& request) = nullptr;
    // Fills the request's converted images from its read bytes (run as a job).
    void (*convert)(AsyncUploadRequest& request) = nullptr;
    // Bytes a format keeps past the images of one request.
    uint32_t (*extraBytes)(TextureFormat format) = nullptr;
};

// Streams texture data from resource files into one ring buffer with the asynchronous file
// reader, converts it on a job when needed, and uploads it to the GPU in time-sliced steps that
// the device runs once per frame (and in a loop while a texture waits for its upload). A request
// whose file is a local file that can be mapped reads its bytes in place instead: the file thread's
// copy into fresh ring memory cost a waiting texture more than its upload did.
class AsyncUploadManager
{
public:
    static constexpr int kReadSlotCount = 32;
    static constexpr int kPooledCount = 32;

    AsyncUploadManager();
    ~AsyncUploadManager();
    AsyncUploadManager(const AsyncUploadManager&) = delete;
    AsyncUploadManager& operator=(const AsyncUploadManager&) = delete;

    // Any thread: a request from the pool (allocated when the pool is empty).
    AsyncUploadRequest* AcquireRequest();
    // Any thread: queues the request; the handle's ticket identifies this upload.
    AsyncUploadHandle SubmitRequest(AsyncUploadRequest* request);
    static bool IsUploadDone(const AsyncUploadHandle& handle);

    // Main thread: one step of collecting reads, uploading, ring upkeep and issuing reads; in a
    // deterministic run, steps until every submitted upload is done.
    void ProcessUploads(GfxDevice& device, int32_t timeSliceMs, int32_t bufferSizeMB);
    // Main thread: steps with a 2 ms slice until the upload is done.
    void WaitForUpload(GfxDevice& device, const AsyncUploadHandle& handle, int32_t bufferSizeMB);

    uint32_t GetRingSize() const { return m_Ring ? m_Ring->GetSize() : 0; }
    uint32_t GetPeakRingSize() const { return m_PeakSize; }
    uint32_t GetIssuedCount() const { return m_IssuedCount; }
    uint32_t GetCompletedCount() const { return m_CompletedCount; }
    bool HasDeferredRequest() const { return m_Deferred != nullptr; }
    // Off: every request is read through the ring, as a file that cannot be mapped is.
    void SetReadsInPlace(bool inPlace) { m_ReadsInPlace = inPlace; }

private:
    struct ReadSlot
    {
        AsyncReadCommand command;
        AsyncUploadRequest* request = nullptr;
    };

    void ProcessUploadStep(GfxDevice& device, int32_t timeSliceMs, int32_t bufferSizeMB);
    // One step with a short slice, yielding to the file thread when nothing finished.
    void StepWaitingForReads(GfxDevice& device, int32_t bufferSizeMB);
    void FinishSubmittedUploads(GfxDevice& device, int32_t bufferSizeMB);
    void CollectFinishedReads();
    // False when the request's conversion job has not finished yet.
    bool StartOrFinishConversion(AsyncUploadRequest& request);
    void FailRead(ReadSlot& slot);
    void UploadReadyRequests(GfxDevice& device, uint64_t startTicks, int32_t timeSliceMs);
    bool UploadRequest(GfxDevice& device, AsyncUploadRequest& request);
    void MaintainRing(int32_t bufferSizeMB);
    void IssueReads();
    bool IssueRead(AsyncUploadRequest& request);
    // The request's bytes in its mapped file, or null when they are read through the ring.
    uint8_t* BytesInPlace(const AsyncUploadRequest& request, uint32_t bytes);
    // False when a page of the request's mapped file was cut off while it was uploaded.
    bool ConfirmBytesInPlace(const AsyncUploadRequest& request);
    void PrintFailedLoad(const AsyncUploadRequest& request);
    uint32_t RequestBytes(const AsyncUploadRequest& request) const;
    void Finish(AsyncUploadRequest& request);
    void ReleaseRequest(AsyncUploadRequest* request);
    AsyncUploadRequest* PopQueue(LockFreeQueue& queue);
    void PushQueue(LockFreeQueue& queue, AsyncUploadRequest* request);

    uint32_t m_IssuedCount = 0;
    uint32_t m_CompletedCount = 0;
    std::atomic<uint32_t> m_SubmittedCount{ 0 };
    uint32_t m_WantedSize = 0;
    uint32_t m_LargestRequest = 0;
    int m_CompletionIndex = 0;
    int m_IssueIndex = 0;
    uint32_t m_PeakSize = 0;
    LockFreeQueue* m_Pending;
    LockFreeQueue* m_Ready;
    AsyncUploadRequest* m_Deferred = nullptr;
    ReadSlot m_Slots[kReadSlotCount];
    std::unique_ptr<AsyncUploadRingBuffer> m_Ring;
    bool m_ReadsInPlace = true;
    // Mapped while uploads are in flight (null for a file that cannot be mapped), let go with the ring.
    std::map<std::string, std::unique_ptr<MappedFileReader>> m_MappedFiles;
    LockFreeNodePool m_PendingNodes;
    LockFreeNodePool m_ReadyNodes;
    Mutex m_RequestPoolMutex;
    std::vector<AsyncUploadRequest*> m_FreeRequests;
    std::vector<std::unique_ptr<AsyncUploadRequest>> m_AllRequests;
};

// Installed once by the texture code; requests before that only move bytes.
void SetAsyncUploadTextureOps(const AsyncUploadTextureOps& ops);
const AsyncUploadTextureOps& GetAsyncUploadTextureOps();

// The process-wide manager (created at runtime start-up, destroyed at shutdown); null outside.
AsyncUploadManager* GetAsyncUploadManager();
// Creates and destroys it outside the start-up table (tests and tools).
void CreateAsyncUploadManager();
void DestroyAsyncUploadManager();
