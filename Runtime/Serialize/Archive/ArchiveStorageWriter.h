#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Archive/ArchiveFormat.h"
#include "Runtime/Serialize/Archive/ArchiveOutputFile.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"
#include "Runtime/Serialize/Archive/Compression/ICompressor.h"

// Writes a "QuorlFS" version 6 archive: blocks of data, each compressed on its own or stored, then
// the nodes, then the block info and the header. Used by one thread at a time. Every failure is
// logged and answers false; what was written stays in place.
class ArchiveStorageWriter
{
public:
    static constexpr uint32_t kUnlimitedBlockSize = UINT32_MAX;

    // The factory makes the block encoders: the engine's own by default, so the archive converter
    // cannot re-encode to LZMA; the authoring tools pass CreateAuthoringCompressor.
    explicit ArchiveStorageWriter(CompressorFactory compressorFactory = &CreateCompressor) : m_CompressorFactory(compressorFactory) {}
    ~ArchiveStorageWriter();
    ArchiveStorageWriter(const ArchiveStorageWriter&) = delete;
    ArchiveStorageWriter& operator=(const ArchiveStorageWriter&) = delete;

    // With the block info after the header, the block data goes to path + ".tmp" first and is copied
    // behind the header on Finalize; otherwise the header is reserved at the front and the block
    // info goes to the end.
    bool Create(const char* path, bool blocksInfoAfterHeader);
    // A non-streamed block of any type with a block size, or a streamed block of type 0 (or LZMA)
    // with kUnlimitedBlockSize. Each block-size chunk of a non-streamed block is a block of its own.
    bool BeginBlock(bool streamed, CompressionType type, int level, uint32_t blockSize);
    bool AddData(const void* bytes, size_t length);
    bool AddNode(const char* path, uint32_t flags, uint64_t offset, uint64_t size);
    // crc: the standard CRC-32 (as zlib computes it) of every byte added.
    bool Finalize(uint32_t& crc);

    const ArchiveHeader& GetHeader() const { return m_Header; }
    const std::vector<ArchiveBlock>& GetBlocks() const { return m_Blocks; }

private:
    bool EndBlock(bool final);
    bool FlushChunk(const unsigned char* bytes, size_t count);
    bool StreamChunk(const unsigned char* bytes, size_t count, bool final);
    bool AddStreamedData(const unsigned char* bytes, size_t length);
    void CloseStreamedRecord();
    bool WriteBlockInfo();
    bool MoveTemporaryData();
    bool ReserveHeader();
    void DropCompressor();
    void ReportError(const char* format) const;

    std::string m_Path;
    std::string m_TemporaryPath;
    ArchiveOutputFile m_File;
    ArchiveHeader m_Header;
    unsigned char m_Hash[kArchiveHashSize] = {};
    std::vector<ArchiveBlock> m_Blocks;
    std::vector<ArchiveNode> m_Nodes;
    std::map<std::string, size_t> m_NodeIndexByPath;

    ArchiveBlock m_Current;
    bool m_InBlock = false;
    uint32_t m_BlockSize = 0;
    int m_Level = 5;
    CompressorFactory m_CompressorFactory;
    ICompressor* m_Compressor = nullptr;
    void* m_StreamContext = nullptr;
    dynamic_array<unsigned char> m_Buffer = dynamic_array<unsigned char>(kMemFile);
    dynamic_array<unsigned char> m_Output = dynamic_array<unsigned char>(kMemFile);

    uint64_t m_TotalUncompressed = 0;
    uint64_t m_BlockBytesWritten = 0;
    uint32_t m_Crc = 0;
};
