/*
 * Exercises the script classes for local and remote notifications: property round trips, time
 * zones, calendars, fire dates, user info tables and the state after Destroy. A script object
 * holds its data in a native record behind notificationWrapper; the constructor makes that record
 * for a local notification, while a remote one gets it from a parsed payload. Destroy and the
 * finalizer both release the record, after which reads give empty values and writes are ignored.
 * User info is converted between managed tables and native data in both directions, and a key or
 * value of an unsupported kind raises an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/App/RemoteNotificationRecord.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "ScriptSceneHarness.h"
#include "Runtime/Mono/Bindings/RemoteNotificationBindings.h"
#include "ScriptingAPI/iOS/LocalNotification.h"
#include "ScriptingAPI/iOS/RemoteNotification.h"

using namespace scenetests;
using QuorlEngine::iOS::CalendarIdentifier;
using QuorlEngine::iOS::CalendarUnit;
using QuorlEngine::iOS::LocalNotification;
using QuorlEngine::iOS::RemoteNotification;

namespace
{
// A tick is 100 nanoseconds, counted from 0001-01-01. The 2000 years up to 2001 hold 730485 days
// of 864000000000 ticks each, which gives this number.
constexpr int64_t kNotificationReferenceTicks = 631139040000000000ll;   // 2001-01-01 00:00:00

// As a script's `new LocalNotification()`.
LocalNotification* NewNotification()
{
    // NewObject allocates without running a constructor, so notificationWrapper is still null at
    // this point. The next line creates the native record; a test below skips it on purpose.
    auto* notification = static_cast<LocalNotification*>(Vaxo::NewObject(VClassOf<LocalNotification>::Get()));
    Vaxo::RunDefaultConstructor(notification);
    return notification;
}

// Keeps a null text apart from an empty one, which the tests rely on: an unset local text is null,
// while a missing remote text is "".
std::string NotificationText(VString* text) { return text != nullptr ? Vaxo::StringToUtf8(text) : std::string("(null)"); }

// The 64 bits of dateData hold the ticks in the low part and the kind in the bits above; these two
// helpers split them with the same mask.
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
    // The calendar and the action flag are set to something other than their defaults, Gregorian
    // and true, so that a setter which did nothing would be noticed.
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

    // Null takes the text away again: the getter returns null and not an empty text.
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
    // Names that climb out of the zone folder, start at the root or stop at a folder are refused
    // even where such a path exists. The UTC row shows that an accepted name does read back.
    const ZoneCase zones[] = {
        { "Mars/Olympus_Mons", "(null)" }, { "../zoneinfo/UTC", "(null)" }, { "/usr/share/zoneinfo/UTC", "(null)" },
        { "Europe/", "(null)" },           { "Europe", "(null)" },          { "UTC", "UTC" },
    };
    for (const ZoneCase& zone : zones)
    {
        // A new notification for each name keeps a zone accepted in one round from being read back
        // in another.
        LocalNotification* notification = NewNotification();
        notification->set_timeZone(ManagedText(zone.name));
        EXPECT_EQ(NotificationText(notification->get_timeZone()), zone.readBack) << zone.name;
        notification->Destroy();
    }

    LocalNotification* notification = NewNotification();
    // Starts from a calendar that is not the default, so that falling back to Gregorian on a bad
    // index would show up as a failure.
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
    // The kind bits are combined with the ticks. Setting the date must ignore them, since the
    // native value is a plain count of seconds, and so they cannot come back when the date is
    // read.
    const VDateTime reference { static_cast<uint64_t>(kNotificationReferenceTicks) | VSystemDateTime::kKindUtc };
    notification->set_fireDate(reference);
    EXPECT_EQ(notification->GetFireDate(), 0.0);
    EXPECT_EQ(TicksOf(notification->get_fireDate()), kNotificationReferenceTicks);
    EXPECT_EQ(KindOf(notification->get_fireDate()), 0u) << "read back with an unspecified kind";

    notification->SetFireDate(1.5);
    // One second is 10000000 ticks, so 1.5 seconds add 15000000.
    EXPECT_EQ(TicksOf(notification->get_fireDate()), kNotificationReferenceTicks + 15000000);
    // This is -1.5 ticks. Cutting off the fraction gives -1, whereas rounding down would give -2.
    notification->SetFireDate(-0.00000015);
    EXPECT_EQ(TicksOf(notification->get_fireDate()), kNotificationReferenceTicks - 1) << "truncated towards zero";

    // 36000000000 ticks divided by 10000000 per second are 3600 seconds, one hour after the
    // reference date.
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
    // Text and badge are filled before Destroy so that the null and 0 read below prove that the
    // old record is gone.
    destroyed->set_alertBody(ManagedText("gone"));
    destroyed->set_applicationIconBadgeNumber(4);
    destroyed->Destroy();
    // No constructor runs on this one, so it never had a native record. It has to behave exactly
    // like the destroyed one.
    auto* uninitialised = static_cast<LocalNotification*>(Vaxo::NewObject(VClassOf<LocalNotification>::Get()));
    for (LocalNotification* notification : { destroyed, uninitialised })
    {
        EXPECT_EQ(notification->notificationWrapper, nullptr);
        // None of these setters may raise or create a record; the getters below show that the
        // values went nowhere.
        notification->set_alertBody(ManagedText("ignored"));
        notification->set_timeZone(ManagedText("UTC"));
        notification->set_hasAction(true);
        notification->set_applicationIconBadgeNumber(9);
        notification->set_repeatCalendar(CalendarIdentifier::BuddhistCalendar);
        notification->SetFireDate(10.0);
        EXPECT_EQ(NotificationText(notification->get_alertBody()), "(null)");
        EXPECT_EQ(NotificationText(notification->get_timeZone()), "(null)");
        // False comes from the missing record: a newly constructed notification answers true here.
        EXPECT_FALSE(notification->get_hasAction());
        EXPECT_EQ(notification->get_applicationIconBadgeNumber(), 0);
        EXPECT_EQ(notification->get_repeatCalendar(), CalendarIdentifier::GregorianCalendar) << "the current calendar";
        EXPECT_EQ(notification->GetFireDate(), 0.0);
        // RaisedBy gives an empty text when nothing was raised. The finalizer finds a null wrapper
        // here and must leave it at that.
        EXPECT_EQ(RaisedBy([notification] { notification->Finalize(); }), "");
    }
}

TEST(ScriptScenesLocalNotificationApi, TheFinalizerReleasesTheNativeRecord)
{
    LocalNotification* notification = NewNotification();
    ASSERT_NE(notification->notificationWrapper, nullptr);
    notification->Finalize();
    // The cleared pointer is what lets a later Destroy or another finalizer run see that there is
    // nothing left to release.
    EXPECT_EQ(notification->notificationWrapper, nullptr);
}

namespace
{
ManagedObjectPtr BoxedInt(int32_t value) { return Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &value); }
ManagedObjectPtr BoxedDouble(double value) { return Vaxo::Box(Vaxo::ClassOfType<double>(), &value); }
// The boxed class matters as much as the value: user info treats a list of bytes as data, while
// the same numbers boxed as int32 make an ordinary list.
ManagedObjectPtr BoxedByte(uint8_t value) { return Vaxo::Box(Vaxo::ClassOfType<uint8_t>(), &value); }
VSystemHashtable* NewHashtable() { return static_cast<VSystemHashtable*>(Vaxo::NewObject(VClassOf<VSystemHashtable>::Get())); }
VSystemArrayList* NewArrayList() { return static_cast<VSystemArrayList*>(Vaxo::NewObject(VClassOf<VSystemArrayList>::Get())); }

// Takes and returns plain objects so that lookups can be nested, as in Entry(Entry(back,
// "nested"), "x"). The key is a newly made string, so it is found by its text and not by identity.
VObject* Entry(VObject* table, const char* key) { return static_cast<VSystemHashtable*>(table)->get_Item(ManagedText(key)); }

RemoteNotification* NewRemoteNotification(const PropertyListObject& payload)
{
    auto* notification = static_cast<RemoteNotification*>(Vaxo::NewObject(VClassOf<RemoteNotification>::Get()));
    // The constructor is not run: the record parsed from the payload is attached straight to the
    // raw object, which then answers from it.
    RemoteNotificationBindings::AttachRecord(notification, ParseRemoteNotification(payload));
    return notification;
}
}

TEST(ScriptScenesLocalNotificationApi, UserInfoKeepsTextsNumbersListsDataAndNestedTables)
{
    LocalNotification* notification = NewNotification();
    // Without user info a live notification gives an empty table, not null, so the count can be
    // read directly.
    EXPECT_EQ(static_cast<VSystemHashtable*>(notification->get_userInfo())->get_Count(), 0);

    VSystemHashtable* info = NewHashtable();
    info->Add(ManagedText("level"), BoxedInt(12));
    info->Add(ManagedText("score"), BoxedDouble(2.5));
    info->Add(ManagedText("name"), ManagedText("Quorl"));
    VSystemArrayList* items = NewArrayList();
    items->Add(ManagedText("sword"));
    items->Add(BoxedInt(3));
    info->Add(ManagedText("items"), items);
    // A list of bytes alone is kept as data, unlike the mixed list above, and still comes back as
    // a list of boxed bytes. 255 is the largest value a byte can hold.
    VSystemArrayList* bytes = NewArrayList();
    bytes->Add(BoxedByte(7));
    bytes->Add(BoxedByte(255));
    info->Add(ManagedText("blob"), bytes);
    VSystemHashtable* nested = NewHashtable();
    nested->Add(ManagedText("x"), BoxedInt(-1));
    info->Add(ManagedText("nested"), nested);
    notification->set_userInfo(info);

    VObject* back = notification->get_userInfo();
    // The getter hands out another table than the one that was set, so the checks below look at
    // converted values and not at the original objects.
    ASSERT_NE(back, info);
    EXPECT_EQ(static_cast<VSystemHashtable*>(back)->get_Count(), 6);
    EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(Entry(back, "level"))), 12);
    EXPECT_EQ(*static_cast<double*>(Vaxo::Unbox(Entry(back, "score"))), 2.5);
    EXPECT_EQ(NotificationText(static_cast<VString*>(Entry(back, "name"))), "Quorl");
    auto* itemsBack = static_cast<VSystemArrayList*>(Entry(back, "items"));
    ASSERT_EQ(itemsBack->get_Count(), 2);
    EXPECT_EQ(NotificationText(static_cast<VString*>(itemsBack->get_Item(0))), "sword");
    auto* bytesBack = static_cast<VSystemArrayList*>(Entry(back, "blob"));
    ASSERT_EQ(bytesBack->get_Count(), 2);
    EXPECT_EQ(*static_cast<uint8_t*>(Vaxo::Unbox(bytesBack->get_Item(1))), 255);
    EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(Entry(Entry(back, "nested"), "x"))), -1);

    notification->set_userInfo(nullptr);
    EXPECT_EQ(static_cast<VSystemHashtable*>(notification->get_userInfo())->get_Count(), 0);
    notification->Destroy();
    // After Destroy the getter returns null, in contrast to the empty table of a live notification
    // whose user info was cleared just above.
    EXPECT_EQ(notification->get_userInfo(), nullptr);
}

TEST(ScriptScenesLocalNotificationApi, UserInfoRefusesKeysThatAreNoTextAndValuesOfOtherKinds)
{
    LocalNotification* notification = NewNotification();
    const std::string invalid = "QuorlEngine.QuorlException: Invalid key/value type.";
    VSystemHashtable* numberKey = NewHashtable();
    // The value is an allowed text, so the refusal can only come from the boxed number used as
    // key.
    numberKey->Add(BoxedInt(1), ManagedText("one"));
    EXPECT_EQ(RaisedBy([&] { notification->set_userInfo(numberKey); }), invalid);
    VSystemHashtable* objectValue = NewHashtable();
    objectValue->Add(ManagedText("table"), NewHashtable());
    // The nested table is an accepted kind, as the test before shows. The notification itself is
    // neither text, number, list nor table, and one such value makes the whole call raise.
    objectValue->Add(ManagedText("other"), notification);
    EXPECT_EQ(RaisedBy([&] { notification->set_userInfo(objectValue); }), invalid);
    VSystemArrayList* mixedBytes = NewArrayList();
    mixedBytes->Add(BoxedByte(1));
    // An int beside a byte means that the list cannot be taken as data, and it is not accepted as
    // an ordinary list either.
    mixedBytes->Add(BoxedInt(2));
    VSystemHashtable* mixed = NewHashtable();
    mixed->Add(ManagedText("blob"), mixedBytes);
    EXPECT_EQ(RaisedBy([&] { notification->set_userInfo(mixed); }), invalid);
    notification->Destroy();
}

TEST(ScriptScenesRemoteNotificationApi, APayloadGivesItsAlertBadgeSoundAndEveryOtherKeyAsUserInfo)
{
    struct Case
    {
        const char* name;
        PropertyListObject alert;
        const char* body;
        bool hasAction;
    };
    PropertyListObject withButton = PropertyListObject::Dictionary();
    withButton.Set(PropertyListObject::String("body"), PropertyListObject::String("Your crops are ready"));
    // A false show-view is what makes get_hasAction answer false. A text alert or a dictionary
    // without the key leaves it true.
    withButton.Set(PropertyListObject::String("show-view"), PropertyListObject::Bool(false));
    PropertyListObject withoutShowView = PropertyListObject::Dictionary();
    withoutShowView.Set(PropertyListObject::String("body"), PropertyListObject::String("Come back"));
    const Case cases[] = {
        { "a text alert", PropertyListObject::String("Hello"), "Hello", true },
        { "a dictionary hiding the action", withButton, "Your crops are ready", false },
        { "a dictionary without show-view", withoutShowView, "Come back", true },
    };
    for (const Case& c : cases)
    {
        PropertyListObject aps = PropertyListObject::Dictionary();
        aps.Set(PropertyListObject::String("alert"), c.alert);
        aps.Set(PropertyListObject::String("badge"), PropertyListObject::Int32(4));
        aps.Set(PropertyListObject::String("sound"), PropertyListObject::String("chime.caf"));
        PropertyListObject payload = PropertyListObject::Dictionary();
        payload.Set(PropertyListObject::String("aps"), aps);
        // 1 << 40 is 1099511627776, too large for 32 bits, so the read below shows that the number
        // keeps its 64-bit type.
        payload.Set(PropertyListObject::String("gift"), PropertyListObject::Int64(1ll << 40));
        RemoteNotification* notification = NewRemoteNotification(payload);
        EXPECT_EQ(NotificationText(notification->get_alertBody()), c.body) << c.name;
        EXPECT_EQ(notification->get_hasAction(), c.hasAction) << c.name;
        EXPECT_EQ(notification->get_applicationIconBadgeNumber(), 4) << c.name;
        EXPECT_EQ(NotificationText(notification->get_soundName()), "chime.caf") << c.name;
        VObject* info = notification->get_userInfo();
        // The payload has two keys, but "aps" feeds the properties and is left out of the table,
        // so "gift" remains alone.
        EXPECT_EQ(static_cast<VSystemHashtable*>(info)->get_Count(), 1) << c.name;
        EXPECT_EQ(*static_cast<int64_t*>(Vaxo::Unbox(Entry(info, "gift"))), 1ll << 40) << c.name;
        notification->Destroy();
        // The second call stands for the finalizer that follows a script's own Destroy; it has to
        // find nothing to do.
        notification->Destroy();
        EXPECT_EQ(notification->get_alertBody(), nullptr);
        EXPECT_FALSE(notification->get_hasAction());
        EXPECT_EQ(notification->get_userInfo(), nullptr);
    }
}

TEST(ScriptScenesRemoteNotificationApi, AnEmptyPayloadReadsEmptyTextsAndAnEmptyTableAndANumberKeyRaises)
{
    RemoteNotification* empty = NewRemoteNotification(PropertyListObject::Dictionary());
    // A live record without an alert gives an empty text, whereas a destroyed notification gives
    // null.
    EXPECT_EQ(NotificationText(empty->get_alertBody()), "");
    EXPECT_TRUE(empty->get_hasAction());
    EXPECT_EQ(static_cast<VSystemHashtable*>(empty->get_userInfo())->get_Count(), 0);
    empty->Destroy();

    PropertyListObject payload = PropertyListObject::Dictionary();
    payload.Set(PropertyListObject::Int32(7), PropertyListObject::String("seven"));
    RemoteNotification* numbered = NewRemoteNotification(payload);
    // The payload is parsed and attached without complaint; the number key raises when the getter
    // builds the managed table, with the same text as the local setter uses.
    EXPECT_EQ(RaisedBy([&] { numbered->get_userInfo(); }), "QuorlEngine.QuorlException: Invalid key/value type.");
    numbered->Destroy();
}
