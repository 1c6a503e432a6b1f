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
constexpr size_t kMinimumObjectSize = 20;
// An alignment gap before the identifier, then the identifier, byte range, type, class, script
// index and stripped flag of the widest layout.
constexpr size_t kLargestObjectSize = 3 + 8 + 4 + 4 + 4 + 2 + 2 + 1;
constexpr size_t kMinimumScriptRefSize = 8;
constexpr size_t kMinimumExternalSize = 1;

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
        if (m_Version >= 7 && m_Version <= 13 && !m_Cursor.Skip(4))
            return false;
        if (!ReadObjects() || !CheckEngineVersion())
            return false;
        if (m_Version >= 11 && !ReadScriptRefs())
            return false;
        if (!ReadExternals())
            return false;
        if (m_Version >= 5)
            m_Cursor.ReadCString();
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
        if (m_Version <= 12)
            m_Tables.hasTypeTrees = count > 0;
        for (int32_t i = 0; i < count; ++i)
        {
            int32_t typeID = 0;
            if (!m_Cursor.Read(typeID))
                return false;
            SerializedTypeEntry& entry = m_Tables.types[typeID];
            if (m_Version >= 13)
            {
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
        if (m_Version <= 10)
        {
            entry.scriptRefIndex = -1;
            if (!m_Cursor.Skip<kChecked>(2))
                return false;
        }
        else if (!m_Cursor.Read<kChecked>(entry.scriptRefIndex))
            return false;
        if (m_Version >= 15 && !m_Cursor.Read<kChecked>(entry.stripped))
            return false;
        const uint64_t start = uint64_t(entry.byteStart) + m_Source.dataOffset;
        const uint64_t end = start + entry.byteSize;
        if (end > UINT32_MAX || end > m_Source.dataLimit)
            return false;
        entry.byteStart = static_cast<uint32_t>(start);
        return true;
    }

    bool ReadObjects()
    {
        int32_t count = 0;
        if (!m_Cursor.Read(count) || !m_Cursor.CountFits(count, kMinimumObjectSize))
            return false;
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

    bool CheckEngineVersion()
    {
        if (m_Tables.objects.empty() || m_Tables.hasTypeTrees || m_Source.skipVersionCheck)
            return true;
        const std::string& text = m_Tables.engineVersion;
        const size_t lineBreak = text.find('\n');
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
