/*
 * Keeps files and directories as entries in one sorted map, keyed by lower-cased path text, so a
 * directory's contents are simply the keys that begin with its key and a slash. Open finds or
 * creates a node, wraps its data in a MemoryFile and hangs that on the entry; reads, writes and
 * seeks then go straight to that object without the map's lock. Close deletes the object and may
 * reset the node's state. Calls that look at or change the tree hold m_Mutex while they do. Each
 * file node owns one reference to its data, which must be released or handed on when the node
 * goes.
 */
#include "Runtime/Core/Files/MemoryFileSystem.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/MemoryFile.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

MemoryFileSystem::MemoryFileSystem(const char* prefix)
    : m_Prefix(prefix)
{
    // Enumerate and ToAbsolutePath put their own slash after the prefix, so "mem:/" is stored as
    // "mem:".
    if (!m_Prefix.empty() && m_Prefix.back() == '/')
        m_Prefix.pop_back();
    // The root directory is the node with the empty key. Delete and Move refuse that key, so the
    // root stays for the life of the object.
    m_Nodes[std::string()] = Node();
}

MemoryFileSystem::~MemoryFileSystem()
{
    // Gives back the reference each file node holds; directories have no data.
    for (auto& item : m_Nodes)
    {
        if (item.second.data != nullptr)
            item.second.data->Release();
    }
}

// Turns a path into its map key. With the prefix "mem:", "mem:/Data/Level.bin/" becomes
// "data/level.bin", and "mem:" alone becomes the empty root key. A path without the prefix is used
// whole, so "Data/Level.bin" names the same node.
std::string MemoryFileSystem::KeyOf(const char* path) const
{
    // The prefix itself is matched with its case, because lower-casing comes later.
    const char* found = std::strstr(path, m_Prefix.c_str());
    std::string key(found != nullptr ? found + m_Prefix.size() : path);
    key.erase(0, key.find_first_not_of('/') == std::string::npos ? key.size() : key.find_first_not_of('/'));
    if (!key.empty() && key.back() == '/')
        key.pop_back();
    // Keys are stored lower-cased, so the paths Enumerate returns have lost their original case.
    for (char& c : key)
        c = ToLowerAscii(c);
    return key;
}

// The caller must hold m_Mutex. The pointer stays good while other nodes come and go, until this
// node is erased.
MemoryFileSystem::Node* MemoryFileSystem::FindNode(const std::string& key)
{
    auto it = m_Nodes.find(key);
    return it != m_Nodes.end() ? &it->second : nullptr;
}

// Call only with m_Mutex held and for a key not yet in the map: an existing node's data pointer
// would be overwritten without a release. The new store starts with one reference, which becomes
// the node's. Parent directories are neither required nor created.
MemoryFileSystem::Node* MemoryFileSystem::CreateFileNode(const std::string& key)
{
    Node& node = m_Nodes[key];
    node.data = QUORL_NEW(MultiBlocksMemoryFileData, kMemFile, kMemFile, MemoryFile::kDefaultBlockSize);
    return &node;
}

// The iterator is dead afterwards, but a map's other iterators survive an erase. That is why
// Delete can pass child++ and carry on from the next child.
void MemoryFileSystem::RemoveNode(NodeMap::iterator it)
{
    if (it->second.data != nullptr)
        it->second.data->Release();
    m_Nodes.erase(it);
}

MemoryFile* MemoryFileSystem::OpenFile(const FileEntry& entry) const
{
    return static_cast<MemoryFile*>(entry.openFile);
}

MemoryFile* MemoryFileSystem::OpenNode(const std::string& key, FileOpenMode mode)
{
    // Lookup, state check and state change happen under one lock, so two writers cannot both find
    // the file free.
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(key);
    if (mode == kFileOpenRead)
    {
        // A reader is refused when the node is missing or its file is being written.
        if (node == nullptr || (node->data != nullptr && node->state == kNodeOpenForWriting))
            return nullptr;
        node->state = kNodeOpenForReading;
        return QUORL_NEW(MemoryFile, kMemFile, kMemFile, node->data, mode);
    }
    // Every mode but reading creates the file when it is missing.
    if (node == nullptr)
        node = CreateFileNode(key);
    // Directories and files that already have a writer are refused. Open readers do not stop a
    // writer.
    if (node->data == nullptr || node->state == kNodeOpenForWriting)
        return nullptr;
    node->state = kNodeOpenForWriting;
    MemoryFile* file = QUORL_NEW(MemoryFile, kMemFile, kMemFile, node->data, mode);
    // Write mode empties the file and append mode starts at its end; other modes keep the contents
    // and the start position. If the seek fails the file is closed, which Open notices through
    // IsOpen and reports as an error.
    if (mode == kFileOpenWrite)
        file->SetLength(0);
    else if (mode == kFileOpenAppend && !file->Seek(0, kFileSeekEnd))
        file->Close();
    return file;
}

