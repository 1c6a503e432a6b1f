#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine::iOS
{
// QuorlEngine.iOS.RemoteNotification: a received push notification, read-only. The first field is
// the native record made from the payload; Destroy (or the finalizer) releases it.
struct RemoteNotification : VObject
{
    void* notificationWrapper;

    VString* get_alertBody();
    bool get_hasAction();
    int32_t get_applicationIconBadgeNumber();
    VString* get_soundName();
    VObject* get_userInfo();
    void Destroy();
    void Finalize();
};

void RegisterRemoteNotificationClass(const char* image);
}
