#include "Runtime/Objects/AdsIdHandler.h"

bool AdsIdHandler::RequestAdsId(IAdsIdListener* listener)
{
    ScopedMutexLock lock(m_Mutex);
    m_PendingListeners.push_back(listener);
    RefreshFromPlatform();
    // Taken out of the member list before the calls, so a nested request starts a list of its own
    // and the walk in progress is not disturbed.
    std::vector<IAdsIdListener*> listeners;
    listeners.swap(m_PendingListeners);
    for (IAdsIdListener* pending : listeners)
        pending->OnAdsIdReceived(m_AdvertisingId, m_TrackingEnabled, m_Message);
    return true;
}

void AdsIdHandler::RefreshFromPlatform()
{
    m_AdvertisingId.clear();
    m_TrackingEnabled = false;
}

AdsIdHandler& GetAdsIdHandler()
{
    static AdsIdHandler handler;
    return handler;
}
