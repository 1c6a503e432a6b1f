#include "Runtime/Core/Threads/ThreadedRingStream.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/SpinPause.h"

namespace
{
constexpr uint32_t kMaxLaterReleaseBytes = 64 * 1024;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}

void ThreadedRingStream::Create(Mode mode, uint32_t size)
{
    m_Mode = mode;
    m_Size = size;
    if (size != 0)
        m_Buffer = static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemUtility, size, 64));
    m_Reader = SideState();
    m_Writer = SideState();
    m_Writer.limit = size;
    m_ReaderReleased.value = 0;
    m_WriterPublished.value = 0;
    if (mode == kModeThreadedRing)
    {
        m_WriterSemaphore = QUORL_NEW(Semaphore, kMemUtility);
        m_ReaderSemaphore = QUORL_NEW(Semaphore, kMemUtility);
    }
}

void ThreadedRingStream::CreateOverBuffer(void* buffer, uint32_t size)
{
    m_Mode = kModePlain;
    m_Buffer = static_cast<uint8_t*>(buffer);
    m_Size = size;
    m_Reader = SideState();
    m_Writer = SideState();
    m_WriterPublished.value = size;
    m_Reader.limit = size;
}

void ThreadedRingStream::Rewind()
{
    m_Reader = SideState();
    m_Writer = SideState();
    m_Writer.limit = m_Size;
}

void ThreadedRingStream::Destroy()
{
    if (m_Mode != kModePlain)
        QUORL_FREE(kMemUtility, m_Buffer);
    QUORL_DELETE(m_WriterSemaphore, kMemUtility);
    QUORL_DELETE(m_ReaderSemaphore, kMemUtility);
    m_Mode = kModePlain;
    m_Buffer = nullptr;
    m_Size = 0;
    m_GrowthStep = 8192;
    m_SpinTime = kDefaultSpinTime;
    m_PublishBeforeWait = false;
    m_WriterSemaphore = nullptr;
    m_ReaderSemaphore = nullptr;
    m_WriterWaiting = 0;
    m_ReaderWaiting = 0;
    m_ReaderWaitTime = 0.0;
    m_WriterWaitTime = 0.0;
    m_ReaderReleased.value = 0;
    m_WriterPublished.value = 0;
    m_Reader = SideState();
    m_Writer = SideState();
    m_ReaderWaitCallback = nullptr;
    m_WriterWaitCallback = nullptr;
    m_ReaderIdleCallback = nullptr;
    m_ReaderIdleUserData = nullptr;
    m_ReaderPoked = 0;
}

uint32_t ThreadedRingStream::GetUsedSize() const
{
    return m_Mode == kModeGrowable ? m_Writer.offset : m_Size;
}

const void* ThreadedRingStream::ReserveReadBeyondLimit(uint32_t start, uint32_t end)
{
    AcquireReadData(start, end);
    if (end > m_Reader.limit)
        return nullptr;
    m_Reader.offset = end;
    return m_Buffer + start;
}

// Sequentially consistent with the stores and the waiting flags: a side that raised its flag and
// then finds the position unchanged can rely on the other side seeing the flag after its store.
uint32_t ThreadedRingStream::LoadPublished() const { return __atomic_load_n(&m_WriterPublished.value, __ATOMIC_SEQ_CST); }
uint32_t ThreadedRingStream::LoadReleased() const { return __atomic_load_n(&m_ReaderReleased.value, __ATOMIC_SEQ_CST); }

// Positions are wrapping 32-bit counters; their differences are read as signed.
uint32_t ThreadedRingStream::ComputeWriteLimit(uint32_t released) const
{
    int32_t room = static_cast<int32_t>(m_Size + released - m_Writer.base);
    return std::min<uint32_t>(m_Size, static_cast<uint32_t>(std::max(room, 0)));
}

uint32_t ThreadedRingStream::ComputeReadLimit(uint32_t published) const
{
    int32_t available = static_cast<int32_t>(published - m_Reader.base);
    return std::min<uint32_t>(m_Size, static_cast<uint32_t>(std::max(available, 0)));
}

