/*
 * Turns the front of an archive into an ArchiveContents: header, blocks, nodes and the place where
 * the data starts. ReadArchiveContents drives it: the signature picks the form, ReadFormBody runs
 * that form's reader, and CheckLayout then compares the result with the source. The readers share
 * one cursor, so each must leave it where the next one begins. Incomplete means that the bytes at
 * hand do not suffice or do not fit together, unsupported that more bytes would not help. A failed
 * parse leaves what it had read in contents, and DescribeIncompleteArchive builds its message from
 * that.
 */
#include "Runtime/Serialize/Archive/ArchiveHeaderReader.h"

#include <cstring>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"
#include "Runtime/Serialize/Archive/MemoryArchiveSource.h"

namespace
{
constexpr size_t kLongestSignature = 13; // "QuorlArchive" and its NUL
constexpr uint64_t kLegacyLevelRecordSize = 8;
constexpr uint64_t kLegacyNodeRecordMinimumSize = 9; // empty path, offset, size
constexpr uint64_t kV5BlockEntrySize = 16;           // stored offset, type, streamed
// Largest output per input byte each coder can produce, with a margin. LZ4: 255 from one length
// byte. LZMA: 7,082 for a run of one byte, where each 273-byte repeat of the last match costs 14
// bits at the coder's most certain probability (2017/2048), which no encoder can undercut. A block
// claiming more than this is damaged, and is refused before its decoded size is allocated.
constexpr uint64_t kLz4MaxExpansion = 256;
constexpr uint64_t kLzmaMaxExpansion = 8192;
constexpr uint64_t kExpansionSlack = 64;

// The slack lets very small inputs pass: 10 LZ4 bytes may claim up to 10 * 256 + 64 = 2,624.
// Callers pass sizes that came from 32-bit fields, so the 64-bit product cannot wrap.
bool IsPlausibleExpansion(uint32_t type, uint64_t compressed, uint64_t uncompressed)
{
    switch (type)
    {
        case kCompressionLzma: return uncompressed <= compressed * kLzmaMaxExpansion + kExpansionSlack;
        case kCompressionLz4:
        case kCompressionLz4HC: return uncompressed <= compressed * kLz4MaxExpansion + kExpansionSlack;
        default: return true; // no decoder: such a block fails when it is read
    }
}

// A decoded size its stored bytes cannot produce means a damaged archive, not a short one.
void ReportImpossibleDecodedSize(const std::string& what, const char* path, uint64_t decoded, uint64_t stored)
{
    ErrorString("Archive " + what + " of " + path + " claims " + std::to_string(decoded) + " decoded bytes from " +
                std::to_string(stored) + " stored bytes");
}

// The node looks like a serialized file when its extension is empty, "assets" or "sharedAssets".
uint32_t GetLegacyNodeFlags(const std::string& path)
{
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name, so "a.b/level0" has no extension and
    // counts as serialized, while "a/level0.bin" gets no flag.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return kArchiveNodeSerializedFile;
    std::string extension = path.substr(dot + 1);
    bool serialized = extension.empty() || extension == "assets" || extension == "sharedAssets";
    return serialized ? static_cast<uint32_t>(kArchiveNodeSerializedFile) : 0u;
}

int ReadDirectory(ArchiveSourceCursor& cursor, std::vector<ArchiveNode>& nodes)
{
    uint32_t count;
    // The fixed record size is 64-bit, so even the largest count cannot wrap the product. It
    // includes the path's NUL and so is the least a node can take, which bounds the resize below
    // by bytes that exist.
    if (!cursor.ReadU32(count) || count * kArchiveNodeRecordFixedSize > cursor.GetRemaining())
        return kArchiveParseIncomplete;
    nodes.clear();
    nodes.resize(count);
    for (ArchiveNode& node : nodes)
    {
        if (!cursor.ReadU64(node.offset) || !cursor.ReadU64(node.size) || !cursor.ReadU32(node.flags) || !cursor.ReadString(node.path))
            return kArchiveParseIncomplete;
    }
    return kArchiveParseDone;
}

// The hash is kept in contents but not compared with anything here. The cursor ends just after the
// last record, where a combined directory begins.
int ReadBlockTable(ArchiveSourceCursor& cursor, ArchiveContents& contents)
{
    uint32_t count;
    if (!cursor.ReadBytes(contents.hash, kArchiveHashSize) || !cursor.ReadU32(count) ||
        count * kArchiveBlockRecordSize > cursor.GetRemaining())
        return kArchiveParseIncomplete;
    contents.blocks.resize(count);
    for (ArchiveBlock& block : contents.blocks)
    {
        // The decoded size comes first here, the reverse of the level records in
        // ReadLegacyStreamHeader.
        if (!cursor.ReadU32(block.uncompressedSize) || !cursor.ReadU32(block.compressedSize) || !cursor.ReadU16(block.flags))
            return kArchiveParseIncomplete;
    }
    return kArchiveParseDone;
}

// Reads the stored block info into bytes, decoding it when it is compressed.
int LoadBlockInfoBytes(ArchiveSource& source, uint64_t position, const ArchiveHeader& header, dynamic_array<unsigned char>& bytes)
{
    uint32_t type = header.flags & kArchiveCompressionTypeMask;
    uint32_t storedSize = header.blocksInfoCompressedSize;
    // Uncompressed block info is taken at its stored size, and the header's second size is
    // ignored.
    uint32_t decodedSize = type == kCompressionNone ? storedSize : header.blocksInfoUncompressedSize;
    if (!IsPlausibleExpansion(type, storedSize, decodedSize))
    {
        ReportImpossibleDecodedSize("block info", source.GetPath(), decodedSize, storedSize);
        return kArchiveParseUnsupported;
    }
    // Created before the stored bytes are looked for, so an unknown coder is refused at once and
    // not reported as incomplete.
    IDecompressor* decompressor = type == kCompressionNone ? nullptr : CreateDecompressor(static_cast<CompressionType>(type), kMemFile);
    if (type != kCompressionNone && decompressor == nullptr)
        return kArchiveParseUnsupported;

    // There is a single exit from here on, so the decompressor is freed whichever step fails.
    int result = kArchiveParseIncomplete;
    dynamic_array<unsigned char> stored(kMemFile);
    ArchiveSourceCursor cursor(source, position);
    if (storedSize <= cursor.GetRemaining())
    {
        stored.resize_uninitialized(storedSize);
        if (cursor.ReadBytes(stored.data(), storedSize))
        {
            if (decompressor == nullptr)
            {
                bytes.swap(stored);
                result = kArchiveParseDone;
            }
            else
            {
                bytes.resize_uninitialized(decodedSize);
                size_t consumed = storedSize;
                size_t produced = decodedSize;
                bool decoded = decompressor->Decompress(stored.data(), consumed, bytes.data(), produced);
                // Output shorter than the header promised is not accepted, since the block table
                // would be read from bytes that were never filled.
                result = decoded && produced == decodedSize ? kArchiveParseDone : kArchiveParseIncomplete;
            }
        }
    }
    QUORL_DELETE(decompressor, kMemFile);
    return result;
}

int ReadQuorlFSBlockInfo(ArchiveSource& source, uint64_t base, ArchiveContents& contents)
{
    const ArchiveHeader& header = contents.header;
    bool infoAtEnd = (header.flags & kArchiveBlocksInfoAtTheEnd) != 0;
    // GetBlocksInfoOffset subtracts the block info size from archiveSize. Without this test a zero
    // or too small archive size would wrap to a huge offset, or place the block info on top of the
    // header.
    if (infoAtEnd && (header.archiveSize == 0 || header.archiveSize < header.GetSize() + header.blocksInfoCompressedSize))
        return kArchiveParseIncomplete;

    dynamic_array<unsigned char> bytes(kMemFile);
    int result = LoadBlockInfoBytes(source, base + header.GetBlocksInfoOffset(), header, bytes);
    if (result != kArchiveParseDone)
        return result;

    // Wrapping the decoded bytes as a source lets the table readers use the same cursor calls, and
    // their count checks then run against the decoded length, not the file's.
    MemoryArchiveSource blockInfo(bytes.data(), bytes.size(), source.GetPath());
    ArchiveSourceCursor cursor(blockInfo, 0);
    result = ReadBlockTable(cursor, contents);
    if (result == kArchiveParseDone && (header.flags & kArchiveBlocksAndDirectoryInfoCombined))
        result = ReadDirectory(cursor, contents.nodes);
    contents.directoryReady = result == kArchiveParseDone;
    // Block info at the front pushes the data back. With base 0, a 47-byte header and 100 bytes of
    // block info, the data starts at 147, or at 47 when the info is at the end.
    contents.dataStart = base + header.GetSize() + (infoAtEnd ? 0 : header.blocksInfoCompressedSize);
    return result;
}

// The size between two stored offsets, which must grow and stay within 32 bits.
bool GetSizeBetween(uint64_t previous, uint64_t next, uint32_t& size)
{
    // Equal offsets are accepted and give a size of 0. The order is tested first because the
    // unsigned difference would wrap.
    if (next < previous || next - previous > UINT32_MAX)
        return false;
    size = static_cast<uint32_t>(next - previous);
    return true;
}

// Sizes are not stored in this form but derived from neighbouring offsets. Two tables follow the
// count, each one entry longer than the number of blocks: the decoded offsets, then the stored
// offsets with type and streamed flag.
int ReadV5Blocks(ArchiveSourceCursor& cursor, std::vector<ArchiveBlock>& blocks)
{
    uint32_t count;
    if (!cursor.ReadU32(count))
        return kArchiveParseIncomplete;
    if (count == 0)
        return kArchiveParseDone;
    // Covers both tables before anything is allocated: 2 blocks need 8 + 16 + 48 = 72 bytes. The
    // casts keep the sum in 64 bits.
    if (8 + 8 * uint64_t(count) + kV5BlockEntrySize * (uint64_t(count) + 1) > cursor.GetRemaining())
        return kArchiveParseIncomplete;
    blocks.resize(count);
    uint64_t previous;
    if (!cursor.ReadU64(previous))
        return kArchiveParseIncomplete;
    for (ArchiveBlock& block : blocks)
    {
        uint64_t end;
        if (!cursor.ReadU64(end) || !GetSizeBetween(previous, end, block.uncompressedSize))
            return kArchiveParseIncomplete;
        previous = end;
    }
    uint64_t storedOffset = 0;
    // Runs once more than there are blocks, because a block's stored size is known only when the
    // next offset is read. Stored offsets 0, 100 and 250 give sizes 100 and 150; the last entry's
    // type and flag are dropped.
    for (size_t i = 0; i <= count; ++i)
    {
        uint64_t offset;
        uint32_t type, streamed;
        if (!cursor.ReadU64(offset) || !cursor.ReadU32(type) || !cursor.ReadU32(streamed))
            return kArchiveParseIncomplete;
        if (i > 0 && !GetSizeBetween(storedOffset, offset, blocks[i - 1].compressedSize))
            return kArchiveParseIncomplete;
        if (i < count)
            blocks[i].flags = static_cast<uint16_t>((type & kArchiveBlockCompressionTypeMask) | ((streamed & 1) ? kArchiveBlockStreamed : 0));
        storedOffset = offset;
    }
    return kArchiveParseDone;
}

// Follows a chain of positions. The one after the signature leads to the header, and the header's
// leads to the directory, which opens with the data position and is followed by the nodes and the
// block tables.
int ReadArchiveV5(ArchiveSourceCursor& cursor, uint64_t base, ArchiveContents& contents)
{
    ArchiveHeader& header = contents.header;
    uint64_t headerPosition;
    uint32_t directoryPosition, dataPosition;
    if (!cursor.ReadU64(headerPosition))
        return kArchiveParseIncomplete;
    cursor.Seek(base + headerPosition);
    if (!cursor.ReadU32(header.formatVersion))
        return kArchiveParseIncomplete;
    if (header.formatVersion != 5)
        return kArchiveParseUnsupported;
    if (!cursor.ReadString(header.engineVersion) || !cursor.ReadString(header.engineRevision))
        return kArchiveParseIncomplete;
    cursor.Skip(kArchiveHashSize + 8);
    if (!cursor.ReadU32(directoryPosition))
        return kArchiveParseIncomplete;
    // This position counts from the header, while the header and data positions count from the
    // archive's start.
    cursor.Seek(base + headerPosition + directoryPosition);
    if (!cursor.ReadU32(dataPosition))
        return kArchiveParseIncomplete;
    header.blocksInfoCompressedSize = header.blocksInfoUncompressedSize = dataPosition;

    int result = ReadDirectory(cursor, contents.nodes);
    if (result == kArchiveParseDone)
        result = ReadV5Blocks(cursor, contents.blocks);
    contents.directoryReady = result == kArchiveParseDone;
    contents.dataStart = base + dataPosition;
    return result;
}

uint64_t GetStoredLimit(ArchiveSource& source, const ArchiveContents& contents, uint64_t base)
{
    // A growing source sets no limit, as bytes missing now may still arrive. A whole file must
    // already hold them.
    uint64_t limit = source.IsGrowing() ? UINT64_MAX : source.GetAvailableSize();
    if (contents.form == ArchiveForm::kQuorlFS && (contents.header.flags & kArchiveBlocksInfoAtTheEnd))
    {
        // Blocks may not run into block info stored behind them. The offset cannot wrap here,
        // because ReadQuorlFSBlockInfo has already checked the archive size.
        uint64_t blockInfoStart = base + contents.header.GetBlocksInfoOffset();
        limit = blockInfoStart < limit ? blockInfoStart : limit;
    }
    return limit;
}

bool IsBlockConsistent(const ArchiveBlock& block)
{
    uint32_t type = block.GetCompressionType();
    if (block.compressedSize == block.uncompressedSize)
        return true; // read as stored whatever the type says
    // Without a coder nothing can expand, so fewer stored than decoded bytes is a contradiction.
    if (type == kCompressionNone && block.compressedSize < block.uncompressedSize)
        return false;
    // Streamed blocks skip the ratio test, among them the single block ReadLegacyStreamHeader
    // builds. For others, 1,000 LZ4 bytes may claim at most 256,064.
    return block.IsStreamed() || IsPlausibleExpansion(type, block.compressedSize, block.uncompressedSize);
}

// A damaged block is refused with its name, whatever more bytes may arrive.
bool AreBlocksConsistent(const std::vector<ArchiveBlock>& blocks, const char* path)
{
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        if (IsBlockConsistent(blocks[i]))
            continue;
        ReportImpossibleDecodedSize("block " + std::to_string(i), path, blocks[i].uncompressedSize, blocks[i].compressedSize);
        return false;
    }
    return true;
}

