/*
 * Opens a serialized file, or a stretch of a larger one, and fills objects from it. Open sets up
 * the reader, options and bounds, then ReadHeader validates the header, has the metadata parsed
 * into m_Tables and adjusts script references and class IDs; any refusal leaves its reason in
 * m_RefusalReason. The lookups and ReadObject work from those tables, so they come after a
 * successful Open. ReadObject picks between a direct transfer and one led by the stored type tree,
 * and keeps the outcome of the layout comparison in the type's entry for later objects.
 */
#include "Runtime/Serialize/SerializedFile/SerializedAssetFile.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/MappedFileReader.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileMetadata.h"
#include "Runtime/Serialize/Transfer/ByteSwap.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "Runtime/Serialize/TypeTree/TypeTreeComparison.h"

namespace
{
constexpr uint32_t kAllBits = 0xFFFFFFFFu;
constexpr int kAllHideFlags = 0x3F;
constexpr int64_t kBuiltinScriptPathID = 12000;
constexpr ClassID kClassIDMonoScriptStandIn = 218;
// Bytes read with the header: the metadata of a file of up to about two thousand objects.
constexpr uint64_t kHeadReadBytes = 64 * 1024;

// Four 32-bit words and a byte, at offsets 0, 4, 8, 12 and 16. dataOffset and endianness are used
// only from kMetadataAfterHeaderVersion on; older files keep their byte-order mark in front of the
// metadata.
struct SerializedFileHeader
{
    uint32_t metadataSize;
    uint32_t fileSize;
    uint32_t version;
    uint32_t dataOffset;
    uint8_t endianness;
};

// The header words are big-endian whatever order the rest of the file has, so they are swapped
// unconditionally. The caller must have checked that kHeaderSize bytes are there.
SerializedFileHeader DecodeHeader(const uint8_t* bytes)
{
    auto bigEndian = [bytes](int at) {
        uint32_t value;
        std::memcpy(&value, bytes + at, 4);
        return SwapEndianBytes(value);
    };
    return {bigEndian(0), bigEndian(4), bigEndian(8), bigEndian(12), bytes[16]};
}

// position counts from the start of the reader's file, not of the serialized file, so callers add
// m_StartOffset.
template<class T>
T ReadStoredValue(CacheReaderBase& reader, uint64_t position, bool bigEndian)
{
    T value{};
    reader.DirectRead(&value, position, sizeof(T));
    return bigEndian ? SwapEndianBytes(value) : value;
}

// Where a script reference sits, counted from the object's first byte.
struct ScriptFieldPlace
{
    uint64_t offset = 0;
    uint64_t size = 0; // 8 or 12: the path identifier has 4 bytes in older files, 8 in newer
};

// Where "m_Script" lies in data of the stored tree: the fixed sizes of the fields before it, with
// their alignment. False when a field before it varies in size or it is missing.
bool FindScriptField(const TypeTree& tree, ScriptFieldPlace& place)
{
    // Only the root's direct children are walked. Example: an 8-byte field, then a 1-byte field
    // flagged to align, move the offset to 8, to 9 and then up to 12, where m_Script is found.
    for (TypeTreeCursor child = TypeTreeCursor(&tree, 0).FirstChild(); child; child = child.NextSibling())
    {
        if (std::strcmp(child.GetName(), "m_Script") == 0)
        {
            const TypeTreeCursor fileID = child.FirstChild();
            const TypeTreeCursor pathID = fileID ? fileID.NextSibling() : TypeTreeCursor();
            // The reference is read as raw bytes later, so its two parts must have exactly the
            // widths that ReadStoredReference handles.
            if (!pathID || fileID->m_ByteSize != 4 || (pathID->m_ByteSize != 4 && pathID->m_ByteSize != 8))
                return false;
            place.size = 4 + static_cast<uint64_t>(pathID->m_ByteSize);
            return true;
        }
        // A negative size marks a field whose length depends on the data; nothing behind it has a
        // fixed offset.
        if (child->m_ByteSize < 0)
            return false;
        place.offset += static_cast<uint64_t>(child->m_ByteSize);
        if ((child->m_MetaFlag & kTransferAlignAfter) != 0)
            place.offset = (place.offset + 3) & ~uint64_t(3);
    }
    return false;
}

// Maps class IDs found in stored files to the class that now loads them, and passes the others
// through unchanged. No replacement is itself a key, so one pass is enough.
ClassID RetiredClassReplacement(ClassID classID)
{
    switch (classID)
    {
        case 241: return 240;
        case 243: return 273;
        case 245: return 272;
        case 1012: return 1011;
        default: return classID;
    }
}
}

