#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoList.h"

// System.TimeZoneInfo over the system's time-zone database: the TZif files under
// /usr/share/zoneinfo ($TZDIR when set), one zone per file, its id the file's path below the
// folder ("Europe/Berlin"). The "posix" and "right" copies and the "localtime", "posixrules" and
// "Factory" entries are no zones of their own. A zone's file is read once, on its first use.
struct VSystemTimeZoneInfo : VObject
{
    VString* _id;

    // Every zone of the database, in id order (the class library's read-only collection: a list).
    static VList<VSystemTimeZoneInfo*>* GetSystemTimeZones();
    // Raises ArgumentNullException for null and TimeZoneNotFoundException for an id the database
    // does not list.
    static VSystemTimeZoneInfo* FindSystemTimeZoneById(VString* id);
    static VSystemTimeZoneInfo* get_Utc();
    // $TZ when it names a zone of the database, else the zone /etc/localtime links to, else UTC.
    static VSystemTimeZoneInfo* get_Local();
    VString* get_Id() { return _id; }
    VString* ToString() { return _id; }
    // The zone's offset at the instant (an unspecified time counts as UTC, a local one is made UTC).
    VTimeSpan GetUtcOffset(VDateTime dateTime);
    // The instant on the zone's clock, with the zone's offset and daylight rule at that instant;
    // a local time raises ArgumentException, an unspecified one counts as UTC. The result's kind
    // is Local for the local zone, else Unspecified.
    static VDateTime ConvertTimeFromUtc(VDateTime dateTime, VSystemTimeZoneInfo* destinationTimeZone);
};

namespace Vaxo
{
void RegisterTimeZoneInfoClass(const char* image);
}
