/*
 * Lets scripts read and edit a platform notification through a managed object. The first field of
 * that object points at a small holder, which in turn owns one UILocalNotification; InitWrapper
 * builds the pair and Destroy frees it. Most accessors go through ReadOr or WriteIfPresent, so
 * without a notification a read gives a default and a write is dropped, with no exception.
 * Optional text keeps null and empty apart in both directions.
 */
#include "Runtime/Mono/Bindings/LocalNotificationBindings.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "Platform/App/UILocalNotification.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/Bindings/NotificationUserInfo.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
// What the managed object's first field points at: one platform notification, or none.
struct LocalNotificationWrapper
{
    // Owned by the holder: allocated in InitWrapper and freed in Destroy.
    UILocalNotification* notification = nullptr;
};

// By the managed CalendarIdentifier's values.
constexpr const char* kCalendarIdentifiers[] = {
    NSGregorianCalendar, NSBuddhistCalendar, NSChineseCalendar, NSHebrewCalendar, NSIslamicCalendar, NSIslamicCivilCalendar,
    NSJapaneseCalendar, NSRepublicOfChinaCalendar, NSPersianCalendar, NSIndianCalendar, NSISO8601Calendar,
};

// Reaches the first field, which lies directly after the VObject header: with a 16-byte header it
// is 16 bytes into the object. The result is a reference to the pointer itself, so callers can
// also replace it. `self` must not be null.
LocalNotificationWrapper*& WrapperField(ManagedObjectPtr self)
{
    return *reinterpret_cast<LocalNotificationWrapper**>(reinterpret_cast<uint8_t*>(self) + sizeof(VObject));
}

// Null for a null object, a cleared holder or an empty holder alike.
UILocalNotification* NotificationOf(ManagedObjectPtr self)
{
    if (self == nullptr)
        return nullptr;
    const LocalNotificationWrapper* wrapper = WrapperField(self);
    return wrapper != nullptr ? wrapper->notification : nullptr;
}

// An absent value becomes a null string, while an empty one stays an empty string, so scripts can
// tell them apart.
ManagedStringPtr ManagedText(const std::optional<std::string>& text)
{
    return text ? NewManagedStringUtf8Len(text->data(), static_cast<int32_t>(text->size())) : nullptr;
}

// The reverse of ManagedText: a null string clears the value, an empty one is stored as empty.
std::optional<std::string> PlatformText(ManagedStringArg text)
{
    return text.IsNull() ? std::nullopt : std::optional<std::string>(text.ToUtf8());
}

// Reads a property of the notification, or the default when there is none.
template<class Read, class T>
auto ReadOr(ManagedObjectPtr self, T fallback, Read read)
{
    const UILocalNotification* notification = NotificationOf(self);
    // Both branches must agree on a type, which is why callers pass 0.0 for a double and a typed
    // null for a managed pointer.
    return notification != nullptr ? read(*notification) : fallback;
}

// Runs `write` at once on the notification, or not at all when there is none.
template<class Write>
void WriteIfPresent(ManagedObjectPtr self, Write write)
{
    if (UILocalNotification* notification = NotificationOf(self))
        write(*notification);
}

// The pointer to member picks the text property, so one body serves all the optional strings.
ManagedStringPtr ReadText(ManagedObjectPtr self, std::optional<std::string> UILocalNotification::*property)
{
    return ReadOr(self, ManagedStringPtr(nullptr), [property](const UILocalNotification& n) { return ManagedText(n.*property); });
}

void WriteText(ManagedObjectPtr self, std::optional<std::string> UILocalNotification::*property, ManagedStringArg text)
{
    WriteIfPresent(self, [property, text](UILocalNotification& n) { n.*property = PlatformText(text); });
}
}

