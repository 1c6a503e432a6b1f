#include "Platform/Device/ApplicationFolders.h"

#include "Platform/Device/ApplicationHome.h"

#include <filesystem>
#include <system_error>

namespace
{
std::string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}
} // namespace

std::string ApplicationFolders::CachedHomeSubfolder(std::string& cache, const char* subfolder)
{
    ScopedMutexLock lock(m_Mutex);
    if (cache.empty())
    {
        const std::string home = GetApplicationHomeFolder();
        if (!home.empty())
            cache = home + "/" + subfolder;
    }
    return cache;
}

std::string ApplicationFolders::GetBundlePath()
{
    ScopedMutexLock lock(m_Mutex);
    if (m_BundlePath.empty())
        m_BundlePath = ExecutableFolder();
    return m_BundlePath;
}

void ApplicationFolders::SetBundlePath(const std::string& path)
{
    ScopedMutexLock lock(m_Mutex);
    m_BundlePath = path;
}

std::string ApplicationFolders::GetDocumentsFolder() { return CachedHomeSubfolder(m_DocumentsFolder, "Documents"); }
std::string ApplicationFolders::GetLibraryFolder() { return CachedHomeSubfolder(m_LibraryFolder, "Library"); }
std::string ApplicationFolders::GetCachesFolder() { return CachedHomeSubfolder(m_CachesFolder, "Library/Caches"); }

ApplicationFolders& GetApplicationFolders()
{
    static ApplicationFolders folders;
    return folders;
}

std::string GetBundlePath() { return GetApplicationFolders().GetBundlePath(); }
std::string GetDocumentsFolder() { return GetApplicationFolders().GetDocumentsFolder(); }
std::string GetLibraryFolder() { return GetApplicationFolders().GetLibraryFolder(); }
std::string GetCachesFolder() { return GetApplicationFolders().GetCachesFolder(); }
