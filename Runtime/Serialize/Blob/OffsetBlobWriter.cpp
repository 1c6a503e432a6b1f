/*
 * Builds the blob in a growing byte array, with a stack of contexts telling where each open record
 * starts and how far it is filled. A link is written before its target is pushed, its distance
 * computed from the array's current size. Places are kept as positions, not addresses, because
 * growing the array may move its bytes.
 */
#include "Runtime/Serialize/Blob/OffsetBlobWriter.h"

#include <cstring>

OffsetBlobWriter::OffsetBlobWriter(dynamic_array<uint8_t>& target, TransferOptions options, int32_t targetPlatform)
    : m_Target(target)
    , m_SwapBytes((options & kTransferSwapEndianess) != 0)
    , m_PointerWidth(HasWideOffsets(targetPlatform) ? 8 : 4)
{
}

bool OffsetBlobWriter::HasWideOffsets(int32_t targetPlatform)
{
    return targetPlatform == -2 || targetPlatform == 19 || targetPlatform == 24 || targetPlatform == 25;
}

void OffsetBlobWriter::PushStruct(size_t size, const void* source, size_t alignment)
{
    // With 20 bytes in the array and alignment 16, the record starts at 32.
    int64_t start = AlignUp(int64_t(m_Target.size()), alignment);
    m_Stack.push_back({ start, 0, source, int64_t(size) });
    m_Target.resize_initialized(size_t(start) + size, 0);
    m_LastPointerHadTarget = false;
}

void OffsetBlobWriter::WriteBytes(const void* bytes, size_t count)
{
    StructContext& current = m_Stack.back();
    std::memcpy(m_Target.data() + current.start + current.writePosition, bytes, count);
    current.writePosition += int64_t(count);
}

void OffsetBlobWriter::SeekToSourceField(const void* field)
{
    StructContext& current = m_Stack.back();
    // The field's distance from the source's start is reused in the copy, so field must lie inside
    // the source passed to PushStruct.
    current.writePosition = static_cast<const uint8_t*>(field) - static_cast<const uint8_t*>(current.source);
}

void OffsetBlobWriter::WritePointer(bool hasTarget, OffsetPointerRecord* record, size_t alignment)
{
    m_LastPointerHadTarget = hasTarget;
    int64_t size = int64_t(m_Target.size());
    // This repeats the computation in PushStruct, so nothing may be appended in between and both
    // need the same alignment. A link at 8 in a 20-byte array, alignment 16, stores 32 - 8 = 24.
    int64_t targetPosition = AlignUp(size, alignment);
    StructContext& current = m_Stack.back();
    int64_t fieldPosition = current.start + current.writePosition;
    WriteOffset(fieldPosition, hasTarget ? targetPosition - fieldPosition : 0);
    if (record != nullptr)
        *record = hasTarget ? OffsetPointerRecord { fieldPosition, targetPosition, size } : OffsetPointerRecord {};
    current.writePosition += m_PointerWidth;
}

void OffsetBlobWriter::ShareDuplicate(const OffsetPointerRecord& record, size_t alignment)
{
    int64_t targetPosition = record.targetPosition;
    if (!m_ShareDuplicates || targetPosition == OffsetPointerRecord::kNoTarget || targetPosition == 0)
        return;
    const uint8_t* bytes = m_Target.data();
    // Everything up to the array's end is compared, including records laid out after the target
    // for its own links, so the target must be complete by now.
    size_t length = size_t(int64_t(m_Target.size()) - targetPosition);
    for (int64_t earlier = 0; earlier < targetPosition; earlier += int64_t(alignment))
    {
        if (std::memcmp(bytes + earlier, bytes + targetPosition, length) != 0)
            continue;
        // The distance may be negative: a link at 40 sharing a copy at 16 stores -24.
        WriteOffset(record.fieldPosition, earlier - record.fieldPosition);
        // Cutting back to the size before the target drops its alignment padding as well.
        m_Target.resize_uninitialized(size_t(record.sizeBeforeTarget));
        return;
    }
}

void OffsetBlobWriter::WriteOffset(int64_t position, int64_t offset)
{
    uint8_t* field = m_Target.data() + position;
    if (m_PointerWidth == 8)
    {
        uint64_t value = uint64_t(offset);
        if (m_SwapBytes)
            value = __builtin_bswap64(value);
        std::memcpy(field, &value, sizeof(value));
    }
    else
    {
        uint32_t value = uint32_t(int32_t(offset));
        if (m_SwapBytes)
            value = __builtin_bswap32(value);
        std::memcpy(field, &value, sizeof(value));
    }
}
