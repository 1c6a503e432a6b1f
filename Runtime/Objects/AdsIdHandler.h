#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Threads/Mutex.h"

// Told the advertising identifier once per request.
class IAdsIdListener
{
public:
    virtual ~IAdsIdListener() = default;
    virtual void OnAdsIdReceived(const std::string& advertisingId, bool trackingEnabled, const std::string& message) = 0;
};

// Answers requests for the advertising identifier. Linux has no advertising framework, so the
// identifier is empty and tracking is off.
class AdsIdHandler
{
public:
    // Queues the listener, refreshes the identifier and calls every queued listener once, in the
    // order they were queued. A request made from inside a callback is answered by that request.
    bool RequestAdsId(IAdsIdListener* listener);

private:
    void RefreshFromPlatform();

    std::string m_AdvertisingId;
    bool m_TrackingEnabled = false;
    std::string m_Message;
    std::vector<IAdsIdListener*> m_PendingListeners;
    Mutex m_Mutex;
};

AdsIdHandler& GetAdsIdHandler();
