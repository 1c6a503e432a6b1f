#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"

// Where a written link and its target lie in the blob, kept by the caller between WritePointer and
// ShareDuplicate. A link without a target leaves kNoTarget in all three fields.
struct OffsetPointerRecord
{
    static constexpr int64_t kNoTarget = 0xFFFFF;

    int64_t fieldPosition = kNoTarget;
    int64_t targetPosition = kNoTarget;
    int64_t sizeBeforeTarget = kNoTarget;
};

// Lays a graph of records linked by self-relative offsets out into one byte array, so the block
// can be copied anywhere and its links still hold. The caller walks its records: it pushes each
// record at the end of the array, copies its plain fields, writes each link as the distance from
// the link to the record it points to (pushed right after), and pops the record when complete.
// A record repeated byte for byte can be folded onto its earlier copy. The offsets' width and byte
// order follow the platform the blob is built for; what the caller copies is left as it is.
class OffsetBlobWriter
{
public:
    // One record being filled: where it starts in the target, how far the caller has written it,
    // the source it is copied from, its size.
    struct StructContext
    {
        int64_t start;
        int64_t writePosition;
        const void* source;
        int64_t size;
    };

    OffsetBlobWriter(dynamic_array<uint8_t>& target, TransferOptions options, int32_t targetPlatform);

    // Platforms whose blobs hold 8-byte offsets; every other platform's hold 4.
    static bool HasWideOffsets(int32_t targetPlatform);
    int32_t GetPointerWidth() const { return m_PointerWidth; }

    void SetShareDuplicates(bool share) { m_ShareDuplicates = share; }
    bool GetShareDuplicates() const { return m_ShareDuplicates; }
    bool LastPointerHadTarget() const { return m_LastPointerHadTarget; }

    // Starts a zero-filled record of size bytes at the end of the target, at the next multiple of
    // alignment (a power of two); it becomes the innermost record.
    void PushStruct(size_t size, const void* source, size_t alignment);
    void PopStruct() { m_Stack.pop_back(); }
    StructContext& GetCurrentStruct() { return m_Stack.back(); }
    size_t GetStructDepth() const { return m_Stack.size(); }

    // Copies bytes into the innermost record at its write position and advances past them.
    void WriteBytes(const void* bytes, size_t count);
    // Moves the innermost record's write position to a field of its source.
    void SeekToSourceField(const void* field);

    // Writes the link at the innermost record's write position: the distance to where a record
    // pushed next with this alignment will start, or 0 without a target. Fills record when given.
    void WritePointer(bool hasTarget, OffsetPointerRecord* record, size_t alignment);
    // With sharing on, folds the bytes written for record's target onto the first earlier aligned
    // copy of them: the link is pointed there and the target shrinks back to its size before them.
    void ShareDuplicate(const OffsetPointerRecord& record, size_t alignment);
    // An offset of the platform's width and byte order at position.
    void WriteOffset(int64_t position, int64_t offset);

private:
    static int64_t AlignUp(int64_t position, size_t alignment)
    {
        return (position + int64_t(alignment) - 1) & ~(int64_t(alignment) - 1);
    }

    dynamic_array<uint8_t>& m_Target;
    bool m_SwapBytes;
    int32_t m_PointerWidth;
    bool m_ShareDuplicates = false;
    bool m_LastPointerHadTarget = true;
    // A deque: pushing never moves the contexts below.
    std::deque<StructContext> m_Stack;
};
