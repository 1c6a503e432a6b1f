/*
 * Serves a file as cached blocks from two buffers and as direct reads into the caller's memory,
 * all through asynchronous commands. Locking a block finds or requests it, queues the following
 * block in the other buffer and then waits for the first. Direct reads use two commands of their
 * own, one waited for at once and one left running until FinishDirectRead. Failed reads are handed
 * out as zeros and reported.
 */
#include "Runtime/Core/Files/FileCacherRead.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Logging/LogAssert.h"

FileCacherRead::FileCacherRead(const std::string& path, uint64_t blockSize)
    : m_BlockSize(blockSize)
    , m_FileSize(::GetFileLength(path.c_str()))
    , m_Path(path)
{
    for (Slot& slot : m_Slots)
        slot.buffer = static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemFile, blockSize, 16));
}

FileCacherRead::~FileCacherRead()
{
    FinishDirectRead();
    for (Slot& slot : m_Slots)
    {
        // The read may still be writing into this buffer, so it must end before the memory is
        // freed.
        AsyncReadWaitForCompletion(slot.command);
        QUORL_FREE(kMemFile, slot.buffer);
    }
    AsyncReadCloseCachedFile(m_Path.c_str());
}

bool FileCacherRead::IsReading(Slot& slot)
{
    return GetAsyncReadManager()->GetStatus(slot.command) == AsyncReadCommand::kInProgress;
}

void FileCacherRead::RequestBlock(Slot& slot, int32_t block)
{
    const uint64_t offset = uint64_t(block) * m_BlockSize;
    // A block past the end leaves the slot as it was, old block number included. LockCacheBlock
    // sees the mismatch and returns an empty range.
    if (offset >= m_FileSize)
        return;
    slot.command.path = m_Path;
    slot.command.buffer = slot.buffer;
    slot.command.offset = offset;
    // The last block is cut to the file: with 65536-byte blocks and a file of 100000 bytes, block
    // 1 starts at 65536 and asks for 34464 bytes.
    slot.command.size = std::min(m_BlockSize, m_FileSize - offset);
    slot.block = block;
    AsyncReadRequest(slot.command);
}

FileCacherRead::Slot& FileCacherRead::SlotFor(int32_t block)
{
    for (Slot& slot : m_Slots)
    {
        if (slot.block == block)
            return slot;
    }
    Slot* chosen = nullptr;
    // There is no break, so the second slot is taken when both are idle. A slot still reading is
    // passed over because its command and buffer are in use.
    for (Slot& slot : m_Slots)
    {
        if (!IsReading(slot))
            chosen = &slot;
    }
    if (chosen == nullptr)
    {
        AsyncReadWaitForCompletion(m_Slots[0].command);
        chosen = &m_Slots[0];
    }
    RequestBlock(*chosen, block);
    return *chosen;
}

void FileCacherRead::LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    Slot& slot = SlotFor(block);
    Slot& other = &slot == &m_Slots[0] ? m_Slots[1] : m_Slots[0];
    // In a forward pass, locking block 5 queues block 6 here. The next lock then finds block 6
    // already requested and queues block 7 over block 5.
    if (!IsReading(other) && other.block != block + 1)
        RequestBlock(other, block + 1);

    AsyncReadWaitForCompletion(slot.command);
    slot.locked = true;
    *begin = slot.buffer;
    *end = slot.buffer + (slot.block == block ? slot.command.size : 0);
    if (slot.block == block && slot.command.status == AsyncReadCommand::kFailed)
    {
        // Never hand out what the buffer held before: a failed read reads as zeros.
        std::memset(slot.buffer, 0, slot.command.size);
        PostFailedReadMessage(m_Path);
        // Forgetting the number makes the next lock of this block request it again instead of
        // reusing the zeros.
        slot.block = -1;
    }
}

void FileCacherRead::UnlockCacheBlock(int32_t block)
{
    for (Slot& slot : m_Slots)
    {
        // A slot whose read failed lost its number while locked, so -1 has to match as well.
        if (slot.locked && (slot.block == block || slot.block == -1))
        {
            slot.locked = false;
            return;
        }
    }
}

void FileCacherRead::DirectRead(void* destination, uint64_t position, uint64_t size)
{
    RequestDirect(m_DirectReadCommand, destination, position, size);
    WaitForDirect(m_DirectReadCommand, destination, size);
}

void FileCacherRead::StartDirectRead(void* destination, uint64_t position, uint64_t size)
{
    // There is one background command, so an earlier read must end before its fields are
    // overwritten.
    FinishDirectRead();
    RequestDirect(m_BackgroundReadCommand, destination, position, size);
    m_BackgroundReadPending = true;
}

void FileCacherRead::FinishDirectRead()
{
    if (!m_BackgroundReadPending)
        return;
    m_BackgroundReadPending = false;
    WaitForDirect(m_BackgroundReadCommand, m_BackgroundReadCommand.buffer, m_BackgroundReadCommand.size);
}

void FileCacherRead::RequestDirect(AsyncReadCommand& command, void* destination, uint64_t position, uint64_t size)
{
    // Testing the position first keeps the subtraction from wrapping, and no sum is formed that
    // could overflow.
    if (position > m_FileSize || size > m_FileSize - position)
        QUORL_LOG_AT("m_FileSize - position < size", kLogModeCorruptedData, 0);
    command.path = m_Path;
    command.buffer = destination;
    command.offset = position;
    command.size = size;
    AsyncReadRequest(command);
}

void FileCacherRead::WaitForDirect(AsyncReadCommand& command, void* destination, uint64_t size)
{
    AsyncReadWaitForCompletion(command);
    if (command.status == AsyncReadCommand::kFailed)
    {
        std::memset(destination, 0, size);
        PostFailedReadMessage(m_Path);
    }
}
