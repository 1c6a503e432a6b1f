/*
 * Answers time-zone queries from the folder of TZif files. One process-wide database object lists
 * the zone ids once and caches each zone's parsed rules, both under one mutex. Zone objects carry
 * only an id, so an offset query goes from the id through the cache to the rule evaluation, after
 * the date has been turned into UTC seconds. Finding the local zone and converting a time both
 * build on that listing and that query.
 */
#include "Platform/Vaxo/VaxoTimeZoneInfo.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoTimeZoneRules.h"

namespace
{
constexpr const char* kUtcId = "UTC";

std::string DatabaseFolder()
{
    // Only an absolute path is taken from the variable; an unset, empty or relative one falls back
    // to the default folder.
    const char* folder = std::getenv("TZDIR");
    return folder != nullptr && folder[0] == '/' ? folder : "/usr/share/zoneinfo";
}

bool IsNoZone(const std::string& id)
{
    return id == "posix" || id == "right" || id == "localtime" || id == "posixrules" || id == "Factory";
}

// A file that cannot be opened gives an empty string, which the TZif reader rejects for its size.
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool IsTzifFile(const std::string& path)
{
    // Reading fails on a file shorter than four bytes, so short files and plain-text tables in the
    // folder are not taken for zones.
    char magic[4] = {};
    std::ifstream file(path, std::ios::binary);
    return file.read(magic, 4) && std::string(magic, 4) == "TZif";
}

void CollectZoneIds(const std::string& root, const std::string& prefix, std::vector<std::string>& ids)
{
    DIR* directory = opendir((root + "/" + prefix).c_str());
    if (directory == nullptr)
        return;
    while (const dirent* entry = readdir(directory))
    {
        const std::string name = entry->d_name;
        // Ids grow with the recursion: prefix "Europe" and name "Berlin" give "Europe/Berlin".
        const std::string id = prefix.empty() ? name : prefix + "/" + name;
        struct stat info;
        // Skipping names with a leading dot also drops "." and "..", which would otherwise make
        // the recursion revisit folders. The excluded names count only at the top level, where the
        // prefix is empty. stat follows symbolic links, so a linked zone file is listed under the
        // link's own name.
        if (name[0] == '.' || (prefix.empty() && IsNoZone(name)) || stat((root + "/" + id).c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            CollectZoneIds(root, id, ids);
        else if (IsTzifFile(root + "/" + id))
            ids.push_back(id);
    }
    closedir(directory);
}

struct ZoneDatabase
{
    // Guards the fields below. The id list does not change once listed is set, which is why Ids
    // can return a reference that callers read after the lock is released.
    std::mutex mutex;
    bool listed = false;
    std::vector<std::string> ids;
    std::map<std::string, Vaxo::TimeZoneRules> rules;

    const std::vector<std::string>& Ids()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!listed)
        {
            CollectZoneIds(DatabaseFolder(), "", ids);
            // Lists does a binary search, so the order is needed for correct lookups as well as
            // for the order of the public listing.
            std::sort(ids.begin(), ids.end());
            listed = true;
        }
        return ids;
    }

    bool Lists(const std::string& id)
    {
        const std::vector<std::string>& all = Ids();
        return std::binary_search(all.begin(), all.end(), id);
    }

    // The zone's rules; UTC's are built in. The id has been checked against the listing, so it
    // names a file of the database folder and nothing else.
    int32_t OffsetAt(const std::string& id, int64_t utcSeconds)
    {
        // Lists locks the mutex itself, so this test must come before the lock below; the mutex is
        // not recursive. Without a UTC file in the folder the offset is simply 0.
        if (id == kUtcId && !Lists(id))
            return 0;
        std::lock_guard<std::mutex> lock(mutex);
        auto found = rules.find(id);
        if (found == rules.end())
        {
            // The entry is stored whatever the reader returns, so a zone's file is read once.
            // Empty bytes leave the default rules, whose offset is 0.
            Vaxo::TimeZoneRules read;
            Vaxo::ReadTimeZoneRules(FileBytes(DatabaseFolder() + "/" + id), read);
            found = rules.emplace(id, read).first;
        }
        return Vaxo::UtcOffsetAt(found->second, utcSeconds);
    }
};

ZoneDatabase& Database()
{
    // Built on the first call; the language makes that initialization happen once even when
    // threads race for it.
    static ZoneDatabase database;
    return database;
}

VSystemTimeZoneInfo* NewZone(const std::string& id)
{
    // Each call makes a new object, so two objects can stand for the same zone and must be
    // compared by id, not by pointer.
    auto* zone = static_cast<VSystemTimeZoneInfo*>(Vaxo::NewObject(VClassOf<VSystemTimeZoneInfo>::Get()));
    zone->_id = Vaxo::NewStringUtf8(id.c_str());
    return zone;
}

std::string LocalZoneId()
{
    // A leading colon is dropped, so ":Europe/Berlin" looks up "Europe/Berlin". A value the
    // listing lacks, such as a POSIX rule text, falls through to the link.
    const char* tz = std::getenv("TZ");
    std::string named = tz != nullptr ? (tz[0] == ':' ? tz + 1 : tz) : "";
    if (!named.empty() && Database().Lists(named))
        return named;
    char resolved[PATH_MAX];
    // The trailing slash makes the prefix test match whole folder names and leaves just the id
    // after it: "/usr/share/zoneinfo/Europe/Berlin" gives "Europe/Berlin".
    const std::string root = DatabaseFolder() + "/";
    if (realpath("/etc/localtime", resolved) != nullptr && std::string(resolved).rfind(root, 0) == 0 && Database().Lists(resolved + root.size()))
        return resolved + root.size();
    return kUtcId;
}

int64_t UtcSecondsOf(VDateTime dateTime)
{
    int64_t ticks = VSystemDateTime::TicksOf(dateTime);
    // Rounds down, where plain division would round toward zero: half a second before 1970 is
    // -5000000 ticks, whose quotient 0 becomes -1.
    return (ticks - VSystemDateTime::kUnixEpochTicks) / VSystemTimeSpan::kTicksPerSecond
         - ((ticks - VSystemDateTime::kUnixEpochTicks) % VSystemTimeSpan::kTicksPerSecond < 0 ? 1 : 0);
}

// The kind sits in the bits above the tick count, so the ticks are masked off before the
// comparison.
bool IsLocalKind(VDateTime dateTime) { return (dateTime.dateData & ~VSystemDateTime::kTicksMask) == VSystemDateTime::kKindLocal; }

VDateTime AsUtc(VDateTime dateTime) { return IsLocalKind(dateTime) ? DateTimeToUniversalTime(dateTime) : dateTime; }
}

