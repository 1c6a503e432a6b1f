/*
 * Serves reads of an archive's uncompressed data stream by finding the blocks under a range and
 * copying or decoding from each. Initialize takes over a source, parses the archive and leaves the
 * file open with one user. Read then goes through ReadFromBlock, which fetches stored bytes with
 * ReadRaw, decodes a whole block into the caller's buffer or works through a cache entry. Bytes
 * that have not arrived give a short read, not a failure. m_FileMutex covers stored reads and file
 * users, m_CacheMutex the choice of cache entries, and m_DirectoryMutex a directory taken from the
 * data.
 */
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/Archive/ArchiveHeaderReader.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"
#include "Runtime/Serialize/Archive/FileAccessorArchiveSource.h"
#include "Runtime/Serialize/Archive/MemoryArchiveSource.h"

namespace
{
constexpr uint64_t kLzmaPropertiesSize = 5;
constexpr uint64_t kLzmaStreamSizeBytes = 8;
}

// One decoding in progress or held: a whole non-streamed block, or a window of a streamed one.
struct ArchiveStorageReader::CachedBlock
{
    // -1 while the entry holds no block; readers waiting for a decode take it as a failure.
    int32_t blockIndex = -1;
    uint32_t windowStart = 0;   // offset in the block of decoded[0]
    uint32_t decodedLength = 0;
    dynamic_array<unsigned char> decoded = dynamic_array<unsigned char>(kMemFile);
    // Readers that hold the entry or wait for it; above 0 it is not given to another block.
    std::atomic<int32_t> useCount { 0 };
    // 1 while a thread decodes into the entry, and for a streamed block as long as a reader holds
    // it, as reading on changes the window.
    std::atomic<int32_t> busy { 0 };
    uint32_t stamp = 0;
    // Decoder state that carries over from one window to the next.
    void* streamContext = nullptr;
    uint32_t streamType = 0;
    dynamic_array<unsigned char> input = dynamic_array<unsigned char>(kMemFile);
    uint32_t inputConsumed = 0;
    // Stored bytes of the block fetched so far, which is also where the next fetch starts.
    uint32_t compressedRead = 0;

    bool TryMarkBusy()
    {
        int32_t expected = 0;
        return busy.compare_exchange_strong(expected, 1, std::memory_order_acq_rel);
    }
    // With windowStart 1000 and decodedLength 500, offsets 1000 to 1499 are held. The first test
    // keeps the subtraction from wrapping.
    bool WindowHolds(uint64_t offset) const { return offset >= windowStart && offset - windowStart < decodedLength; }
};

ArchiveStorageReader::ArchiveStorageReader()
{
    for (uint32_t type = kCompressionLzma; type < kCompressionTypeCount; ++type)
        m_Decompressors[type] = CreateDecompressor(static_cast<CompressionType>(type), kMemFile);
}

ArchiveStorageReader::~ArchiveStorageReader()
{
    // Cached stream contexts are destroyed through the decompressors, so the cache goes first.
    FreeCache();
    if (m_Source != nullptr)
        m_Source->Close();
    QUORL_DELETE(m_Source, kMemFile);
    for (IDecompressor* decompressor : m_Decompressors)
        QUORL_DELETE(decompressor, kMemFile);
}

void ArchiveStorageReader::Release()
{
    // fetch_sub returns the count before the decrement, so 1 marks the last holder. The caller
    // must not use the object after this.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        ArchiveStorageReader* self = this;
        QUORL_DELETE(self, kMemFile);
    }
}

const char* ArchiveStorageReader::GetPath() const
{
    return m_Source != nullptr ? m_Source->GetPath() : "";
}

const IDecompressor* ArchiveStorageReader::GetDecompressor(uint32_t type) const
{
    return type < kCompressionTypeCount ? m_Decompressors[type] : nullptr;
}

int ArchiveStorageReader::InitializeFromPath(const char* path, uint64_t baseOffset)
{
    return Initialize(QUORL_NEW(FileAccessorArchiveSource, kMemFile, path), baseOffset);
}