bool MemoryFileSystem::Open(FileEntry& entry, FileOpenMode mode, uint32_t)
{
    if (mode < kFileOpenRead || mode > kFileOpenAppend)
        return false;
    MemoryFile* file = OpenNode(KeyOf(entry.GetPath()), mode);
    if (file == nullptr)
        return false;
    if (!file->IsOpen())
    {
        QUORL_DELETE(file, kMemFile);
        entry.lastError = kFileSystemErrorOther;
        return false;
    }
    // From here the entry owns the MemoryFile, and Close must be called to delete it.
    BindEntry(entry);
    entry.openFile = file;
    entry.lastError = kFileSystemErrorNone;
    return true;
}

// On an entry that is not open this returns false and leaves count untouched, as do the other
// three transfer calls below.
bool MemoryFileSystem::ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count)
{
    return OpenFile(entry) != nullptr && OpenFile(entry)->ReadAt(position, size, buffer, count);
}

bool MemoryFileSystem::Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count)
{
    return OpenFile(entry) != nullptr && OpenFile(entry)->Read(size, buffer, count);
}

bool MemoryFileSystem::WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* data, uint64_t* count)
{
    return OpenFile(entry) != nullptr && OpenFile(entry)->WriteAt(position, size, data, count);
}

bool MemoryFileSystem::Write(FileEntry& entry, uint64_t size, const void* data, uint64_t* count)
{
    return OpenFile(entry) != nullptr && OpenFile(entry)->Write(size, data, count);
}

bool MemoryFileSystem::Close(FileEntry& entry)
{
    MemoryFile* file = OpenFile(entry);
    if (file == nullptr)
        return false;
    QUORL_DELETE(file, kMemFile);
    // Clearing the pointer makes a second Close return false instead of deleting twice.
    entry.openFile = nullptr;
    entry.lastError = kFileSystemErrorNone;
    ScopedMutexLock lock(m_Mutex);
    if (Node* node = FindNode(KeyOf(entry.GetPath())))
    {
        // The state returns to closed only when the node holds the sole reference. While another
        // holder remains, it stays as it was.
        if (node->data == nullptr || !node->data->IsShared())
            node->state = kNodeClosed;
    }
    return true;
}

bool MemoryFileSystem::Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin)
{
    return OpenFile(entry) != nullptr && OpenFile(entry)->Seek(offset, origin);
}

uint64_t MemoryFileSystem::Tell(FileEntry& entry)
{
    return OpenFile(entry) != nullptr ? OpenFile(entry)->Tell() : 0;
}

bool MemoryFileSystem::SetLength(FileEntry& entry, uint64_t length)
{
    return OpenFile(entry) != nullptr && OpenFile(entry)->SetLength(length);
}

// An open entry asks its own file; otherwise the node is looked up by path. Missing files and
// directories both give 0.
uint64_t MemoryFileSystem::GetLength(FileEntry& entry)
{
    if (OpenFile(entry) != nullptr)
        return OpenFile(entry)->GetLength();
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(KeyOf(entry.GetPath()));
    return node != nullptr && node->data != nullptr ? node->data->GetSize() : 0;
}

// Accepts the prefix anywhere in the path, matching KeyOf, whereas IsAbsolutePath wants it at the
// start.
bool MemoryFileSystem::HandlesPath(const char* path)
{
    return std::strstr(path, m_Prefix.c_str()) != nullptr;
}

std::string MemoryFileSystem::ToAbsolutePath(const char* path)
{
    return JoinPath(m_Prefix, path);
}

bool MemoryFileSystem::IsAbsolutePath(const char* path)
{
    return BeginsWith(path, m_Prefix.c_str());
}

void MemoryFileSystem::BindEntry(FileEntry& entry)
{
    entry.handler = this;
    entry.accessorHandler = this;
}

// Fills parent even when the result is false; the result tells whether that parent exists. For
// "mem:/a" the parent is "mem:", the root.
bool MemoryFileSystem::GetParentDirectory(const char* path, std::string& parent)
{
    parent = GetParentPath(path);
    ScopedMutexLock lock(m_Mutex);
    return FindNode(KeyOf(parent.c_str())) != nullptr;
}

const char* MemoryFileSystem::GetFileNamePart(const char* path)
{
    return FileNamePartOf(path);
}

bool MemoryFileSystem::IsDirectory(FileEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(KeyOf(entry.GetPath()));
    return node != nullptr && node->data == nullptr;
}

FileTimeStamp MemoryFileSystem::GetModificationTime(FileEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(KeyOf(entry.GetPath()));
    return node != nullptr ? node->modificationTime : FileTimeStamp();
}

// Only a writer counts as a lock; files open for reading report false.
bool MemoryFileSystem::IsLocked(FileEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(KeyOf(entry.GetPath()));
    return node != nullptr && node->data != nullptr && node->state == kNodeOpenForWriting;
}

bool MemoryFileSystem::CreateEmptyFile(FileEntry& entry)
{
    const std::string key = KeyOf(entry.GetPath());
    ScopedMutexLock lock(m_Mutex);
    if (FindNode(key) != nullptr)
        return false;
    CreateFileNode(key);
    return true;
}

