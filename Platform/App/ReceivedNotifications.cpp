/*
 * Keeps two process-wide lists, created on first use: local notifications are stored as they come,
 * remote ones are parsed into records first.
 */
#include "Platform/App/ReceivedNotifications.h"

namespace
{
std::vector<UILocalNotification>& LocalList()
{
    static std::vector<UILocalNotification> list;
    return list;
}

std::vector<RemoteNotificationRecord>& RemoteList()
{
    static std::vector<RemoteNotificationRecord> list;
    return list;
}
}

namespace ReceivedNotifications
{
void AppendLocal(const UILocalNotification& notification) { LocalList().push_back(notification); }
void AppendRemote(const PropertyListObject& payload) { RemoteList().push_back(ParseRemoteNotification(payload)); }
// The reference is to the live list, so a later append or clear changes what the caller sees.
const std::vector<UILocalNotification>& Local() { return LocalList(); }
const std::vector<RemoteNotificationRecord>& Remote() { return RemoteList(); }
void ClearLocal() { LocalList().clear(); }
void ClearRemote() { RemoteList().clear(); }
}
