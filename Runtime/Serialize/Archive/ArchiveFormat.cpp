/*
 * Works out byte counts of stored archive records from their in-memory form; nothing is read or
 * written here.
 */
#include "Runtime/Serialize/Archive/ArchiveFormat.h"

uint64_t ArchiveHeader::GetSize() const
{
    uint64_t strings = engineVersion.size() + engineRevision.size();
    if (flags & kArchiveOldWebPluginCompatibility)
        return strings + 36; // the 9-byte "QuorlWeb" signature and both NULs included
    // 27 is three NULs plus 24 bytes of integers, so a default header takes 7 + 5 + 8 + 27 = 47
    // bytes.
    return signature.size() + strings + 27;
}

uint64_t ArchiveHeader::GetBlocksInfoOffset() const
{
    // Wraps if the block info is larger than the archive, so ReadQuorlFSBlockInfo checks that
    // before asking.
    if (flags & kArchiveBlocksInfoAtTheEnd)
        return archiveSize - blocksInfoCompressedSize;
    return GetSize();
}

uint64_t GetArchiveBlockTableSize(uint64_t blockCount)
{
    return kArchiveHashSize + 4 + kArchiveBlockRecordSize * blockCount;
}

uint64_t GetArchiveDirectorySize(const ArchiveNode* nodes, size_t count)
{
    uint64_t size = 4;
    for (size_t i = 0; i < count; ++i)
        size += kArchiveNodeRecordFixedSize + nodes[i].path.size();
    return size;
}