void ThreadedRingStream::Grow(uint32_t needed)
{
    m_Size += std::max(needed, m_GrowthStep);
    m_Buffer = static_cast<uint8_t*>(QUORL_REALLOC_ALIGNED(kMemUtility, m_Buffer, m_Size, 16));
    m_Writer.limit = m_Size;
}

void ThreadedRingStream::AcquireWriteSpace(uint32_t& start, uint32_t& end)
{
    if (m_Mode == kModeGrowable)
    {
        Grow(end - start);
        return;
    }
    if (end > m_Size)
    {
        end -= start;
        start = 0;
        m_Writer.offset = 0;
        m_Writer.base += m_Size;
    }
    uint32_t released = LoadReleased();
    m_Writer.limit = ComputeWriteLimit(released);
    if (end <= m_Writer.limit || m_Mode == kModePlain)
        return;
    if (m_PublishBeforeWait)
        PublishWrites();
    SpinUntil(m_SpinTime, [&] {
        released = LoadReleased();
        m_Writer.limit = ComputeWriteLimit(released);
        return end <= m_Writer.limit;
    });
    while (end > m_Writer.limit)
    {
        SleepWriter(released);
        released = LoadReleased();
        m_Writer.limit = ComputeWriteLimit(released);
    }
}

void ThreadedRingStream::SleepWriter(uint32_t releasedSeen)
{
    __atomic_add_fetch(&m_WriterWaiting, 1, __ATOMIC_SEQ_CST);
    // Whatever the reader released between the last check and the flag would have found no
    // sleeper to wake: wake ourselves so the wait returns at once.
    if (LoadReleased() != releasedSeen)
        Wake(m_WriterWaiting, m_WriterSemaphore);
    Wake(m_ReaderWaiting, m_ReaderSemaphore);
    if (m_WriterWaitCallback)
        m_WriterWaitCallback(true);
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    m_WriterSemaphore->WaitForSignal();
    m_WriterWaitTime += SecondsSince(start);
    if (m_WriterWaitCallback)
        m_WriterWaitCallback(false);
}

void ThreadedRingStream::PublishWrites()
{
    __atomic_store_n(&m_WriterPublished.value, m_Writer.base + m_Writer.offset, __ATOMIC_SEQ_CST);
    if (m_Mode == kModeThreadedRing)
        Wake(m_ReaderWaiting, m_ReaderSemaphore);
}

void ThreadedRingStream::AcquireReadData(uint32_t& start, uint32_t& end)
{
    if (end > m_Size && m_Mode != kModePlain)
    {
        end -= start;
        start = 0;
        m_Reader.offset = 0;
        m_Reader.base += m_Size;
    }
    uint32_t published = LoadPublished();
    m_Reader.limit = ComputeReadLimit(published);
    if (end <= m_Reader.limit || m_Mode != kModeThreadedRing)
        return;
    // What the reader is done with goes to the writer before it waits: the writer may be waiting
    // for that room to write what the reader waits for.
    if (m_Reader.releasable != m_Reader.released)
        ReleaseReadUpTo(m_Reader.releasable);
    // Work the idle callback did starts the watch again.
    const auto dataOrWork = [&] {
        const bool worked = m_ReaderIdleCallback && m_ReaderIdleCallback(m_ReaderIdleUserData);
        published = LoadPublished();
        m_Reader.limit = ComputeReadLimit(published);
        return worked || end <= m_Reader.limit;
    };
    while (SpinUntil(m_SpinTime, dataOrWork) && end > m_Reader.limit) {}
    while (end > m_Reader.limit)
    {
        SleepReader(published);
        if (m_ReaderIdleCallback)
            m_ReaderIdleCallback(m_ReaderIdleUserData);
        published = LoadPublished();
        m_Reader.limit = ComputeReadLimit(published);
    }
}

