#pragma once
#include <cstdint>

namespace QuorlEngine::iOS
{
// QuorlEngine.iOS.CalendarUnit: a notification's repeat interval, the platform's calendar-unit bits.
enum class CalendarUnit : int32_t
{
    Era = 2,
    Year = 4,
    Month = 8,
    Day = 16,
    Hour = 32,
    Minute = 64,
    Second = 128,
    Week = 256,
    Weekday = 512,
    WeekdayOrdinal = 1024,
    Quarter = 2048,
};

// QuorlEngine.iOS.CalendarIdentifier: the calendar a notification repeats in, by its place in the
// platform's table of calendar identifiers.
enum class CalendarIdentifier : int32_t
{
    GregorianCalendar = 0,
    BuddhistCalendar = 1,
    ChineseCalendar = 2,
    HebrewCalendar = 3,
    IslamicCalendar = 4,
    IslamicCivilCalendar = 5,
    JapaneseCalendar = 6,
    RepublicOfChinaCalendar = 7,
    PersianCalendar = 8,
    IndianCalendar = 9,
    ISO8601Calendar = 10,
};

void RegisterNotificationCalendarEnums(const char* image);
}
