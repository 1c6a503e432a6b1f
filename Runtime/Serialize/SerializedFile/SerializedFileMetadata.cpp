/*
 * Turns a metadata block into SerializedFileTables in one forward pass. The sections carry no
 * offsets of their own, so each must be consumed exactly, in stored order, for the next to start
 * at the right byte; the format version decides which fields exist and how wide they are. One
 * cursor holds the position for the whole pass, and the tree readers and the fast object-table
 * path work on that same position. A refusal stops the pass at once and leaves in the tables
 * whatever was stored up to then.
 */
#include "Runtime/Serialize/SerializedFile/SerializedFileMetadata.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Serialize/SerializedFile/MetadataCursor.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFormat.h"
#include "Runtime/Serialize/TypeTree/TypeTreeStoredForms.h"

namespace
{
// The smallest stored sizes, to refuse counts that could not fit in what is left.
constexpr size_t kMinimumTypeSize = 4;
// The narrow layout: a 4-byte identifier, three 4-byte fields and two 2-byte ones, 4 + 12 + 4 =
// 20.
constexpr size_t kMinimumObjectSize = 20;
// An alignment gap before the identifier, then the identifier, byte range, type, class, script
// index and stripped flag of the widest layout.
constexpr size_t kLargestObjectSize = 3 + 8 + 4 + 4 + 4 + 2 + 2 + 1;
// The narrow layout again: 4 bytes for the file and 4 for the identifier. An external can be as
// small as the terminator of an empty path, because before version 5 the path is all that is
// stored.
constexpr size_t kMinimumScriptRefSize = 8;
constexpr size_t kMinimumExternalSize = 1;
// From this version on an entry holds every field of the widest layout (the aligned 8-byte
// identifier, the script index and the stripped flag).
constexpr uint32_t kWidestEntryVersion = 15;

// Serves a single Parse call. It keeps references to the tables and the source, so both must
// outlive it.
class MetadataParser
{
public:
    MetadataParser(SerializedFileTables& tables, const MetadataSource& source)
        : m_Tables(tables), m_Source(source), m_Cursor(source.data, source.size, source.swapBytes), m_Version(source.version)
    {
    }

    bool Parse()
    {
        if (m_Version >= 7)
            m_Tables.engineVersion = m_Cursor.ReadCString();
        if (m_Version >= 8 && !ReadBuildTarget())
            return false;
        if (!ReadTypes())
            return false;
        // Versions 7 to 13 have four bytes between the types and the objects that are not kept;
        // without the skip the object count would be read from them.
        if (m_Version >= 7 && m_Version <= 13 && !m_Cursor.Skip(4))
            return false;
        // The engine version is judged only after the objects are read, because a file with an
        // empty table is accepted whatever its version text.
        if (!ReadObjects() || !CheckEngineVersion())
            return false;
        if (m_Version >= 11 && !ReadScriptRefs())
            return false;
        if (!ReadExternals())
            return false;
        if (m_Version >= 5)
            m_Cursor.ReadCString();
        // ReadCString gives its text without a success result, so a string that ran past the end
        // shows up only in the cursor's failure state.
        return !m_Cursor.HasFailed();
    }

private:
    bool ReadBuildTarget()
    {
        if (!m_Cursor.Read(m_Tables.buildTarget))
            return false;
        if (m_Tables.buildTarget == SerializedFileFormat::kBuildTarget)
            return true;
        ErrorString(FormatToLabelledString("The file can not be loaded because it was created for another build target that is not "
                           "compatible with this platform.\nPlease make sure to build AssetBundles using the build "
                           "target platform that it is used by.\nFile's Build target is: %d\n",
                           m_Tables.buildTarget));
        return false;
    }

    bool ReadGUID(SerializedGUID& guid)
    {
        for (uint32_t& word : guid.words)
            if (!m_Cursor.Read(word))
                return false;
        return true;
    }

    bool ReadTree(SerializedTypeEntry& entry)
    {
        entry.tree = std::make_unique<TypeTree>();
        // Version 10 and versions from 12 on store the tree as a blob; version 11 and those before
        // 10 store it node by node. Position() is the cursor's own position, which the tree reader
        // has to leave just past the tree, since the next type is read from there.
        const bool blob = m_Version >= 10 && m_Version != 11;
        return blob ? ReadTypeTreeBlob(*entry.tree, m_Cursor.Data(), m_Cursor.Size(), m_Cursor.Position(), m_Source.swapBytes)
                    : ReadTypeTreeNodeByNode(*entry.tree, m_Cursor.Data(), m_Cursor.Size(), m_Cursor.Position(),
                                             static_cast<int>(m_Version), m_Source.swapBytes);
    }

