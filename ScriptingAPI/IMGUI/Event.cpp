#include "ScriptingAPI/IMGUI/Event.h"

#include <cstddef>
#include <iterator>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Event, m_Ptr) == sizeof(VObject), "the engine keeps the record in the first field");
#pragma GCC diagnostic pop

Event* Event::s_Current = nullptr;
Event* Event::s_MasterEvent = nullptr;

namespace
{
using Self = Event*;
Vaxo::InternalCall<void (*)(Self, int32_t)> s_EventInit("QuorlEngine.Event::Init(System.Int32)");
Vaxo::InternalCall<void (*)(Self)> s_EventCleanup("QuorlEngine.Event::Cleanup()");
Vaxo::InternalCall<EventType (*)(Self)> s_GetRawType("QuorlEngine.Event::get_rawType()");
Vaxo::InternalCall<EventType (*)(Self)> s_GetType("QuorlEngine.Event::get_type()");
Vaxo::InternalCall<EventType (*)(Self, int32_t)> s_GetTypeForControl("QuorlEngine.Event::GetTypeForControl(System.Int32)");
Vaxo::InternalCall<void (*)(Self, Vector2*)> s_GetMousePosition("QuorlEngine.Event::Internal_GetMousePosition(QuorlEngine.Vector2&)");
Vaxo::InternalCall<void (*)(Self, Vector2*)> s_GetMouseDelta("QuorlEngine.Event::Internal_GetMouseDelta(QuorlEngine.Vector2&)");
Vaxo::InternalCall<int32_t (*)(Self)> s_GetModifiers("QuorlEngine.Event::get_modifiers()");
Vaxo::InternalCall<char16_t (*)(Self)> s_GetCharacter("QuorlEngine.Event::get_character()");
Vaxo::InternalCall<void (*)(Self, int32_t)> s_SetDisplayIndex("QuorlEngine.Event::set_displayIndex(System.Int32)");
Vaxo::InternalCall<void (*)(Self)> s_Use("QuorlEngine.Event::Use()");
Vaxo::InternalCall<void (*)(void*)> s_SetNativeEvent("QuorlEngine.Event::Internal_SetNativeEvent(System.IntPtr)");
}

const char* EventTypeName(EventType type)
{
    static const char* const names[] = { "MouseDown",  "MouseUp",      "MouseMove",   "MouseDrag",       "KeyDown",
                                         "KeyUp",      "ScrollWheel",  "Repaint",     "Layout",          "DragUpdated",
                                         "DragPerform", "Ignore",      "Used",        "ValidateCommand", "ExecuteCommand",
                                         "DragExited", "ContextClick" };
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
void Event::set_displayIndex(int32_t displayIndex) { s_SetDisplayIndex.Get()(this, displayIndex); }
void Event::Use() { s_Use.Get()(this); }

void Event::set_current(Event* event)
{
    s_Current = event != nullptr ? event : s_MasterEvent;
    if (s_Current != nullptr)
        Internal_SetNativeEvent(s_Current->m_Ptr);
}

void Event::Internal_MakeMasterEventCurrent(int32_t displayIndex)
{
    if (s_MasterEvent == nullptr)
    {
        s_MasterEvent = static_cast<Event*>(Vaxo::NewObject(VClassOf<Event>::Get()));
        s_MasterEvent->Init(displayIndex);
    }
    s_MasterEvent->set_displayIndex(displayIndex);
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

void Event::Internal_SetNativeEvent(void* record) { s_SetNativeEvent.Get()(record); }

void RegisterEventClasses(const char* image)
{
    Vaxo::Enum<EventType>(image, "QuorlEngine", "EventType")
        .Value("MouseDown", EventType::MouseDown).Value("MouseUp", EventType::MouseUp).Value("MouseMove", EventType::MouseMove)
        .Value("MouseDrag", EventType::MouseDrag).Value("KeyDown", EventType::KeyDown).Value("KeyUp", EventType::KeyUp)
        .Value("ScrollWheel", EventType::ScrollWheel).Value("Repaint", EventType::Repaint).Value("Layout", EventType::Layout)
        .Value("DragUpdated", EventType::DragUpdated).Value("DragPerform", EventType::DragPerform).Value("Ignore", EventType::Ignore)
        .Value("Used", EventType::Used).Value("ValidateCommand", EventType::ValidateCommand)
        .Value("ExecuteCommand", EventType::ExecuteCommand).Value("DragExited", EventType::DragExited)
        .Value("ContextClick", EventType::ContextClick);
    Vaxo::Class<Event>(image, "QuorlEngine", "Event")
        .Field<&Event::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .StaticField<&Event::s_Current>("s_Current", kVFieldAttrPrivate)
        .StaticField<&Event::s_MasterEvent>("s_MasterEvent", kVFieldAttrPrivate)
        .Constructor<&Event::Construct>()
        .Method<&Event::Init>("Init").Method<&Event::Cleanup>("Cleanup").Override<&Event::Finalize>("Finalize")
        .Method<&Event::get_rawType>("get_rawType").Method<&Event::get_type>("get_type")
        .Method<&Event::GetTypeForControl>("GetTypeForControl").Method<&Event::get_mousePosition>("get_mousePosition").Method<&Event::get_delta>("get_delta")
        .Method<&Event::get_modifiers>("get_modifiers").Method<&Event::get_character>("get_character")
        .Method<&Event::set_displayIndex>("set_displayIndex").Method<&Event::Use>("Use")
        .Method<&Event::get_current>("get_current").Method<&Event::set_current>("set_current")
        .Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent")
        .Method<&Event::Internal_SetNativeEvent>("Internal_SetNativeEvent");
}
}
