#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Archive/ArchiveContents.h"
#include "Runtime/Serialize/Archive/ArchiveSource.h"
#include "Runtime/Serialize/Archive/Compression/IDecompressor.h"

// Opens an archive container in any of its four forms and serves reads by offset in its data stream
// (the concatenated decoded bytes of all blocks), decoding blocks on demand into a cache shared by
// every thread that reads. Reference counted: made with QUORL_NEW under kMemFile with one
// reference; Release frees it.
class ArchiveStorageReader
{
public:
    ArchiveStorageReader();
    // Only Release destroys a reader that others may share.
    ~ArchiveStorageReader();
    ArchiveStorageReader(const ArchiveStorageReader&) = delete;
    ArchiveStorageReader& operator=(const ArchiveStorageReader&) = delete;

    // Takes the source (made with QUORL_NEW under kMemFile). Result: 0 done, 1 short or
    // inconsistent, -1 not an archive or unsupported. On success the source stays open with one user
    // counted, which the caller ends with CloseFile.
    int Initialize(ArchiveSource* source, uint64_t baseOffset);
    int InitializeFromPath(const char* path, uint64_t baseOffset);

    // Counted users of the source: the first opens it, the last closes it and frees the cache.
    bool OpenFile();
    void CloseFile();

    // False only for an offset outside the data stream or a failed read or decode; a short count
    // (also 0) means the bytes are not there yet.
    bool Read(uint64_t offset, uint64_t size, void* buffer, uint64_t& read);

    bool HasStreamedCompressedBlocks() const;
    const ArchiveHeader& GetHeader() const { return m_Contents.header; }
    const std::vector<ArchiveBlock>& GetBlocks() const { return m_Contents.blocks; }
    // Empty until the directory is ready; a "QuorlWeb" stream learns it from its first data read.
    const std::vector<ArchiveNode>& GetNodes() const { return m_Contents.nodes; }
    bool IsDirectoryReady() const { return m_DirectoryReady.load(std::memory_order_acquire); }
    uint64_t GetDataStreamSize() const { return m_UncompressedOffsets.back(); }
    uint64_t GetDataStart() const { return m_Contents.dataStart; }
    const char* GetPath() const;

    // Put in front of every node path by the archive file system: empty, or ending in "/".
    const std::string& GetMountFolder() const { return m_MountFolder; }
    void SetMountFolder(const std::string& folder) { m_MountFolder = folder; }

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }
    void Release();

    static constexpr uint32_t kStreamWindowSize = 128 * 1024;

private:
    struct CachedBlock;
    // Decoding results: 0 done, 1 bytes not there yet, -1 decode failure, -2 read failure.
    enum DecodeResult { kDecodeDone = 0, kDecodeWaiting = 1, kDecodeFailed = -1, kDecodeReadFailed = -2 };

    bool ReadFromBlock(size_t blockIndex, uint64_t inBlockOffset, uint64_t count, unsigned char* destination, uint64_t& copied);
    bool ReadRaw(uint64_t storedOffset, uint64_t count, void* destination, uint64_t& read);
    CachedBlock* FindCachedBlock(size_t blockIndex, uint64_t inBlockOffset);
    CachedBlock* AcquireCachedBlock(size_t blockIndex, int& result);
    void ReleaseCachedBlock(CachedBlock& entry);
    void ResetCachedBlock(CachedBlock& entry, int32_t blockIndex);
    int DecompressBlock(CachedBlock& entry);
    bool DecodeBlockInto(size_t blockIndex, unsigned char* destination, uint64_t& copied);
    int ReadBlockInput(size_t blockIndex, dynamic_array<unsigned char>& input);
    int DecodeBlockInput(size_t blockIndex, const dynamic_array<unsigned char>& input, unsigned char* output);
    int DecompressNextWindow(CachedBlock& entry);
    int FillStreamInput(CachedBlock& entry, const ArchiveBlock& block);
    void FreeCache();
    void FeedDirectoryData(uint64_t offset, const unsigned char* bytes, uint64_t count);
    bool TakeLegacyDirectory(const unsigned char* bytes, uint64_t count);
    const IDecompressor* GetDecompressor(uint32_t type) const;

    std::atomic<int32_t> m_RefCount { 1 };
    ArchiveContents m_Contents;
    std::vector<uint64_t> m_UncompressedOffsets { 0 };
    std::vector<uint64_t> m_StoredOffsets { 0 };
    std::atomic<bool> m_DirectoryReady { false };
    std::string m_MountFolder;

    ArchiveSource* m_Source = nullptr;
    int32_t m_FileUsers = 0;
    std::mutex m_FileMutex;

    std::vector<CachedBlock*> m_Cache;
    std::mutex m_CacheMutex;
    std::condition_variable m_DecodeFinished;
    uint32_t m_StampCounter = 0;

    IDecompressor* m_Decompressors[kCompressionTypeCount] = {};

    std::mutex m_DirectoryMutex;
    dynamic_array<unsigned char> m_DirectoryAccumulation = dynamic_array<unsigned char>(kMemFile);
};