// The blocks' stored bytes must lie in the file and the nodes inside the decoded data stream.
int CheckLayout(ArchiveSource& source, uint64_t base, const ArchiveContents& contents)
{
    uint64_t limit = GetStoredLimit(source, contents, base);
    uint64_t stored = contents.GetStoredDataSize();
    // Testing dataStart first keeps the subtraction from wrapping, and comparing against the
    // difference avoids a sum that could overflow.
    if (contents.dataStart > limit || stored > limit - contents.dataStart)
        return kArchiveParseIncomplete;
    if (!AreBlocksConsistent(contents.blocks, source.GetPath()))
        return kArchiveParseUnsupported;
    // ReadFormBody reads no directory for "QuorlWeb", whose directory lies inside the compressed
    // stream, so its nodes cannot be checked at this point.
    if (contents.directoryReady && !AreArchiveNodesInside(contents.nodes, contents.GetDataStreamSize()))
        return kArchiveParseIncomplete;
    return kArchiveParseDone;
}

int ReadFormBody(ArchiveSource& source, ArchiveSourceCursor& cursor, uint64_t base, ArchiveContents& contents)
{
    int result;
    switch (contents.form)
    {
        case ArchiveForm::kQuorlArchive:
            return ReadArchiveV5(cursor, base, contents);
        case ArchiveForm::kQuorlRaw:
            result = ReadLegacyStreamHeader(cursor, contents);
            if (result != kArchiveParseDone)
                return result;
            // For the legacy forms blocksInfoCompressedSize holds the header size from the file,
            // which is where the data begins.
            contents.dataStart = base + contents.header.blocksInfoCompressedSize;
            // A "QuorlRaw" stream is uncompressed, so its directory can be read straight from the
            // source.
            cursor.Seek(contents.dataStart);
            result = ReadLegacyDirectory(cursor, contents.nodes);
            contents.directoryReady = result == kArchiveParseDone;
            return result;
        case ArchiveForm::kQuorlWeb:
            result = ReadLegacyStreamHeader(cursor, contents);
            contents.dataStart = base + contents.header.blocksInfoCompressedSize;
            return result;
        case ArchiveForm::kQuorlFS:
            result = ReadQuorlFSHeader(cursor, contents.header);
            return result == kArchiveParseDone ? ReadQuorlFSBlockInfo(source, base, contents) : result;
    }
    return kArchiveParseUnsupported;
}
}

