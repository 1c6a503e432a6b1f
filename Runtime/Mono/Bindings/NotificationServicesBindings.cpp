/*
 * Connects managed notifications with the application's notification schedule and its lists of
 * received ones. Outgoing calls first fetch the platform notification behind the managed object
 * and do nothing without one. Incoming calls copy an entry of a received list into an object
 * supplied by the caller, so a script reads the count, copies by index, and clears the list last.
 */
#include "Runtime/Mono/Bindings/NotificationServicesBindings.h"

#include "Platform/App/LocalNotificationSchedule.h"
#include "Platform/App/ReceivedNotifications.h"
#include "Runtime/Mono/Bindings/LocalNotificationBindings.h"
#include "Runtime/Mono/Bindings/RemoteNotificationBindings.h"

namespace
{
// With 2 entries, 0 and 1 pass while -1 and 2 fail; an empty list accepts no index.
template<class List>
bool IsIndexOf(const List& list, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
}

namespace NotificationServicesBindings
{
void ScheduleLocalNotification(ManagedObjectPtr notification)
{
    if (const UILocalNotification* platform = LocalNotificationBindings::PlatformNotificationOf(notification))
        LocalNotificationSchedule::Schedule(*platform);
}

void PresentLocalNotificationNow(ManagedObjectPtr notification)
{
    if (const UILocalNotification* platform = LocalNotificationBindings::PlatformNotificationOf(notification))
        LocalNotificationSchedule::PresentNow(*platform);
}

void CancelAllLocalNotifications() { LocalNotificationSchedule::CancelAll(); }
int32_t GetScheduledLocalNotificationCount() { return static_cast<int32_t>(LocalNotificationSchedule::Scheduled().size()); }

int32_t GetLocalNotificationCount() { return static_cast<int32_t>(ReceivedNotifications::Local().size()); }

bool CopyLocalNotification(int32_t index, ManagedObjectPtr target)
{
    // The index is tested against the list as it stands now, so one kept from before a clear may
    // fail or name a different entry.
    if (!IsIndexOf(ReceivedNotifications::Local(), index) || target == nullptr)
        return false;
    LocalNotificationBindings::CopyFromPlatform(target, ReceivedNotifications::Local()[static_cast<size_t>(index)]);
    return true;
}

void ClearLocalNotifications() { ReceivedNotifications::ClearLocal(); }

int32_t GetRemoteNotificationCount() { return static_cast<int32_t>(ReceivedNotifications::Remote().size()); }

bool CopyRemoteNotification(int32_t index, ManagedObjectPtr target)
{
    if (!IsIndexOf(ReceivedNotifications::Remote(), index) || target == nullptr)
        return false;
    RemoteNotificationBindings::AttachRecord(target, ReceivedNotifications::Remote()[static_cast<size_t>(index)]);
    return true;
}

void ClearRemoteNotifications() { ReceivedNotifications::ClearRemote(); }
}