// The source belongs to the reader from here on, also when this fails. Success leaves the file
// open with one user, which the caller gives back with CloseFile; after a failure that user is
// already gone.
int ArchiveStorageReader::Initialize(ArchiveSource* source, uint64_t baseOffset)
{
    QUORL_DELETE(m_Source, kMemFile);
    m_Source = source;
    if (!OpenFile())
        return kArchiveParseUnsupported;

    int result = ReadArchiveContents(*m_Source, baseOffset, m_Contents);
    if (result != kArchiveParseDone)
    {
        if (result == kArchiveParseUnsupported)
            ErrorString(std::string("Unable to read header from archive file: ") + GetPath());
        else if (!m_Source->IsGrowing())
            ErrorString(std::string("Unable to read archive file ") + GetPath() + ": " + DescribeIncompleteArchive(*m_Source, baseOffset, m_Contents));
        m_Contents = ArchiveContents();
        CloseFile();
        return result;
    }

    // Both tables hold running totals and have one entry more than there are blocks. Uncompressed
    // sizes 100, 0 and 50 give 0, 100, 100, 150.
    m_UncompressedOffsets.assign(1, 0);
    m_StoredOffsets.assign(1, 0);
    for (const ArchiveBlock& block : m_Contents.blocks)
    {
        m_UncompressedOffsets.push_back(m_UncompressedOffsets.back() + block.uncompressedSize);
        m_StoredOffsets.push_back(m_StoredOffsets.back() + block.compressedSize);
    }
    m_DirectoryReady.store(m_Contents.directoryReady, std::memory_order_release);
    return kArchiveParseDone;
}

bool ArchiveStorageReader::OpenFile()
{
    std::lock_guard<std::mutex> lock(m_FileMutex);
    if (m_Source == nullptr)
        return false;
    if (m_FileUsers == 0 && !m_Source->Open())
    {
        ErrorString(std::string("Unable to open archive file: ") + GetPath());
        return false;
    }
    ++m_FileUsers;
    return true;
}

void ArchiveStorageReader::CloseFile()
{
    std::lock_guard<std::mutex> lock(m_FileMutex);
    if (m_FileUsers == 0 || --m_FileUsers > 0)
        return;
    m_Source->Close();
    // FreeCache takes m_CacheMutex while m_FileMutex is held, so stored bytes must not be read
    // under m_CacheMutex: the opposite order could deadlock.
    FreeCache();
}

bool ArchiveStorageReader::HasStreamedCompressedBlocks() const
{
    return std::any_of(m_Contents.blocks.begin(), m_Contents.blocks.end(), [](const ArchiveBlock& block) {
        return block.IsStreamed() && block.GetCompressionType() != kCompressionNone;
    });
}

bool ArchiveStorageReader::Read(uint64_t offset, uint64_t size, void* buffer, uint64_t& read)
{
    read = 0;
    const size_t blockCount = m_Contents.blocks.size();
    if (blockCount == 0 || offset >= GetDataStreamSize())
        return false;

    // Finds the last total not above the offset. With totals 0, 100, 100, 150, offset 99 falls in
    // block 0 and offset 100 in block 2, past the empty block.
    size_t blockIndex = std::upper_bound(m_UncompressedOffsets.begin(), m_UncompressedOffsets.end(), offset) - m_UncompressedOffsets.begin() - 1;
    uint64_t inBlockOffset = offset - m_UncompressedOffsets[blockIndex];
    unsigned char* destination = static_cast<unsigned char*>(buffer);
    for (; read < size && blockIndex < blockCount; ++blockIndex, inBlockOffset = 0)
    {
        uint64_t blockSize = m_Contents.blocks[blockIndex].uncompressedSize;
        if (blockSize == 0)
            continue;
        uint64_t wanted = std::min(blockSize - inBlockOffset, size - read);
        uint64_t copied = 0;
        if (!ReadFromBlock(blockIndex, inBlockOffset, wanted, destination + read, copied))
            return false;
        read += copied;
        if (copied < wanted)
            break; // the rest is not there yet
    }
    if (read > 0 && !IsDirectoryReady())
        FeedDirectoryData(offset, destination, read);
    return true;
}

