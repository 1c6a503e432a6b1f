#pragma once
#include <cstdint>
#include <string>

// The records of an archive container as held in memory. On disk every integer is big-endian,
// strings end with a NUL and carry no length, and nothing is aligned.

constexpr const char* kArchiveSignatureFS = "QuorlFS";
constexpr const char* kArchiveSignatureWeb = "QuorlWeb";
constexpr const char* kArchiveSignatureRaw = "QuorlRaw";
constexpr const char* kArchiveSignatureArchive = "QuorlArchive";
constexpr uint32_t kArchiveCurrentFormatVersion = 6;
constexpr size_t kArchiveHashSize = 16;

enum ArchiveFlags : uint32_t
{
    kArchiveCompressionTypeMask = 0x3F,
    kArchiveBlocksAndDirectoryInfoCombined = 0x40, // the directory follows the block table
    kArchiveBlocksInfoAtTheEnd = 0x80,
    kArchiveOldWebPluginCompatibility = 0x100, // "QuorlWeb" signature on a version 6 header
};

enum ArchiveBlockFlags : uint16_t
{
    kArchiveBlockCompressionTypeMask = 0x3F,
    kArchiveBlockStreamed = 0x40,
};

enum ArchiveNodeFlags : uint32_t
{
    kArchiveNodeDirectory = 1,
    kArchiveNodeSerializedFile = 4,
};

struct ArchiveHeader
{
    std::string signature = kArchiveSignatureFS;
    uint32_t formatVersion = kArchiveCurrentFormatVersion;
    std::string engineVersion = "5.x.x";
    std::string engineRevision = "5.4.0b21";
    uint64_t archiveSize = 0;
    uint32_t blocksInfoCompressedSize = 0;
    uint32_t blocksInfoUncompressedSize = 0;
    uint32_t flags = 0;

    // Bytes the header takes in the file.
    uint64_t GetSize() const;
    // Where the block info begins, relative to the archive's start.
    uint64_t GetBlocksInfoOffset() const;
};

struct ArchiveBlock
{
    uint32_t uncompressedSize = 0;
    uint32_t compressedSize = 0;
    uint16_t flags = 0;

    uint32_t GetCompressionType() const { return flags & kArchiveBlockCompressionTypeMask; }
    bool IsStreamed() const { return (flags & kArchiveBlockStreamed) != 0; }
};

struct ArchiveNode
{
    uint64_t offset = 0; // in the data stream
    uint64_t size = 0;
    uint32_t flags = 0;
    std::string path;
};

// Sizes of the block info's parts as stored.
constexpr uint64_t kArchiveBlockRecordSize = 10;
constexpr uint64_t kArchiveNodeRecordFixedSize = 21; // without the path
uint64_t GetArchiveBlockTableSize(uint64_t blockCount);
uint64_t GetArchiveDirectorySize(const ArchiveNode* nodes, size_t count);
