#pragma once
#include "Runtime/Core/Threads/Mutex.h"

#include <string>

// The application's standard folders, laid out inside its home as on the phone:
// <home>/Documents, <home>/Library and <home>/Library/Caches. The bundle is the folder that holds
// "Data/": beside the executable unless set explicitly (the --bundle switch).
// Each folder is looked up once and kept; while the platform gives none the result is empty and
// the next call asks again. The folders are not created here.
class ApplicationFolders
{
public:
    std::string GetBundlePath();
    std::string GetDocumentsFolder();
    std::string GetLibraryFolder();
    std::string GetCachesFolder();

    void SetBundlePath(const std::string& path);

private:
    std::string CachedHomeSubfolder(std::string& cache, const char* subfolder);

    Mutex m_Mutex;
    std::string m_DocumentsFolder;
    std::string m_LibraryFolder;
    std::string m_CachesFolder;
};

// The process's folders, used by the free functions below.
ApplicationFolders& GetApplicationFolders();

std::string GetBundlePath();
std::string GetDocumentsFolder();
std::string GetLibraryFolder();
std::string GetCachesFolder();
