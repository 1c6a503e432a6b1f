#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/iOS/NotificationCalendar.h"

namespace QuorlEngine::iOS
{
// QuorlEngine.iOS.LocalNotification: a notification that scripts build and schedule. The first
// field is the native record the constructor makes; Destroy (or the finalizer) releases it, after
// which the accessors act on an empty notification.
struct LocalNotification : VObject
{
    void* notificationWrapper;

    // 2001-01-01 00:00:00 UTC, where the platform counts fire dates from, in DateTime ticks.
    static int64_t m_NSReferenceDateTicks;

    void Init();
    // The instant set, as UTC with an unspecified kind.
    VDateTime get_fireDate();
    // A local or unspecified time is converted to UTC first.
    void set_fireDate(VDateTime value);
    VString* get_timeZone();
    void set_timeZone(VString* value);
    CalendarUnit get_repeatInterval();
    void set_repeatInterval(CalendarUnit value);
    CalendarIdentifier get_repeatCalendar();
    void set_repeatCalendar(CalendarIdentifier value);
    VString* get_alertBody();
    void set_alertBody(VString* value);
    VString* get_alertAction();
    void set_alertAction(VString* value);
    bool get_hasAction();
    void set_hasAction(bool value);
    VString* get_alertLaunchImage();
    void set_alertLaunchImage(VString* value);
    int32_t get_applicationIconBadgeNumber();
    void set_applicationIconBadgeNumber(int32_t value);
    VString* get_soundName();
    void set_soundName(VString* value);
    static VString* get_defaultSoundName();
    VObject* get_userInfo();
    void set_userInfo(VObject* value);
    void Destroy();
    void Finalize();

    // The internal calls behind the members above.
    void InitWrapper();
    double GetFireDate();
    void SetFireDate(double secondsSinceReferenceDate);
};

void RegisterLocalNotificationClass(const char* image);
}
