#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/ThreadedRingStream.h"
#include "Runtime/GfxDevice/threaded/GfxCommandId.h"

// Size of the device client's command ring.
constexpr uint32_t kGfxCommandRingSize = 8 * 1024 * 1024;
// Large blocks travel in chunks of this size, each followed by the streaming marker.
constexpr uint32_t kGfxStreamChunkSize = 4096;

// The writing end of the device client's command records over a ThreadedRingStream. A record is
// a command id followed by its items; 8-byte values and records holding one start at a multiple
// of 8, everything else at a multiple of 4. There is no length field: the reader knows each
// record's layout from its id and reads it with the same calls.
class GfxCommandWriter
{
public:
    explicit GfxCommandWriter(ThreadedRingStream* stream = nullptr) : m_Stream(stream) {}

    ThreadedRingStream* GetStream() const { return m_Stream; }
    void SetStream(ThreadedRingStream* stream) { m_Stream = stream; }
    // While a display list records, blocks always go inline: the list is read back from memory.
    void SetInlineAllBlocks(bool inlineAll) { m_InlineAllBlocks = inlineAll; }

    void WriteCommand(GfxCommandId id) { Write<uint32_t>(id); }
    // A command id with its items, each written as Write would; records whose items all align to
    // 4 are reserved in one step when they fit below the ring's limit.
    template<class... T> void WriteRecord(GfxCommandId id, const T&... values)
    {
        if constexpr (((alignof(T) <= 4) && ...))
        {
            constexpr uint32_t size = 4 + (0 + ... + ((uint32_t(sizeof(T)) + 3u) & ~3u));
            uint8_t* out;
            if (m_Stream->TryReserveWrite(size, out)) [[likely]]
            {
                const uint32_t command = id;
                std::memcpy(out, &command, 4);
                out += 4;
                ((std::memcpy(out, &values, sizeof(T)), out += (sizeof(T) + 3u) & ~3u), ...);
                return;
            }
        }
        WriteRecordItemByItem(id, values...);
    }
    template<class T> void Write(const T& value)
    {
        std::memcpy(m_Stream->ReserveWrite(sizeof(T), alignof(T) > 4 ? 8 : 4), &value, sizeof(T));
    }
    // A command id and room for one T where Write would put it, for the caller to fill field by
    // field. A record built on the stack and then copied is read back at another width than its
    // fields were stored with, which stalls the copy until the stores retire: on the draw path
    // that stall was half of the calling thread's time per draw.
    template<class T> T* WriteCommandAndReserve(GfxCommandId id)
    {
        WriteCommand(id);
        return static_cast<T*>(m_Stream->ReserveWrite(sizeof(T), alignof(T) > 4 ? 8 : 4));
    }
    // Room for one item; the caller fills it before the next publish.
    void* Reserve(uint32_t size, uint32_t alignment = 4) { return m_Stream->ReserveWrite(size, alignment); }
    void WriteBytes(const void* data, uint32_t size);
    // A block of bytes the record carries: inline when it fits in half the ring, else streamed.
    void WriteBlock(const void* data, uint32_t size);
    // Upload data: the pointer alone when the caller keeps it valid, else the bytes as a block;
    // published afterwards in every case.
    void WriteData(const void* data, uint32_t size, bool keepPointer);
    void WriteStreamed(const void* data, uint32_t size);
    // A label: the length with its terminator, then the text padded to 4.
    void WriteLabel(const char* text);
    void Publish()
    {
        m_BatchCallsLeft = kCallsPerBatch;
        m_Stream->PublishWrites();
    }
    // Publishes on every kCallsPerBatch-th call only, so that the reader wakes once per batch of
    // draws rather than once per draw. Every other publish (frame ends, fences, waits, uploads)
    // takes a pending batch along, so nothing waits on records left unpublished.
    void PublishBatched()
    {
        if (--m_BatchCallsLeft == 0)
            Publish();
    }

    bool StreamsBlock(uint32_t size) const { return !m_InlineAllBlocks && size > m_Stream->HalfSize(); }

private:
    static constexpr uint32_t kCallsPerBatch = 64;

    // Out of line: a record rarely runs into the limit, and inline this would give every caller
    // stack slots for the out-of-line reservation's results.
    template<class... T> __attribute__((noinline)) void WriteRecordItemByItem(GfxCommandId id, const T&... values)
    {
        WriteCommand(id);
        (Write(values), ...);
    }

    ThreadedRingStream* m_Stream;
    bool m_InlineAllBlocks = false;
    uint32_t m_BatchCallsLeft = kCallsPerBatch;
};

// The reading end: the same items in the same order. Blocks too large for the ring arrive in
// chunks and are gathered in a staging buffer, which stays valid until the next block is read.
class GfxCommandReader
{
public:
    explicit GfxCommandReader(ThreadedRingStream* stream = nullptr) : m_Stream(stream) {}

    ThreadedRingStream* GetStream() const { return m_Stream; }
    void SetStream(ThreadedRingStream* stream) { m_Stream = stream; }
    // Inside a display list every block is inline.
    void SetInlineAllBlocks(bool inlineAll) { m_InlineAllBlocks = inlineAll; }

    GfxCommandId ReadCommand() { return static_cast<GfxCommandId>(Read<uint32_t>()); }
    template<class T> T Read()
    {
        T value;
        std::memcpy(&value, m_Stream->ReserveRead(sizeof(T), alignof(T) > 4 ? 8 : 4), sizeof(T));
        return value;
    }
    const void* ReadItem(uint32_t size, uint32_t alignment = 4) { return m_Stream->ReserveRead(size, alignment); }
    const void* ReadBlock(uint32_t size);
    const void* ReadData(uint32_t size, bool byPointer);
    // Null destination: the data is consumed and thrown away.
    void ReadStreamed(void* destination, uint32_t size);
    const char* ReadLabel();
    void Release() { m_Stream->ReleaseReadData(); }
    // Frees the staging memory (after texture uploads, which may be large).
    void FreeStaging() { m_Staging.clear_dealloc(); }

private:
    ThreadedRingStream* m_Stream;
    bool m_InlineAllBlocks = false;
    dynamic_array<uint8_t> m_Staging = dynamic_array<uint8_t>(kMemDynamicArray);
};
