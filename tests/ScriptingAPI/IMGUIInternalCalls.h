#pragma once
#include "Runtime/IMGUI/IMGUIBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"

// The GUI module's internal calls, added once for the whole test program.
inline void EnsureIMGUIInternalCalls()
{
    static const bool registered = [] {
        AddInternalCallModule(GetIMGUIInternalCalls());
        return true;
    }();
    (void)registered;
}
