#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoDelegate.h"

namespace QuorlEngine
{
// One visibility change of a culling group's sphere, as the engine writes it: 8 bytes apart.
struct CullingGroupEvent
{
    int32_t m_Index;
    uint8_t m_PrevState;
    uint8_t m_ThisState;
};

struct CullingGroupStateChanged : VDelegate
{
    using Signature = void(CullingGroupEvent);
};

// QuorlEngine.CullingGroup: bounding spheres whose visibility changes the engine reports through
// SendEvents. The first field is the native group (zero once disposed); it must be disposed
// explicitly, on the main thread.
struct CullingGroup : VObject
{
    void* m_Ptr;
    CullingGroupStateChanged* m_OnStateChanged;

    CullingGroupStateChanged* get_onStateChanged() { return m_OnStateChanged; }
    void set_onStateChanged(CullingGroupStateChanged* callback) { m_OnStateChanged = callback; }
    void Dispose();
    void FinalizerFailure();
    void Finalize();

    // Delivers count records from the native array to the group's callback, in order.
    static void SendEvents(CullingGroup* group, void* events, int32_t count);
};

void RegisterCullingGroupClasses(const char* image);
}
