#include <gtest/gtest.h>

#include <string>

#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/iOS/LocalNotification.h"

using namespace scenetests;
using QuorlEngine::iOS::CalendarIdentifier;
using QuorlEngine::iOS::CalendarUnit;
using QuorlEngine::iOS::LocalNotification;

namespace
{
constexpr int64_t kNotificationReferenceTicks = 631139040000000000ll;   // 2001-01-01 00:00:00

// As a script's `new LocalNotification()`.
LocalNotification* NewNotification()
{
    auto* notification = static_cast<LocalNotification*>(Vaxo::NewObject(VClassOf<LocalNotification>::Get()));
    Vaxo::RunDefaultConstructor(notification);
    return notification;
}

std::string NotificationText(VString* text) { return text != nullptr ? Vaxo::StringToUtf8(text) : std::string("(null)"); }

int64_t TicksOf(VDateTime value) { return static_cast<int64_t>(value.dateData & VSystemDateTime::kTicksMask); }
uint64_t KindOf(VDateTime value) { return value.dateData & ~VSystemDateTime::kTicksMask; }
}

TEST(ScriptScenesLocalNotificationApi, ANewNotificationHasNoTextsNoTimeZoneAndTheGregorianCalendar)
{
    LocalNotification* notification = NewNotification();
    EXPECT_EQ(NotificationText(notification->get_timeZone()), "(null)");
    EXPECT_EQ(NotificationText(notification->get_alertBody()), "(null)");
    EXPECT_EQ(NotificationText(notification->get_soundName()), "(null)");
    EXPECT_TRUE(notification->get_hasAction());
    EXPECT_EQ(notification->get_repeatCalendar(), CalendarIdentifier::GregorianCalendar);
    EXPECT_EQ(NotificationText(LocalNotification::get_defaultSoundName()), "UILocalNotificationDefaultSoundName");
    notification->Destroy();
}

TEST(ScriptScenesLocalNotificationApi, PropertiesReadBackWhatWasSet)
{
    LocalNotification* notification = NewNotification();
    notification->set_alertBody(ManagedText("Your energy is full"));
    notification->set_alertAction(ManagedText("Play"));
    notification->set_alertLaunchImage(ManagedText("Launch.png"));
    notification->set_soundName(LocalNotification::get_defaultSoundName());
    notification->set_hasAction(false);
    notification->set_applicationIconBadgeNumber(3);
    notification->set_repeatInterval(CalendarUnit::Day);
    notification->set_repeatCalendar(CalendarIdentifier::HebrewCalendar);
    notification->set_timeZone(ManagedText("Europe/Paris"));
    EXPECT_EQ(NotificationText(notification->get_alertBody()), "Your energy is full");
    EXPECT_EQ(NotificationText(notification->get_alertAction()), "Play");
    EXPECT_EQ(NotificationText(notification->get_alertLaunchImage()), "Launch.png");
    EXPECT_EQ(NotificationText(notification->get_soundName()), "UILocalNotificationDefaultSoundName");
    EXPECT_FALSE(notification->get_hasAction());
    EXPECT_EQ(notification->get_applicationIconBadgeNumber(), 3);
    EXPECT_EQ(notification->get_repeatInterval(), CalendarUnit::Day);
    EXPECT_EQ(notification->get_repeatCalendar(), CalendarIdentifier::HebrewCalendar);
    EXPECT_EQ(NotificationText(notification->get_timeZone()), "Europe/Paris");

    notification->set_alertBody(nullptr);
    EXPECT_EQ(NotificationText(notification->get_alertBody()), "(null)");
    notification->Destroy();
}