// Summed in 64 bits because each block may be close to 4 GB: two blocks of 3 GB would already wrap
// a 32-bit total.
uint64_t ArchiveContents::GetDataStreamSize() const
{
    uint64_t size = 0;
    for (const ArchiveBlock& block : blocks)
        size += block.uncompressedSize;
    return size;
}

// After a successful parse of a "QuorlWeb" archive this can be 8 less than the header stated,
// since ReadArchiveContents shortens the first block.
uint64_t ArchiveContents::GetStoredDataSize() const
{
    uint64_t size = 0;
    for (const ArchiveBlock& block : blocks)
        size += block.compressedSize;
    return size;
}

int ReadArchiveSignature(ArchiveSourceCursor& cursor, ArchiveContents& contents)
{
    char bytes[kLongestSignature];
    uint64_t start = cursor.GetPosition();
    uint64_t available = cursor.GetRemaining() < kLongestSignature ? cursor.GetRemaining() : kLongestSignature;
    if (!cursor.ReadBytes(bytes, available))
        return kArchiveParseIncomplete;
    const void* end = std::memchr(bytes, 0, available);
    // With fewer than 13 bytes the NUL may still be to come. Thirteen bytes without one cannot
    // start with a known signature, so waiting would be pointless.
    if (end == nullptr)
        return available < kLongestSignature ? kArchiveParseIncomplete : kArchiveParseUnsupported;
    std::string signature(bytes, static_cast<size_t>(static_cast<const char*>(end) - bytes));
    // The read above may have gone past the signature. For "QuorlFS" the cursor returns to start +
    // 8.
    cursor.Seek(start + signature.size() + 1);

    ArchiveHeader& header = contents.header;
    header.signature = signature;
    if (signature == kArchiveSignatureFS)
    {
        contents.form = ArchiveForm::kQuorlFS;
        return kArchiveParseDone;
    }
    if (signature == kArchiveSignatureWeb)
    {
        uint32_t version;
        if (!cursor.ReadU32(version))
            return kArchiveParseIncomplete;
        // The version was only peeked at to choose the form. Both header readers expect to read it
        // themselves, so the cursor goes back in front of it.
        cursor.Seek(start + signature.size() + 1);
        // Clears the compression type and the combined bit, 0x3F and 0x40, and leaves the higher
        // flags alone.
        header.flags &= ~0x7Fu;
        contents.form = ArchiveForm::kQuorlWeb;
        if (version == kArchiveCurrentFormatVersion)
        {
            contents.form = ArchiveForm::kQuorlFS;
            header.signature = kArchiveSignatureFS;
            header.flags |= kArchiveOldWebPluginCompatibility;
        }
        return kArchiveParseDone;
    }
    if (signature == kArchiveSignatureRaw || signature == kArchiveSignatureArchive)
    {
        contents.form = signature == kArchiveSignatureRaw ? ArchiveForm::kQuorlRaw : ArchiveForm::kQuorlArchive;
        header.flags = (header.flags & ~0x7Fu) | kArchiveBlocksAndDirectoryInfoCombined;
        return kArchiveParseDone;
    }
    return kArchiveParseUnsupported;
}

