#include "Runtime/Serialize/Archive/ArchiveFileSystem.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Serialize/Archive/ArchiveReadFile.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"

namespace
{
bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// Unlike the local disk, a hidden name here only matters to the hidden-file and hidden-directory
// flags: the file and directory flags drop every file or directory.
bool IsExcludedByFilter(const FileEnumerationEntry& entry, uint32_t filter)
{
    const std::string name = GetLastPathComponent(entry.path);
    const bool hidden = !name.empty() && name[0] == '.';
    const bool directory = entry.isDirectory;
    if ((filter & kEnumerateSkipFiles) && !directory)
        return true;
    if ((filter & kEnumerateSkipDirectories) && directory)
        return true;
    if (hidden && (filter & (directory ? kEnumerateSkipHiddenDirectories : kEnumerateSkipHiddenFiles)))
        return true;
    if ((filter & kEnumerateSkipVersionControlAndBackups) &&
        (hidden || CompareIgnoreCase(name.c_str(), "cvs") == 0 || EndsWith(name.c_str(), name.size(), "~", 1)))
        return true;
    return (filter & kEnumerateSkipTemporaryFiles) && !directory && EndsWithIgnoreCase(name.c_str(), name.size(), ".tmp", 4);
}
}

ArchiveFileSystem::ArchiveFileSystem(const std::string& prefix) : m_Prefix(prefix)
{
    if (!m_Prefix.empty() && m_Prefix.back() == '/')
        m_Prefix.pop_back();
}

ArchiveFileSystem::~ArchiveFileSystem()
{
    for (auto& [path, reader] : m_MountedByPath)
        reader->Release();
}

bool ArchiveFileSystem::MountArchive(const char* archivePath, const char* mountFolder)
{
    ArchiveStorageReader* reader = QUORL_NEW(ArchiveStorageReader, kMemFile);
    if (reader->InitializeFromPath(archivePath, 0) != 0)
    {
        reader->Release();
        return false;
    }
    reader->SetMountFolder(mountFolder != nullptr ? mountFolder : "");
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_MountedByPath.emplace(archivePath, reader).second)
        {
            reader->CloseFile();
            reader->Release();
            return false;
        }
        ListNodes(*reader);
    }
    reader->CloseFile(); // opened again when one of its files is
    return true;
}

void ArchiveFileSystem::ListNodes(ArchiveStorageReader& reader)
{
    m_Readers.push_back(&reader);
    if (!reader.IsDirectoryReady())
        return;
    for (const ArchiveNode& node : reader.GetNodes())
        m_Nodes[reader.GetMountFolder() + node.path] = NodeEntry { &reader, node };
}

bool ArchiveFileSystem::AddArchive(ArchiveStorageReader& reader)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ListNodes(reader);
    return true;
}

bool ArchiveFileSystem::RemoveArchive(ArchiveStorageReader& reader)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto listed = std::find(m_Readers.begin(), m_Readers.end(), &reader);
    if (listed == m_Readers.end())
        return true;
    m_Readers.erase(listed);
    for (const ArchiveNode& node : reader.GetNodes())
    {
        auto key = m_Nodes.find(reader.GetMountFolder() + node.path);
        if (key != m_Nodes.end() && key->second.reader == &reader)
            m_Nodes.erase(key);
    }
    return true;
}

bool ArchiveFileSystem::HasArchives() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !m_Readers.empty();
}

std::string ArchiveFileSystem::ToKey(const std::string& path) const
{
    size_t start = IsAbsolutePath(path) ? m_Prefix.size() : 0;
    if (start < path.size() && path[start] == '/')
        ++start;
    return path.substr(std::min(start, path.size()));
}

const ArchiveFileSystem::NodeEntry* ArchiveFileSystem::FindNode(const std::string& path) const
{
    auto found = m_Nodes.find(ToKey(path));
    return found != m_Nodes.end() ? &found->second : nullptr;
}

ArchiveReadFile* ArchiveFileSystem::OpenNode(const std::string& path, bool& notFound) const
{
    NodeEntry found;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const NodeEntry* entry = FindNode(path);
        notFound = entry == nullptr;
        if (entry == nullptr)
            return nullptr;
        found = *entry;
        found.reader->Retain(); // kept alive should the archive be removed meanwhile
    }
    // Opened without the mutex: the archive's own file is opened through the virtual file
    // system, which may ask this file system again.
    ArchiveReadFile* file = QUORL_NEW(ArchiveReadFile, kMemFile, *found.reader, found.node);
    found.reader->Release();
    if (!file->IsOpen())
    {
        QUORL_DELETE(file, kMemFile);
        return nullptr;
    }
    return file;
}

bool ArchiveFileSystem::Exists(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return FindNode(path) != nullptr;
}

bool ArchiveFileSystem::IsDirectory(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const NodeEntry* entry = FindNode(path);
    return entry != nullptr && (entry->node.flags & kArchiveNodeDirectory) != 0;
}

uint64_t ArchiveFileSystem::GetNodeSize(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const NodeEntry* entry = FindNode(path);
    return entry != nullptr ? entry->node.size : 0;
}

bool ArchiveFileSystem::GetParentDirectory(const std::string& path, std::string& parent) const
{
    parent = GetParentPath(path);
    std::lock_guard<std::mutex> lock(m_Mutex);
    return FindNode(parent) != nullptr;
}

bool ArchiveFileSystem::Enumerate(const std::string& path, bool recursive, uint32_t filterFlags, FileEnumerationList& entries) const
{
    std::string directory = ToKey(path);
    if (!directory.empty() && directory.back() == '/')
        directory.pop_back();
    const bool withPrefix = IsAbsolutePath(path);

    std::lock_guard<std::mutex> lock(m_Mutex);
    auto node = m_Nodes.begin();
    if (!directory.empty())
    {
        node = m_Nodes.find(directory);
        if (node == m_Nodes.end())
            return false;
        ++node;
    }
    // Children follow "directory/"; the root's children are every key.
    const size_t childStart = directory.empty() ? 0 : directory.size() + 1;
    for (; node != m_Nodes.end() && StartsWith(node->first, directory); ++node)
    {
        const std::string& key = node->first;
        if (!directory.empty() && key[directory.size()] != '/')
            continue;
        if (!recursive && key.find('/', childStart) != std::string::npos)
            continue;
        FileEnumerationEntry entry;
        entry.path = withPrefix ? m_Prefix + "/" + key : key;
        entry.path.resize(std::min(entry.path.size(), size_t(kMaxFilePathLength)));
        entry.isDirectory = (node->second.node.flags & kArchiveNodeDirectory) != 0;
        if (!IsExcludedByFilter(entry, filterFlags))
            entries.push_back(entry);
    }
    return true;
}

bool ArchiveFileSystem::HandlesPath(const std::string& path) const
{
    return path.find(m_Prefix) != std::string::npos;
}

std::string ArchiveFileSystem::ToAbsolutePath(const std::string& path) const
{
    return JoinPath(m_Prefix, path);
}

bool ArchiveFileSystem::IsAbsolutePath(const std::string& path) const
{
    return StartsWith(path, m_Prefix);
}
