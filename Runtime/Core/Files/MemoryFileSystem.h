/*
 * Declares a file system handler whose whole tree lives in one ordered map from normalised path to
 * node, guarded by one mutex. A node with data is a file and a node without is a directory; no
 * links exist between parents and children beyond their keys. An entry opened here carries a
 * MemoryFile that the transfer calls use until Close deletes it. Operations the tree does not
 * support are answered inline with false.
 */
#pragma once
#include <map>
#include <string>

#include "Runtime/Core/Files/FileSystemHandler.h"
#include "Runtime/Core/Threads/Mutex.h"

class MemoryFileData;
class MemoryFile;

// A directory tree of memory files under a prefix ("mem:"). Paths are case-insensitive; the
// text after the prefix, without leading and one trailing "/", names a node.
class MemoryFileSystem : public FileSystemHandler
{
public:
    explicit MemoryFileSystem(const char* prefix);
    ~MemoryFileSystem() override;

    bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count) override;
    bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count) override;
    bool WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* data, uint64_t* count) override;
    bool Write(FileEntry& entry, uint64_t size, const void* data, uint64_t* count) override;
    bool Close(FileEntry& entry) override;
    bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Tell(FileEntry& entry) override;
    bool SetLength(FileEntry& entry, uint64_t length) override;
    uint64_t GetLength(FileEntry& entry) override;

    bool HandlesPath(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void BindEntry(FileEntry& entry) override;
    // Frees nothing: an entry's open file is deleted by Close alone.
    void ReleaseEntry(FileEntry&) override {}
    const char* GetName() const override { return "Memory"; }

    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetFileNamePart(const char* path) override;
    bool IsDirectory(FileEntry& entry) override;
    bool IsSymbolicLink(FileEntry&) override { return false; }
    FileTimeStamp GetModificationTime(FileEntry& entry) override;
    bool IsLocked(FileEntry& entry) override;
    bool SetFlags(FileEntry&, uint32_t, uint32_t) override { return false; }
    bool CreateEmptyFile(FileEntry& entry) override;
    bool CreateDirectory(FileEntry& entry) override;
    bool Delete(FileEntry& entry, bool recursive) override;
    // Whole directories are removed through Delete with its recursive flag.
    bool DeleteRecursive(FileEntry&) override { return false; }
    bool ResolveLink(FileEntry&, FileEntry&) override { return false; }
    bool Lock(FileEntry& entry, FileLockMode mode) override;
    bool Copy(FileEntry&, FileEntry&) override { return false; }
    bool Move(FileEntry& from, FileEntry& to) override;
    bool Enumerate(FileEntry& entry, FileEnumerationList& list, bool recursive, uint32_t filter) override;
    bool Exists(FileEntry& entry) override;

    // Only the root is left.
    bool IsEmpty();

    // Puts data (one reference taken) at the path as a file; false when the path is taken.
    bool AddFile(const char* path, MemoryFileData* data);

private:
    // Kept per node, not per open file, so it reflects the latest open that succeeded in OpenNode.
    enum NodeState
    {
        kNodeOpenForReading = 1,
        kNodeOpenForWriting = 2,
        kNodeClosed = 8,
    };
    // A file node owns one reference to its data, but copying or erasing a Node does not adjust
    // the count; the code that does so must.
    struct Node
    {
        MemoryFileData* data = nullptr; // null for a directory
        FileTimeStamp modificationTime;
        int state = kNodeClosed;
    };
    // The order is relied on: Delete and Enumerate find a directory's descendants as one run of
    // neighbouring keys.
    typedef std::map<std::string, Node> NodeMap;

    std::string KeyOf(const char* path) const;
    Node* FindNode(const std::string& key);
    Node* CreateFileNode(const std::string& key);
    MemoryFile* OpenFile(const FileEntry& entry) const;
    // Takes m_Mutex itself, so call it without the lock; FindNode, CreateFileNode and RemoveNode
    // expect it to be held.
    MemoryFile* OpenNode(const std::string& key, FileOpenMode mode);
    void RemoveNode(NodeMap::iterator it);

    // Set only in the constructor, which lets KeyOf and HandlesPath read it without the lock.
    std::string m_Prefix;
    NodeMap m_Nodes;
    // Guards m_Nodes and the state inside its nodes, not the contents of open files.
    Mutex m_Mutex;
};