    bool ReadTypes()
    {
        if (m_Version >= 13)
        {
            uint8_t hasTrees = 0;
            if (!m_Cursor.Read(hasTrees))
                return false;
            m_Tables.hasTypeTrees = hasTrees != 0;
        }
        int32_t count = 0;
        if (!m_Cursor.Read(count) || !m_Cursor.CountFits(count, kMinimumTypeSize))
            return false;
        // Up to version 12 no flag is stored: a file that lists any type also stores a tree for
        // each. From 13 on the byte read above decides, so types can be listed without trees.
        if (m_Version <= 12)
            m_Tables.hasTypeTrees = count > 0;
        for (int32_t i = 0; i < count; ++i)
        {
            int32_t typeID = 0;
            if (!m_Cursor.Read(typeID))
                return false;
            // A typeID stored twice lands on the same entry, and the later fields replace the
            // earlier ones.
            SerializedTypeEntry& entry = m_Tables.types[typeID];
            if (m_Version >= 13)
            {
                // Only a negative typeID is followed by a script identifier; reading one for other
                // types would take the type hash for it.
                if (typeID < 0 && !ReadGUID(entry.scriptID))
                    return false;
                if (!ReadGUID(entry.typeHash))
                    return false;
            }
            if (m_Tables.hasTypeTrees && !ReadTree(entry))
                return false;
        }
        return true;
    }

    // From version 14 the identifier is 8 bytes on a 4-byte boundary; before that it is 4
    // unaligned bytes, widened with their sign, so a stored FF FF FF FF becomes -1. kChecked may
    // be false only where the caller has made sure that the widest entry fits in the bytes left.
    template<bool kChecked = true>
    bool ReadLocalID(int64_t& localID)
    {
        if (m_Version >= 14)
            return m_Cursor.Align<kChecked>() && m_Cursor.Read<kChecked>(localID);
        int32_t narrow = 0;
        if (!m_Cursor.Read<kChecked>(narrow))
            return false;
        localID = narrow;
        return true;
    }

    template<bool kChecked>
    bool ReadObject(ObjectTableEntry& entry)
    {
        if (!ReadLocalID<kChecked>(entry.localID) || !m_Cursor.Read<kChecked>(entry.byteStart) ||
            !m_Cursor.Read<kChecked>(entry.byteSize) || !m_Cursor.Read<kChecked>(entry.typeID) ||
            !m_Cursor.Read<kChecked>(entry.classID))
            return false;
        // Up to version 10 these two bytes are no script index. They are stepped over to keep the
        // position right, and -1 marks the entry as having no script reference.
        if (m_Version <= 10)
        {
            entry.scriptRefIndex = -1;
            if (!m_Cursor.Skip<kChecked>(2))
                return false;
        }
        else if (!m_Cursor.Read<kChecked>(entry.scriptRefIndex))
            return false;
        if (m_Version >= kWidestEntryVersion && !m_Cursor.Read<kChecked>(entry.stripped))
            return false;
        return PlaceInData(entry);
    }

    bool ReadObjects()
    {
        int32_t count = 0;
        if (!m_Cursor.Read(count) || !m_Cursor.CountFits(count, kMinimumObjectSize))
            return false;
        // The test takes the full 28 bytes for every entry, including a gap that may not be there.
        // A table that ends the block with only its 25 used bytes in the last entry can therefore
        // fail it and go through the loop below, which checks the fields of that entry one by one.
        if (m_Version >= kWidestEntryVersion && !m_Source.swapBytes &&
            static_cast<size_t>(count) * kLargestObjectSize <= m_Cursor.BytesLeft())
            return ReadWholeTableInPlace(static_cast<size_t>(count));
        m_Tables.objects.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            // Entries that surely fit are read without checking each field: the checks were a
            // quarter of the table's reading.
            ObjectTableEntry entry;
            const bool read = m_Cursor.BytesLeft() >= kLargestObjectSize ? ReadObject<false>(entry) : ReadObject<true>(entry);
            if (!read)
                return false;
            m_Tables.objects.push_back(entry);
        }
        return true;
    }

