#pragma once
#include <vector>

#include "Platform/App/PropertyListObject.h"
#include "Platform/App/RemoteNotificationRecord.h"
#include "Platform/App/UILocalNotification.h"

// The notifications the application received while it ran or that launched it, in arrival order,
// until the game clears them. Main thread.
namespace ReceivedNotifications
{
void AppendLocal(const UILocalNotification& notification);
// Keeps what the payload shows (ParseRemoteNotification).
void AppendRemote(const PropertyListObject& payload);
const std::vector<UILocalNotification>& Local();
const std::vector<RemoteNotificationRecord>& Remote();
void ClearLocal();
void ClearRemote();
}
