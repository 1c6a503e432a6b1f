#pragma once
#include <mutex>
#include <string>
#include <unordered_map>

#include "Runtime/Core/Files/FileSystemHandler.h"

class ArchiveFileSystemHandler;
class ArchiveStorageReader;

// Owns "archive:/" in the virtual file system while bundle archives or redirects exist: a file
// entry bound here is handed on to the archive file system that lists the bundles' nodes, so the
// bundles' serialized files are read straight out of their archives, or, for a redirected path,
// to the handler of its replacement. Mounted with the first archive or redirect, unmounted when
// the last one goes. Main thread for mounting; binding is guarded by the
// virtual file system's lock, and the archive list by the archive file system's own mutex.
class AssetBundleFileSystem : public FileSystemHandler
{
public:
    static constexpr const char* kPrefix = "archive:/";

    AssetBundleFileSystem() = default;
    ~AssetBundleFileSystem() override;

    // Lists the reader's nodes under its mount folder; the caller keeps its reference.
    bool MountArchive(ArchiveStorageReader* reader);
    void UnmountArchive(ArchiveStorageReader* reader);
    bool IsMounted() const { return m_Mounted; }

    // Serves "archive:/" + path (any number of "/" after the prefix) from the replacement path,
    // through whichever handler owns that. A path with the prefix is taken without it. Refused
    // for an empty path, "<>" and a replacement longer than a file entry holds.
    bool AddRedirect(const std::string& path, const std::string& replacement);
    void RemoveRedirect(const std::string& path);

    // Entries stay bound here only when no archive was ever mounted; these all fail.
    bool Open(FileEntry&, FileOpenMode, uint32_t) override { return false; }
    bool ReadAt(FileEntry&, uint64_t, uint64_t, void*, uint64_t*) override { return false; }
    bool Read(FileEntry&, uint64_t, void*, uint64_t*) override { return false; }
    bool WriteAt(FileEntry&, uint64_t, uint64_t, const void*, uint64_t*) override { return false; }
    bool Write(FileEntry&, uint64_t, const void*, uint64_t*) override { return false; }
    bool Close(FileEntry&) override { return false; }
    bool Seek(FileEntry&, int64_t, FileSeekOrigin) override { return false; }
    uint64_t Tell(FileEntry&) override { return 0; }
    bool SetLength(FileEntry&, uint64_t) override { return false; }
    uint64_t GetLength(FileEntry&) override { return 0; }

    bool HandlesPath(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override { return HandlesPath(path); }
    void BindEntry(FileEntry& entry) override;
    void ReleaseEntry(FileEntry&) override {}
    const char* GetName() const override { return "ArchiveRedirect"; }
    bool IsDirectory(FileEntry&) override { return false; }
    bool CreateDirectory(FileEntry&) override { return false; }
    bool Delete(FileEntry&, bool) override { return false; }
    bool Enumerate(FileEntry&, FileEnumerationList&, bool, uint32_t) override { return false; }
    bool Exists(FileEntry&) override { return false; }

private:
    void EnsureMounted();
    void UnmountWhenEmpty();
    std::string RedirectKeyOf(const char* path);
    bool FindRedirect(const char* path, std::string& replacement);

    ArchiveFileSystemHandler* m_Archives = nullptr;
    bool m_Mounted = false;
    // Read while entries are bound on any thread; changed on the main thread.
    std::mutex m_RedirectMutex;
    std::unordered_map<std::string, std::string> m_Redirects;
};

// The one instance, made on first use and destroyed by the shutdown clean-up.
AssetBundleFileSystem& GetAssetBundleFileSystem();