int ReadQuorlFSHeader(ArchiveSourceCursor& cursor, ArchiveHeader& header)
{
    uint32_t storedFlags;
    if (!cursor.ReadU32(header.formatVersion) || !cursor.ReadString(header.engineVersion) ||
        !cursor.ReadString(header.engineRevision) || !cursor.ReadU64(header.archiveSize) ||
        !cursor.ReadU32(header.blocksInfoCompressedSize) || !cursor.ReadU32(header.blocksInfoUncompressedSize) ||
        !cursor.ReadU32(storedFlags))
        return kArchiveParseIncomplete;
    // ReadArchiveSignature may have set the compatibility bit, which GetSize depends on. Assigning
    // the stored flags alone would lose it.
    header.flags = storedFlags | (header.flags & kArchiveOldWebPluginCompatibility);
    // Older format versions pass. Equal sizes pass too, but block info that would shrink on
    // decoding is refused.
    if (header.formatVersion > kArchiveCurrentFormatVersion || header.blocksInfoUncompressedSize < header.blocksInfoCompressedSize)
        return kArchiveParseUnsupported;
    return kArchiveParseDone;
}

int ReadLegacyStreamHeader(ArchiveSourceCursor& cursor, ArchiveContents& contents)
{
    ArchiveHeader& header = contents.header;
    uint32_t headerSize, levelsBeforeLoading, levelCount;
    if (!cursor.ReadU32(header.formatVersion) || !cursor.ReadString(header.engineVersion) || !cursor.ReadString(header.engineRevision))
        return kArchiveParseIncomplete;
    // Skips 24 bytes from format version 4 on and 4 bytes before that.
    cursor.Skip((header.formatVersion >= 4 ? kArchiveHashSize + 4 : 0) + 4);
    if (!cursor.ReadU32(headerSize) || !cursor.ReadU32(levelsBeforeLoading) || !cursor.ReadU32(levelCount) ||
        levelsBeforeLoading > levelCount || levelCount * kLegacyLevelRecordSize > cursor.GetRemaining())
        return kArchiveParseIncomplete;

    ArchiveBlock last;
    // Each record overwrites the one before, and the last stands for the whole stream. Records
    // (100, 300) and (250, 900) give one block of 250 stored and 900 decoded bytes.
    for (uint32_t i = 0; i < levelCount; ++i)
    {
        if (!cursor.ReadU32(last.compressedSize) || !cursor.ReadU32(last.uncompressedSize))
            return kArchiveParseIncomplete;
    }
    uint32_t completeFileSize = 0;
    // Version 1 has no such field, so archiveSize stays 0 and DescribeIncompleteArchive falls
    // through to the blocks.
    if (header.formatVersion >= 2 && !cursor.ReadU32(completeFileSize))
        return kArchiveParseIncomplete;

    header.archiveSize = completeFileSize;
    header.blocksInfoCompressedSize = header.blocksInfoUncompressedSize = headerSize;
    // Drops what ReadArchiveSignature set, so for these forms the compression is told by the
    // block's flags alone.
    header.flags = 0;
    contents.blocks.clear();
    // With no levels there is no block and the data stream is empty, so CheckLayout then accepts
    // only empty nodes at offset 0.
    if (levelCount > 0)
    {
        uint32_t type = contents.form == ArchiveForm::kQuorlWeb ? kCompressionLzma : kCompressionNone;
        last.flags = static_cast<uint16_t>(kArchiveBlockStreamed | type);
        contents.blocks.push_back(last);
    }
    return kArchiveParseDone;
}

