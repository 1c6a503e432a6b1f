#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Files/OpenedFile.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

// A read (or close) for the "AsyncReadManager" thread. Owned by the caller until complete; a
// completed command may be queued again.
struct AsyncReadCommand
{
    enum Status : int32_t
    {
        kDone = 0,
        kInProgress = 1,
        kFailed = 2,
        kNeverQueued = 3,
    };
    enum Kind : int32_t
    {
        kRead = 0,
        kCloseFile = 1,
        kCloseAllFiles = 2,
    };

    std::string path;
    void* buffer = nullptr;
    uint64_t size = 0;
    uint64_t offset = 0;
    // Written by the reader thread under the manager's lock; read without it, so that a command
    // already finished is seen as such without taking the lock.
    std::atomic<int32_t> status { kNeverQueued };
    int32_t kind = kRead;
    void* owner = nullptr;
    bool waiting = false;
    Semaphore doneSemaphore;
};

// One worker thread that reads files for the rest of the engine, keeping the last five files it
// read open between commands.
class AsyncReadManager
{
public:
    AsyncReadManager();
    ~AsyncReadManager();
    AsyncReadManager(const AsyncReadManager&) = delete;
    AsyncReadManager& operator=(const AsyncReadManager&) = delete;

    void Request(AsyncReadCommand& command);
    void WaitForCompletion(AsyncReadCommand& command);
    int32_t GetStatus(AsyncReadCommand& command);
    void CloseCachedFile(const char* path);

    // Opens of files since creation (a cached file is not reopened).
    int GetOpenCount() const { return m_OpenCount; }

    static const int kCachedFileCount = 5;

private:
    struct CachedFile
    {
        OpenedFile file;
        std::string path;
        int32_t lastUse = 0;
    };

    static void* ThreadEntry(void* self);
    void Run();
    void Execute(AsyncReadCommand& command);
    void Complete(AsyncReadCommand& command, int32_t status);
    CachedFile* FindOrOpen(const std::string& path);
    void CloseSlot(CachedFile& slot);

    std::vector<AsyncReadCommand*> m_Pending;
    Mutex m_Mutex;
    Thread m_Thread;
    Semaphore m_WakeUp;
    CachedFile m_Cache[kCachedFileCount];
    int32_t m_UseCounter = 0;
    int m_OpenCount = 0;
};

void CreateAsyncReadManager();
void DestroyAsyncReadManager();
AsyncReadManager* GetAsyncReadManager();
// Forwarders to the process-wide manager.
void AsyncReadRequest(AsyncReadCommand& command);
void AsyncReadWaitForCompletion(AsyncReadCommand& command);
void AsyncReadCloseCachedFile(const char* path);
