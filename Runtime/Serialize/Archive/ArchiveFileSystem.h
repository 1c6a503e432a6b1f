#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/Serialize/Archive/ArchiveFormat.h"

class ArchiveReadFile;
class ArchiveStorageReader;

// One listed file of the archive file system.
struct ArchiveEnumerationEntry
{
    std::string path;
    bool isDirectory = false;
};

// Enumeration filter flags: an entry that any given flag excludes is dropped.
enum ArchiveEnumerationFilter : uint32_t
{
    kArchiveEnumerationSkipHiddenFiles = 2,
    kArchiveEnumerationSkipHiddenDirectories = 4,
    kArchiveEnumerationSkipFiles = 8,
    kArchiveEnumerationSkipDirectories = 0x10,
    kArchiveEnumerationSkipJunkNames = 0x20,      // names beginning with ".", "cvs" in any case, or ending in "~"
    kArchiveEnumerationSkipTemporaryFiles = 0x40, // files whose names end in ".tmp" in any case
};

// Serves the nodes of one or more archives as read-only files under a path prefix. A node's key is
// its reader's mount folder followed by its path; a path reaches it with or without the prefix in
// front. The file-system handler interface forwards to these operations. Thread-safe: everything
// that looks at the archives or the nodes holds the mutex; reads through an open file rely on the
// reader's own locking.
class ArchiveFileSystem
{
public:
    explicit ArchiveFileSystem(const std::string& prefix);
    ~ArchiveFileSystem();
    ArchiveFileSystem(const ArchiveFileSystem&) = delete;
    ArchiveFileSystem& operator=(const ArchiveFileSystem&) = delete;

    // Opens the archive file and lists its nodes; the archive stays closed until a node is opened.
    // False when it cannot be read, or when the path is already mounted.
    bool MountArchive(const char* archivePath, const char* mountFolder);
    // Lists an initialised reader's nodes; the caller keeps its reference. A key already present
    // takes the later archive's node.
    bool AddArchive(ArchiveStorageReader& reader);
    // Unlists the reader's nodes; open files of it keep working. Always true.
    bool RemoveArchive(ArchiveStorageReader& reader);
    bool HasArchives() const;

    // An open file for the node (made with QUORL_NEW under kMemFile), or null: notFound tells a
    // missing node from a node whose archive could not be opened.
    ArchiveReadFile* OpenNode(const std::string& path, bool& notFound) const;
    bool Exists(const std::string& path) const;
    bool IsDirectory(const std::string& path) const;
    // 0 for no node.
    uint64_t GetNodeSize(const std::string& path) const;
    bool GetParentDirectory(const std::string& path, std::string& parent) const;
    bool Enumerate(const std::string& path, bool recursive, uint32_t filterFlags, std::vector<ArchiveEnumerationEntry>& entries) const;

    bool HandlesPath(const std::string& path) const;
    std::string ToAbsolutePath(const std::string& path) const;
    bool IsAbsolutePath(const std::string& path) const;
    const char* GetName() const { return "Archive"; }
    const std::string& GetPrefix() const { return m_Prefix; }

private:
    struct NodeEntry
    {
        ArchiveStorageReader* reader;
        ArchiveNode node;
    };

    std::string ToKey(const std::string& path) const;
    const NodeEntry* FindNode(const std::string& path) const;
    void ListNodes(ArchiveStorageReader& reader);

    std::string m_Prefix;
    std::vector<ArchiveStorageReader*> m_Readers;
    std::unordered_map<std::string, ArchiveStorageReader*> m_MountedByPath;
    std::map<std::string, NodeEntry> m_Nodes;
    mutable std::mutex m_Mutex;
};
