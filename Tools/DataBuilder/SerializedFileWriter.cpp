/*
 * Lays out a SerializedFileDescription as the bytes of a serialized file, in the form its version
 * calls for. WriteSerializedFile sorts the objects by path ID, PlaceObjects gives each a start,
 * WriteMetadata writes the types, object table and references, and CopyObjects puts the object
 * bytes in place. Newer versions store the metadata between header and data, older ones after the
 * data. The sorted object list and the list of starts run in parallel, so both must keep the same
 * order throughout. Metadata follows the description's byte order, while the header words are
 * big-endian in either case.
 */
#include "Tools/DataBuilder/SerializedFileWriter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Serialize/Transfer/ByteSwap.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"
#include "Runtime/Serialize/TypeTree/TypeTreeStoredForms.h"

namespace
{
constexpr size_t kObjectAlignment = 8;
constexpr size_t kDataAlignment = 16;

// Appends values in the file's byte order; alignment counts from the start of the block.
class BlockWriter
{
public:
    explicit BlockWriter(bool bigEndian) : m_BigEndian(bigEndian) {}

    // Writes exactly sizeof(T) bytes, so the type given at each call fixes the field's width in
    // the file. Swapping only for big-endian output presumes a little-endian host.
    template<class T>
    void Value(T value)
    {
        if (m_BigEndian)
            value = SwapEndianBytes(value);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + sizeof(T));
    }
    void Text(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        m_Bytes.push_back(0);
    }
    void GUID(const SerializedGUID& guid)
    {
        for (uint32_t word : guid.words)
            Value(word);
    }
    // Pads with zeros to a multiple of four: 5 bytes become 8, and 8 stay 8.
    void Align() { m_Bytes.resize((m_Bytes.size() + 3) & ~size_t(3), 0); }
    void Append(const std::vector<uint8_t>& bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }
    bool IsBigEndian() const { return m_BigEndian; }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};

void WriteTreeBlob(BlockWriter& out, const TypeTree& tree)
{
    dynamic_array<uint8_t> blob;
    // The nodes are swapped in a copy, since the description is const and its trees must stay in
    // host order.
    TypeTree swapped = tree;
    if (out.IsBigEndian())
    {
        for (TypeTreeEntry& node : swapped.GetNodes())
        {
            node.m_Version = SwapEndianBytes(node.m_Version);
            node.m_Type = SwapEndianBytes(node.m_Type);
            node.m_Name = SwapEndianBytes(node.m_Name);
            node.m_ByteSize = SwapEndianBytes(node.m_ByteSize);
            node.m_Index = SwapEndianBytes(node.m_Index);
            node.m_MetaFlag = SwapEndianBytes(node.m_MetaFlag);
        }
    }
    WriteTypeTreeBlob(swapped, blob);
    // The blob opens with two 32-bit counts that WriteTypeTreeBlob writes in host order, so they
    // are swapped after the call, unlike the nodes.
    if (out.IsBigEndian())
        for (size_t i = 0; i < 2; ++i)
        {
            uint32_t count;
            std::memcpy(&count, blob.data() + i * 4, 4);
            count = SwapEndianBytes(count);
            std::memcpy(blob.data() + i * 4, &count, 4);
        }
    out.Bytes().insert(out.Bytes().end(), blob.begin(), blob.end());
}

int32_t ChildCount(const TypeTreeCursor& node)
{
    int32_t count = 0;
    for (TypeTreeCursor child = node.FirstChild(); child; child = child.NextSibling())
        ++count;
    return count;
}

// Writes a node, its child count and then each child's subtree, depth first. The count has to come
// before the children because nothing else marks where a node's list ends.
void WriteNodeByNode(BlockWriter& out, const TypeTreeCursor& node, uint32_t version)
{
    const TypeTreeEntry& entry = node.GetNode();
    out.Text(node.GetType());
    out.Text(node.GetName());
    out.Value<int32_t>(entry.m_ByteSize);
    // Version 3 has neither the index nor the meta flag, and version 2 has one extra integer ahead
    // of the index. A wrong branch here would shift everything that follows.
    if (version == 3)
    {
        out.Value<int32_t>(entry.m_IsArray);
        out.Value<int32_t>(entry.m_Version);
    }
    else
    {
        if (version == 2)
            out.Value<int32_t>(0);
        out.Value<int32_t>(entry.m_Index);
        out.Value<int32_t>(entry.m_IsArray);
        out.Value<int32_t>(entry.m_Version);
        out.Value<int32_t>(static_cast<int32_t>(entry.m_MetaFlag));
    }
    out.Value<int32_t>(ChildCount(node));
    for (TypeTreeCursor child = node.FirstChild(); child; child = child.NextSibling())
        WriteNodeByNode(out, child, version);
}

