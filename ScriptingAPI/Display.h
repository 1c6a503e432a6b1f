#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"

namespace QuorlEngine
{
struct DisplaysUpdatedDelegate : VDelegate
{
    using Signature = void();
};

// QuorlEngine.Display: one of the device's displays, by its native display. Until the engine
// reports its displays, the list holds one display whose native pointer is zero.
struct Display : VObject
{
    void* nativeDisplay;

    static VArrayOf<Display*>* displays;
    static Display* _mainDisplay;
    static DisplaysUpdatedDelegate* onDisplaysUpdated;

    // new Display(nativeDisplay).
    static Display* New(void* nativeDisplay);
    static VArrayOf<Display*>* get_displays();
    static Display* get_main();
    static void add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);
    static void remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);

    // Engine entries: a new list of the native displays in order, its first the main one; and the
    // announcement that the list changed.
    static void RecreateDisplayList(VArrayOf<void*>* nativeDisplays);
    static void FireDisplaysUpdated();
};

void RegisterDisplayClass(const char* image);
}
