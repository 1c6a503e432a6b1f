/*
 * Reads and writes the binary form of four kinds of data object, all as magic, version, a fixed
 * header and a row of typed blocks. One template reads them all, steered by a BlobLayout that
 * gives the expected version and the selection bit for each block. Errors inside a block are
 * passed on through the stream's own state, which ReadBlob tests before each block and, for most
 * layouts, once more at the end. The Write functions mirror the reading order field by field, so
 * the two sides have to change together.
 */
#include "Platform/GIKit/DataObjects.h"

#include <limits>

namespace GIKit
{
const float kCubeFaceDirections[kCubeFaces][3] = {
    { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 },
};

namespace
{
// Describes how one kind of object is read. Entries of selectionBits beyond the object's
// kBlockCount are not looked at.
struct BlobLayout
{
    const char* name;
    uint32_t version;
    // Selection bit of each block in file order; -1 is read always.
    int selectionBits[5];
    bool checkTruncation;
};

constexpr BlobLayout kInputWorkspaceLayout { "ReadInputWorkspace", InputWorkspace::kVersion, { -1, 1, 3, 4 }, true };
constexpr BlobLayout kRadSystemCoreLayout { "ReadRadSystemCore", RadSystemCore::kVersion, { -1, 2, 0 }, true };
constexpr BlobLayout kRadProbeSetCoreLayout { "ReadRadProbeSetCore", RadProbeSetCore::kVersion, { 0, 3, 1, 2, 4 }, true };
// With checkTruncation off, a stream that ends early still yields an object, holding whatever was
// read up to that point.
constexpr BlobLayout kMaterialDataLayout { "ReadClusterAlbedoWorkspaceMaterialData", ClusterAlbedoWorkspaceMaterialData::kVersion,
                                           { -1, -1 }, false };

bool IsSelected(int bit, uint32_t selection)
{
    // A selection of 10 (binary 1010) takes the blocks with bits 1 and 3 and passes over those
    // with bits 0, 2 and 4. The sign test comes first because shifting by -1 is undefined.
    return bit < 0 || (selection & (1u << bit)) != 0;
}

// Makes the stream fail the way a short read does: a read far beyond any file's end.
void FailStream(IGeoStream& stream)
{
    uint8_t probe = 0;
    stream.SetPosition(std::numeric_limits<uint64_t>::max() / 2);
    stream.Read(&probe, 1, 1);
}

// Reads one block's header and, when selected, its bytes. A length of 2^31 or more, one the
// stream does not hold, or one the allocator refuses fails the stream like a short read.
void ReadBlock(IGeoStream& stream, DataBlock& block, bool selected)
{
    stream.Read(&block.m_BlockType, sizeof(uint16_t), 1);
    stream.Read(&block.m_Reserved, sizeof(uint16_t), 1);
    // Only the last of the three reads is checked. The length is reset on failure so that the
    // block does not claim bytes it lacks.
    if (stream.Read(&block.m_Length, sizeof(uint32_t), 1) != 1)
    {
        block.m_Length = 0;
        return;
    }
    if (block.m_Length >= 0x80000000u)
    {
        block.m_Length = 0;
        FailStream(stream);
        return;
    }
    if (!selected)
    {
        // A block passed over keeps its length but has no data, so a length alone does not prove
        // that the bytes are loaded.
        stream.SetPosition(stream.GetPosition() + block.m_Length);
        return;
    }
    // An empty block is valid and needs no memory. The stream is asked before allocating, so a
    // damaged length does not lead to a huge allocation.
    if (block.m_Length == 0 || !StreamHoldsBytes(stream, block.m_Length))
        return;
    block.m_DataStart = AlignedMalloc(block.m_Length, 16, "DataBlock");
    if (block.m_DataStart == nullptr || stream.Read(block.m_DataStart, 1, block.m_Length) != block.m_Length)
    {
        ReleaseBlock(block);
        FailStream(stream);
    }
}

template<class Object>
Object* ReadBlob(IGeoStream& stream, const BlobLayout& layout, uint32_t selection)
{
    uint32_t magic = 0;
    uint32_t version = 0;
    if (stream.Read(&magic, sizeof(magic), 1) != 1 || magic != kBlobMagic)
    {
        LogMessage(kLogError, "%s failed : invalid data format", layout.name);
        return nullptr;
    }
    // Unlike a wrong magic, another version is turned down without a log message.
    if (stream.Read(&version, sizeof(version), 1) != 1 || version != layout.version)
        return nullptr;
    Object* object = KitNew<Object>(layout.name);
    if (object == nullptr)
        return nullptr;
    stream.Read(object->m_Header, 1, Object::kHeaderBytes);
    // Stops at the first failure, since the position of the following block is unknown from then
    // on.
    for (int i = 0; i < Object::kBlockCount && stream.IsOk(); ++i)
        ReadBlock(stream, object->m_Blocks[i], IsSelected(layout.selectionBits[i], selection));
    if (layout.checkTruncation && !stream.IsOk())
    {
        LogMessage(kLogError, "%s failed : corrupt data", layout.name);
        // Releases the object along with the blocks already read, as the caller gets only null.
        ReleaseDataObject(object);
        return nullptr;
    }
    return object;
}

template<class Object>
void WriteBlob(IGeoStream& stream, const Object& object)
{
    const uint32_t magic = kBlobMagic;
    const uint32_t version = Object::kVersion;
    stream.Write(&magic, sizeof(magic), 1);
    stream.Write(&version, sizeof(version), 1);
    stream.Write(object.m_Header, 1, Object::kHeaderBytes);
    for (const DataBlock& block : object.m_Blocks)
    {
        stream.Write(&block.m_BlockType, sizeof(uint16_t), 1);
        stream.Write(&block.m_Reserved, sizeof(uint16_t), 1);
        // A block without data is written with length 0. Saving an object that was read with a
        // partial selection therefore drops the blocks that were passed over.
        const uint32_t length = block.m_DataStart != nullptr ? block.m_Length : 0;
        stream.Write(&length, sizeof(uint32_t), 1);
        if (length > 0)
            stream.Write(block.m_DataStart, 1, length);
    }
}
}

InputWorkspace* ReadInputWorkspace(IGeoStream& stream, uint32_t selection)
{
    return ReadBlob<InputWorkspace>(stream, kInputWorkspaceLayout, selection);
}

RadSystemCore* ReadRadSystemCore(IGeoStream& stream, uint32_t selection)
{
    return ReadBlob<RadSystemCore>(stream, kRadSystemCoreLayout, selection);
}

RadProbeSetCore* ReadRadProbeSetCore(IGeoStream& stream, uint32_t selection)
{
    return ReadBlob<RadProbeSetCore>(stream, kRadProbeSetCoreLayout, selection);
}

ClusterAlbedoWorkspaceMaterialData* ReadClusterAlbedoWorkspaceMaterialData(IGeoStream& stream)
{
    return ReadBlob<ClusterAlbedoWorkspaceMaterialData>(stream, kMaterialDataLayout, kSelectAll);
}

void WriteInputWorkspace(IGeoStream& stream, const InputWorkspace& object) { WriteBlob(stream, object); }
void WriteRadSystemCore(IGeoStream& stream, const RadSystemCore& object) { WriteBlob(stream, object); }
void WriteRadProbeSetCore(IGeoStream& stream, const RadProbeSetCore& object) { WriteBlob(stream, object); }
void WriteClusterAlbedoWorkspaceMaterialData(IGeoStream& stream, const ClusterAlbedoWorkspaceMaterialData& object)
{
    WriteBlob(stream, object);
}

void SetBlockData(DataBlock& block, uint16_t type, const void* bytes, uint32_t length)
{
    // The old data goes first, so bytes must not point into this same block. With a length of 0
    // the source is not touched and the block ends up empty.
    ReleaseBlock(block);
    block.m_BlockType = type;
    block.m_Length = length;
    if (length == 0)
        return;
    block.m_DataStart = AlignedMalloc(length, 16, "DataBlock");
    std::memcpy(block.m_DataStart, bytes, length);
}

void ReleaseBlock(DataBlock& block)
{
    AlignedFree(block.m_DataStart);
    // Cleared so that the block does not keep a dangling pointer; m_Length and the type stay as
    // they were.
    block.m_DataStart = nullptr;
}

uint32_t GetClusterCount(const InputWorkspace& workspace)
{
    // The count is not stored separately but follows from the size of block 0, which is read
    // whatever the selection.
    return workspace.m_Blocks[0].CountOf<ClusterRecord>();
}
}
