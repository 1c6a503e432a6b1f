#pragma once
#include <vector>

#include "Runtime/Core/Files/FileSystemHandler.h"

// Lets several handlers serve one path space: every operation asks the handlers from the last
// added to the first. The default handler once the player data archive is mounted (local disk
// first added, archive second, so the archive answers first). Owns none of its handlers.
class HandlerChain : public FileSystemHandler
{
public:
    void Add(FileSystemHandler* handler) { m_Handlers.push_back(handler); }

    bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) override;
    // An entry opened through the chain is bound to the handler that opened it, so the
    // accessor operations never reach the chain.
    bool ReadAt(FileEntry&, uint64_t, uint64_t, void*, uint64_t*) override { return false; }
    bool Read(FileEntry&, uint64_t, void*, uint64_t*) override { return false; }
    bool WriteAt(FileEntry&, uint64_t, uint64_t, const void*, uint64_t*) override { return false; }
    bool Write(FileEntry&, uint64_t, const void*, uint64_t*) override { return false; }
    bool Close(FileEntry&) override { return true; }
    bool Seek(FileEntry&, int64_t, FileSeekOrigin) override { return false; }
    uint64_t Tell(FileEntry&) override { return 0; }
    bool SetLength(FileEntry&, uint64_t) override { return false; }
    uint64_t GetLength(FileEntry& entry) override;

    bool HandlesPath(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void BindEntry(FileEntry& entry) override;
    void ReleaseEntry(FileEntry&) override {}
    const char* GetName() const override { return "Chain"; }

    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetFileNamePart(const char* path) override;
    bool IsDirectory(FileEntry& entry) override;
    bool IsSymbolicLink(FileEntry& entry) override;
    FileTimeStamp GetModificationTime(FileEntry& entry) override;
    bool IsLocked(FileEntry& entry) override;
    bool SetFlags(FileEntry& entry, uint32_t mask, uint32_t flags) override;
    bool CreateEmptyFile(FileEntry& entry) override;
    bool CreateDirectory(FileEntry& entry) override;
    bool Delete(FileEntry& entry, bool recursive) override;
    bool DeleteRecursive(FileEntry& entry) override { return Delete(entry, true); }
    bool ResolveLink(FileEntry& entry, FileEntry& resolved) override;
    bool Lock(FileEntry& entry, FileLockMode mode) override;
    bool Copy(FileEntry& from, FileEntry& to) override;
    bool Move(FileEntry& from, FileEntry& to) override;
    bool Enumerate(FileEntry& entry, FileEnumerationList& list, bool recursive, uint32_t filter) override;
    bool Exists(FileEntry& entry) override;

private:
    template<class Operation>
    bool AnyAnswers(Operation operation);
    // The last-added handler for which the entry exists, or null.
    FileSystemHandler* HandlerWhereExists(FileEntry& entry);

    std::vector<FileSystemHandler*> m_Handlers;
};
