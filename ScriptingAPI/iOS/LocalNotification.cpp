/*
 * Lets scripts describe a local notification whose data lives in a native record. Nearly every
 * accessor forwards the script object itself to an engine function found by signature, and that
 * function works on the record behind it. The fire date is the exception: it is converted here
 * between DateTime ticks and the platform's seconds since 2001. The constructor runs Init, which
 * has the record made, and Destroy releases it, called either by a script or by Finalize.
 */
#include "ScriptingAPI/iOS/LocalNotification.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine::iOS
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The record pointer must directly follow the object header; a field inserted before it stops the
// build here.
static_assert(offsetof(LocalNotification, notificationWrapper) == sizeof(VObject), "the native record is the first field");
#pragma GCC diagnostic pop

namespace
{
// A DateTime tick is 100 nanoseconds, so one second holds ten million of them. It is a double
// because fire dates carry fractions of a second.
constexpr double kTicksPerSecond = 10000000.0;

using LocalNotificationSelf = LocalNotification*;
// These are instance methods on the script side, so the object is passed as a hidden first
// argument that the signature text leaves out: InitWrapper() has empty brackets but takes one
// pointer here.
Vaxo::InternalCall<void (*)(LocalNotificationSelf)> s_InitWrapper("QuorlEngine.iOS.LocalNotification::InitWrapper()");
Vaxo::InternalCall<double (*)(LocalNotificationSelf)> s_GetFireDate("QuorlEngine.iOS.LocalNotification::GetFireDate()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, double)> s_SetFireDate("QuorlEngine.iOS.LocalNotification::SetFireDate(System.Double)");
Vaxo::InternalCall<VString* (*)(LocalNotificationSelf)> s_GetTimeZone("QuorlEngine.iOS.LocalNotification::get_timeZone()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, VString*)> s_SetTimeZone("QuorlEngine.iOS.LocalNotification::set_timeZone(System.String)");
// The enum is passed by value in place of a System.Int32-sized argument, which relies on
// CalendarUnit keeping int32_t as its underlying type.
Vaxo::InternalCall<CalendarUnit (*)(LocalNotificationSelf)> s_GetRepeatInterval("QuorlEngine.iOS.LocalNotification::get_repeatInterval()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, CalendarUnit)> s_SetRepeatInterval(
    "QuorlEngine.iOS.LocalNotification::set_repeatInterval(QuorlEngine.iOS.CalendarUnit)");
Vaxo::InternalCall<CalendarIdentifier (*)(LocalNotificationSelf)> s_GetRepeatCalendar("QuorlEngine.iOS.LocalNotification::get_repeatCalendar()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, CalendarIdentifier)> s_SetRepeatCalendar(
    "QuorlEngine.iOS.LocalNotification::set_repeatCalendar(QuorlEngine.iOS.CalendarIdentifier)");
Vaxo::InternalCall<VString* (*)(LocalNotificationSelf)> s_GetAlertBody("QuorlEngine.iOS.LocalNotification::get_alertBody()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, VString*)> s_SetAlertBody("QuorlEngine.iOS.LocalNotification::set_alertBody(System.String)");
Vaxo::InternalCall<VString* (*)(LocalNotificationSelf)> s_GetAlertAction("QuorlEngine.iOS.LocalNotification::get_alertAction()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, VString*)> s_SetAlertAction("QuorlEngine.iOS.LocalNotification::set_alertAction(System.String)");
Vaxo::InternalCall<bool (*)(LocalNotificationSelf)> s_GetHasAction("QuorlEngine.iOS.LocalNotification::get_hasAction()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, bool)> s_SetHasAction("QuorlEngine.iOS.LocalNotification::set_hasAction(System.Boolean)");
Vaxo::InternalCall<VString* (*)(LocalNotificationSelf)> s_GetAlertLaunchImage("QuorlEngine.iOS.LocalNotification::get_alertLaunchImage()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, VString*)> s_SetAlertLaunchImage("QuorlEngine.iOS.LocalNotification::set_alertLaunchImage(System.String)");
Vaxo::InternalCall<int32_t (*)(LocalNotificationSelf)> s_GetBadgeNumber("QuorlEngine.iOS.LocalNotification::get_applicationIconBadgeNumber()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, int32_t)> s_SetBadgeNumber(
    "QuorlEngine.iOS.LocalNotification::set_applicationIconBadgeNumber(System.Int32)");
Vaxo::InternalCall<VString* (*)(LocalNotificationSelf)> s_GetSoundName("QuorlEngine.iOS.LocalNotification::get_soundName()");
Vaxo::InternalCall<void (*)(LocalNotificationSelf, VString*)> s_SetSoundName("QuorlEngine.iOS.LocalNotification::set_soundName(System.String)");
// A static script method, hence no object argument, unlike its neighbours.
Vaxo::InternalCall<VString* (*)()> s_GetDefaultSoundName("QuorlEngine.iOS.LocalNotification::get_defaultSoundName()");
Vaxo::InternalCall<VObject* (*)(LocalNotificationSelf)> s_GetUserInfo("QuorlEngine.iOS.LocalNotification::get_userInfo()");
// The signature promises an IDictionary while the C++ type is a plain VObject*, so the compiler
// accepts any object here.
Vaxo::InternalCall<void (*)(LocalNotificationSelf, VObject*)> s_SetUserInfo("QuorlEngine.iOS.LocalNotification::set_userInfo(System.Collections.IDictionary)");
Vaxo::InternalCall<void (*)(LocalNotificationSelf)> s_LocalNotificationDestroy("QuorlEngine.iOS.LocalNotification::Destroy()");
}

// Ticks from 0001-01-01 to 2001-01-01: 2000 Gregorian years are 730485 days, times 86400 seconds,
// times 10000000 ticks. Both fire date conversions use this value, so they stay inverse to each
// other.
int64_t LocalNotification::m_NSReferenceDateTicks = 631139040000000000ll;

// Registered as the script constructor. Nothing in this code assigns notificationWrapper;
// InitWrapper passes the object along so that the engine can set it up.
void LocalNotification::Init() { InitWrapper(); }
void LocalNotification::InitWrapper() { s_InitWrapper.Get()(this); }
double LocalNotification::GetFireDate() { return s_GetFireDate.Get()(this); }
void LocalNotification::SetFireDate(double secondsSinceReferenceDate) { s_SetFireDate.Get()(this, secondsSinceReferenceDate); }

VDateTime LocalNotification::get_fireDate()
{
    // Scales to ticks before the cast, so fractions of a second survive and only a part of a tick
    // is cut off, towards zero. For example, 86400.0 seconds become 864000000000 ticks, giving
    // 631139904000000000, which is 2001-01-02. Negative seconds give dates before 2001.
    const int64_t ticks = m_NSReferenceDateTicks + static_cast<int64_t>(GetFireDate() * kTicksPerSecond);
    // DateTime keeps its kind in the top two bits of this word. A tick count within the DateTime
    // range leaves them zero, which means unspecified, so a caller that wants local time must
    // convert it as UTC.
    return VDateTime { static_cast<uint64_t>(ticks) };
}

void LocalNotification::set_fireDate(VDateTime value)
{
    // Conversion comes first because it needs the kind bits, and the mask then removes them. Left
    // in, the UTC flag would count as an enormous number of ticks.
    const int64_t ticks = static_cast<int64_t>(DateTimeToUniversalTime(value).dateData & VSystemDateTime::kTicksMask);
    // Subtracts as integers before going to double. Full tick counts near 6.3e17 exceed the 2^53
    // that a double holds exactly, while the difference stays below that for about 28 years either
    // side of 2001. One minute past the reference gives 600000000 ticks and so 60.0. Seconds are
    // still rounded to a double, so a date read back can differ by a tick or so.
    SetFireDate(static_cast<double>(ticks - m_NSReferenceDateTicks) / kTicksPerSecond);
}

VString* LocalNotification::get_timeZone() { return s_GetTimeZone.Get()(this); }
void LocalNotification::set_timeZone(VString* value) { s_SetTimeZone.Get()(this, value); }
CalendarUnit LocalNotification::get_repeatInterval() { return s_GetRepeatInterval.Get()(this); }
// The value goes through unchanged as a calendar-unit bit, so Day arrives as 16.
void LocalNotification::set_repeatInterval(CalendarUnit value) { s_SetRepeatInterval.Get()(this, value); }
CalendarIdentifier LocalNotification::get_repeatCalendar() { return s_GetRepeatCalendar.Get()(this); }
// The value is a position in a table, not a bit, so GregorianCalendar is 0 and values cannot be
// combined.
void LocalNotification::set_repeatCalendar(CalendarIdentifier value) { s_SetRepeatCalendar.Get()(this, value); }
VString* LocalNotification::get_alertBody() { return s_GetAlertBody.Get()(this); }
void LocalNotification::set_alertBody(VString* value) { s_SetAlertBody.Get()(this, value); }
VString* LocalNotification::get_alertAction() { return s_GetAlertAction.Get()(this); }
void LocalNotification::set_alertAction(VString* value) { s_SetAlertAction.Get()(this, value); }
bool LocalNotification::get_hasAction() { return s_GetHasAction.Get()(this); }
void LocalNotification::set_hasAction(bool value) { s_SetHasAction.Get()(this, value); }
VString* LocalNotification::get_alertLaunchImage() { return s_GetAlertLaunchImage.Get()(this); }
void LocalNotification::set_alertLaunchImage(VString* value) { s_SetAlertLaunchImage.Get()(this, value); }
int32_t LocalNotification::get_applicationIconBadgeNumber() { return s_GetBadgeNumber.Get()(this); }
void LocalNotification::set_applicationIconBadgeNumber(int32_t value) { s_SetBadgeNumber.Get()(this, value); }
VString* LocalNotification::get_soundName() { return s_GetSoundName.Get()(this); }
void LocalNotification::set_soundName(VString* value) { s_SetSoundName.Get()(this, value); }
// Belongs to the class, so a script can fetch the name without a notification and hand it to
// set_soundName.
VString* LocalNotification::get_defaultSoundName() { return s_GetDefaultSoundName.Get()(); }
VObject* LocalNotification::get_userInfo() { return s_GetUserInfo.Get()(this); }
void LocalNotification::set_userInfo(VObject* value) { s_SetUserInfo.Get()(this, value); }
// Passes the object rather than the record, so the engine can reach the field as well as what it
// points to. Scripts can call this early and Finalize uses it too, so the same object may arrive
// here twice.
void LocalNotification::Destroy() { s_LocalNotificationDestroy.Get()(this); }

void LocalNotification::Finalize()
{
    // Goes through the same Destroy that scripts use, so there is one way to release the record.
    FinalizeNativeBacked(this, [this] { Destroy(); });
}

void RegisterLocalNotificationClass(const char* image)
{
    using N = LocalNotification;
    // Sealed, so scripts cannot derive from it. Constructor binds Init to object creation, and
    // Override puts Finalize in the place of the inherited one; without these two entries the
    // record would be neither made nor released automatically.
    Vaxo::Class<LocalNotification>(image, "QuorlEngine.iOS", "LocalNotification")
        .Flags(kVTypeAttrPublic | kVTypeAttrSealed)
        .Field<&N::notificationWrapper>("notificationWrapper", kVFieldAttrPrivate)
        .StaticField<&N::m_NSReferenceDateTicks>("m_NSReferenceDateTicks", kVFieldAttrPrivate)
        .Constructor<&N::Init>()
        .Method<&N::InitWrapper>("InitWrapper")
        .Method<&N::GetFireDate>("GetFireDate").Method<&N::SetFireDate>("SetFireDate")
        .Method<&N::get_fireDate>("get_fireDate").Method<&N::set_fireDate>("set_fireDate")
        .Method<&N::get_timeZone>("get_timeZone").Method<&N::set_timeZone>("set_timeZone")
        .Method<&N::get_repeatInterval>("get_repeatInterval").Method<&N::set_repeatInterval>("set_repeatInterval")
        .Method<&N::get_repeatCalendar>("get_repeatCalendar").Method<&N::set_repeatCalendar>("set_repeatCalendar")
        .Method<&N::get_alertBody>("get_alertBody").Method<&N::set_alertBody>("set_alertBody")
        .Method<&N::get_alertAction>("get_alertAction").Method<&N::set_alertAction>("set_alertAction")
        .Method<&N::get_hasAction>("get_hasAction").Method<&N::set_hasAction>("set_hasAction")
        .Method<&N::get_alertLaunchImage>("get_alertLaunchImage").Method<&N::set_alertLaunchImage>("set_alertLaunchImage")
        .Method<&N::get_applicationIconBadgeNumber>("get_applicationIconBadgeNumber")
        .Method<&N::set_applicationIconBadgeNumber>("set_applicationIconBadgeNumber")
        .Method<&N::get_soundName>("get_soundName").Method<&N::set_soundName>("set_soundName")
        .Method<&N::get_defaultSoundName>("get_defaultSoundName")
        .Method<&N::get_userInfo>("get_userInfo").Method<&N::set_userInfo>("set_userInfo")
        .Method<&N::Destroy>("Destroy")
        .Override<&N::Finalize>("Finalize");
}
}