SerializedAssetFile* SerializedAssetFile::Create()
{
    return QUORL_NEW(SerializedAssetFile, kMemSerialization);
}

SerializedAssetFile::~SerializedAssetFile() = default;

// fetch_sub returns the count before the decrement, so 1 means this was the last reference. The
// acquire-release order makes what other threads wrote before their own Release visible to the
// deletion. A caller must not touch the object after giving up its reference.
void SerializedAssetFile::Release()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        QUORL_DELETE(this, kMemSerialization);
}

// A negative startOffset means 0 and a negative length means up to the file's end. Example: in a
// file of 1000 bytes, start 200 with length 900 gives 800, and start 1200 gives 0, which
// ReadHeader refuses. The options must be set before ReadHeader, because reading the metadata
// looks at them.
int SerializedAssetFile::Open(const std::string& path, uint64_t blockSize, uint32_t options, int64_t startOffset,
                              int64_t length)
{
    m_PathName = path;
    m_RefusalReason.clear();
    m_Reader = OpenFileReader(path, blockSize);
    m_Options = options | kSerializedFileAlwaysSet;
    const uint64_t fileLength = m_Reader->GetFileLength();
    m_StartOffset = startOffset < 0 ? 0 : static_cast<uint64_t>(startOffset);
    const uint64_t physical = m_StartOffset <= fileLength ? fileLength - m_StartOffset : 0;
    // A length claimed beyond the real file is cut to what is really there.
    m_Length = length < 0 ? physical : std::min<uint64_t>(static_cast<uint64_t>(length), physical);
    return ReadHeader();
}

int SerializedAssetFile::Refuse(std::string reason, int result)
{
    m_RefusalReason = std::move(reason);
    return result;
}

// Words the refusal by how much was lost: the metadata itself, no object at all, or firstCut, the
// first table entry reaching past m_Length. An object that starts beyond the end counts as 0 bytes
// present, since the unsigned subtraction would wrap.
int SerializedAssetFile::RefuseCutShort(uint32_t headerFileSize, bool metadataLost, const ObjectTableEntry* firstCut)
{
    std::string reason = FormatString("the file is cut short: it holds %llu of the %u bytes its header gives",
                                      static_cast<unsigned long long>(m_Length), headerFileSize);
    if (metadataLost)
        reason += ", and its metadata is cut off";
    else if (firstCut == nullptr)
        reason += " (every object's bytes are there)";
    else
        reason += FormatString(", and object %lld (%s, bytes %u to %llu) is cut off after %llu of its %u bytes",
                               static_cast<long long>(firstCut->localID), ClassRegistry::GetClassName(firstCut->classID),
                               firstCut->byteStart, static_cast<unsigned long long>(firstCut->byteStart) + firstCut->byteSize,
                               static_cast<unsigned long long>(m_Length > firstCut->byteStart ? m_Length - firstCut->byteStart : 0),
                               firstCut->byteSize);
    return Refuse(std::move(reason));
}

// First in table order, which need not be the lowest position in the file. The sum is taken in 64
// bits because start plus size can exceed 32.
const ObjectTableEntry* SerializedAssetFile::FirstObjectPast(uint64_t length) const
{
    for (const ObjectTableEntry& entry : m_Tables.objects)
        if (uint64_t(entry.byteStart) + entry.byteSize > length)
            return &entry;
    return nullptr;
}

// A mapped file's header and metadata are read where they lie: copying them (into memory zeroed
// first) was some 7% of the instructions of loading a file of a thousand small objects.
void SerializedAssetFile::ReadHead(FileHead& head)
{
    // In place, the head spans the whole serialized file, so the metadata always lies within it.
    // Otherwise it points into head.copy and is valid only as long as the FileHead lives.
    if (const uint8_t* inPlace = m_Reader->GetBytesInPlace())
    {
        head.bytes = inPlace + m_StartOffset;
        head.size = static_cast<size_t>(m_Length);
        return;
    }
    // Every read waits for the storage's thread: the metadata that follows the header in newer
    // files comes with it when it is small, rather than in a second request.
    head.copy.resize(static_cast<size_t>(std::min<uint64_t>(m_Length, kHeadReadBytes)));
    m_Reader->DirectRead(head.copy.data(), m_StartOffset, head.copy.size());
    head.bytes = head.copy.data();
    head.size = head.copy.size();
}

