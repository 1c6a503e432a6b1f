/*
 * Gives scripts access to the GUI event being handled. Type, modifiers, key, character, command
 * and mouse data come from native functions bound by name, while equality, hashing and text are
 * built here on top of those getters. Two static pointers are shared by the GUI code:
 * s_MasterEvent is created once and then reused, and s_Current is the event that controls consult.
 * Internal_MakeMasterEventCurrent or set_current has to supply an event before CurrentType is
 * called. RegisterEventClasses describes the enum and the class to the scripting runtime.
 */
#include "ScriptingAPI/IMGUI/Event.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <iterator>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// offsetof is only conditionally supported for a class whose base also holds fields, hence the
// silenced warning. A field declared ahead of m_Ptr stops the build here.
static_assert(offsetof(Event, m_Ptr) == sizeof(VObject), "the engine keeps the record in the first field");
#pragma GCC diagnostic pop

Event* Event::s_Current = nullptr;
Event* Event::s_MasterEvent = nullptr;

namespace
{
using Self = Event*;
// The C++ signature and the string describe the same parameters twice, so they have to change
// together: Vector2* on the left is Vector2& in the name. Instance calls take the object as an
// extra first parameter that the name leaves out; Internal_SetNativeEvent is static and has none.
Vaxo::InternalCall<void (*)(Self, int32_t)> s_EventInit("QuorlEngine.Event::Init(System.Int32)");
Vaxo::InternalCall<void (*)(Self)> s_EventCleanup("QuorlEngine.Event::Cleanup()");
Vaxo::InternalCall<EventType (*)(Self)> s_GetRawType("QuorlEngine.Event::get_rawType()");
Vaxo::InternalCall<EventType (*)(Self)> s_GetType("QuorlEngine.Event::get_type()");
Vaxo::InternalCall<EventType (*)(Self, int32_t)> s_GetTypeForControl("QuorlEngine.Event::GetTypeForControl(System.Int32)");
Vaxo::InternalCall<void (*)(Self, Vector2*)> s_GetMousePosition("QuorlEngine.Event::Internal_GetMousePosition(QuorlEngine.Vector2&)");
Vaxo::InternalCall<void (*)(Self, Vector2*)> s_GetMouseDelta("QuorlEngine.Event::Internal_GetMouseDelta(QuorlEngine.Vector2&)");
Vaxo::InternalCall<int32_t (*)(Self)> s_GetModifiers("QuorlEngine.Event::get_modifiers()");
Vaxo::InternalCall<char16_t (*)(Self)> s_GetCharacter("QuorlEngine.Event::get_character()");
Vaxo::InternalCall<KeyCode (*)(Self)> s_GetKeyCode("QuorlEngine.Event::get_keyCode()");
Vaxo::InternalCall<VString* (*)(Self)> s_GetCommandName("QuorlEngine.Event::get_commandName()");
Vaxo::InternalCall<void (*)(Self, int32_t)> s_SetDisplayIndex("QuorlEngine.Event::set_displayIndex(System.Int32)");
Vaxo::InternalCall<void (*)(Self)> s_Use("QuorlEngine.Event::Use()");
Vaxo::InternalCall<void (*)(void*)> s_SetNativeEvent("QuorlEngine.Event::Internal_SetNativeEvent(System.IntPtr)");

// Caps lock is not a modifier the user holds, so two events differing only in it are the same.
constexpr int32_t kEventCapsLockModifier = 32;
}

const char* EventTypeName(EventType type)
{
    // Indexed by the enum's numeric value, so the order must follow EventType: ScrollWheel is 6
    // and names[6] is "ScrollWheel".
    static const char* const names[] = { "MouseDown",  "MouseUp",      "MouseMove",   "MouseDrag",       "KeyDown",
                                         "KeyUp",      "ScrollWheel",  "Repaint",     "Layout",          "DragUpdated",
                                         "DragPerform", "Ignore",      "Used",        "ValidateCommand", "ExecuteCommand",
                                         "DragExited", "ContextClick" };
    // A negative value turns into a huge size_t, so the single upper-bound test below also catches
    // it and yields "Unknown".
    const auto index = static_cast<size_t>(type);
    return index < std::size(names) ? names[index] : "Unknown";
}

