/*
 * Recovers a user id from a text file by plain text search, trying two folders in turn; every
 * failure gives an empty string.
 */
#include "Runtime/Network/Connect/LegacyAnalyticsUserId.h"

#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Network/CloudServices/CloudFiles.h"

std::string FindLegacyUserId(const std::string& values)
{
    static const std::string kKey = "\"userid\":\"";
    const size_t key = values.find(kKey);
    if (key == std::string::npos)
        return std::string();
    // In {"userid":"ab12"} the key is found at 1 and is 10 characters long, so start is 11, end is
    // 15 and the id is "ab12".
    const size_t start = key + kKey.size();
    const size_t end = values.find('"', start);
    return end == std::string::npos ? std::string() : values.substr(start, end - start);
}

std::string ReadLegacyAnalyticsUserId(const std::string& projectId)
{
    const std::string base = GetPersistentDataPath() + "/Quorl/" + projectId;
    std::string values;
    if (!ReadWholeFile(base + "/Analytics/values", values) && !ReadWholeFile(base + "/Cloud/Analytics/values", values))
        return std::string();
    return FindLegacyUserId(values);
}