int SerializedAssetFile::ReadHeader()
{
    using namespace SerializedFileFormat;
    if (m_Length < kHeaderSize)
        return Refuse("the file is shorter than its header");
    FileHead head;
    ReadHead(head);
    const SerializedFileHeader header = DecodeHeader(head.bytes);
    if (header.metadataSize == kAllBits)
        return Refuse("the metadata size is invalid");
    if (header.version < kOldestVersion)
        return Refuse("the format version is invalid");
    if (header.version > kNewestVersion)
        return Refuse("the format version is newer than supported", kSerializedFileVersionTooNew);
    // Stored before ReadMetadata, which hands it on to the parser.
    m_Version = header.version;
    if (header.fileSize < kHeaderSize || header.fileSize == kAllBits)
        return Refuse("the file size in the header does not match the file");
    // A file cut short is still read as far as its metadata, so that its refusal can name the
    // first object it lost.
    const bool cutShort = header.fileSize > m_Length;

    uint64_t metadataStart;
    uint32_t metadataSize;
    uint32_t dataOffset = 0;
    uint64_t dataLimit;
    uint8_t endianness;
    if (header.version >= kMetadataAfterHeaderVersion)
    {
        // The sum is widened to 64 bits so that a huge metadataSize cannot wrap round and pass the
        // check.
        if (header.dataOffset > header.fileSize || uint64_t(kHeaderSize) + header.metadataSize > header.fileSize)
            return Refuse("the metadata or data offset lies outside the file");
        if (cutShort && uint64_t(kHeaderSize) + header.metadataSize > m_Length)
            return RefuseCutShort(header.fileSize, true, nullptr);
        endianness = header.endianness;
        metadataStart = kHeaderSize;
        metadataSize = header.metadataSize;
        dataOffset = header.dataOffset;
        dataLimit = header.fileSize;
    }
    else
    {
        // In older files metadataSize also counts the byte-order mark, so 0 is refused before 1 is
        // subtracted below.
        if (header.metadataSize == 0 || uint64_t(kHeaderSize) + header.metadataSize > header.fileSize)
            return Refuse("the metadata size does not fit the file");
        if (cutShort) // the metadata is stored at the end
            return RefuseCutShort(header.fileSize, true, nullptr);
        // Objects come first and the metadata last. Example: with fileSize 1000 and metadataSize
        // 101, the data ends at 899, the mark is byte 899 and the metadata takes the 100 bytes
        // from 900.
        dataLimit = header.fileSize - header.metadataSize;
        m_Reader->DirectRead(&endianness, m_StartOffset + dataLimit, 1);
        metadataStart = dataLimit + 1;
        metadataSize = header.metadataSize - 1;
    }
    if (endianness > 1)
        return Refuse("the byte-order mark is invalid");
    m_BigEndian = endianness == 1;
    const bool metadataRead = ReadMetadata(head, metadataStart, metadataSize, dataOffset, dataLimit);
    // Done before the result is looked at, so that a failed parse is followed by it too.
    m_Reader->ConfirmBytesInPlace();
    if (!metadataRead)
        return Refuse("the metadata is damaged");
    // A file shorter than its header says is refused even when every object is complete; the table
    // only serves to make the reason precise.
    if (cutShort)
        return RefuseCutShort(header.fileSize, false, FirstObjectPast(m_Length));
    // Up to version 10 the script references are gathered from the objects' own data. This has to
    // precede FixupClassIDs, which looks references up by index and may turn a behaviour into
    // another class.
    if (header.version <= 10 && !ExtractScriptRefs())
        return Refuse("the script references cannot be extracted");
    FixupClassIDs();
    return kSerializedFileOpened;
}

