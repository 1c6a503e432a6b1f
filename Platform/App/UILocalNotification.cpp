/*
 * Decides whether a time zone name is known by checking its form and then looking for its file in
 * the zone database.
 */
#include "Platform/App/UILocalNotification.h"

#include <sys/stat.h>

#include <cstdlib>

namespace
{
constexpr const char* kZoneDatabase = "/usr/share/zoneinfo";

// No absolute paths, no "." or ".." components, nothing that leaves the database.
bool IsPlainZonePath(const std::string& name)
{
    // An embedded null would end the path early in stat, so the file tested would not be the name
    // checked.
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        // "Europe/Paris" yields "Europe" and "Paris", then start is 13, past the size of 12, and
        // the loop ends. "a//b" yields an empty component and is refused.
        const std::string component = name.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        start = end + 1;
    }
    return true;
}
}

bool NSTimeZoneIsKnownName(const std::string& name)
{
    if (!IsPlainZonePath(name))
        return false;
    const char* database = std::getenv("TZDIR");
    const std::string path = std::string(database != nullptr && *database != '\0' ? database : kZoneDatabase) + "/" + name;
    struct stat info {};
    // A directory such as "Europe" exists but is no zone, hence the regular-file test.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
