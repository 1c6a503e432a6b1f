#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/Core/Files/FileSystemHandler.h"
#include "Runtime/Serialize/Archive/ArchiveFormat.h"

class ArchiveReadFile;
class ArchiveStorageReader;

// Serves the nodes of one or more archives as read-only files under a path prefix. A node's key is
// its reader's mount folder followed by its path; a path reaches it with or without the prefix in
// front. ArchiveFileSystemHandler puts it behind the virtual file system. Thread-safe: everything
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
    // Appends the nodes below the directory (FileEnumerationFilter flags drop some); false when
    // the directory is not a node. Entries carry no time and are neither links nor hidden.
    bool Enumerate(const std::string& path, bool recursive, uint32_t filterFlags, FileEnumerationList& entries) const;

    bool HandlesPath(const std::string& path) const;
    std::string ToAbsolutePath(const std::string& path) const;
    bool IsAbsolutePath(const std::string& path) const;
    const char* GetName() const { return "Archive"; }
    const std::string& GetPrefix() const { return m_Prefix; }

private:
    struct NodeEntry
    {
        ArchiveStorageReader* reader = nullptr;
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