// position is relative to the serialized file's start. A range not wholly inside the head is read
// again in full: with 65536 bytes copied, metadata ending at byte 70000 gets a request of its own.
// The block is local, so the source's data pointer must not be used after the parser returns.
bool SerializedAssetFile::ReadMetadata(const FileHead& head, uint64_t position, uint32_t size, uint32_t dataOffset,
                                       uint64_t dataLimit)
{
    std::vector<uint8_t> block;
    const uint8_t* data = head.bytes + position;
    if (position + size > head.size)
    {
        block.resize(size);
        if (size > 0)
            m_Reader->DirectRead(block.data(), m_StartOffset + position, size);
        data = block.data();
    }
    MetadataSource source;
    source.data = data;
    source.size = size;
    source.version = m_Version;
    source.swapBytes = m_BigEndian;
    source.dataOffset = dataOffset;
    source.dataLimit = dataLimit;
    source.pathName = m_PathName.c_str();
    source.skipVersionCheck = (m_Options & kSerializedFileBuiltinResources) != 0;
    return ReadSerializedFileMetadata(m_Tables, source);
}

// The path ID follows the 4-byte file ID without padding, making 12 bytes when wide and 8
// otherwise. A 4-byte path ID is sign-extended.
LocalObjectRef SerializedAssetFile::ReadStoredReference(uint64_t position, bool widePathID)
{
    const int32_t fileID = ReadStoredValue<int32_t>(*m_Reader, position, m_BigEndian);
    const int64_t pathID = widePathID ? ReadStoredValue<int64_t>(*m_Reader, position + 4, m_BigEndian)
                                      : ReadStoredValue<int32_t>(*m_Reader, position + 4, m_BigEndian);
    return {fileID, pathID};
}

// Gives each script behaviour an index into a table of distinct references. Starting from an empty
// table, objects that refer to A, B and A get 0, 1 and 0. A single behaviour without a usable
// layout fails the whole file.
bool SerializedAssetFile::ExtractScriptRefs()
{
    for (ObjectTableEntry& entry : m_Tables.objects)
    {
        if (entry.classID != kClassIDMonoBehaviour)
            continue;
        auto type = m_Tables.types.find(entry.typeID);
        const TypeTree* tree = type != m_Tables.types.end() ? type->second.tree.get() : nullptr;
        ScriptFieldPlace place;
        // The field must end inside the object, or the read would pick up bytes of whatever
        // follows it. The cap on the table keeps each index within the int16_t of the entry.
        if (tree == nullptr || !FindScriptField(*tree, place) || place.offset + place.size > entry.byteSize ||
            m_Tables.scriptRefs.size() >= static_cast<size_t>(INT16_MAX))
        {
            ErrorString("Script extraction failure");
            return false;
        }
        const LocalObjectRef ref = ReadStoredReference(m_StartOffset + entry.byteStart + place.offset, place.size == 12);
        auto found = std::find(m_Tables.scriptRefs.begin(), m_Tables.scriptRefs.end(), ref);
        if (found == m_Tables.scriptRefs.end())
            found = m_Tables.scriptRefs.insert(m_Tables.scriptRefs.end(), ref);
        entry.scriptRefIndex = static_cast<int16_t>(found - m_Tables.scriptRefs.begin());
    }
    return true;
}

// Rewrites only classID; typeID stays as stored, so ReadObject still finds the layout the bytes
// were written with. For an entry whose two IDs now differ, ReadObject does not start a
// comparison.
void SerializedAssetFile::FixupClassIDs()
{
    for (ObjectTableEntry& entry : m_Tables.objects)
    {
        entry.classID = static_cast<int16_t>(RetiredClassReplacement(entry.classID));
        if (entry.classID != kClassIDMonoBehaviour || entry.scriptRefIndex < 0 ||
            static_cast<size_t>(entry.scriptRefIndex) >= m_Tables.scriptRefs.size())
            continue;
        const LocalObjectRef& script = m_Tables.scriptRefs[static_cast<size_t>(entry.scriptRefIndex)];
        // File IDs count the externals from 1, so 1 means externals[0]; 0 and negative values name
        // no external file and are passed over.
        if (script.m_FileID < 1 || static_cast<size_t>(script.m_FileID) > m_Tables.externals.size() ||
            script.m_PathID != kBuiltinScriptPathID)
            continue;
        const ExternalFileRef& external = m_Tables.externals[static_cast<size_t>(script.m_FileID - 1)];
        const SerializedGUID& guid = external.guid;
        // The built-in resource file is recognised by its exact lower-case path or by its GUID.
        // The first GUID word is not looked at.
        const bool builtin = external.pathName == "library/quorl default resources" ||
                             (guid.words[1] == 0 && guid.words[2] == 0 && guid.words[3] == 14 && external.type == 0);
        if (builtin)
        {
            entry.classID = kClassIDMonoScriptStandIn;
            entry.scriptRefIndex = -1;
        }
    }
}

