/*
 * Runs file reads and closes on one worker thread. Request queues a caller-owned command under the
 * lock and wakes the thread, Run takes the whole queue and executes it in order, and Complete
 * publishes the status that WaitForCompletion looks for. The cached files belong to the worker
 * while it runs and so need no lock. The forwarding functions use the global manager unchecked, so
 * CreateAsyncReadManager must have run first.
 */
#include "Runtime/Core/Files/AsyncReadManager.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
AsyncReadManager* gAsyncReadManager = nullptr;
}

void CreateAsyncReadManager()
{
    if (gAsyncReadManager == nullptr)
        gAsyncReadManager = QUORL_NEW(AsyncReadManager, kMemFile);
}

void DestroyAsyncReadManager()
{
    QUORL_DELETE(gAsyncReadManager, kMemFile);
    // Null again, so that a later create builds a new manager.
    gAsyncReadManager = nullptr;
}

AsyncReadManager* GetAsyncReadManager()
{
    return gAsyncReadManager;
}

void AsyncReadRequest(AsyncReadCommand& command)
{
    gAsyncReadManager->Request(command);
}

void AsyncReadWaitForCompletion(AsyncReadCommand& command)
{
    gAsyncReadManager->WaitForCompletion(command);
}

void AsyncReadCloseCachedFile(const char* path)
{
    gAsyncReadManager->CloseCachedFile(path);
}

AsyncReadManager::AsyncReadManager()
{
    m_Pending.reserve(16);
    m_Thread.SetName("AsyncReadManager");
    // Started last, because the thread uses the queue, the semaphore and the cache at once.
    m_Thread.Run(&AsyncReadManager::ThreadEntry, this);
}

AsyncReadManager::~AsyncReadManager()
{
    // The quit flag is set before the wake-up, since the thread sleeps on the semaphore and tests
    // the flag only between batches. The slots are closed after the thread has exited, as it uses
    // them without a lock.
    m_Thread.SignalQuit();
    m_WakeUp.Signal();
    m_Thread.WaitForExit(false);
    for (CachedFile& slot : m_Cache)
        CloseSlot(slot);
}

void AsyncReadManager::Request(AsyncReadCommand& command)
{
    {
        ScopedMutexLock lock(m_Mutex);
        // Set before the worker can take the command; set later, it could overwrite a finished
        // status and leave a waiter asleep.
        command.status = AsyncReadCommand::kInProgress;
        m_Pending.push_back(&command);
    }
    m_WakeUp.Signal();
}

void AsyncReadManager::WaitForCompletion(AsyncReadCommand& command)
{
    // The usual case when a block is asked for again: finished long ago, no lock needed.
    if (command.status.load(std::memory_order_acquire) != AsyncReadCommand::kInProgress)
        return;
    m_Mutex.Lock();
    // Looked at again under the lock: a command that finished since the first look saw no waiter
    // and sent no signal, so sleeping now would never end.
    if (command.status != AsyncReadCommand::kInProgress)
    {
        m_Mutex.Unlock();
        return;
    }
    command.waiting = true;
    m_Mutex.Unlock();
    command.doneSemaphore.WaitForSignal();
    ScopedMutexLock lock(m_Mutex);
    // Cleared so that a command queued again does not signal when nobody waits.
    command.waiting = false;
}

int32_t AsyncReadManager::GetStatus(AsyncReadCommand& command) { return command.status.load(std::memory_order_acquire); }

void AsyncReadManager::CloseCachedFile(const char* path)
{
    // The command can live on the stack because the wait outlasts its use. Going through the queue
    // also puts the close after reads requested earlier.
    AsyncReadCommand command;
    command.path = path;
    command.kind = AsyncReadCommand::kCloseFile;
    Request(command);
    WaitForCompletion(command);
}

void* AsyncReadManager::ThreadEntry(void* self)
{
    static_cast<AsyncReadManager*>(self)->Run();
    return nullptr;
}

void AsyncReadManager::Run()
{
    std::vector<AsyncReadCommand*> batch;
    batch.reserve(16);
    while (!m_Thread.IsQuitSignaled())
    {
        m_WakeUp.WaitForSignal();
        {
            ScopedMutexLock lock(m_Mutex);
            // The lock is held for the swap only, not during file access. A wake-up may find the
            // queue empty when an earlier batch already took its command.
            batch.swap(m_Pending);
        }
        for (AsyncReadCommand* command : batch)
            Execute(*command);
        batch.clear();
    }
}

void AsyncReadManager::Execute(AsyncReadCommand& command)
{
    switch (command.kind)
    {
        case AsyncReadCommand::kCloseAllFiles:
            for (CachedFile& slot : m_Cache)
                CloseSlot(slot);
            Complete(command, AsyncReadCommand::kDone);
            return;
        case AsyncReadCommand::kCloseFile:
            for (CachedFile& slot : m_Cache)
            {
                // A last use of 0 marks an empty slot.
                if (slot.lastUse != 0 && slot.path == command.path)
                    CloseSlot(slot);
            }
            Complete(command, AsyncReadCommand::kDone);
            return;
        case AsyncReadCommand::kRead:
        {
            CachedFile* slot = FindOrOpen(command.path);
            // A short read fails as a whole: 60 bytes of 100 asked for gives kFailed.
            const bool read = slot != nullptr && slot->file.ReadAt(command.offset, command.buffer, command.size) == command.size;
            Complete(command, read ? AsyncReadCommand::kDone : AsyncReadCommand::kFailed);
            return;
        }
        default:
            // An unknown kind is still completed, or its waiter would sleep for ever.
            Complete(command, AsyncReadCommand::kFailed);
    }
}

// A command seen finished may be destroyed at once (its owner reads the status without the lock),
// so the status is the last thing this thread touches of it, unless the owner sleeps in the wait,
// which cannot return before this lock is released.
void AsyncReadManager::Complete(AsyncReadCommand& command, int32_t status)
{
    ScopedMutexLock lock(m_Mutex);
    const bool waiting = command.waiting;
    command.status.store(status, std::memory_order_release);
    if (waiting)
        command.doneSemaphore.Signal();
}

void AsyncReadManager::CloseSlot(CachedFile& slot)
{
    slot.file.Close();
    slot.path.clear();
    slot.lastUse = 0;
}

AsyncReadManager::CachedFile* AsyncReadManager::FindOrOpen(const std::string& path)
{
    // Raised before use, so the first stamp is 1 and 0 stays free for empty slots.
    ++m_UseCounter;
    CachedFile* leastRecent = &m_Cache[0];
    for (CachedFile& slot : m_Cache)
    {
        if (slot.lastUse != 0 && slot.path == path)
        {
            slot.lastUse = m_UseCounter;
            return &slot;
        }
        // Empty slots win, then the oldest: stamps 7, 3, 9, 5, 6 choose the second slot.
        if (slot.lastUse < leastRecent->lastUse)
            leastRecent = &slot;
    }

    CloseSlot(*leastRecent);
    // Counts attempts, including opens that fail.
    ++m_OpenCount;
    if (!leastRecent->file.OpenPath(path.c_str(), kFileOpenRead, 0))
    {
        ErrorString(FormatString("Could not open file %s for read", path.c_str()));
        CloseSlot(*leastRecent);
        return nullptr;
    }
    // Stamped only after a successful open, so a failed path is never found in the cache and is
    // tried again next time.
    leastRecent->lastUse = m_UseCounter;
    leastRecent->path = path;
    return leastRecent;
}
