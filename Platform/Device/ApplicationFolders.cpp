#include "Platform/Device/ApplicationFolders.h"

#include "Runtime/Core/Files/PlatformFolders.h"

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

std::string ApplicationFolders::GetBundlePath() { return GetApplicationBundlePath(); }
void ApplicationFolders::SetBundlePath(const std::string& path) { SetApplicationBundlePath(path); }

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
