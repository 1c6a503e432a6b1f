/*
 * Registers with the script runtime the two enums that say how often, and in which calendar, a
 * notification repeats.
 */
#include "ScriptingAPI/iOS/NotificationCalendar.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine::iOS
{
void RegisterNotificationCalendarEnums(const char* image)
{
    using Unit = CalendarUnit;
    // Each unit is a single bit, from Era at 2 (1 shifted by 1) to Quarter at 2048 (1 shifted by
    // 11). Zero has no name here.
    Vaxo::Enum<CalendarUnit>(image, "QuorlEngine.iOS", "CalendarUnit")
        .Value("Era", Unit::Era).Value("Year", Unit::Year).Value("Month", Unit::Month).Value("Day", Unit::Day)
        .Value("Hour", Unit::Hour).Value("Minute", Unit::Minute).Value("Second", Unit::Second).Value("Week", Unit::Week)
        .Value("Weekday", Unit::Weekday).Value("WeekdayOrdinal", Unit::WeekdayOrdinal).Value("Quarter", Unit::Quarter);
    using Id = CalendarIdentifier;
    // These values count up from 0 to 10 as table positions, so renumbering one would silently
    // select a different calendar.
    Vaxo::Enum<CalendarIdentifier>(image, "QuorlEngine.iOS", "CalendarIdentifier")
        .Value("GregorianCalendar", Id::GregorianCalendar).Value("BuddhistCalendar", Id::BuddhistCalendar)
        .Value("ChineseCalendar", Id::ChineseCalendar).Value("HebrewCalendar", Id::HebrewCalendar)
        .Value("IslamicCalendar", Id::IslamicCalendar).Value("IslamicCivilCalendar", Id::IslamicCivilCalendar)
        .Value("JapaneseCalendar", Id::JapaneseCalendar).Value("RepublicOfChinaCalendar", Id::RepublicOfChinaCalendar)
        .Value("PersianCalendar", Id::PersianCalendar).Value("IndianCalendar", Id::IndianCalendar)
        .Value("ISO8601Calendar", Id::ISO8601Calendar);
}
}