void ThreadedRingStream::SleepReader(uint32_t publishedSeen)
{
    __atomic_add_fetch(&m_ReaderWaiting, 1, __ATOMIC_SEQ_CST);
    // A poke between the last check and the flag found no sleeper to wake either.
    if (LoadPublished() != publishedSeen || __atomic_exchange_n(&m_ReaderPoked, 0, __ATOMIC_SEQ_CST) != 0)
        Wake(m_ReaderWaiting, m_ReaderSemaphore);
    Wake(m_WriterWaiting, m_WriterSemaphore);
    if (m_ReaderWaitCallback)
        m_ReaderWaitCallback(true);
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    m_ReaderSemaphore->WaitForSignal();
    m_ReaderWaitTime += SecondsSince(start);
    if (m_ReaderWaitCallback)
        m_ReaderWaitCallback(false);
}

void ThreadedRingStream::PokeReader()
{
    __atomic_store_n(&m_ReaderPoked, 1, __ATOMIC_SEQ_CST);
    if (m_Mode == kModeThreadedRing)
        Wake(m_ReaderWaiting, m_ReaderSemaphore);
}

void ThreadedRingStream::ReleaseReadData()
{
    m_Reader.releasable = m_Reader.base + m_Reader.offset;
    ReleaseReadUpTo(m_Reader.releasable);
}

void ThreadedRingStream::ReleaseReadDataLater()
{
    m_Reader.releasable = m_Reader.base + m_Reader.offset;
    if (m_Reader.releasable - m_Reader.released >= std::min(m_Size / 16, kMaxLaterReleaseBytes))
        ReleaseReadUpTo(m_Reader.releasable);
}

void ThreadedRingStream::ReleaseReadUpTo(uint32_t position)
{
    m_Reader.released = position;
    __atomic_store_n(&m_ReaderReleased.value, position, __ATOMIC_SEQ_CST);
    if (m_Mode == kModeThreadedRing)
        Wake(m_WriterWaiting, m_WriterSemaphore);
}

// Every sleep is matched by at most one signal: only the side that resets the flag signals. The
// flag is read before it is exchanged: a side that found it clear after its own sequentially
// consistent store of its position cannot miss a sleeper (that one re-checks the position after
// raising its flag), and the plain read leaves the flag's cache line shared between the threads.
void ThreadedRingStream::Wake(int32_t& waitingFlag, Semaphore* semaphore)
{
    if (__atomic_load_n(&waitingFlag, __ATOMIC_SEQ_CST) == 0)
        return;
    int32_t expected = 1;
    if (__atomic_compare_exchange_n(&waitingFlag, &expected, 0, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
        semaphore->Signal();
}

bool ThreadedRingStream::HasDataToRead() const
{
    return static_cast<int32_t>(LoadPublished() - m_Reader.base - m_Reader.offset) > 0;
}

void ThreadedRingStream::WriteStreamingData(const void* data, uint32_t length, uint32_t alignment, uint32_t chunkSize)
{
    WriteValue<uint32_t>(length);
    const uint8_t* source = static_cast<const uint8_t*>(data);
    for (uint32_t done = 0; done < length;)
    {
        uint32_t chunk = std::min(chunkSize, length - done);
        std::memcpy(ReserveWrite(chunk, alignment), source + done, chunk);
        WriteValue<uint32_t>(kStreamingMarker);
        PublishWrites();
        done += chunk;
    }
    PublishWrites();
}

void ThreadedRingStream::ReadStreamingData(void* destination, uint32_t length, uint32_t alignment, uint32_t chunkSize)
{
    ReserveRead(sizeof(uint32_t));
    uint8_t* target = static_cast<uint8_t*>(destination);
    for (uint32_t done = 0; done < length;)
    {
        uint32_t chunk = std::min(chunkSize, length - done);
        const void* source = ReserveRead(chunk, alignment);
        if (target != nullptr && source != nullptr)
            std::memcpy(target + done, source, chunk);
        ReserveRead(sizeof(uint32_t));
        ReleaseReadData();
        done += chunk;
    }
}
