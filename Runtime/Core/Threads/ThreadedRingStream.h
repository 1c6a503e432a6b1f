#pragma once
#include <chrono>
#include <cstdint>

class Semaphore;

// A byte stream from one writer thread to one reader thread through a ring buffer. Each side
// works on its own offsets and cached limit and touches shared state only when it runs out of
// room or data; it then re-checks a bounded number of times and finally sleeps on a semaphore the
// other side signals. The same type records into a growable buffer (one thread) and plays back
// over an existing buffer.
//
// Records: both sides reserve every record the same way (ReserveWrite / ReserveRead with the same
// size and alignment), so both wrap to the next lap at the same points.
class ThreadedRingStream
{
public:
    enum Mode : int32_t
    {
        kModeThreadedRing = 0, // owns its buffer and two semaphores
        kModePlain = 1,        // over a buffer it does not own; never waits
        kModeGrowable = 2,     // owns its buffer, grows instead of wrapping; one thread
    };

    typedef void (*WaitCallback)(bool begin);
    typedef bool (*IdleCallback)(void* userData);

    static constexpr uint32_t kStreamingMarker = 1234;

    ThreadedRingStream() = default;
    ~ThreadedRingStream() { Destroy(); }
    ThreadedRingStream(const ThreadedRingStream&) = delete;
    ThreadedRingStream& operator=(const ThreadedRingStream&) = delete;

    void Create(Mode mode, uint32_t size);
    // Everything in the buffer is readable.
    void CreateOverBuffer(void* buffer, uint32_t size);
    // Back to the start, to read or write a plain buffer again.
    void Rewind();
    void Destroy();

    uint8_t* GetBuffer() const { return m_Buffer; }
    uint32_t GetSize() const { return m_Size; }
    // Growable: the recorded length; otherwise the buffer size.
    uint32_t GetUsedSize() const;
    // Larger payloads are streamed in chunks.
    uint32_t HalfSize() const { return m_Size / 2; }

    // Writer side. Reserving runs inline for every record: only a record that does not fit below
    // the cached limit takes the out-of-line path.
    void* ReserveWrite(uint32_t size, uint32_t alignment = 4)
    {
        uint32_t start, end;
        PlaceRecord(m_Writer.offset, size, alignment, start, end);
        if (end > m_Writer.limit) [[unlikely]]
            AcquireWriteSpace(start, end);
        m_Writer.offset = end;
        return m_Buffer + start;
    }
    template<class T> void WriteValue(const T& value) { *static_cast<T*>(ReserveWrite(sizeof(T), alignof(T))) = value; }
    // Room for `size` bytes (a multiple of 4) at the write offset when it lies below the cached
    // limit; false (and nothing reserved) else. Several 4-aligned items reserved together this
    // way land where reserving them one by one would put them, since none of them would start
    // the next lap. The answer is the limit check itself, so callers branch once.
    bool TryReserveWrite(uint32_t size, uint8_t*& start)
    {
        const uint32_t end = m_Writer.offset + size;
        if (end > m_Writer.limit) [[unlikely]]
            return false;
        start = m_Buffer + m_Writer.offset;
        m_Writer.offset = end;
        return true;
    }
    void AcquireWriteSpace(uint32_t& start, uint32_t& end);
    void PublishWrites();
    void WriteStreamingData(const void* data, uint32_t length, uint32_t alignment, uint32_t chunkSize);

    // Reader side. ReserveRead answers null only when a plain stream has no more data.
    const void* ReserveRead(uint32_t size, uint32_t alignment = 4)
    {
        uint32_t start, end;
        PlaceRecord(m_Reader.offset, size, alignment, start, end);
        if (end > m_Reader.limit) [[unlikely]]
            return ReserveReadBeyondLimit(start, end);
        m_Reader.offset = end;
        return m_Buffer + start;
    }
    template<class T> T ReadValue() { return *static_cast<const T*>(ReserveRead(sizeof(T), alignof(T))); }
    void AcquireReadData(uint32_t& start, uint32_t& end);
    void ReleaseReadData();
    // Marks everything read so far as done with, without handing it to the writer yet: that
    // happens once a sixteenth of the ring (at most 64 KiB) has gathered, and always before the
    // reader waits for data, so a writer waiting for room is never kept waiting by a reader that
    // waits too. Readers that return space after every record use this to save the shared write.
    void ReleaseReadDataLater();
    bool HasDataToRead() const;
    // destination may be null to skip the payload.
    void ReadStreamingData(void* destination, uint32_t length, uint32_t alignment, uint32_t chunkSize);

