/*
 * Keeps the script side's list of displays, its main display and the update event in static fields
 * shared by all callers. The static methods go through DisplayClass first, so the class
 * constructor has set these fields before they are read or changed. RecreateDisplayList swaps in a
 * list built from native handles, and FireDisplaysUpdated calls the subscribers; neither calls the
 * other.
 */
#include "ScriptingAPI/Display.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
namespace
{
VClass* DisplayClass()
{
    VClass* klass = VClassOf<Display>::Get();
    Vaxo::EnsureClassConstructed(klass);
    return klass;
}

void InitializeDisplayList()
{
    Display::displays = Vaxo::NewArrayOf<Display*>(1);
    // New asks for the class to be constructed while this constructor is still running, so it
    // depends on that nested request returning without starting over. The null handle gives
    // scripts a main display before any native list has arrived.
    Vaxo::ArrayAt<Display*>(Display::displays, 0) = Display::New(nullptr);
    Display::_mainDisplay = Vaxo::ArrayAt<Display*>(Display::displays, 0);
    Display::onDisplaysUpdated = nullptr;
}
}

VArrayOf<Display*>* Display::displays = nullptr;
Display* Display::_mainDisplay = nullptr;
DisplaysUpdatedDelegate* Display::onDisplaysUpdated = nullptr;

Display* Display::New(void* nativeDisplay)
{
    auto* display = static_cast<Display*>(Vaxo::NewObject(DisplayClass()));
    display->nativeDisplay = nativeDisplay;
    return display;
}

VArrayOf<Display*>* Display::get_displays()
{
    DisplayClass();
    return displays;
}

Display* Display::get_main()
{
    DisplayClass();
    return _mainDisplay;
}

void Display::add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    DisplayClass();
    // Combining yields a delegate instead of changing the stored one, so the result has to be
    // written back.
    onDisplaysUpdated = static_cast<DisplaysUpdatedDelegate*>(Vaxo::CombineDelegates(onDisplaysUpdated, handler));
}

void Display::remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    DisplayClass();
    // Removing the last handler leaves null, which FireDisplaysUpdated tests for.
    onDisplaysUpdated = static_cast<DisplaysUpdatedDelegate*>(Vaxo::RemoveDelegate(onDisplaysUpdated, handler));
}

// The list is replaced before the main display is read from it, so an empty list leaves the
// previous main display in place and raises IndexOutOfRangeException.
void Display::RecreateDisplayList(VArrayOf<void*>* nativeDisplays)
{
    DisplayClass();
    // A null array counts as an empty one.
    const int32_t count = Vaxo::ArrayLengthOrZero(nativeDisplays);
    VArrayOf<Display*>* list = Vaxo::NewArrayOf<Display*>(count);
    // The list is filled before it is published, so a failure in here leaves the old list in use.
    // Each call makes new Display objects; with two handles, the first becomes element 0 and thus
    // the main display.
    for (int32_t i = 0; i < count; ++i)
        Vaxo::ArrayAt<Display*>(list, i) = New(Vaxo::ArrayAt<void*>(nativeDisplays, i));
    displays = list;
    _mainDisplay = Vaxo::ArrayAt<Display*>(displays, 0);
}

void Display::FireDisplaysUpdated()
{
    DisplayClass();
    // The delegate is read once, so a handler that unsubscribes during the call changes the field
    // but not the delivery under way.
    if (DisplaysUpdatedDelegate* callback = onDisplaysUpdated)
        Vaxo::InvokeDelegate<void>(callback);
}

void RegisterDisplayClass(const char* image)
{
    Vaxo::Class<Display>(image, "QuorlEngine", "Display")
        .Field<&Display::nativeDisplay>("nativeDisplay", kVFieldAttrPrivate)
        .StaticField<&Display::displays>("displays")
        .StaticField<&Display::_mainDisplay>("_mainDisplay", kVFieldAttrPrivate)
        .StaticField<&Display::onDisplaysUpdated>("onDisplaysUpdated", kVFieldAttrPrivate)
        .ClassConstructor(&InitializeDisplayList)
        .Method<&Display::get_displays>("get_displays").Method<&Display::get_main>("get_main")
        .Method<&Display::add_onDisplaysUpdated>("add_onDisplaysUpdated")
        .Method<&Display::remove_onDisplaysUpdated>("remove_onDisplaysUpdated")
        .Method<&Display::RecreateDisplayList>("RecreateDisplayList")
        .Method<&Display::FireDisplaysUpdated>("FireDisplaysUpdated");
    Vaxo::Delegate<DisplaysUpdatedDelegate>(image, "QuorlEngine", "DisplaysUpdatedDelegate").NestedIn<Display>();
}
}