bool ArchiveStorageReader::ReadFromBlock(size_t blockIndex, uint64_t inBlockOffset, uint64_t count, unsigned char* destination, uint64_t& copied)
{
    copied = 0;
    const ArchiveBlock& block = m_Contents.blocks[blockIndex];
    // A whole block whose two sizes match is taken as stored without compression, whatever its
    // type says; a streamed compressed block with matching sizes still goes through its decoder.
    bool storedAsIs = block.GetCompressionType() == kCompressionNone || (!block.IsStreamed() && block.compressedSize == block.uncompressedSize);
    if (storedAsIs)
        return ReadRaw(m_StoredOffsets[blockIndex] + inBlockOffset, count, destination, copied);

    // A request for a whole block is decoded straight into the caller's buffer: no cache entry, no
    // second copy of the decoded bytes.
    if (!block.IsStreamed() && inBlockOffset == 0 && count == block.uncompressedSize)
        return DecodeBlockInto(blockIndex, destination, copied);

    int result = kDecodeDone;
    CachedBlock* entry = FindCachedBlock(blockIndex, inBlockOffset);
    if (entry == nullptr)
        entry = AcquireCachedBlock(blockIndex, result);
    if (entry == nullptr)
        return result == kDecodeWaiting;

    uint64_t position = inBlockOffset;
    // A streamed block moves its window forward until it covers the position, so data before the
    // position is decoded and passed over. When a decode has to wait, the loop ends; bytes it did
    // produce stay in the window for the next read.
    while (copied < count && result == kDecodeDone)
    {
        if (entry->WindowHolds(position))
        {
            uint64_t take = std::min<uint64_t>(entry->windowStart + entry->decodedLength - position, count - copied);
            std::memcpy(destination + copied, entry->decoded.data() + (position - entry->windowStart), take);
            copied += take;
            position += take;
        }
        else if (block.IsStreamed() && position >= entry->windowStart)
            result = DecompressNextWindow(*entry);
        else
            break;
    }
    ReleaseCachedBlock(*entry);
    return result != kDecodeFailed && result != kDecodeReadFailed;
}

bool ArchiveStorageReader::ReadRaw(uint64_t storedOffset, uint64_t count, void* destination, uint64_t& read)
{
    // The user count is checked under the lock that CloseFile takes, so the source stays open for
    // the length of the read.
    std::lock_guard<std::mutex> lock(m_FileMutex);
    read = 0;
    if (m_FileUsers == 0)
        return false;
    const uint64_t dataStart = m_Contents.dataStart;
    if (!m_Contents.lzmaSizeSkip)
        return m_Source->ReadAt(dataStart + storedOffset, count, destination, read);

    // The LZMA properties are read as they are; everything after them sits past the 8 size bytes.
    unsigned char* output = static_cast<unsigned char*>(destination);
    // Stored offset 3 with count 10 reads 2 bytes at data start + 3 and then, from stored offset 5
    // on, 8 bytes at data start + 13.
    if (storedOffset < kLzmaPropertiesSize)
    {
        uint64_t head = std::min(count, kLzmaPropertiesSize - storedOffset);
        if (!m_Source->ReadAt(dataStart + storedOffset, head, output, read))
            return false;
        // The head is incomplete, so the tail is left out: the caller must get bytes without a
        // gap.
        if (read < head)
            return true;
        storedOffset += head;
        count -= head;
    }
    uint64_t tail = 0;
    bool ok = count == 0 || m_Source->ReadAt(dataStart + storedOffset + kLzmaStreamSizeBytes, count, output + read, tail);
    read += tail;
    return ok;
}

ArchiveStorageReader::CachedBlock* ArchiveStorageReader::FindCachedBlock(size_t blockIndex, uint64_t inBlockOffset)
{
    const bool streamed = m_Contents.blocks[blockIndex].IsStreamed();
    std::unique_lock<std::mutex> lock(m_CacheMutex);
    for (size_t i = 0; i < m_Cache.size(); ++i)
    {
        CachedBlock* entry = m_Cache[i];
        if (entry->blockIndex != static_cast<int32_t>(blockIndex))
            continue;
        if (!streamed)
        {
            // Share the whole decoded block, once whoever decodes it has finished.
            entry->useCount.fetch_add(1, std::memory_order_acq_rel);
            // The raised use count keeps the entry from being reused while the wait lets go of the
            // mutex.
            m_DecodeFinished.wait(lock, [entry] { return entry->busy.load(std::memory_order_acquire) == 0; });
            if (entry->blockIndex != static_cast<int32_t>(blockIndex))
            {
                entry->useCount.fetch_sub(1, std::memory_order_acq_rel);
                return nullptr; // its decode failed
            }
            entry->stamp = ++m_StampCounter;
            return entry;
        }
        // A stream serves one reader at a time, and only forward from its current window.
        if (!entry->TryMarkBusy())
            continue;
        // The window's end itself is accepted, as the next window starts there. Any other offset
        // outside the window leaves the entry alone, and the caller begins the block again from
        // its start.
        if (inBlockOffset >= entry->windowStart && inBlockOffset - entry->windowStart <= entry->decodedLength)
        {
            entry->useCount.fetch_add(1, std::memory_order_acq_rel);
            entry->stamp = ++m_StampCounter;
            return entry;
        }
        entry->busy.store(0, std::memory_order_release);
    }
    return nullptr;
}