    void SetWriterWaitCallback(WaitCallback callback) { m_WriterWaitCallback = callback; }
    void SetReaderWaitCallback(WaitCallback callback) { m_ReaderWaitCallback = callback; }
    // Called while the reader waits for data: between its checks and after every wake-up. It
    // answers whether it did work (the reader then spins again before sleeping).
    void SetReaderIdleCallback(IdleCallback callback, void* userData)
    {
        m_ReaderIdleCallback = callback;
        m_ReaderIdleUserData = userData;
    }
    // Wakes a reader waiting for data so that its idle callback runs; from any thread.
    void PokeReader();
    // How long a side that ran out of room or data watches for more before it sleeps.
    void SetSpinTime(std::chrono::nanoseconds time) { m_SpinTime = time; }
    // A writer that runs out of room first publishes what it wrote: a reader that waits for
    // unpublished records would otherwise never free the room the writer waits for.
    void SetPublishBeforeWait(bool publish) { m_PublishBeforeWait = publish; }
    double GetWriterWaitTime() const { return m_WriterWaitTime; }
    double GetReaderWaitTime() const { return m_ReaderWaitTime; }
    void ResetWriterWaitTime() { m_WriterWaitTime = 0.0; }
    void ResetReaderWaitTime() { m_ReaderWaitTime = 0.0; }

private:
    static uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }
    // A record starts at the offset rounded up to its alignment (when above 4) and takes its size
    // rounded up to a multiple of the alignment (at least 4).
    static void PlaceRecord(uint32_t offset, uint32_t size, uint32_t alignment, uint32_t& start, uint32_t& end)
    {
        start = alignment > 4 ? AlignUp(offset, alignment) : offset;
        end = start + AlignUp(size, alignment > 4 ? alignment : 4);
    }
    const void* ReserveReadBeyondLimit(uint32_t start, uint32_t end);
    void ReleaseReadUpTo(uint32_t position);

    struct alignas(64) SidePosition
    {
        uint32_t value = 0;
    };
    struct alignas(64) SideState
    {
        uint32_t offset = 0;
        uint32_t limit = 0;
        uint32_t base = 0;
        // Reader only: the position ReleaseReadDataLater marked, and the last one handed over.
        uint32_t releasable = 0;
        uint32_t released = 0;
    };

    static void Wake(int32_t& waitingFlag, Semaphore* semaphore);
    void SleepWriter(uint32_t releasedSeen);
    void SleepReader(uint32_t publishedSeen);
    void Grow(uint32_t needed);
    uint32_t ComputeWriteLimit(uint32_t released) const;
    uint32_t ComputeReadLimit(uint32_t published) const;
    uint32_t LoadPublished() const;
    uint32_t LoadReleased() const;

    Mode m_Mode = kModePlain;
    uint8_t* m_Buffer = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_GrowthStep = 8192;
    // Long enough to bridge the gap between batches a busy writer publishes, short enough that a
    // side left waiting for a frame burns little of it before it sleeps.
    static constexpr std::chrono::microseconds kDefaultSpinTime { 20 };
    std::chrono::nanoseconds m_SpinTime = kDefaultSpinTime;
    bool m_PublishBeforeWait = false;
    Semaphore* m_WriterSemaphore = nullptr;
    Semaphore* m_ReaderSemaphore = nullptr;
    int32_t m_WriterWaiting = 0;
    int32_t m_ReaderWaiting = 0;
    double m_ReaderWaitTime = 0.0;
    double m_WriterWaitTime = 0.0;
    SidePosition m_ReaderReleased;
    SidePosition m_WriterPublished;
    SideState m_Reader;
    SideState m_Writer;
    WaitCallback m_ReaderWaitCallback = nullptr;
    WaitCallback m_WriterWaitCallback = nullptr;
    IdleCallback m_ReaderIdleCallback = nullptr;
    void* m_ReaderIdleUserData = nullptr;
    int32_t m_ReaderPoked = 0;
};