VList<VSystemTimeZoneInfo*>* VSystemTimeZoneInfo::GetSystemTimeZones()
{
    VList<VSystemTimeZoneInfo*>* zones = Vaxo::NewList<VSystemTimeZoneInfo*>();
    for (const std::string& id : Database().Ids())
        zones->Add(NewZone(id));
    return zones;
}

VSystemTimeZoneInfo* VSystemTimeZoneInfo::FindSystemTimeZoneById(VString* id)
{
    if (id == nullptr)
        Vaxo::RaiseArgumentNullException("id");
    const std::string text = Vaxo::StringToUtf8(id);
    if (!Database().Lists(text) && text != kUtcId)
        Vaxo::RaiseCoreException("TimeZoneNotFoundException", "The time zone ID '%s' was not found on the local computer.", text.c_str());
    return NewZone(text);
}

VSystemTimeZoneInfo* VSystemTimeZoneInfo::get_Utc() { return NewZone(kUtcId); }
VSystemTimeZoneInfo* VSystemTimeZoneInfo::get_Local() { return NewZone(LocalZoneId()); }

VTimeSpan VSystemTimeZoneInfo::GetUtcOffset(VDateTime dateTime)
{
    const int32_t offset = Database().OffsetAt(Vaxo::StringToUtf8(_id), UtcSecondsOf(AsUtc(dateTime)));
    // The constant is 64 bits wide and widens the product; one hour is already 36000000000 ticks,
    // too many for 32 bits.
    return VTimeSpan { offset * VSystemTimeSpan::kTicksPerSecond };
}

VDateTime VSystemTimeZoneInfo::ConvertTimeFromUtc(VDateTime dateTime, VSystemTimeZoneInfo* destinationTimeZone)
{
    if (destinationTimeZone == nullptr)
        Vaxo::RaiseArgumentNullException("destinationTimeZone");
    if (IsLocalKind(dateTime))
        Vaxo::RaiseCoreException("ArgumentException", "The DateTime's Kind property must not be Local.\nParameter name: dateTime");
    // Local times have been refused above, so GetUtcOffset reads this value as UTC without
    // converting it.
    const VTimeSpan offset = destinationTimeZone->GetUtcOffset(dateTime);
    const bool local = Vaxo::StringToUtf8(destinationTimeZone->_id) == LocalZoneId();
    // Past either end of the calendar the result stops at that end, as the class library's does.
    const int64_t ticks = std::clamp<int64_t>(VSystemDateTime::TicksOf(dateTime) + offset._ticks, 0, VSystemDateTime::kMaxTicks);
    return VSystemDateTime::FromTicks(ticks, local ? VDateTimeKind::Local : VDateTimeKind::Unspecified);
}

namespace Vaxo
{
void RegisterTimeZoneInfoClass(const char* image)
{
    // The exception class that FindSystemTimeZoneById raises by name, derived from the core
    // library's System.Exception.
    DerivedClass<VException>(FindClassInCoreLibrary("System", "Exception"), image, "System", "TimeZoneNotFoundException");
    Class<VSystemTimeZoneInfo>(image, "System", "TimeZoneInfo")
        .Flags(kVTypeAttrPublic | kVTypeAttrSealed | kVTypeAttrSerializable)
        .Field<&VSystemTimeZoneInfo::_id>("_id", kVFieldAttrPrivate)
        .Method<&VSystemTimeZoneInfo::GetSystemTimeZones>("GetSystemTimeZones")
        .Method<&VSystemTimeZoneInfo::FindSystemTimeZoneById>("FindSystemTimeZoneById")
        .Method<&VSystemTimeZoneInfo::get_Utc>("get_Utc")
        .Method<&VSystemTimeZoneInfo::get_Local>("get_Local")
        .Method<&VSystemTimeZoneInfo::get_Id>("get_Id")
        .Method<&VSystemTimeZoneInfo::GetUtcOffset>("GetUtcOffset")
        .Method<&VSystemTimeZoneInfo::ConvertTimeFromUtc>("ConvertTimeFromUtc")
        .Override<&VSystemTimeZoneInfo::ToString>("ToString");
}
}