ArchiveStorageReader::CachedBlock* ArchiveStorageReader::AcquireCachedBlock(size_t blockIndex, int& result)
{
    const bool streamed = m_Contents.blocks[blockIndex].IsStreamed();
    CachedBlock* candidate = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_CacheMutex);
        // The least recently used entry that nobody holds.
        for (CachedBlock* entry : m_Cache)
        {
            if (!entry->TryMarkBusy())
                continue;
            // With unused entries stamped 7, 3 and 5, the first is the candidate until 3 replaces
            // it and 7 is let go; 5 is let go at once. At most one entry stays marked after the
            // loop.
            bool better = entry->useCount.load(std::memory_order_acquire) == 0 && (candidate == nullptr || entry->stamp < candidate->stamp);
            CachedBlock* dropped = better ? candidate : entry;
            if (better)
                candidate = entry;
            if (dropped != nullptr)
                dropped->busy.store(0, std::memory_order_release);
        }
        if (candidate == nullptr)
        {
            candidate = QUORL_NEW(CachedBlock, kMemFile);
            candidate->busy.store(1, std::memory_order_release);
            m_Cache.push_back(candidate);
        }
        ResetCachedBlock(*candidate, static_cast<int32_t>(blockIndex));
        candidate->useCount.store(1, std::memory_order_release);
    }

    // The decode runs without m_CacheMutex, so other cached blocks stay reachable and ReadRaw can
    // take m_FileMutex; the busy mark keeps the entry to this thread.
    result = streamed ? DecompressNextWindow(*candidate) : DecompressBlock(*candidate);
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    // A stream that waits keeps its entry, since the decoder state holds the progress made. A
    // whole block that waits is dropped and starts anew at the next read.
    if (result == kDecodeDone || (result == kDecodeWaiting && streamed))
    {
        if (!streamed)
            candidate->busy.store(0, std::memory_order_release);
        m_DecodeFinished.notify_all();
        return candidate;
    }
    // Index -1 tells readers waiting in FindCachedBlock that there is nothing to share.
    ResetCachedBlock(*candidate, -1);
    candidate->useCount.fetch_sub(1, std::memory_order_acq_rel);
    candidate->busy.store(0, std::memory_order_release);
    m_DecodeFinished.notify_all();
    return nullptr;
}

void ArchiveStorageReader::ReleaseCachedBlock(CachedBlock& entry)
{
    // Read before the count drops: from then on another thread may give a whole block's entry to a
    // different block.
    bool streamed = entry.blockIndex >= 0 && m_Contents.blocks[entry.blockIndex].IsStreamed();
    entry.useCount.fetch_sub(1, std::memory_order_acq_rel);
    if (streamed)
        entry.busy.store(0, std::memory_order_release);
}

void ArchiveStorageReader::ResetCachedBlock(CachedBlock& entry, int32_t blockIndex)
{
    const ArchiveBlock* block = blockIndex >= 0 ? &m_Contents.blocks[blockIndex] : nullptr;
    uint32_t newType = block != nullptr ? block->GetCompressionType() : 0;
    bool newStreamed = block != nullptr && block->IsStreamed() && newType != kCompressionNone;
    if (entry.streamContext != nullptr && (!newStreamed || newType != entry.streamType))
    {
        GetDecompressor(entry.streamType)->DestroyStreamContext(entry.streamContext);
        entry.streamContext = nullptr;
    }
    entry.blockIndex = blockIndex;
    entry.windowStart = 0;
    entry.decodedLength = 0;
    const IDecompressor* decompressor = GetDecompressor(newType);
    // A failure leaves the context null, which DecompressNextWindow answers with kDecodeFailed.
    if (newStreamed && decompressor != nullptr && !decompressor->CreateStreamContext(entry.streamContext))
        entry.streamContext = nullptr;
    entry.streamType = newType;
    entry.input.clear();
    entry.inputConsumed = 0;
    entry.compressedRead = 0;
    entry.stamp = ++m_StampCounter;
}

