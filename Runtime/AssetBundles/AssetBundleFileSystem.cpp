/*
 * Serves paths under the archive prefix from one of two places: a redirect table that sends a path
 * to a replacement file, and an archive handler that knows the mounted bundles. BindEntry asks the
 * table first and then passes the entry on. Adding an archive or redirect mounts this handler on
 * demand, and removing either ends in UnmountWhenEmpty, which checks both sources before it
 * unmounts. Redirect keys are normalized in one place, so adding, removing and looking up agree on
 * the spelling of a path.
 */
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

// The pointer is cleared after the delete, so a later GetAssetBundleFileSystem call makes a new
// instance instead of returning a dead one.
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
    // The virtual file system holds a pointer to this handler, so it has to be unmounted before
    // the object goes.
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

std::string AssetBundleFileSystem::RedirectKeyOf(const char* path)
{
    if (HandlesPath(path))
        path += std::strlen(kPrefix);
    while (*path == '/')
        ++path;
    return path;
}

bool AssetBundleFileSystem::FindRedirect(const char* path, std::string& replacement)
{
    std::lock_guard<std::mutex> lock(m_RedirectMutex);
    if (m_Redirects.empty())
        return false;
    const auto found = m_Redirects.find(RedirectKeyOf(path));
    if (found == m_Redirects.end())
        return false;
    // Copied while the lock is held, so the caller's string stays valid if the table changes
    // afterwards.
    replacement = found->second;
    return true;
}

// A redirect wins over an archive node of the same path. m_Archives is kept after its last archive
// is removed, so the local file system is the fallback only until the first MountArchive call.
void AssetBundleFileSystem::BindEntry(FileEntry& entry)
{
    std::string replacement;
    if (FindRedirect(entry.GetPath(), replacement))
        // An entry made from the replacement is bound by the handler that owns it.
        entry = FileEntry(replacement);
    else if (m_Archives != nullptr)
        m_Archives->BindEntry(entry);
    else if (VirtualFileSystem* fileSystem = GetVirtualFileSystem())
        fileSystem->GetLocalFileSystem()->BindEntry(entry);
}

bool AssetBundleFileSystem::AddRedirect(const std::string& path, const std::string& replacement)
{
    const std::string key = RedirectKeyOf(path.c_str());
    if (key.empty() || key == "<>" || replacement.size() > static_cast<size_t>(kMaxFilePathLength))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_RedirectMutex);
        // Adding the same key again overwrites the earlier replacement.
        m_Redirects[key] = replacement;
    }
    EnsureMounted();
    return true;
}

void AssetBundleFileSystem::RemoveRedirect(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_RedirectMutex);
        m_Redirects.erase(RedirectKeyOf(path.c_str()));
    }
    UnmountWhenEmpty();
}

void AssetBundleFileSystem::EnsureMounted()
{
    if (m_Mounted)
        return;
    // Without a virtual file system m_Mounted stays false, so the next archive or redirect tries
    // again.
    if (VirtualFileSystem* fileSystem = GetVirtualFileSystem())
        m_Mounted = fileSystem->Mount(this);
}

bool AssetBundleFileSystem::MountArchive(ArchiveStorageReader* reader)
{
    EnsureMounted();
    if (m_Archives == nullptr)
        m_Archives = QUORL_NEW(ArchiveFileSystemHandler, kMemFile, kPrefix);
    const bool added = reader != nullptr && m_Archives->GetArchives().AddArchive(*reader);
    // Undoes the mount made above when the reader is null or refused, unless other archives or
    // redirects still need it.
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
    {
        // The lock ends with this block, before Unmount is called. BindEntry runs under the
        // virtual file system's lock and then takes this mutex, so calling into the file system
        // while holding it would reverse that order.
        std::lock_guard<std::mutex> lock(m_RedirectMutex);
        if (!m_Redirects.empty())
            return;
    }
    if (VirtualFileSystem* fileSystem = GetVirtualFileSystem())
        fileSystem->Unmount(this);
    m_Mounted = false;
}
