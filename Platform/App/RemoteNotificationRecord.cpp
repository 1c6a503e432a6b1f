/*
 * Turns a push payload into a flat record in one walk over its top-level pairs: the value under
 * the aps key is read entry by entry, and the other pairs are copied into the user info. Absent
 * entries leave the record's defaults in place.
 */
#include "Platform/App/RemoteNotificationRecord.h"

namespace
{
constexpr const char* kApsKey = "aps";

// An alert is a plain text, or a dictionary with the body and whether it shows its action button.
void ReadAlert(const PropertyListObject& alert, RemoteNotificationRecord& record)
{
    // A text alert is the body itself; a number or other kind built by the factories has an empty
    // text and so gives an empty body.
    if (alert.kind != PropertyListObject::kDictionary)
    {
        record.alertBody = alert.text;
        return;
    }
    if (const PropertyListObject* body = alert.Find("body"))
        record.alertBody = body->text;
    if (const PropertyListObject* showView = alert.Find("show-view"))
        record.hasAction = showView->BoolValue();
}

void ReadAps(const PropertyListObject& aps, RemoteNotificationRecord& record)
{
    if (const PropertyListObject* alert = aps.Find("alert"))
        ReadAlert(*alert, record);
    if (const PropertyListObject* badge = aps.Find("badge"))
        record.badgeNumber = badge->IntValue();
    if (const PropertyListObject* sound = aps.Find("sound"))
        record.soundName = sound->text;
}
}

RemoteNotificationRecord ParseRemoteNotification(const PropertyListObject& payload)
{
    RemoteNotificationRecord record;
    for (size_t i = 0; i < payload.keys.size(); ++i)
    {
        const PropertyListObject& key = payload.keys[i];
        if (key.kind == PropertyListObject::kString && key.text == kApsKey)
        {
            ReadAps(payload.values[i], record);
            continue;
        }
        // A payload with nothing but aps leaves userInfo unset rather than holding an empty
        // dictionary.
        if (!record.userInfo)
            record.userInfo = PropertyListObject::Dictionary();
        record.userInfo->Set(key, payload.values[i]);
    }
    return record;
}