int ReadLegacyDirectory(ArchiveSourceCursor& cursor, std::vector<ArchiveNode>& nodes)
{
    uint32_t count;
    if (!cursor.ReadU32(count) || count * kLegacyNodeRecordMinimumSize > cursor.GetRemaining())
        return kArchiveParseIncomplete;
    // Filled aside and swapped in at the end, so a directory that breaks off leaves the caller's
    // nodes as they were.
    std::vector<ArchiveNode> read(count);
    for (ArchiveNode& node : read)
    {
        uint32_t offset, size;
        if (!cursor.ReadString(node.path) || !cursor.ReadU32(offset) || !cursor.ReadU32(size))
            return kArchiveParseIncomplete;
        node.offset = offset;
        node.size = size;
        // This form stores no flags with a node, so they are derived from the path.
        node.flags = GetLegacyNodeFlags(node.path);
    }
    nodes.swap(read);
    return kArchiveParseDone;
}

// Expects fresh contents: some readers leave old values in place, as ReadV5Blocks does with the
// blocks when the count is 0.
int ReadArchiveContents(ArchiveSource& source, uint64_t base, ArchiveContents& contents)
{
    ArchiveSourceCursor cursor(source, base);
    int result = ReadArchiveSignature(cursor, contents);
    if (result == kArchiveParseDone)
        result = ReadFormBody(source, cursor, base, contents);
    if (result == kArchiveParseDone)
        result = CheckLayout(source, base, contents);
    // Must follow CheckLayout, which needs the full stored size; shortened earlier, a stream
    // missing its last 8 bytes would pass. A block of 1,000 bytes becomes 992, and the lower bound
    // of 9 keeps the subtraction from reaching zero or wrapping.
    if (result == kArchiveParseDone && contents.form == ArchiveForm::kQuorlWeb && !contents.blocks.empty() &&
        contents.blocks[0].compressedSize >= 9)
    {
        // The stream's 8 size bytes after the LZMA properties are skipped by every raw read.
        contents.lzmaSizeSkip = true;
        contents.blocks[0].compressedSize -= 8;
    }
    return result;
}