void Event::Init(int32_t displayIndex) { s_EventInit.Get()(this, displayIndex); }
void Event::Cleanup() { s_EventCleanup.Get()(this); }
void Event::Finalize()
{
    FinalizeNativeBacked(this, [this] { Cleanup(); });
}
EventType Event::get_rawType() { return s_GetRawType.Get()(this); }
EventType Event::get_type() { return s_GetType.Get()(this); }
EventType Event::GetTypeForControl(int32_t controlID) { return s_GetTypeForControl.Get()(this, controlID); }

EventType Event::CurrentType()
{
    Event* current = get_current();
    Vaxo::CheckNotNull(current);
    return current->get_type();
}

Vector2 Event::get_mousePosition()
{
    Vector2 position {};
    // The native function writes its answer through the pointer; position is zeroed first so that
    // it never holds indeterminate values.
    s_GetMousePosition.Get()(this, &position);
    return position;
}

Vector2 Event::get_delta()
{
    Vector2 delta {};
    s_GetMouseDelta.Get()(this, &delta);
    return delta;
}

int32_t Event::get_modifiers() { return s_GetModifiers.Get()(this); }
char16_t Event::get_character() { return s_GetCharacter.Get()(this); }
KeyCode Event::get_keyCode() { return s_GetKeyCode.Get()(this); }
VString* Event::get_commandName() { return s_GetCommandName.Get()(this); }

bool Event::get_isKey()
{
    const EventType type = get_type();
    return type == EventType::KeyDown || type == EventType::KeyUp;
}

// Covers MouseDown to MouseDrag, values 0 to 3. The unsigned cast makes a negative type large and
// therefore false. ScrollWheel (6) and ContextClick (16) do not count as mouse events, so Equals,
// GetHashCode and ToString ignore their position.
bool Event::get_isMouse() { return static_cast<uint32_t>(get_type()) < 4u; }

bool Event::Equals(VObject* other)
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    // Needs the very same class, which is also what makes the static_cast below valid.
    if (other->klass != klass)
        return false;
    auto* event = static_cast<Event*>(other);
    if (get_type() != event->get_type())
        return false;
    // XOR leaves the bits in which the two differ, and the mask drops caps lock. Modifiers 33 and
    // 1 give 32, masked to 0, and count as equal; 1 and 2 give 3 and do not.
    if (((get_modifiers() ^ event->get_modifiers()) & ~kEventCapsLockModifier) != 0)
        return false;
    if (get_isKey())
        return get_keyCode() == event->get_keyCode();
    if (get_isMouse())
        return get_mousePosition() == event->get_mousePosition();
    // Events that are neither key nor mouse events, such as two Repaint events, are equal only
    // when they are the same object.
    return false;
}

int32_t Event::GetHashCode()
{
    // Stays 1 for events that are neither key nor mouse events, so those hash to 37 combined with
    // their modifiers. Key code 97 with modifiers 2 gives 97 * 37 = 3589, and OR with 2 makes
    // 3591. The arithmetic is unsigned so that a large position hash wraps instead of overflowing
    // a signed integer.
    uint32_t hash = 1;
    if (get_isKey())
        hash = static_cast<uint16_t>(get_keyCode());
    if (get_isMouse())
        hash = static_cast<uint32_t>(get_mousePosition().GetHashCode());
    // Caps lock stays out of the hash as it stays out of Equals, so equal events hash alike.
    return static_cast<int32_t>(hash * 37u) | (get_modifiers() & ~kEventCapsLockModifier);
}

VString* Event::ToString()
{
    const EventType type = get_type();
    const std::string typeName = EventTypeName(type);
    std::string text;
    if (get_isKey())
    {
        // The character is printed as its number, so 'a' appears as 97. Zero means there is no
        // character to show, and the text then leaves that part out; the two forms also differ in
        // their spacing.
        const char16_t character = get_character();
        text = character != 0 ? "Event:" + typeName + "   Character:" + std::to_string(character) + "   Modifiers:"
                                    + std::to_string(get_modifiers()) + "   KeyCode:" + KeyCodeName(get_keyCode())
                              : "Event: " + typeName + "   Modifiers: " + std::to_string(get_modifiers())
                                    + "   KeyCode: " + KeyCodeName(get_keyCode());
    }
    else if (get_isMouse())
    {
        const Vector2 position = get_mousePosition();
        char buffer[96];
        // snprintf stops at the buffer's size, so very large coordinates shorten the text rather
        // than run past the end.
        std::snprintf(buffer, sizeof(buffer), "   Position: (%.1f, %.1f) Modifiers: %d", position.x, position.y, get_modifiers());
        text = "Event: " + typeName + buffer;
    }
    else if (type == EventType::ValidateCommand || type == EventType::ExecuteCommand)
    {
        text = "Event: " + typeName + "  \"" + Vaxo::StringToUtf8(get_commandName()) + "\"";
    }
    else
        text = typeName;
    return Vaxo::NewStringUtf8(text.c_str());
}

