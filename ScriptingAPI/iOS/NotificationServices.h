#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/iOS/LocalNotification.h"
#include "ScriptingAPI/iOS/RemoteNotification.h"

namespace QuorlEngine::iOS
{
// QuorlEngine.iOS.NotificationServices (a static class): schedules local notifications, which the
// application receives at their fire dates, and reads the notifications received so far.
struct NotificationServices : VObject
{
    static void ScheduleLocalNotification(LocalNotification* notification);
    static void PresentLocalNotificationNow(LocalNotification* notification);
    static void CancelAllLocalNotifications();
    static int32_t get_scheduledLocalNotificationCount();

    static int32_t get_localNotificationCount();
    // A new notification holding a copy of the received one; null for an index outside the list.
    static LocalNotification* GetLocalNotification(int32_t index);
    static void ClearLocalNotifications();
    static int32_t get_remoteNotificationCount();
    static RemoteNotification* GetRemoteNotification(int32_t index);
    static void ClearRemoteNotifications();
};

void RegisterNotificationServicesClass(const char* image);
}