std::string DescribeIncompleteArchive(ArchiveSource& source, uint64_t base, const ArchiveContents& contents)
{
    const uint64_t size = source.GetAvailableSize();
    const unsigned long long held = size > base ? size - base : 0;
    const unsigned long long claimed = contents.header.archiveSize;
    // With base 100, a source of 600 bytes and a header giving 800, the message says 500 of 800.
    // An archiveSize of 0, meaning none was read, never gets in here.
    if (claimed > held)
        return FormatString("it is cut short: it holds %llu of the %llu bytes its header gives", held, claimed);
    // An absolute position, as dataStart includes base. It is compared with the whole source and
    // made relative for the message.
    const unsigned long long blocksEnd = contents.dataStart + contents.GetStoredDataSize();
    if (!contents.blocks.empty() && blocksEnd > size)
        return FormatString("it is cut short: its blocks end at byte %llu, and it holds %llu", blocksEnd - base, held);
    return FormatString("its header, block information or directory does not fit in its %llu bytes", held);
}

int GetArchiveRequiredSize(ArchiveSource& source, uint64_t& required)
{
    required = 0;
    ArchiveContents contents;
    ArchiveSourceCursor cursor(source, 0);
    int result = ReadArchiveSignature(cursor, contents);
    if (result != kArchiveParseDone)
        return result;
    const ArchiveHeader& header = contents.header;
    switch (contents.form)
    {
        case ArchiveForm::kQuorlWeb:
        case ArchiveForm::kQuorlRaw:
            result = ReadLegacyStreamHeader(cursor, contents);
            // Still 0 when the header could not be read, because the sizes are assigned after its
            // last field.
            required = header.blocksInfoCompressedSize;
            return result;
        case ArchiveForm::kQuorlFS:
            result = ReadQuorlFSHeader(cursor, contents.header);
            if (result == kArchiveParseDone)
            {
                bool infoAtEnd = (header.flags & kArchiveBlocksInfoAtTheEnd) != 0;
                // Block info at the end needs the whole archive. At the front, a 47-byte header
                // with 100 bytes of block info needs 147.
                required = infoAtEnd ? header.archiveSize : header.GetSize() + header.blocksInfoCompressedSize;
            }
            return result;
        // "QuorlArchive" ends up here: its header and directory are reached through stored
        // positions, and no size is worked out for them.
        default:
            return kArchiveParseUnsupported;
    }
}

bool AreArchiveNodesInside(const std::vector<ArchiveNode>& nodes, uint64_t dataStreamSize)
{
    for (const ArchiveNode& node : nodes)
    {
        // Adding offset and size could wrap and look small. In a stream of 100 bytes, offset 100
        // with size 0 passes, and offset 90 with size 11 does not.
        if (node.offset > dataStreamSize || node.size > dataStreamSize - node.offset)
            return false;
    }
    return true;
}

// The cursor is not put back, so a caller that goes on to parse must seek to the start again. A
// string that cannot be read counts as no signature.
bool IsArchiveSignature(ArchiveSourceCursor& cursor)
{
    std::string signature;
    if (!cursor.ReadString(signature))
        return false;
    return signature == kArchiveSignatureFS || signature == kArchiveSignatureWeb || signature == kArchiveSignatureRaw ||
           signature == kArchiveSignatureArchive;
}
