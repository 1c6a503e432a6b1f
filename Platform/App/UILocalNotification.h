#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/App/PropertyListObject.h"

// The sound a notification plays when its sound name is this constant.
inline constexpr const char* UILocalNotificationDefaultSoundName = "UILocalNotificationDefaultSoundName";

// The calendar identifiers the platform knows (NSCalendar), and the calendar of the user's settings.
inline constexpr const char* NSGregorianCalendar = "gregorian";
inline constexpr const char* NSBuddhistCalendar = "buddhist";
inline constexpr const char* NSChineseCalendar = "chinese";
inline constexpr const char* NSHebrewCalendar = "hebrew";
inline constexpr const char* NSIslamicCalendar = "islamic";
inline constexpr const char* NSIslamicCivilCalendar = "islamic-civil";
inline constexpr const char* NSJapaneseCalendar = "japanese";
inline constexpr const char* NSRepublicOfChinaCalendar = "roc";
inline constexpr const char* NSPersianCalendar = "persian";
inline constexpr const char* NSIndianCalendar = "indian";
inline constexpr const char* NSISO8601Calendar = "iso8601";
inline constexpr const char* NSCalendarCurrentIdentifier = NSGregorianCalendar;

// True for a time-zone name of the system's zone database ("Europe/Paris", "UTC"); names that are
// not plain relative paths inside the database are never looked up.
bool NSTimeZoneIsKnownName(const std::string& name);

// A local notification: what it shows, when, and how it repeats. Unset texts, time zone, fire date
// and calendar are nil (empty optionals).
struct UILocalNotification
{
    std::optional<double> fireDate;   // seconds since 2001-01-01 00:00:00 UTC
    std::optional<std::string> timeZone;
    uint32_t repeatInterval = 0;
    std::optional<std::string> repeatCalendar;
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;
    bool hasAction = true;
    std::optional<std::string> alertLaunchImage;
    int32_t applicationIconBadgeNumber = 0;
    std::optional<std::string> soundName;
    std::optional<PropertyListObject> userInfo; // a dictionary
};