bool MemoryFileSystem::CreateDirectory(FileEntry& entry)
{
    const std::string key = KeyOf(entry.GetPath());
    ScopedMutexLock lock(m_Mutex);
    if (FindNode(key) != nullptr)
        return false;
    m_Nodes[key] = Node();
    return true;
}

bool MemoryFileSystem::AddFile(const char* path, MemoryFileData* data)
{
    const std::string key = KeyOf(path);
    ScopedMutexLock lock(m_Mutex);
    if (FindNode(key) != nullptr)
        return false;
    // Taken after the duplicate check, so a refused call leaves the count alone. The caller still
    // has to release its own reference.
    data->Retain();
    m_Nodes[key].data = data;
    return true;
}

bool MemoryFileSystem::Delete(FileEntry& entry, bool recursive)
{
    const std::string key = KeyOf(entry.GetPath());
    if (key.empty())
        return false;
    ScopedMutexLock lock(m_Mutex);
    auto it = m_Nodes.find(key);
    if (it == m_Nodes.end())
        return false;
    if (it->second.data != nullptr)
    {
        RemoveNode(it);
        return true;
    }

    // The slash matters for the sorted search: "a.txt" sorts between "a" and "a/", so starting at
    // "a/" skips it and lands on the first real child.
    const std::string childPrefix = key + "/";
    auto child = m_Nodes.lower_bound(childPrefix);
    const bool hasChildren = child != m_Nodes.end() && BeginsWith(child->first.c_str(), childPrefix.c_str());
    if (hasChildren && !recursive)
        return false;
    // Siblings whose names merely begin with the directory's name stay.
    while (child != m_Nodes.end() && BeginsWith(child->first.c_str(), childPrefix.c_str()))
        RemoveNode(child++);
    RemoveNode(m_Nodes.find(key));
    return true;
}

// Locking is not supported, so the answer is always false.
bool MemoryFileSystem::Lock(FileEntry&, FileLockMode)
{
    ScopedMutexLock lock(m_Mutex);
    return false;
}

// Moves files only, so no child keys ever need renaming. An existing destination file is replaced
// unless it is being written.
bool MemoryFileSystem::Move(FileEntry& from, FileEntry& to)
{
    const std::string fromKey = KeyOf(from.GetPath());
    const std::string toKey = KeyOf(to.GetPath());
    if (fromKey.empty())
        return false;
    ScopedMutexLock lock(m_Mutex);
    auto source = m_Nodes.find(fromKey);
    // Equal keys must be refused: the release below would otherwise drop the very data being
    // moved.
    if (source == m_Nodes.end() || source->second.data == nullptr || fromKey == toKey)
        return false;
    auto destination = m_Nodes.find(toKey);
    if (destination != m_Nodes.end())
    {
        if (destination->second.data == nullptr || destination->second.state == kNodeOpenForWriting)
            return false;
        destination->second.data->Release();
    }
    else
    {
        destination = m_Nodes.emplace(toKey, Node()).first;
    }
    // The node's reference travels with the pointer, so the count does not change. Erasing the
    // source directly, not through RemoveNode, keeps it from being released.
    destination->second.data = source->second.data;
    source->second.data = nullptr;
    m_Nodes.erase(source);
    return true;
}

// Appends to list without clearing it. For key "a" the nodes "a/b" and "a/b/c" leave the rests "b"
// and "b/c"; the second contains a slash and is skipped unless recursive is set.
bool MemoryFileSystem::Enumerate(FileEntry& entry, FileEnumerationList& list, bool recursive, uint32_t filter)
{
    const std::string key = KeyOf(entry.GetPath());
    ScopedMutexLock lock(m_Mutex);
    Node* directory = FindNode(key);
    if (directory == nullptr || directory->data != nullptr)
        return false;
    const std::string childPrefix = key.empty() ? std::string() : key + "/";
    // For the root the child prefix is empty, and upper_bound steps over the root's own empty key.
    // Descendants are adjacent in the map, so the first key without the prefix ends the walk.
    for (auto child = m_Nodes.upper_bound(childPrefix); child != m_Nodes.end() && BeginsWith(child->first.c_str(), childPrefix.c_str()); ++child)
    {
        const std::string rest = child->first.substr(childPrefix.size());
        if (!recursive && rest.find('/') != std::string::npos)
            continue;
        FileEnumerationEntry found;
        found.path = m_Prefix + "/" + child->first;
        found.isDirectory = child->second.data == nullptr;
        found.modificationTime = child->second.modificationTime;
        const std::string name = GetLastPathComponent(rest);
        found.isHidden = !name.empty() && name[0] == '.';
        if (filter != 0 && IsFilteredOut(found, name.c_str(), filter))
            continue;
        list.push_back(found);
    }
    return true;
}

bool MemoryFileSystem::Exists(FileEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    return FindNode(KeyOf(entry.GetPath())) != nullptr;
}

bool MemoryFileSystem::IsEmpty()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Nodes.size() == 1;
}
