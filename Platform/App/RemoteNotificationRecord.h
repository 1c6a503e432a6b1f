#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/App/PropertyListObject.h"

// What a received push notification shows, read from its payload: the "aps" dictionary gives the
// alert, badge and sound; every other top-level key goes to the user info.
struct RemoteNotificationRecord
{
    std::string alertBody;
    bool hasAction = true;
    int32_t badgeNumber = 0;
    std::string soundName;
    std::optional<PropertyListObject> userInfo; // a dictionary, made on the first key other than "aps"
};

RemoteNotificationRecord ParseRemoteNotification(const PropertyListObject& payload);
