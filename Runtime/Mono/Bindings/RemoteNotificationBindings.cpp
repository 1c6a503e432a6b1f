/*
 * Backs a script's push notification with a native record whose pointer sits right behind the
 * managed object's header. AttachRecord copies a record in, the getters turn its fields into
 * script values, and Destroy frees it. The getters go through RemoteRecordOf, which treats a null
 * object like one without a record.
 */
#include "Runtime/Mono/Bindings/RemoteNotificationBindings.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/Bindings/NotificationUserInfo.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
RemoteNotificationRecord*& RemoteRecordField(ManagedObjectPtr self)
{
    // Relies on the managed class keeping this pointer as its first field, directly after VObject.
    // The object itself must not be null, which callers check where it can be.
    return *reinterpret_cast<RemoteNotificationRecord**>(reinterpret_cast<uint8_t*>(self) + sizeof(VObject));
}

const RemoteNotificationRecord* RemoteRecordOf(ManagedObjectPtr self)
{
    return self != nullptr ? RemoteRecordField(self) : nullptr;
}

// The member pointer picks which text to read, so alert body and sound name share one null check.
ManagedStringPtr RemoteRecordText(ManagedObjectPtr self, std::string RemoteNotificationRecord::*text)
{
    const RemoteNotificationRecord* record = RemoteRecordOf(self);
    return record != nullptr ? NewManagedStringUtf8Len((record->*text).data(), static_cast<int32_t>((record->*text).size())) : nullptr;
}
}

namespace RemoteNotificationBindings
{
void AttachRecord(ManagedObjectPtr self, const RemoteNotificationRecord& record)
{
    // Frees a record attached earlier, which the next line would otherwise leak. The argument must
    // therefore not be this object's own record, as it is copied only afterwards.
    Destroy(self);
    RemoteRecordField(self) = QUORL_NEW(RemoteNotificationRecord, kMemScriptingNativeRuntime, record);
}

ManagedStringPtr GetAlertBody(ManagedObjectPtr self) { return RemoteRecordText(self, &RemoteNotificationRecord::alertBody); }

bool GetHasAction(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* record = RemoteRecordOf(self);
    return record != nullptr && record->hasAction;
}

int32_t GetApplicationIconBadgeNumber(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* record = RemoteRecordOf(self);
    return record != nullptr ? record->badgeNumber : 0;
}

ManagedStringPtr GetSoundName(ManagedObjectPtr self) { return RemoteRecordText(self, &RemoteNotificationRecord::soundName); }

ManagedObjectPtr GetUserInfo(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* record = RemoteRecordOf(self);
    return record != nullptr ? NotificationUserInfo::ToHashtable(record->userInfo) : nullptr;
}

void Destroy(ManagedObjectPtr self)
{
    RemoteNotificationRecord* record = self != nullptr ? RemoteRecordField(self) : nullptr;
    if (record == nullptr)
        return;
    // The field is cleared before the record is freed, so it never points at released memory.
    RemoteRecordField(self) = nullptr;
    QUORL_DELETE(record, kMemScriptingNativeRuntime);
}
}
