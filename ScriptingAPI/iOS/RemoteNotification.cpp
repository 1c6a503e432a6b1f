/*
 * Exposes a received push notification to scripts by passing the object itself to engine
 * functions, which read the values from its native record. Nothing is cached on this side, so a
 * getter makes an engine call on each use. Destroy and Finalize share one release path.
 */
#include "ScriptingAPI/iOS/RemoteNotification.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine::iOS
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The record must directly follow the object header, so a field added before it stops the build
// here. The warning is silenced because offsetof on a type with a base that holds data is only
// conditionally supported in C++.
static_assert(offsetof(RemoteNotification, notificationWrapper) == sizeof(VObject), "the native record is the first field");
#pragma GCC diagnostic pop

namespace
{
using RemoteNotificationSelf = RemoteNotification*;
// These calls are instance methods on the managed side: the object is the first native argument,
// yet it doesn't appear in the signature string's parentheses.
Vaxo::InternalCall<VString* (*)(RemoteNotificationSelf)> s_RemoteGetAlertBody("QuorlEngine.iOS.RemoteNotification::get_alertBody()");
Vaxo::InternalCall<bool (*)(RemoteNotificationSelf)> s_RemoteGetHasAction("QuorlEngine.iOS.RemoteNotification::get_hasAction()");
Vaxo::InternalCall<int32_t (*)(RemoteNotificationSelf)> s_RemoteGetBadgeNumber("QuorlEngine.iOS.RemoteNotification::get_applicationIconBadgeNumber()");
Vaxo::InternalCall<VString* (*)(RemoteNotificationSelf)> s_RemoteGetSoundName("QuorlEngine.iOS.RemoteNotification::get_soundName()");
Vaxo::InternalCall<VObject* (*)(RemoteNotificationSelf)> s_RemoteGetUserInfo("QuorlEngine.iOS.RemoteNotification::get_userInfo()");
Vaxo::InternalCall<void (*)(RemoteNotificationSelf)> s_RemoteDestroy("QuorlEngine.iOS.RemoteNotification::Destroy()");
}

VString* RemoteNotification::get_alertBody() { return s_RemoteGetAlertBody.Get()(this); }
bool RemoteNotification::get_hasAction() { return s_RemoteGetHasAction.Get()(this); }
int32_t RemoteNotification::get_applicationIconBadgeNumber() { return s_RemoteGetBadgeNumber.Get()(this); }
VString* RemoteNotification::get_soundName() { return s_RemoteGetSoundName.Get()(this); }
VObject* RemoteNotification::get_userInfo() { return s_RemoteGetUserInfo.Get()(this); }
void RemoteNotification::Destroy() { s_RemoteDestroy.Get()(this); }

void RemoteNotification::Finalize()
{
    // Destroy is handed over as a callback, so the shared helper controls the release. The lambda
    // holds a bare this pointer, which is meant for use during this call and not for keeping.
    FinalizeNativeBacked(this, [this] { Destroy(); });
}

void RegisterRemoteNotificationClass(const char* image)
{
    using N = RemoteNotification;
    // Finalize is registered with Override, unlike the other methods, because it replaces a
    // virtual method the class inherits. The wrapper field is registered as private, which keeps
    // the raw pointer out of the script API.
    Vaxo::Class<RemoteNotification>(image, "QuorlEngine.iOS", "RemoteNotification")
        .Flags(kVTypeAttrPublic | kVTypeAttrSealed)
        .Field<&N::notificationWrapper>("notificationWrapper", kVFieldAttrPrivate)
        .Method<&N::get_alertBody>("get_alertBody")
        .Method<&N::get_hasAction>("get_hasAction")
        .Method<&N::get_applicationIconBadgeNumber>("get_applicationIconBadgeNumber")
        .Method<&N::get_soundName>("get_soundName")
        .Method<&N::get_userInfo>("get_userInfo")
        .Method<&N::Destroy>("Destroy")
        .Override<&N::Finalize>("Finalize");
}
}
