/*
 * Forwards notification calls from scripts to engine functions bound by their managed signatures,
 * and describes the class to the scripting runtime. Apart from the two getters by index, the
 * methods pass straight through and keep no state here. Those getters allocate a managed object
 * first and let an engine call fill it, so a caller reads a count, then asks for indexes below it.
 * Received local and received remote notifications have separate counts, getters and clear calls.
 */
#include "ScriptingAPI/iOS/NotificationServices.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace QuorlEngine::iOS
{
namespace
{
// The string must agree with the function pointer type beside it. The compiler can't compare the
// two, so a changed parameter has to be edited in both places.
Vaxo::InternalCall<void (*)(LocalNotification*)> s_NotificationSchedule(
    "QuorlEngine.iOS.NotificationServices::ScheduleLocalNotification(QuorlEngine.iOS.LocalNotification)");
Vaxo::InternalCall<void (*)(LocalNotification*)> s_NotificationPresentNow(
    "QuorlEngine.iOS.NotificationServices::PresentLocalNotificationNow(QuorlEngine.iOS.LocalNotification)");
Vaxo::InternalCall<void (*)()> s_NotificationCancelAll("QuorlEngine.iOS.NotificationServices::CancelAllLocalNotifications()");
Vaxo::InternalCall<int32_t (*)()> s_NotificationScheduledCount("QuorlEngine.iOS.NotificationServices::get_scheduledLocalNotificationCount()");
Vaxo::InternalCall<int32_t (*)()> s_NotificationLocalCount("QuorlEngine.iOS.NotificationServices::get_localNotificationCount()");
// The bool tells whether the object passed in was filled. GetLocalNotification turns false into
// null, so scripts never see the half-made object.
Vaxo::InternalCall<bool (*)(int32_t, LocalNotification*)> s_NotificationCopyLocal(
    "QuorlEngine.iOS.NotificationServices::CopyLocalNotification(System.Int32,QuorlEngine.iOS.LocalNotification)");
Vaxo::InternalCall<void (*)()> s_NotificationClearLocal("QuorlEngine.iOS.NotificationServices::ClearLocalNotifications()");
Vaxo::InternalCall<int32_t (*)()> s_NotificationRemoteCount("QuorlEngine.iOS.NotificationServices::get_remoteNotificationCount()");
Vaxo::InternalCall<bool (*)(int32_t, RemoteNotification*)> s_NotificationCopyRemote(
    "QuorlEngine.iOS.NotificationServices::CopyRemoteNotification(System.Int32,QuorlEngine.iOS.RemoteNotification)");
Vaxo::InternalCall<void (*)()> s_NotificationClearRemote("QuorlEngine.iOS.NotificationServices::ClearRemoteNotifications()");
}

void NotificationServices::ScheduleLocalNotification(LocalNotification* notification) { s_NotificationSchedule.Get()(notification); }
void NotificationServices::PresentLocalNotificationNow(LocalNotification* notification) { s_NotificationPresentNow.Get()(notification); }
void NotificationServices::CancelAllLocalNotifications() { s_NotificationCancelAll.Get()(); }
int32_t NotificationServices::get_scheduledLocalNotificationCount() { return s_NotificationScheduledCount.Get()(); }
int32_t NotificationServices::get_localNotificationCount() { return s_NotificationLocalCount.Get()(); }

LocalNotification* NotificationServices::GetLocalNotification(int32_t index)
{
    // The object has to exist before the copy, because the engine call writes into it and returns
    // no object of its own. A bad index therefore still costs one allocation.
    auto* notification = static_cast<LocalNotification*>(Vaxo::NewObject(VClassOf<LocalNotification>::Get()));
    // NewObject is followed by an explicit constructor run, so the copy below works on a
    // constructed notification.
    Vaxo::RunDefaultConstructor(notification);
    // The index goes to the engine unchecked, and the call's result is the range check. With two
    // received notifications, 0 and 1 are the valid indexes, and 2 takes the path below.
    if (s_NotificationCopyLocal.Get()(index, notification))
        return notification;
    // The unused object is released at once through its own Destroy instead of being left for its
    // finalizer.
    notification->Destroy();
    return nullptr;
}

void NotificationServices::ClearLocalNotifications() { s_NotificationClearLocal.Get()(); }
int32_t NotificationServices::get_remoteNotificationCount() { return s_NotificationRemoteCount.Get()(); }

RemoteNotification* NotificationServices::GetRemoteNotification(int32_t index)
{
    auto* notification = static_cast<RemoteNotification*>(Vaxo::NewObject(VClassOf<RemoteNotification>::Get()));
    // As with the local getter, a false result becomes null, so callers must test the result
    // before reading from it.
    return s_NotificationCopyRemote.Get()(index, notification) ? notification : nullptr;
}

void NotificationServices::ClearRemoteNotifications() { s_NotificationClearRemote.Get()(); }

void RegisterNotificationServicesClass(const char* image)
{
    using N = NotificationServices;
    // Sealed together with abstract is how the runtime's metadata expresses a static class: it can
    // be neither derived from nor instantiated. The names given here are what scripts bind to, so
    // renaming a C++ method must leave its string alone. The two Copy calls aren't registered, as
    // the Get methods wrap them.
    Vaxo::Class<NotificationServices>(image, "QuorlEngine.iOS", "NotificationServices")
        .Flags(kVTypeAttrPublic | kVTypeAttrSealed | kVTypeAttrAbstract)
        .Method<&N::ScheduleLocalNotification>("ScheduleLocalNotification")
        .Method<&N::PresentLocalNotificationNow>("PresentLocalNotificationNow")
        .Method<&N::CancelAllLocalNotifications>("CancelAllLocalNotifications")
        .Method<&N::get_scheduledLocalNotificationCount>("get_scheduledLocalNotificationCount")
        .Method<&N::get_localNotificationCount>("get_localNotificationCount")
        .Method<&N::GetLocalNotification>("GetLocalNotification")
        .Method<&N::ClearLocalNotifications>("ClearLocalNotifications")
        .Method<&N::get_remoteNotificationCount>("get_remoteNotificationCount")
        .Method<&N::GetRemoteNotification>("GetRemoteNotification")
        .Method<&N::ClearRemoteNotifications>("ClearRemoteNotifications");
}
}
