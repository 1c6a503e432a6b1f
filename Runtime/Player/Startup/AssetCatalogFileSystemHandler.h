#pragma once
#include <string>

#include "Runtime/Core/Files/FileSystemHandler.h"

// Serves the data assets of the application's asset catalog, read-only, to paths of its prefix
// ("res:" in the player): "res:name", "res:/name" and "res://name" name the asset "name". An open
// entry holds the asset's bytes until it is closed.
class AssetCatalogFileSystemHandler : public FileSystemHandler
{
public:
    explicit AssetCatalogFileSystemHandler(std::string prefix) : m_Prefix(std::move(prefix)) {}

    bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count) override;
    bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count) override;
    bool WriteAt(FileEntry&, uint64_t, uint64_t, const void*, uint64_t*) override { return false; }
    bool Write(FileEntry&, uint64_t, const void*, uint64_t*) override { return false; }
    bool Close(FileEntry& entry) override;
    bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Tell(FileEntry& entry) override;
    bool SetLength(FileEntry&, uint64_t) override { return false; }
    uint64_t GetLength(FileEntry& entry) override;

    bool HandlesPath(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override { return HandlesPath(path); }
    void BindEntry(FileEntry& entry) override;
    void ReleaseEntry(FileEntry&) override {}
    const char* GetName() const override { return "AssetCatalog"; }
    bool IsDirectory(FileEntry&) override { return false; }
    bool CreateDirectory(FileEntry&) override { return false; }
    bool Delete(FileEntry&, bool) override { return false; }
    bool Lock(FileEntry&, FileLockMode) override { return true; }
    bool Enumerate(FileEntry&, FileEnumerationList&, bool, uint32_t) override { return false; }
    bool Exists(FileEntry& entry) override;

    // The asset a path names: the path after the prefix and any '/' that follow it.
    std::string AssetNameOf(const char* path) const;

private:
    const std::string m_Prefix;
};

// The player's handler: made and mounted for "res:" at engine start-up, unmounted and destroyed
// at shutdown.
void MountAssetCatalogFileSystem();
void UnmountAssetCatalogFileSystem();
