#pragma once
#include <cstdint>

#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.iOS.LocalNotification's internal calls. The managed object's first
// field holds a small native holder with the platform notification. A notification without one
// (never initialised, or destroyed) behaves as an empty one: setters do nothing and getters answer
// 0, false or null, except the repeat calendar, which answers for the current calendar.
struct UILocalNotification;

namespace LocalNotificationBindings
{
// The platform notification behind a managed one; null without one.
const UILocalNotification* PlatformNotificationOf(ManagedObjectPtr self);
// Makes the managed notification (one with its native holder) a copy of the platform one.
void CopyFromPlatform(ManagedObjectPtr self, const UILocalNotification& notification);

void InitWrapper(ManagedObjectPtr self);
void Destroy(ManagedObjectPtr self);
double GetFireDate(ManagedObjectPtr self);
void SetFireDate(ManagedObjectPtr self, double secondsSinceReferenceDate);
ManagedStringPtr GetTimeZone(ManagedObjectPtr self);
// A null name sets no time zone; a name the system does not know sets none either.
void SetTimeZone(ManagedObjectPtr self, ManagedStringArg name);
int32_t GetRepeatInterval(ManagedObjectPtr self);
void SetRepeatInterval(ManagedObjectPtr self, int32_t calendarUnit);
int32_t GetRepeatCalendar(ManagedObjectPtr self);
// An index outside the table of calendar identifiers is ignored.
void SetRepeatCalendar(ManagedObjectPtr self, int32_t calendarIndex);
ManagedStringPtr GetAlertBody(ManagedObjectPtr self);
void SetAlertBody(ManagedObjectPtr self, ManagedStringArg text);
ManagedStringPtr GetAlertAction(ManagedObjectPtr self);
void SetAlertAction(ManagedObjectPtr self, ManagedStringArg text);
bool GetHasAction(ManagedObjectPtr self);
void SetHasAction(ManagedObjectPtr self, bool hasAction);
ManagedStringPtr GetAlertLaunchImage(ManagedObjectPtr self);
void SetAlertLaunchImage(ManagedObjectPtr self, ManagedStringArg text);
int32_t GetApplicationIconBadgeNumber(ManagedObjectPtr self);
void SetApplicationIconBadgeNumber(ManagedObjectPtr self, int32_t number);
ManagedStringPtr GetSoundName(ManagedObjectPtr self);
void SetSoundName(ManagedObjectPtr self, ManagedStringArg text);
ManagedStringPtr GetDefaultSoundName();
// A new Hashtable of the user info (empty without one); null without a notification.
ManagedObjectPtr GetUserInfo(ManagedObjectPtr self);
// A null dictionary clears the user info; a key that is no text raises "Invalid key/value type.".
void SetUserInfo(ManagedObjectPtr self, ManagedObjectPtr dictionary);
}