int ArchiveStorageReader::DecompressBlock(CachedBlock& entry)
{
    const size_t blockIndex = static_cast<size_t>(entry.blockIndex);
    const ArchiveBlock& block = m_Contents.blocks[blockIndex];
    // The decoded size comes from the block table: nothing is allocated for it before the stored
    // bytes it decodes from are all there (a download may not have them yet).
    int result = ReadBlockInput(blockIndex, entry.input);
    if (result != kDecodeDone)
        return result;
    entry.decoded.resize_uninitialized(block.uncompressedSize);
    result = DecodeBlockInput(blockIndex, entry.input, entry.decoded.data());
    if (result != kDecodeDone)
        return result;
    entry.windowStart = 0;
    entry.decodedLength = block.uncompressedSize;
    return kDecodeDone;
}

// While the stored bytes are incomplete this returns true and leaves copied at the 0 its caller
// set.
bool ArchiveStorageReader::DecodeBlockInto(size_t blockIndex, unsigned char* destination, uint64_t& copied)
{
    dynamic_array<unsigned char> input(kMemTempAlloc);
    int result = ReadBlockInput(blockIndex, input);
    if (result == kDecodeDone)
        result = DecodeBlockInput(blockIndex, input, destination);
    if (result == kDecodeDone)
        copied = m_Contents.blocks[blockIndex].uncompressedSize;
    return result != kDecodeFailed && result != kDecodeReadFailed;
}

// Reads all of the block's stored bytes into input.
int ArchiveStorageReader::ReadBlockInput(size_t blockIndex, dynamic_array<unsigned char>& input)
{
    const ArchiveBlock& block = m_Contents.blocks[blockIndex];
    // This check also serves DecodeBlockInput, which uses the decompressor without testing it, so
    // the input must be read through here first.
    if (GetDecompressor(block.GetCompressionType()) == nullptr)
        return kDecodeFailed;

    // The stored size comes from the block table: its last byte must be there before anything is
    // allocated for all of it (a damaged table names gigabytes).
    uint64_t read = 0;
    if (block.compressedSize > 0)
    {
        unsigned char last = 0;
        if (!ReadRaw(m_StoredOffsets[blockIndex] + block.compressedSize - 1, 1, &last, read))
            return kDecodeReadFailed;
        if (read == 0)
            return kDecodeWaiting;
    }
    input.resize_uninitialized(block.compressedSize);
    if (!ReadRaw(m_StoredOffsets[blockIndex], block.compressedSize, input.data(), read))
        return kDecodeReadFailed;
    return read < block.compressedSize ? kDecodeWaiting : kDecodeDone;
}

// Decodes the whole block from its stored bytes into output, which holds its decoded size.
int ArchiveStorageReader::DecodeBlockInput(size_t blockIndex, const dynamic_array<unsigned char>& input, unsigned char* output)
{
    const ArchiveBlock& block = m_Contents.blocks[blockIndex];
    size_t consumed = block.compressedSize;
    size_t produced = block.uncompressedSize;
    // A decode that yields fewer bytes than the block table names counts as failed, since readers
    // take the full size as valid.
    if (!GetDecompressor(block.GetCompressionType())->Decompress(input.data(), consumed, output, produced) ||
        produced != block.uncompressedSize)
        return kDecodeFailed;
    return kDecodeDone;
}

// Overwrites the input, so it is called only once all of it is consumed. It answers kDecodeDone
// even when no byte has arrived; DecompressNextWindow then finds the input empty and decides
// between waiting and failing.
int ArchiveStorageReader::FillStreamInput(CachedBlock& entry, const ArchiveBlock& block)
{
    uint32_t chunk = std::min(block.compressedSize - entry.compressedRead, kStreamWindowSize);
    entry.input.resize_uninitialized(chunk);
    uint64_t read = 0;
    if (!ReadRaw(m_StoredOffsets[entry.blockIndex] + entry.compressedRead, chunk, entry.input.data(), read))
        return kDecodeReadFailed;
    entry.input.resize_uninitialized(static_cast<size_t>(read));
    entry.inputConsumed = 0;
    entry.compressedRead += static_cast<uint32_t>(read);
    return kDecodeDone;
}