// Gives the class after FixupClassIDs, or -1 for an ID that is not in the table.
int SerializedAssetFile::GetClassID(int64_t localID) const
{
    const ObjectTableEntry* entry = m_Tables.FindObject(localID);
    return entry != nullptr ? entry->classID : -1;
}

// On false the outputs are left untouched. An object without a valid script index gets the
// reference {-1, 0}.
bool SerializedAssetFile::GetProduceInfo(int64_t localID, ClassID& classID, LocalObjectRef& scriptRef,
                                         MemoryLabel& label) const
{
    const ObjectTableEntry* entry = FindObjectEntry(localID);
    if (entry == nullptr)
        return false;
    classID = entry->classID;
    const bool hasScript = entry->scriptRefIndex >= 0 && static_cast<size_t>(entry->scriptRefIndex) < m_Tables.scriptRefs.size();
    scriptRef = hasScript ? m_Tables.scriptRefs[static_cast<size_t>(entry->scriptRefIndex)] : LocalObjectRef{-1, 0};
    label = m_ObjectLabel;
    return true;
}

// A file's objects come mostly in runs of one class, so the registry is asked once per run.
void SerializedAssetFile::CollectLoadableObjects(std::vector<int64_t>& localIDs, std::vector<int>* classIDs) const
{
    // Results are appended to what the vectors already hold. Both get an element for the same
    // entries, so vectors of equal length on entry stay parallel.
    localIDs.reserve(localIDs.size() + m_Tables.objects.size());
    if (classIDs != nullptr)
        classIDs->reserve(classIDs->size() + m_Tables.objects.size());
    // Tells "nothing asked yet" apart from a first object whose class ID happens to be 0.
    bool knownClass = false;
    decltype(ObjectTableEntry::classID) knownClassID = 0;
    bool knownLoadable = false;
    for (const ObjectTableEntry& entry : m_Tables.objects)
    {
        if (!knownClass || entry.classID != knownClassID)
        {
            const ClassRecord* record = ClassRegistry::FindClassRecord(entry.classID);
            knownClass = true;
            knownClassID = entry.classID;
            knownLoadable = record != nullptr && record->factory != nullptr;
        }
        if (!knownLoadable)
            continue;
        localIDs.push_back(entry.localID);
        if (classIDs != nullptr)
            classIDs->push_back(entry.classID);
    }
}

// Builds the tree of the class as it is now from the live object and compares it with the stored
// one. The verdict stays in the type entry, so only the first object of a type pays for this. A
// type without a stored tree counts as differing, yet ReadObject still reads it directly, as it
// has no layout to follow.
void SerializedAssetFile::CompareTypeOnce(SerializedTypeEntry& type, Object& object)
{
    TypeTree current;
    BuildTypeTree(object, current, m_Options | kTransferBuildTreeForComparison);
    const bool equal = type.tree != nullptr && IsEqualTypeTree(TypeTreeCursor(&current, 0), TypeTreeCursor(type.tree.get(), 0));
    type.comparison = equal ? kTypeEqual : kTypeDiffers;
}

SerializedTypeEntry* SerializedAssetFile::FindTypeInTable(int32_t typeID)
{
    auto found = m_Tables.types.find(typeID);
    if (found == m_Tables.types.end())
        return nullptr;
    // Only a hit is remembered; a miss leaves the previous pair in place.
    m_LastTypeID = typeID;
    m_LastType = &found->second;
    return m_LastType;
}

// An unknown ID leaves the object untouched and tree null. The overload taking an entry does not
// confirm the bytes itself, so code calling it directly has ConfirmObjectBytes for that.
void SerializedAssetFile::ReadObject(int64_t localID, bool persistent, const TypeTree*& tree, bool& usedTypeTreeRead,
                                     Object& object)
{
    usedTypeTreeRead = false;
    tree = nullptr;
    if (const ObjectTableEntry* entry = FindObjectEntry(localID))
        ReadObject(*entry, persistent, tree, usedTypeTreeRead, object);
    ConfirmObjectBytes();
}

