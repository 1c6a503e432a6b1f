/*
 * Each call walks m_Handlers backwards, so a handler added later shadows those added before it.
 * Yes/no operations go through AnyAnswers and stop at the first handler that returns true. Length,
 * modification time and the directory and link tests first pick a handler through
 * HandlerWhereExists and then ask that one alone, so that the answer comes from a handler that has
 * the entry. Path conversions take the first usable answer, and Enumerate is the one walk that
 * does not stop early.
 */
#include "Runtime/Serialize/FileSystem/HandlerChain.h"

#include "Runtime/Core/Files/FileEntry.h"

// False from a handler means "ask the next one", so a failed attempt and "not mine" look the same
// here, and an operation may be tried on several handlers before one succeeds. An empty chain
// gives false.
template<class Operation>
bool HandlerChain::AnyAnswers(Operation operation)
{
    for (auto it = m_Handlers.rbegin(); it != m_Handlers.rend(); ++it)
    {
        if (operation(**it))
            return true;
    }
    return false;
}

FileSystemHandler* HandlerChain::HandlerWhereExists(FileEntry& entry)
{
    for (auto it = m_Handlers.rbegin(); it != m_Handlers.rend(); ++it)
    {
        if ((*it)->Exists(entry))
            return *it;
    }
    return nullptr;
}

bool HandlerChain::Open(FileEntry& entry, FileOpenMode mode, uint32_t flags)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.Open(entry, mode, flags); });
}

uint64_t HandlerChain::GetLength(FileEntry& entry)
{
    // A result of 0 can mean an empty file or an entry that no handler has; Exists tells the two
    // apart.
    FileSystemHandler* handler = HandlerWhereExists(entry);
    return handler != nullptr ? handler->GetLength(entry) : 0;
}

bool HandlerChain::HandlesPath(const char* path)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.HandlesPath(path); });
}

std::string HandlerChain::ToAbsolutePath(const char* path)
{
    for (auto it = m_Handlers.rbegin(); it != m_Handlers.rend(); ++it)
    {
        std::string absolute = (*it)->ToAbsolutePath(path);
        // A handler that hands the path back unchanged counts as having no mapping, so the next
        // one is asked. The comparison is by content.
        if (absolute != path)
            return absolute;
    }
    return path;
}

bool HandlerChain::IsAbsolutePath(const char* path)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.IsAbsolutePath(path); });
}

void HandlerChain::BindEntry(FileEntry& entry)
{
    // Both pointers name the chain, since which handler serves the entry is settled only when an
    // operation asks them.
    entry.handler = this;
    entry.accessorHandler = this;
}

bool HandlerChain::GetParentDirectory(const char* path, std::string& parent)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.GetParentDirectory(path, parent); });
}

const char* HandlerChain::GetFileNamePart(const char* path)
{
    for (auto it = m_Handlers.rbegin(); it != m_Handlers.rend(); ++it)
    {
        if (const char* name = (*it)->GetFileNamePart(path))
            return name;
    }
    return nullptr;
}

bool HandlerChain::IsDirectory(FileEntry& entry)
{
    FileSystemHandler* handler = HandlerWhereExists(entry);
    return handler != nullptr && handler->IsDirectory(entry);
}

bool HandlerChain::IsSymbolicLink(FileEntry& entry)
{
    FileSystemHandler* handler = HandlerWhereExists(entry);
    return handler != nullptr && handler->IsSymbolicLink(entry);
}

FileTimeStamp HandlerChain::GetModificationTime(FileEntry& entry)
{
    FileSystemHandler* handler = HandlerWhereExists(entry);
    return handler != nullptr ? handler->GetModificationTime(entry) : FileTimeStamp();
}

bool HandlerChain::IsLocked(FileEntry& entry)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.IsLocked(entry); });
}

bool HandlerChain::SetFlags(FileEntry& entry, uint32_t mask, uint32_t flags)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.SetFlags(entry, mask, flags); });
}

bool HandlerChain::CreateEmptyFile(FileEntry& entry)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.CreateEmptyFile(entry); });
}

bool HandlerChain::CreateDirectory(FileEntry& entry)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.CreateDirectory(entry); });
}

bool HandlerChain::Delete(FileEntry& entry, bool recursive)
{
    // Stops at the first handler that reports success; the same path under an earlier handler is
    // not touched by this call.
    return AnyAnswers([&](FileSystemHandler& h) { return h.Delete(entry, recursive); });
}

bool HandlerChain::ResolveLink(FileEntry& entry, FileEntry& resolved)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.ResolveLink(entry, resolved); });
}

bool HandlerChain::Lock(FileEntry& entry, FileLockMode mode)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.Lock(entry, mode); });
}

bool HandlerChain::Copy(FileEntry& from, FileEntry& to)
{
    // Both entries go to the same handler; the chain does not itself read through one handler and
    // write through another.
    return AnyAnswers([&](FileSystemHandler& h) { return h.Copy(from, to); });
}

bool HandlerChain::Move(FileEntry& from, FileEntry& to)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.Move(from, to); });
}

bool HandlerChain::Enumerate(FileEntry& entry, FileEnumerationList& list, bool recursive, uint32_t filter)
{
    bool any = false;
    // The call stands to the left of ||, so it still runs once any is true; the other way round,
    // the walk would end its work at the first success. All handlers fill the same list, and the
    // chain removes no duplicates.
    for (auto it = m_Handlers.rbegin(); it != m_Handlers.rend(); ++it)
        any = (*it)->Enumerate(entry, list, recursive, filter) || any;
    return any;
}

bool HandlerChain::Exists(FileEntry& entry)
{
    return AnyAnswers([&](FileSystemHandler& h) { return h.Exists(entry); });
}
