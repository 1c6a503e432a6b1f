/*
 * Passes injected readings straight to the delegate if one is set; the heading flag is
 * process-wide and does not gate InjectHeading.
 */
#include "Platform/Sensors/LocationManager.h"

#include <atomic>

namespace
{
std::atomic<bool> s_HeadingAvailable{false};
}

bool LocationManager::IsHeadingAvailable()
{
    return s_HeadingAvailable.load();
}

void LocationManager::SetHeadingAvailable(bool available)
{
    s_HeadingAvailable.store(available);
}

void LocationManager::InjectLocations(const std::vector<LocationFix>& locations)
{
    // An empty batch is dropped, so the delegate gets at least one fix.
    if (m_Delegate != nullptr && !locations.empty())
        m_Delegate->DidUpdateLocations(locations);
}

void LocationManager::InjectHeading(const HeadingReading& heading)
{
    if (m_Delegate != nullptr)
        m_Delegate->DidUpdateHeading(heading);
}

void LocationManager::InjectFailure()
{
    if (m_Delegate != nullptr)
        m_Delegate->DidFail();
}