void WriteTree(BlockWriter& out, const TypeTree& tree, uint32_t version)
{
    // Version 10 and those from 12 on use the blob; version 11 goes back to the node-by-node form,
    // as do those below 10.
    if (version >= 10 && version != 11)
        WriteTreeBlob(out, tree);
    else
        WriteNodeByNode(out, TypeTreeCursor(&tree, 0), version);
}

// From version 13 on, the types are listed even when trees are turned off, and a flag says whether
// trees follow. Earlier versions have no such flag and write a count of 0 instead. The map yields
// the types in rising ID order, negative ones first.
void WriteTypes(BlockWriter& out, const SerializedFileDescription& file)
{
    const uint32_t version = file.version;
    if (version >= 13)
    {
        out.Value<uint8_t>(file.typeTrees ? 1 : 0);
        out.Value<int32_t>(static_cast<int32_t>(file.types.size()));
        for (const auto& [typeID, tree] : file.types)
        {
            out.Value<int32_t>(typeID);
            // Types with a negative ID carry one GUID more than the others.
            if (typeID < 0)
                out.GUID(SerializedGUID());
            out.GUID(SerializedGUID());
            if (file.typeTrees)
                WriteTree(out, tree, version);
        }
        return;
    }
    out.Value<int32_t>(file.typeTrees ? static_cast<int32_t>(file.types.size()) : 0);
    if (file.typeTrees)
        for (const auto& [typeID, tree] : file.types)
        {
            out.Value<int32_t>(typeID);
            WriteTree(out, tree, version);
        }
}

// Before version 14 an ID takes 32 bits, so it must fit in an int32_t to survive the cast. From 14
// on it takes 64 bits and starts on a multiple of four.
void WriteLocalID(BlockWriter& out, int64_t localID, uint32_t version)
{
    if (version >= 14)
    {
        out.Align();
        out.Value<int64_t>(localID);
    }
    else
        out.Value<int32_t>(static_cast<int32_t>(localID));
}

// `starts[i]` belongs to `objects[i]`. Every start takes four bytes whatever its value, so the
// result's size does not depend on them; WriteSerializedFile needs this when it measures the
// metadata with placeholder starts.
std::vector<uint8_t> WriteMetadata(const SerializedFileDescription& file, const std::vector<DescribedObject*>& objects,
                                   const std::vector<uint32_t>& starts)
{
    const uint32_t version = file.version;
    BlockWriter out(file.bigEndian);
    if (version >= 7)
        out.Text(file.engineVersion);
    if (version >= 8)
        out.Value<int32_t>(file.buildTarget);
    WriteTypes(out, file);
    if (version >= 7 && version <= 13)
        out.Value<int32_t>(0);
    out.Value<int32_t>(static_cast<int32_t>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const DescribedObject& object = *objects[i];
        // In version 15 an entry is 25 bytes long, so the alignment in WriteLocalID adds 3 bytes
        // before the next one. The last entry gets no such padding here.
        WriteLocalID(out, object.pathID, version);
        out.Value<uint32_t>(starts[i]);
        out.Value<uint32_t>(static_cast<uint32_t>(object.bytes.size()));
        out.Value<int32_t>(object.typeID);
        out.Value<int16_t>(static_cast<int16_t>(object.classID));
        out.Value<int16_t>(version <= 10 ? 0 : object.scriptRefIndex);
        if (version >= 15)
            out.Value<uint8_t>(0);
    }
    if (version >= 11)
    {
        out.Value<int32_t>(static_cast<int32_t>(file.scriptRefs.size()));
        for (const LocalObjectRef& ref : file.scriptRefs)
        {
            out.Value<int32_t>(ref.m_FileID);
            WriteLocalID(out, ref.m_PathID, version);
        }
    }
    out.Value<int32_t>(static_cast<int32_t>(file.externals.size()));
    for (const ExternalFileRef& external : file.externals)
    {
        if (version >= 6)
            out.Text("");
        if (version >= 5)
        {
            out.GUID(external.guid);
            out.Value<int32_t>(external.type);
        }
        out.Text(external.pathName);
    }
    if (version >= 5)
        out.Text("");
    return std::move(out.Bytes());
}