int ArchiveStorageReader::DecompressNextWindow(CachedBlock& entry)
{
    const ArchiveBlock& block = m_Contents.blocks[entry.blockIndex];
    const IDecompressor* decompressor = GetDecompressor(block.GetCompressionType());
    if (decompressor == nullptr || entry.streamContext == nullptr)
        return kDecodeFailed;

    // The new window starts where the last one ended, also when that one stopped early for lack of
    // input. A block of two and a half windows, read without stops, ends with one of half length.
    uint32_t start = entry.windowStart + entry.decodedLength;
    uint32_t length = std::min(block.uncompressedSize - start, kStreamWindowSize);
    if (length == 0)
        return kDecodeDone;
    entry.decoded.resize_uninitialized(kStreamWindowSize);
    entry.windowStart = start;
    entry.decodedLength = 0;

    while (entry.decodedLength < length)
    {
        if (entry.inputConsumed == entry.input.size() && entry.compressedRead < block.compressedSize &&
            FillStreamInput(entry, block) != kDecodeDone)
            return kDecodeReadFailed;
        bool allInputRead = entry.compressedRead == block.compressedSize;
        size_t inputLeft = entry.input.size() - entry.inputConsumed;
        // Only the window that ends the block is decoded as final, and only when no more input can
        // come.
        bool final = allInputRead && start + length == block.uncompressedSize;
        // Once every stored byte is in, a stream that stops short of the recorded size is corrupt.
        int stalled = allInputRead ? kDecodeFailed : kDecodeWaiting;
        // A final call goes ahead with no input left, because the decoder may still hold output.
        if (inputLeft == 0 && !final)
            return stalled;

        size_t consumed = inputLeft;
        size_t produced = length - entry.decodedLength;
        if (!decompressor->DecompressStream(entry.streamContext, entry.input.data() + entry.inputConsumed, consumed,
                                            entry.decoded.data() + entry.decodedLength, produced, final))
            return kDecodeFailed;
        // Neither side moved, so another round would do the same for ever.
        if (consumed == 0 && produced == 0)
            return stalled;
        entry.inputConsumed += static_cast<uint32_t>(consumed);
        entry.decodedLength += static_cast<uint32_t>(produced);
    }
    return kDecodeDone;
}

// Deletes the entries without looking at their use counts, so no read may be under way when the
// last file user closes.
void ArchiveStorageReader::FreeCache()
{
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    for (CachedBlock* entry : m_Cache)
    {
        if (entry->streamContext != nullptr)
            GetDecompressor(entry->streamType)->DestroyStreamContext(entry->streamContext);
        QUORL_DELETE(entry, kMemFile);
    }
    m_Cache.clear();
}

// Any result but kArchiveParseDone leaves the directory unset, and later data gives another try.
bool ArchiveStorageReader::TakeLegacyDirectory(const unsigned char* bytes, uint64_t count)
{
    MemoryArchiveSource source(bytes, count, GetPath());
    ArchiveSourceCursor cursor(source, 0);
    std::vector<ArchiveNode> nodes;
    if (ReadLegacyDirectory(cursor, nodes) != kArchiveParseDone)
        return false;
    if (!AreArchiveNodesInside(nodes, GetDataStreamSize()))
    {
        ErrorString(std::string("Archive directory points outside the archive's data: ") + GetPath());
        // The archive then counts as having no nodes, yet the directory still becomes ready, so it
        // is not parsed again.
        nodes.clear();
    }
    m_Contents.nodes.swap(nodes);
    m_DirectoryReady.store(true, std::memory_order_release);
    return true;
}

void ArchiveStorageReader::FeedDirectoryData(uint64_t offset, const unsigned char* bytes, uint64_t count)
{
    std::lock_guard<std::mutex> lock(m_DirectoryMutex);
    // Looked at again under the lock, as another thread may have finished the directory since the
    // caller's check.
    if (IsDirectoryReady())
        return;
    if (offset == 0 && m_DirectoryAccumulation.empty() && TakeLegacyDirectory(bytes, count))
        return;
    // Only bytes that continue the accumulation without a gap are taken.
    uint64_t accumulated = m_DirectoryAccumulation.size();
    if (offset > accumulated || offset + count <= accumulated)
        return;
    // With 100 bytes accumulated, 50 bytes at offset 80 skip 20 and add 30, which makes 130. A
    // read at 101 would leave a gap and is dropped, as is one that ends at or before 100.
    uint64_t skip = accumulated - offset;
    m_DirectoryAccumulation.insert(m_DirectoryAccumulation.end(), bytes + skip, bytes + count);
    if (TakeLegacyDirectory(m_DirectoryAccumulation.data(), m_DirectoryAccumulation.size()))
        m_DirectoryAccumulation.clear_dealloc();
}
