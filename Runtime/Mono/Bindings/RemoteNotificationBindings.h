#pragma once
#include <cstdint>

#include "Platform/App/RemoteNotificationRecord.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.iOS.RemoteNotification's internal calls. The managed object's first
// field holds the record read from the push payload; without one (destroyed) the notification reads
// as empty: null texts, no action, badge 0 and null user info.
namespace RemoteNotificationBindings
{
// Gives the managed object its record (the object owns it from then on).
void AttachRecord(ManagedObjectPtr self, const RemoteNotificationRecord& record);

ManagedStringPtr GetAlertBody(ManagedObjectPtr self);
bool GetHasAction(ManagedObjectPtr self);
int32_t GetApplicationIconBadgeNumber(ManagedObjectPtr self);
ManagedStringPtr GetSoundName(ManagedObjectPtr self);
ManagedObjectPtr GetUserInfo(ManagedObjectPtr self);
// Frees the record and clears the field, so a second Destroy does nothing.
void Destroy(ManagedObjectPtr self);
}