// Rounds up by integer division: 21 aligned to 8 gives (21 + 7) / 8 * 8 = 24, and 24 stays 24. The
// alignment must not be zero.
size_t AlignUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Object data laid out from dataStart; starts are relative to relativeTo.
std::vector<uint32_t> PlaceObjects(const std::vector<DescribedObject*>& objects, size_t dataStart, size_t relativeTo,
                                   size_t& dataEnd)
{
    std::vector<uint32_t> starts;
    size_t position = dataStart;
    for (const DescribedObject* object : objects)
    {
        // With dataStart and relativeTo both 64, objects of 5 and 10 bytes get the starts 0 and 8,
        // and dataEnd is 82. Padding goes before an object, never after the last one, and without
        // objects dataEnd equals dataStart.
        position = AlignUp(position, kObjectAlignment);
        // Starts are stored in 32 bits, so the offsets must stay below 4 GiB.
        starts.push_back(static_cast<uint32_t>(position - relativeTo));
        position += object->bytes.size();
    }
    dataEnd = position;
    return starts;
}

// Overwrites four existing bytes, so `bytes` must already reach at + 4.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    value = SwapEndianBytes(value);
    std::memcpy(bytes.data() + at, &value, 4);
}

// Expects `out` to be at its full data size already. The gaps between objects keep the zeros it
// was filled with.
void CopyObjects(std::vector<uint8_t>& out, const std::vector<DescribedObject*>& objects,
                 const std::vector<uint32_t>& starts, size_t relativeTo)
{
    for (size_t i = 0; i < objects.size(); ++i)
        std::copy(objects[i]->bytes.begin(), objects[i]->bytes.end(), out.begin() + relativeTo + starts[i]);
}
}

std::vector<uint8_t> WriteSerializedFile(const SerializedFileDescription& description)
{
    using namespace SerializedFileFormat;
    std::vector<DescribedObject*> objects;
    // Sorting pointers avoids copying the object bytes and leaves the description's own order
    // alone. The const_cast only suits the helpers' parameter types; none of them changes an
    // object.
    for (const DescribedObject& object : description.objects)
        objects.push_back(const_cast<DescribedObject*>(&object));
    // Objects with equal path IDs keep the order of the description, so the same input gives the
    // same file.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const DescribedObject* a, const DescribedObject* b) { return a->pathID < b->pathID; });

    std::vector<uint8_t> file;
    size_t dataEnd = 0;
    if (description.version >= kMetadataAfterHeaderVersion)
    {
        // The object table's starts do not change the metadata's size, so it is sized first.
        const std::vector<uint32_t> placeholder(objects.size(), 0);
        const size_t metadataSize = WriteMetadata(description, objects, placeholder).size();
        const size_t dataOffset = AlignUp(kHeaderSize + metadataSize, kDataAlignment);
        const std::vector<uint32_t> starts = PlaceObjects(objects, dataOffset, dataOffset, dataEnd);
        // The second pass has the real starts and must come out as long as the first, because
        // dataOffset was derived from that size.
        const std::vector<uint8_t> metadata = WriteMetadata(description, objects, starts);
        file.assign(std::max(dataEnd, dataOffset), 0);
        std::copy(metadata.begin(), metadata.end(), file.begin() + kHeaderSize);
        CopyObjects(file, objects, starts, dataOffset);
        PutBigEndian(file, 0, static_cast<uint32_t>(metadata.size()));
        PutBigEndian(file, 12, static_cast<uint32_t>(dataOffset));
        file[16] = description.bigEndian ? 1 : 0;
    }
    else
    {
        // Here the data directly follows the header and starts count from the beginning of the
        // file, so the metadata can be written in one pass.
        const std::vector<uint32_t> starts = PlaceObjects(objects, kHeaderSize, 0, dataEnd);
        const std::vector<uint8_t> metadata = WriteMetadata(description, objects, starts);
        file.assign(dataEnd, 0);
        CopyObjects(file, objects, starts, 0);
        file.push_back(description.bigEndian ? 1 : 0);
        file.insert(file.end(), metadata.begin(), metadata.end());
        // The size includes the byte-order byte in front of the metadata, hence the + 1. A reader
        // can then find that byte by going back this far from the end of the file.
        PutBigEndian(file, 0, static_cast<uint32_t>(metadata.size() + 1));
    }
    // The file size is written last, once everything has been appended.
    PutBigEndian(file, 4, static_cast<uint32_t>(file.size()));
    PutBigEndian(file, 8, description.version);
    return file;
}
