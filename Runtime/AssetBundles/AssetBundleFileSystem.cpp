#include "Runtime/AssetBundles/AssetBundleFileSystem.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/LocalFileSystemHandler.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Serialize/Archive/ArchiveFileSystemHandler.h"

namespace
{
AssetBundleFileSystem* gAssetBundleFileSystem = nullptr;

const InitCleanupRegistration s_Registration(nullptr, [](void*) {
    QUORL_DELETE(gAssetBundleFileSystem, kMemFile);
    gAssetBundleFileSystem = nullptr;
});
}

AssetBundleFileSystem& GetAssetBundleFileSystem()
{
    if (gAssetBundleFileSystem == nullptr)
        gAssetBundleFileSystem = QUORL_NEW(AssetBundleFileSystem, kMemFile);
    return *gAssetBundleFileSystem;
}

AssetBundleFileSystem::~AssetBundleFileSystem()
{
    if (m_Mounted)
        if (VirtualFileSystem* fileSystem = GetVirtualFileSystem())
            fileSystem->Unmount(this);
    QUORL_DELETE(m_Archives, kMemFile);
}

bool AssetBundleFileSystem::HandlesPath(const char* path)
{
    return std::strncmp(path, kPrefix, std::strlen(kPrefix)) == 0;
}

std::string AssetBundleFileSystem::ToAbsolutePath(const char* path)
{
    if (IsAbsolutePath(path))
        return path;
    while (*path == '/')
        ++path;
    return std::string(kPrefix) + path;
}

void AssetBundleFileSystem::BindEntry(FileEntry& entry)
{
    if (m_Archives != nullptr)
        m_Archives->BindEntry(entry);
    else if (VirtualFileSystem* fileSystem = GetVirtualFileSystem())
        fileSystem->GetLocalFileSystem()->BindEntry(entry);
}

void AssetBundleFileSystem::EnsureMounted()
{
    if (m_Mounted)
        return;
    if (VirtualFileSystem* fileSystem = GetVirtualFileSystem())
        m_Mounted = fileSystem->Mount(this);
}

bool AssetBundleFileSystem::MountArchive(ArchiveStorageReader* reader)
{
    EnsureMounted();
    if (m_Archives == nullptr)
        m_Archives = QUORL_NEW(ArchiveFileSystemHandler, kMemFile, kPrefix);
    const bool added = reader != nullptr && m_Archives->GetArchives().AddArchive(*reader);
    if (!added)
        UnmountWhenEmpty();
    return added;
}

void AssetBundleFileSystem::UnmountArchive(ArchiveStorageReader* reader)
{
    if (m_Archives == nullptr || reader == nullptr)
        return;
    m_Archives->GetArchives().RemoveArchive(*reader);
    UnmountWhenEmpty();
}

void AssetBundleFileSystem::UnmountWhenEmpty()
{
    if (!m_Mounted || (m_Archives != nullptr && m_Archives->GetArchives().HasArchives()))
        return;
    if (VirtualFileSystem* fileSystem = GetVirtualFileSystem())
        fileSystem->Unmount(this);
    m_Mounted = false;
}
