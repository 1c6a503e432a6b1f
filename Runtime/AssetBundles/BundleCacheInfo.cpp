/*
 * Reads and writes the small text files that record when cache entries were last used and when a
 * cache folder expires. Both kinds go through the same helpers: one splits the text into lines,
 * one parses numbers and one stores the text. The readers check the lines they need and fill
 * optional outputs as they go, so an output may be set even though the call then returns false.
 */
#include "Runtime/AssetBundles/BundleCacheInfo.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/OpenedFile.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
const char* const kInfoFileName = "__info";

std::vector<std::string> ReadInfoLines(const std::string& folder)
{
    std::string text;
    std::vector<std::string> lines;
    if (!ReadTextFile(text, JoinPath(folder, kInfoFileName)))
        return lines;
    // The newline that ends the text yields no line, and the indices used by the readers count
    // non-empty lines only. An unreadable file gives an empty list.
    for (std::string& line : SplitString(text.data(), text.size(), '\n'))
        if (!line.empty())
            lines.push_back(std::move(line));
    return lines;
}

bool ParseInfoNumber(const std::string& line, int64_t& value)
{
    // strtoll reports overflow through errno, which therefore has to be cleared first. Text after
    // the digits is accepted, so "12x" gives 12; a line without a leading number leaves end at its
    // start and fails.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(line.c_str(), &end, 10);
    if (end == line.c_str() || errno != 0)
        return false;
    value = parsed;
    return true;
}

uint64_t WriteInfoText(const std::string& folder, const std::string& text)
{
    const std::string path = JoinPath(folder, kInfoFileName);
    OpenedFile file;
    if (!file.OpenPath(path.c_str(), kFileOpenWrite, kFileOpenFlagRetry))
        return 0;
    // Info files are bookkeeping: hidden, and marked temporary.
    SetFileFlags(path.c_str(), kFileFlagHidden | kFileFlagTemporary, kFileFlagHidden | kFileFlagTemporary);
    const bool written = file.Write(text.data(), text.size());
    file.Close();
    return written ? text.size() : 0;
}
}

int64_t BundleCacheTimeNow()
{
    return static_cast<int64_t>(std::time(nullptr));
}

uint64_t WriteEntryInfo(const std::string& folder, const std::vector<std::string>& files, int64_t time)
{
    // Time 1700 with files "a" and "b" gives the lines -1, 1700, 2, a, b.
    std::string text = FormatString("-1\n%lld\n%zu\n", static_cast<long long>(time), files.size());
    for (const std::string& file : files)
        text += file + "\n";
    return WriteInfoText(folder, text);
}

uint64_t WriteEntryInfo(const std::string& folder, const std::vector<std::string>& files)
{
    return WriteEntryInfo(folder, files, BundleCacheTimeNow());
}

bool ReadEntryInfo(const std::string& folder, int64_t* time, std::vector<std::string>* files)
{
    const std::vector<std::string> lines = ReadInfoLines(folder);
    int64_t marker = 0;
    if (lines.empty() || !ParseInfoNumber(lines[0], marker) || marker >= 0)
        return false;
    int64_t storedTime = 0;
    if (time != nullptr && lines.size() >= 2 && ParseInfoNumber(lines[1], storedTime))
        *time = storedTime;
    if (lines.size() < 3)
        return false;
    // Without a list to fill, the count line is not parsed at all.
    if (files == nullptr)
        return true;
    int64_t count = 0;
    // Three lines precede the names. Six lines leave three, so a count of 4 is refused, while a
    // count of 2 is accepted and the last line ignored. A count of 0 passes only when some line
    // follows it.
    const int64_t namesLeft = static_cast<int64_t>(lines.size()) - 3;
    // The count comes from the file: it sizes the list only when the lines can hold it.
    if (!ParseInfoNumber(lines[2], count) || count < 0 || count > namesLeft || (count == 0 && namesLeft == 0))
        return false;
    files->assign(lines.begin() + 3, lines.begin() + 3 + count);
    return true;
}

bool WriteCacheFolderInfo(const std::string& folder, int64_t expiration, int64_t oldest)
{
    return WriteInfoText(folder, FormatString("%lld\n%d\n%lld\n", static_cast<long long>(expiration), 1, static_cast<long long>(oldest))) != 0;
}

bool ReadCacheFolderInfo(const std::string& folder, int64_t* expiration, int64_t* oldest)
{
    const std::vector<std::string> lines = ReadInfoLines(folder);
    int64_t value = 0;
    if (lines.empty() || !ParseInfoNumber(lines[0], value))
        return false;
    if (expiration != nullptr)
        *expiration = value;
    if (lines.size() == 1)
        return true;
    int64_t format = 0;
    // The variable is reused for the oldest time, which is possible because the expiration has
    // already been handed out.
    if (!ParseInfoNumber(lines[1], format) || format <= 0 || lines.size() < 3 || !ParseInfoNumber(lines[2], value))
        return false;
    if (oldest != nullptr)
        *oldest = value;
    return true;
}
