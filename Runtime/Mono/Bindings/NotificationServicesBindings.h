#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.iOS.NotificationServices's internal calls: the application's
// schedule of local notifications and the lists of those received. The getters fill a managed
// notification the caller made; an index outside the list leaves it untouched and answers false.
namespace NotificationServicesBindings
{
// A null notification, or one destroyed, schedules nothing.
void ScheduleLocalNotification(ManagedObjectPtr notification);
void PresentLocalNotificationNow(ManagedObjectPtr notification);
void CancelAllLocalNotifications();
int32_t GetScheduledLocalNotificationCount();

int32_t GetLocalNotificationCount();
bool CopyLocalNotification(int32_t index, ManagedObjectPtr target);
void ClearLocalNotifications();
int32_t GetRemoteNotificationCount();
// Attaches a copy of the received record to the target RemoteNotification.
bool CopyRemoteNotification(int32_t index, ManagedObjectPtr target);
void ClearRemoteNotifications();
}
