#pragma once
#include <cstdint>
#include <deque>

#include "Runtime/Objects/Input/NativeEvent.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"

// The frame's discrete input events in arrival order, as the immediate-mode GUI consumes them:
// the platform layer appends, the GUI reads and removes what it used, the player loop empties the
// queue at the end of the frame. Main thread only.
class GUIEventManager
{
public:
    // Created when first asked for; destroyed by the engine's clean-up.
    static GUIEventManager& Get();

    // Keeps a copy; ignore and context-click events are dropped.
    void QueueEvent(const NativeEvent& event);
    int32_t GetEventCount() const { return static_cast<int32_t>(m_Events.size()); }
    // 0 is the oldest.
    const NativeEvent& GetEvent(int32_t index) const { return m_Events[index]; }
    // Later events move up; an index outside the queue is ignored.
    void RemoveEvent(int32_t index);
    // The newest event for the display, or null.
    const NativeEvent* FindLastEventForDisplay(int32_t displayIndex) const;
    void ClearEvents() { m_Events.clear(); }

private:
    std::deque<NativeEvent, LabelledAllocator<NativeEvent, kMemInput>> m_Events;
};