    // The layout of the newest files in the machine's byte order, with the whole table known to
    // fit: every field is read at a position kept in a register and the entries are written where
    // they lie in the table, rather than each field checked and each entry copied in. The table
    // ends as the field-by-field reading leaves it, also when an entry is refused.
    bool ReadWholeTableInPlace(size_t count)
    {
        const uint8_t* data = m_Cursor.Data();
        size_t position = m_Cursor.Position();
        m_Tables.objects.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            ObjectTableEntry& entry = m_Tables.objects[i];
            // An entry uses 25 bytes and the next starts on a multiple of 4: after one at 0 the
            // position is 25 and rounds up to 28. An identifier may thus lie off an 8-byte
            // boundary, which is why the fields are copied with memcpy.
            position = (position + 3) & ~size_t(3);
            std::memcpy(&entry.localID, data + position, 8);
            std::memcpy(&entry.byteStart, data + position + 8, 4);
            std::memcpy(&entry.byteSize, data + position + 12, 4);
            std::memcpy(&entry.typeID, data + position + 16, 4);
            std::memcpy(&entry.classID, data + position + 20, 2);
            std::memcpy(&entry.scriptRefIndex, data + position + 22, 2);
            entry.stripped = data[position + 24];
            position += 25;
            if (!PlaceInData(entry))
            {
                // Drops the refused entry and the unread ones after it, so that the table holds
                // only entries with an absolute byteStart.
                m_Tables.objects.resize(i);
                return false;
            }
        }
        // The cursor stood still during the loop; the script references are read from here.
        m_Cursor.Position() = position;
        return true;
    }

    // The entry's byte range, relative to the data in the file, made absolute; false when it
    // does not lie inside the data.
    bool PlaceInData(ObjectTableEntry& entry) const
    {
        // The sums are made in 64 bits so that they can't wrap: a start of 0xFFFFFFF0 with 0x20
        // bytes ends at 0x100000010 and is refused. With a dataOffset of 4096, a byteStart of 100
        // and 50 bytes give the range 4196 to 4246, which is accepted when dataLimit is 4246 or
        // more.
        const uint64_t start = uint64_t(entry.byteStart) + m_Source.dataOffset;
        const uint64_t end = start + entry.byteSize;
        if (end > UINT32_MAX || end > m_Source.dataLimit)
            return false;
        entry.byteStart = static_cast<uint32_t>(start);
        return true;
    }

    bool CheckEngineVersion()
    {
        // The match matters only for objects stored without trees, whose layout the file doesn't
        // describe.
        if (m_Tables.objects.empty() || m_Tables.hasTypeTrees || m_Source.skipVersionCheck)
            return true;
        const std::string& text = m_Tables.engineVersion;
        const size_t lineBreak = text.find('\n');
        // With a line break, only the text after the first one counts and must be exactly "2":
        // "5.4.0b21\n2" passes and "5.4.0b21\n3" does not. Without one, the whole text must equal
        // kEngineVersion.
        const bool accepted = lineBreak != std::string::npos ? text.compare(lineBreak + 1, std::string::npos, "2") == 0
                                                             : text == SerializedFileFormat::kEngineVersion;
        if (!accepted)
            ErrorString(FormatToLabelledString("Invalid serialized file version. File: \"%s\". Expected version: 5.4.0b21. Actual "
                               "version: %s.",
                               m_Source.pathName, text.c_str()));
        return accepted;
    }

    bool ReadScriptRefs()
    {
        int32_t count = 0;
        if (!m_Cursor.Read(count) || !m_Cursor.CountFits(count, kMinimumScriptRefSize))
            return false;
        m_Tables.scriptRefs.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            LocalObjectRef ref;
            // The identifier has the same form as in the object table, so from version 14 on it is
            // aligned after the file number.
            if (!m_Cursor.Read(ref.m_FileID) || !ReadLocalID(ref.m_PathID))
                return false;
            m_Tables.scriptRefs.push_back(ref);
        }
        return true;
    }

    bool ReadExternals()
    {
        int32_t count = 0;
        if (!m_Cursor.Read(count) || !m_Cursor.CountFits(count, kMinimumExternalSize))
            return false;
        m_Tables.externals.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            ExternalFileRef external;
            // From version 6 on a string precedes the GUID; it is read only to move past it.
            // Before version 5 neither GUID nor type is stored, and both keep their zero defaults.
            if (m_Version >= 6)
                m_Cursor.ReadCString();
            if (m_Version >= 5 && (!ReadGUID(external.guid) || !m_Cursor.Read(external.type)))
                return false;
            external.pathName = m_Cursor.ReadCString();
            m_Tables.externals.push_back(std::move(external));
        }
        return !m_Cursor.HasFailed();
    }

    SerializedFileTables& m_Tables;
    const MetadataSource& m_Source;
    MetadataCursor m_Cursor;
    uint32_t m_Version;
};
}

bool ReadSerializedFileMetadata(SerializedFileTables& tables, const MetadataSource& source)
{
    return MetadataParser(tables, source).Parse();
}
