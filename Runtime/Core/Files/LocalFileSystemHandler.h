#pragma once
#include <string>

#include "Runtime/Core/Files/FileSystemHandler.h"

// A handler of the device's own file system, which also knows the application's folders.
class LocalFileSystemHandler : public FileSystemHandler
{
public:
    virtual std::string GetApplicationContentsFolder() = 0;
    virtual std::string GetApplicationFolder() = 0;
    virtual std::string GetManagedFolder() = 0;
    virtual std::string GetDataFolder() = 0;
    virtual std::string GetCachesFolder() = 0;
    virtual std::string GetUserDataFolder() = 0;
    virtual std::string GetUserConfigFolder() = 0;
    virtual std::string GetLastErrorText() = 0;
};
