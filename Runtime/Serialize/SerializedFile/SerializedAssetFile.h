#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Serialize/SerializedFile/ObjectBytesReader.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFormat.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileTables.h"

class CacheReaderBase;
class Object;
class TypeTree;

// One opened serialized file: its header checked, its metadata tables kept, and the bytes of one
// object read into an already created object on request. It never creates or registers objects.
// Shared by reference count; every read happens under the persistent manager's load lock.
class SerializedAssetFile
{
public:
    // An empty file with one reference.
    static SerializedAssetFile* Create();

    // Opens the file at path; the serialized file begins at startOffset and has length bytes
    // available from there (-1: up to the end of the operating-system file). Answers a
    // SerializedFileOpenResult. A refusal logs nothing (whoever opened the file reports it, by
    // the result); why the file was refused stays readable for diagnostics.
    int Open(const std::string& path, uint64_t blockSize, uint32_t options, int64_t startOffset, int64_t length);

    void Retain() { m_References.fetch_add(1, std::memory_order_relaxed); }
    // Frees the file when the last reference goes.
    void Release();

    bool HasObject(int64_t localID) const { return m_Tables.FindObject(localID) != nullptr; }
    // The table entry of the object, null when there is none. A load asks in table order: the
    // entry after the one found last is tried first.
    const ObjectTableEntry* FindObjectEntry(int64_t localID) const { return m_Tables.FindObjectNear(localID, m_LastObjectEntry); }
    // The label the file's objects are made under.
    MemoryLabel GetObjectLabel() const { return m_ObjectLabel; }
    // -1 when the table has no such object.
    int GetClassID(int64_t localID) const;
    // False when the table has no such object. The script reference is {-1, 0} when there is none.
    bool GetProduceInfo(int64_t localID, ClassID& classID, LocalObjectRef& scriptRef, MemoryLabel& label) const;
    // Local identifiers, in table order, of every object whose class can be produced, and their
    // ClassIDs when asked.
    void CollectLoadableObjects(std::vector<int64_t>& localIDs, std::vector<int>* classIDs = nullptr) const;
    int64_t GetHighestLocalID() const { return m_Tables.objects.empty() ? 0 : m_Tables.objects.back().localID; }
    void AddExternal(const ExternalFileRef& external) { m_Tables.externals.push_back(external); }
    const std::vector<ExternalFileRef>& GetExternals() const { return m_Tables.externals; }
    const SerializedFileTables& GetTables() const { return m_Tables; }

    // Reads the object's stored bytes into object, with the backend that fits the file. tree gets
    // the file's stored tree of the object's type (may be null); usedTypeTreeRead tells whether
    // the stored-layout reader was used.
    void ReadObject(int64_t localID, bool persistent, const TypeTree*& tree, bool& usedTypeTreeRead, Object& object);
    // As ReadObject, for an entry of this file's table, without ConfirmObjectBytes: a load of many
    // objects confirms once after reading them.
    void ReadObject(const ObjectTableEntry& entry, bool persistent, const TypeTree*& tree, bool& usedTypeTreeRead,
                    Object& object);
    // Reports the file as failed once when a page of its mapping was lost since the last call.
    void ConfirmObjectBytes();

    const std::string& GetPathName() const { return m_PathName; }
    // Why the last Open refused the file; empty after a successful open. A file cut short says how
    // many bytes are missing and names the first object whose bytes are gone.
    const std::string& GetRefusalReason() const { return m_RefusalReason; }
    bool IsBigEndian() const { return m_BigEndian; }
    bool IsKept() const { return m_Kept; }
    void SetKept(bool kept) { m_Kept = kept; }

    // Made by Create and freed by the last Release.
    SerializedAssetFile() = default;
    ~SerializedAssetFile();

private:
    // The file's first bytes: with a mapped file all of them, in place; else those read with the
    // header.
    struct FileHead
    {
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        std::vector<uint8_t> copy;
    };
    void ReadHead(FileHead& head);
    int ReadHeader();
    // The metadata is read on its own when it does not lie inside the head.
    bool ReadMetadata(const FileHead& head, uint64_t position, uint32_t size, uint32_t dataOffset, uint64_t dataLimit);
    bool ExtractScriptRefs();
    // A {file, path} pair stored at the position; the path identifier has 4 or 8 bytes.
    LocalObjectRef ReadStoredReference(uint64_t position, bool widePathID);
    void FixupClassIDs();
    void CompareTypeOnce(SerializedTypeEntry& type, Object& object);
    // The stored type of typeID, null when the file has none; the last one found is kept, and
    // answered inline, as a file's objects come in runs of one type.
    SerializedTypeEntry* FindType(int32_t typeID)
    {
        return m_LastType != nullptr && m_LastTypeID == typeID ? m_LastType : FindTypeInTable(typeID);
    }
    SerializedTypeEntry* FindTypeInTable(int32_t typeID);
    void ReportSizeMismatch(ClassID classID, uint32_t expected, uint64_t read, Object& object);
    int Refuse(std::string reason, int result = kSerializedFileDamaged);
    // The refusal of a file whose header gives more bytes than it holds; firstCut is the first
    // object (in table order) whose bytes lie past the end, null when there is none.
    int RefuseCutShort(uint32_t headerFileSize, bool metadataLost, const ObjectTableEntry* firstCut);
    const ObjectTableEntry* FirstObjectPast(uint64_t length) const;

    std::unique_ptr<CacheReaderBase> m_Reader;
    std::string m_PathName;
    std::string m_RefusalReason;
    uint64_t m_StartOffset = 0;
    uint64_t m_Length = 0;
    uint32_t m_Options = 0;
    uint32_t m_Version = 0;
    bool m_BigEndian = false;
    bool m_Kept = false;
    MemoryLabel m_ObjectLabel = kMemBaseObject;
    SerializedFileTables m_Tables;
    ObjectBytesReader m_ObjectBytes; // reads are serialized by the load lock
    mutable size_t m_LastObjectEntry = 0; // where the last produce or read found its object; same lock
    int32_t m_LastTypeID = 0;
    SerializedTypeEntry* m_LastType = nullptr; // the type of m_LastTypeID, once one was found; same lock
    std::atomic<int32_t> m_References{1};
};