// entry must be an element of m_Tables.objects, not a copy: its index is worked out from its
// address, and the bytes reader uses that index to notice reads in table order.
void SerializedAssetFile::ReadObject(const ObjectTableEntry& entry, bool persistent, const TypeTree*& tree,
                                     bool& usedTypeTreeRead, Object& object)
{
    usedTypeTreeRead = false;
    SerializedTypeEntry* type = FindType(entry.typeID);
    // Compared only when the entry's class is the one its type was stored for; a replaced class
    // would be measured against a foreign layout.
    if (type != nullptr && m_Tables.hasTypeTrees && entry.classID == entry.typeID && type->comparison == kTypeNotCompared)
        CompareTypeOnce(*type, object);

    const TransferOptions options = m_Options | kTransferReadWriteFromSerializedFile |
                                    (m_BigEndian ? kTransferSwapEndianess : 0u) | kTransferLoadForPersistentManager;
    object.SetIsPersistent(persistent);
    // The bytes stay valid only until the next Read on m_ObjectBytes, so the transfer has to
    // finish before another object is read.
    const ObjectBytesReader::Bytes bytes =
        m_ObjectBytes.Read(*m_Reader, m_StartOffset, m_Tables.objects, size_t(&entry - m_Tables.objects.data()));
    MemoryBlockReader stream(bytes.data, bytes.size, m_PathName.c_str());
    const MemoryLabel label = object.GetMemoryLabel();
    // A type that was never compared goes this way too, since only a proven match allows the
    // direct read.
    if (type != nullptr && type->tree != nullptr && type->comparison != kTypeEqual)
    {
        // The stored layout may lack fields the class has now; these keep their defaults.
        object.ResetToDefaults();
        TypeTreeCheckedReader reader(stream, options, label);
        reader.SetStoredLayout(*type->tree, 0);
        object.VirtualTransfer(reader);
        usedTypeTreeRead = true;
        // Only running past the end is reported here. Unread bytes are no error, because the
        // stored layout may hold fields the class no longer has.
        if (stream.HasFailed())
            ReportSizeMismatch(entry.classID, entry.byteSize, stream.GetPosition(), object);
    }
    else
    {
        if (m_BigEndian)
        {
            SwappedStreamReadTransfer reader(stream, options, label);
            object.VirtualTransfer(reader);
        }
        else
        {
            StreamReadTransfer reader(stream, options, label);
            object.VirtualTransfer(reader);
        }
        // A direct read has to use up the entry exactly: 44 bytes read of 48 is reported just like
        // an overrun. The report only logs, and the object keeps what was read.
        if (stream.HasFailed() || stream.GetPosition() != entry.byteSize)
            ReportSizeMismatch(entry.classID, entry.byteSize, stream.GetPosition(), object);
    }
    // Handed out whichever way the object was read. The tree still belongs to the type table, so
    // the caller must not keep it longer than this file.
    tree = type != nullptr ? type->tree.get() : nullptr;
    // Set after the transfer, so that flags read from the data cannot replace them.
    if ((m_Options & kSerializedFileBuiltinResources) != 0)
        object.SetHideFlags(kAllHideFlags);
}

void SerializedAssetFile::ConfirmObjectBytes()
{
    m_Reader->ConfirmBytesInPlace();
}

// The counts are narrowed to int to match the %d in the messages. Behaviours get a wording of
// their own, as their layout comes from user scripts, not from a built-in class.
void SerializedAssetFile::ReportSizeMismatch(ClassID classID, uint32_t expected, uint64_t read, Object& object)
{
    const int readCount = static_cast<int>(read);
    const int expectedCount = static_cast<int>(expected);
    if (classID == kClassIDMonoBehaviour)
        ErrorStringObject(FormatToLabelledString("A script behaviour (%s) has a different serialization layout when "
                                                 "loading. (Read %d bytes but expected %d bytes)\nDid you #ifdef "
                                                 "QUORL_EDITOR a section of your serialized properties in any of "
                                                 "your scripts?",
                                                 "script unknown or not yet loaded", readCount, expectedCount),
                          object.GetInstanceID());
    else
        ErrorStringObject(FormatToLabelledString("Mismatched serialization in the builtin class '%s'. (Read %d bytes "
                                                 "but expected %d bytes)",
                                                 ClassRegistry::GetClassName(classID), readCount, expectedCount),
                          object.GetInstanceID());
}