void Event::set_displayIndex(int32_t displayIndex) { s_SetDisplayIndex.Get()(this, displayIndex); }
void Event::Use() { s_Use.Get()(this); }

void Event::set_current(Event* event)
{
    // Null selects the master event. Before the master exists that leaves s_Current null, and the
    // native side is then not told about a change.
    s_Current = event != nullptr ? event : s_MasterEvent;
    if (s_Current != nullptr)
        Internal_SetNativeEvent(s_Current->m_Ptr);
}

void Event::Internal_MakeMasterEventCurrent(int32_t displayIndex)
{
    if (s_MasterEvent == nullptr)
    {
        // Runs for the first display only; later calls reuse the object and just change its
        // display index. Init is called directly so that the requested display is used, where
        // Construct would pass 0.
        s_MasterEvent = static_cast<Event*>(Vaxo::NewObject(VClassOf<Event>::Get()));
        s_MasterEvent->Init(displayIndex);
    }
    s_MasterEvent->set_displayIndex(displayIndex);
    s_Current = s_MasterEvent;
    // The native side is given the record, not the object, so this has to follow Init and be
    // repeated whenever s_Current changes.
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

void Event::Internal_SetNativeEvent(void* record) { s_SetNativeEvent.Get()(record); }

void RegisterEventClasses(const char* image)
{
    // A new event type needs an entry here as well as in the enum and in the name table of
    // EventTypeName.
    Vaxo::Enum<EventType>(image, "QuorlEngine", "EventType")
        .Value("MouseDown", EventType::MouseDown).Value("MouseUp", EventType::MouseUp).Value("MouseMove", EventType::MouseMove)
        .Value("MouseDrag", EventType::MouseDrag).Value("KeyDown", EventType::KeyDown).Value("KeyUp", EventType::KeyUp)
        .Value("ScrollWheel", EventType::ScrollWheel).Value("Repaint", EventType::Repaint).Value("Layout", EventType::Layout)
        .Value("DragUpdated", EventType::DragUpdated).Value("DragPerform", EventType::DragPerform).Value("Ignore", EventType::Ignore)
        .Value("Used", EventType::Used).Value("ValidateCommand", EventType::ValidateCommand)
        .Value("ExecuteCommand", EventType::ExecuteCommand).Value("DragExited", EventType::DragExited)
        .Value("ContextClick", EventType::ContextClick);
    // The strings are the names the runtime knows, independent of the C++ ones. Finalize, Equals,
    // GetHashCode and ToString are registered as overrides, unlike the plain methods. CurrentType
    // is left out and so stays a helper for C++ callers.
    Vaxo::Class<Event>(image, "QuorlEngine", "Event")
        .Field<&Event::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .StaticField<&Event::s_Current>("s_Current", kVFieldAttrPrivate)
        .StaticField<&Event::s_MasterEvent>("s_MasterEvent", kVFieldAttrPrivate)
        .Constructor<&Event::Construct>()
        .Method<&Event::Init>("Init").Method<&Event::Cleanup>("Cleanup").Override<&Event::Finalize>("Finalize")
        .Method<&Event::get_rawType>("get_rawType").Method<&Event::get_type>("get_type")
        .Method<&Event::GetTypeForControl>("GetTypeForControl").Method<&Event::get_mousePosition>("get_mousePosition").Method<&Event::get_delta>("get_delta")
        .Method<&Event::get_modifiers>("get_modifiers").Method<&Event::get_character>("get_character")
        .Method<&Event::get_keyCode>("get_keyCode").Method<&Event::get_commandName>("get_commandName")
        .Method<&Event::get_isKey>("get_isKey").Method<&Event::get_isMouse>("get_isMouse")
        .Method<&Event::set_displayIndex>("set_displayIndex").Method<&Event::Use>("Use")
        .Override<&Event::Equals>("Equals").Override<&Event::GetHashCode>("GetHashCode").Override<&Event::ToString>("ToString")
        .Method<&Event::get_current>("get_current").Method<&Event::set_current>("set_current")
        .Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent")
        .Method<&Event::Internal_SetNativeEvent>("Internal_SetNativeEvent");
}
}