namespace LocalNotificationBindings
{
// Lends the pointer without giving up ownership; it dangles once Destroy has run on the object.
const UILocalNotification* PlatformNotificationOf(ManagedObjectPtr self) { return NotificationOf(self); }

// Assigns the whole value into the notification the object already owns, so the object must have
// been through InitWrapper, or nothing is copied.
void CopyFromPlatform(ManagedObjectPtr self, const UILocalNotification& notification)
{
    WriteIfPresent(self, [&notification](UILocalNotification& n) { n = notification; });
}

void InitWrapper(ManagedObjectPtr self)
{
    // Holder and notification are separate allocations under one memory label, and Destroy has to
    // free both with that label.
    auto* wrapper = QUORL_NEW(LocalNotificationWrapper, kMemScriptingNativeRuntime);
    wrapper->notification = QUORL_NEW(UILocalNotification, kMemScriptingNativeRuntime);
    WrapperField(self) = wrapper;
}

// The field is cleared first, so a second Destroy (the finalizer after a script's) does nothing.
void Destroy(ManagedObjectPtr self)
{
    LocalNotificationWrapper* wrapper = self != nullptr ? WrapperField(self) : nullptr;
    if (wrapper == nullptr)
        return;
    WrapperField(self) = nullptr;
    // The notification goes first, because its address is read from the holder.
    QUORL_DELETE(wrapper->notification, kMemScriptingNativeRuntime);
    QUORL_DELETE(wrapper, kMemScriptingNativeRuntime);
}

// Gives 0 both for an unset date and for a missing notification, so a script cannot tell these
// from a date exactly at the reference.
double GetFireDate(ManagedObjectPtr self)
{
    return ReadOr(self, 0.0, [](const UILocalNotification& n) { return n.fireDate.value_or(0.0); });
}

void SetFireDate(ManagedObjectPtr self, double secondsSinceReferenceDate)
{
    // The date is set even for 0; this call does not return it to unset.
    WriteIfPresent(self, [secondsSinceReferenceDate](UILocalNotification& n) { n.fireDate = secondsSinceReferenceDate; });
}

ManagedStringPtr GetTimeZone(ManagedObjectPtr self) { return ReadText(self, &UILocalNotification::timeZone); }

void SetTimeZone(ManagedObjectPtr self, ManagedStringArg name)
{
    WriteIfPresent(self, [name](UILocalNotification& n) {
        std::optional<std::string> zone = PlatformText(name);
        // An unknown zone name clears the property, just as null does, and does not leave the
        // earlier zone in place.
        n.timeZone = zone && NSTimeZoneIsKnownName(*zone) ? zone : std::nullopt;
    });
}

int32_t GetRepeatInterval(ManagedObjectPtr self)
{
    return ReadOr(self, 0, [](const UILocalNotification& n) { return static_cast<int32_t>(n.repeatInterval); });
}

void SetRepeatInterval(ManagedObjectPtr self, int32_t calendarUnit)
{
    // The cast keeps the bits, so a script's -1 turns into 4294967295.
    WriteIfPresent(self, [calendarUnit](UILocalNotification& n) { n.repeatInterval = static_cast<uint32_t>(calendarUnit); });
}

// The index of the notification's calendar (the current one when it has none); 0 for an
// identifier outside the table.
int32_t GetRepeatCalendar(ManagedObjectPtr self)
{
    const UILocalNotification* notification = NotificationOf(self);
    const std::string identifier = notification != nullptr && notification->repeatCalendar ? *notification->repeatCalendar : NSCalendarCurrentIdentifier;
    for (size_t index = 0; index < std::size(kCalendarIdentifiers); ++index)
    {
        // `identifier` is a std::string, so this compares the text and not the addresses.
        if (identifier == kCalendarIdentifiers[index])
            return static_cast<int32_t>(index);
    }
    return 0;
}

void SetRepeatCalendar(ManagedObjectPtr self, int32_t calendarIndex)
{
    // The table has 11 entries, so 0 to 10 are accepted; -1 or 11 leaves the calendar as it was.
    if (calendarIndex < 0 || static_cast<size_t>(calendarIndex) >= std::size(kCalendarIdentifiers))
        return;
    WriteIfPresent(self, [calendarIndex](UILocalNotification& n) { n.repeatCalendar = kCalendarIdentifiers[calendarIndex]; });
}

ManagedStringPtr GetAlertBody(ManagedObjectPtr self) { return ReadText(self, &UILocalNotification::alertBody); }
void SetAlertBody(ManagedObjectPtr self, ManagedStringArg text) { WriteText(self, &UILocalNotification::alertBody, text); }
ManagedStringPtr GetAlertAction(ManagedObjectPtr self) { return ReadText(self, &UILocalNotification::alertAction); }
void SetAlertAction(ManagedObjectPtr self, ManagedStringArg text) { WriteText(self, &UILocalNotification::alertAction, text); }

bool GetHasAction(ManagedObjectPtr self)
{
    return ReadOr(self, false, [](const UILocalNotification& n) { return n.hasAction; });
}

void SetHasAction(ManagedObjectPtr self, bool hasAction)
{
    WriteIfPresent(self, [hasAction](UILocalNotification& n) { n.hasAction = hasAction; });
}

ManagedStringPtr GetAlertLaunchImage(ManagedObjectPtr self) { return ReadText(self, &UILocalNotification::alertLaunchImage); }
void SetAlertLaunchImage(ManagedObjectPtr self, ManagedStringArg text) { WriteText(self, &UILocalNotification::alertLaunchImage, text); }

int32_t GetApplicationIconBadgeNumber(ManagedObjectPtr self)
{
    return ReadOr(self, 0, [](const UILocalNotification& n) { return n.applicationIconBadgeNumber; });
}

void SetApplicationIconBadgeNumber(ManagedObjectPtr self, int32_t number)
{
    WriteIfPresent(self, [number](UILocalNotification& n) { n.applicationIconBadgeNumber = number; });
}

ManagedStringPtr GetSoundName(ManagedObjectPtr self) { return ReadText(self, &UILocalNotification::soundName); }
void SetSoundName(ManagedObjectPtr self, ManagedStringArg text) { WriteText(self, &UILocalNotification::soundName, text); }
// Needs no object, as the name is a platform constant.
ManagedStringPtr GetDefaultSoundName() { return NewManagedStringUtf8(UILocalNotificationDefaultSoundName); }

ManagedObjectPtr GetUserInfo(ManagedObjectPtr self)
{
    // The table is converted from the stored user info on each read, so the getter does not simply
    // return the dictionary given to SetUserInfo.
    return ReadOr(self, ManagedObjectPtr(nullptr), [](const UILocalNotification& n) { return NotificationUserInfo::ToHashtable(n.userInfo); });
}

void SetUserInfo(ManagedObjectPtr self, ManagedObjectPtr dictionary)
{
    // The dictionary is converted only when there is a notification to receive it.
    if (UILocalNotification* notification = NotificationOf(self))
        notification->userInfo = NotificationUserInfo::FromDictionary(dictionary);
}
}