TEST(ScriptScenesLocalNotificationApi, UnknownTimeZonesAndCalendarIndicesSetNothing)
{
    struct ZoneCase
    {
        const char* name;
        const char* readBack;
    };
    const ZoneCase zones[] = {
        { "Mars/Olympus_Mons", "(null)" }, { "../zoneinfo/UTC", "(null)" }, { "/usr/share/zoneinfo/UTC", "(null)" },
        { "Europe/", "(null)" },           { "Europe", "(null)" },          { "UTC", "UTC" },
    };
    for (const ZoneCase& zone : zones)
    {
        LocalNotification* notification = NewNotification();
        notification->set_timeZone(ManagedText(zone.name));
        EXPECT_EQ(NotificationText(notification->get_timeZone()), zone.readBack) << zone.name;
        notification->Destroy();
    }

    LocalNotification* notification = NewNotification();
    notification->set_repeatCalendar(CalendarIdentifier::JapaneseCalendar);
    for (int32_t index : { 11, 99, -1 })
    {
        notification->set_repeatCalendar(static_cast<CalendarIdentifier>(index));
        EXPECT_EQ(notification->get_repeatCalendar(), CalendarIdentifier::JapaneseCalendar) << index;
    }
    notification->set_timeZone(nullptr);
    EXPECT_EQ(NotificationText(notification->get_timeZone()), "(null)");
    notification->Destroy();
}

TEST(ScriptScenesLocalNotificationApi, FireDatesCountFromTheReferenceDateInWholeTicks)
{
    LocalNotification* notification = NewNotification();
    const VDateTime reference { static_cast<uint64_t>(kNotificationReferenceTicks) | VSystemDateTime::kKindUtc };
    notification->set_fireDate(reference);
    EXPECT_EQ(notification->GetFireDate(), 0.0);
    EXPECT_EQ(TicksOf(notification->get_fireDate()), kNotificationReferenceTicks);
    EXPECT_EQ(KindOf(notification->get_fireDate()), 0u) << "read back with an unspecified kind";

    notification->SetFireDate(1.5);
    EXPECT_EQ(TicksOf(notification->get_fireDate()), kNotificationReferenceTicks + 15000000);
    notification->SetFireDate(-0.00000015);
    EXPECT_EQ(TicksOf(notification->get_fireDate()), kNotificationReferenceTicks - 1) << "truncated towards zero";

    const VDateTime later { static_cast<uint64_t>(kNotificationReferenceTicks + 36000000000ll) | VSystemDateTime::kKindUtc };
    notification->set_fireDate(later);
    EXPECT_EQ(notification->GetFireDate(), 3600.0);
    notification->Destroy();
}

// Scripts may use a notification after Destroy, and the finalizer destroys it again: every
// accessor then acts on an empty notification.
TEST(ScriptScenesLocalNotificationApi, ADestroyedOrUninitialisedNotificationActsAsAnEmptyOne)
{
    LocalNotification* destroyed = NewNotification();
    destroyed->set_alertBody(ManagedText("gone"));
    destroyed->set_applicationIconBadgeNumber(4);
    destroyed->Destroy();
    auto* uninitialised = static_cast<LocalNotification*>(Vaxo::NewObject(VClassOf<LocalNotification>::Get()));
    for (LocalNotification* notification : { destroyed, uninitialised })
    {
        EXPECT_EQ(notification->notificationWrapper, nullptr);
        notification->set_alertBody(ManagedText("ignored"));
        notification->set_timeZone(ManagedText("UTC"));
        notification->set_hasAction(true);
        notification->set_applicationIconBadgeNumber(9);
        notification->set_repeatCalendar(CalendarIdentifier::BuddhistCalendar);
        notification->SetFireDate(10.0);
        EXPECT_EQ(NotificationText(notification->get_alertBody()), "(null)");
        EXPECT_EQ(NotificationText(notification->get_timeZone()), "(null)");
        EXPECT_FALSE(notification->get_hasAction());
        EXPECT_EQ(notification->get_applicationIconBadgeNumber(), 0);
        EXPECT_EQ(notification->get_repeatCalendar(), CalendarIdentifier::GregorianCalendar) << "the current calendar";
        EXPECT_EQ(notification->GetFireDate(), 0.0);
        EXPECT_EQ(RaisedBy([notification] { notification->Finalize(); }), "");
    }
}

TEST(ScriptScenesLocalNotificationApi, TheFinalizerReleasesTheNativeRecord)
{
    LocalNotification* notification = NewNotification();
    ASSERT_NE(notification->notificationWrapper, nullptr);
    notification->Finalize();
    EXPECT_EQ(notification->notificationWrapper, nullptr);
}
