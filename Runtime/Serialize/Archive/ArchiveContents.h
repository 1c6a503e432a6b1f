#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Serialize/Archive/ArchiveFormat.h"

// Result codes of archive parsing.
enum ArchiveParseResult : int
{
    kArchiveParseDone = 0,
    kArchiveParseIncomplete = 1,    // not enough bytes, or inconsistent data
    kArchiveParseUnsupported = -1,  // not an archive, or a form this reader does not know
};

enum class ArchiveForm
{
    kQuorlFS,
    kQuorlWeb,
    kQuorlRaw,
    kQuorlArchive,
};

// What parsing an archive's header, block info and directory yields.
struct ArchiveContents
{
    ArchiveForm form = ArchiveForm::kQuorlFS;
    ArchiveHeader header;
    unsigned char hash[kArchiveHashSize] = {};
    std::vector<ArchiveBlock> blocks;
    std::vector<ArchiveNode> nodes;
    bool directoryReady = false;
    uint64_t dataStart = 0;      // absolute position of block 0's stored bytes
    bool lzmaSizeSkip = false;   // "QuorlWeb": 8 size bytes follow the LZMA properties in the stream

    uint64_t GetDataStreamSize() const;
    uint64_t GetStoredDataSize() const;
};
