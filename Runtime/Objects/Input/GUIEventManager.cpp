/*
 * Holds input events in a deque owned by one shared instance: new events enter at the back, and
 * the lookup by display walks from the back to reach the newest first.
 */
#include "Runtime/Objects/Input/GUIEventManager.h"

#include "Runtime/Core/Startup/StaticLazyObject.h"

static StaticLazyObject<GUIEventManager> s_GUIEventManager("GUIEventManager", "Input", kMemInput,
                                                            StaticLazyObjectBase::kCreateAtInit);

GUIEventManager& GUIEventManager::Get()
{
    return s_GUIEventManager.GetOrCreate();
}

void GUIEventManager::QueueEvent(const NativeEvent& event)
{
    if (event.type == kNativeEventIgnore || event.type == kNativeEventContextClick)
        return;
    m_Events.push_back(event);
}

void GUIEventManager::RemoveEvent(int32_t index)
{
    if (index < 0 || index >= GetEventCount())
        return;
    // Erasing from a deque can invalidate references to its other elements, so fetch events again
    // after a removal.
    m_Events.erase(m_Events.begin() + index);
}

const NativeEvent* GUIEventManager::FindLastEventForDisplay(int32_t displayIndex) const
{
    for (auto event = m_Events.rbegin(); event != m_Events.rend(); ++event)
    {
        if (event->displayIndex == displayIndex)
            return &*event;
    }
    return nullptr;
}
