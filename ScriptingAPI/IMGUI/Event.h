#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/IMGUI/KeyCode.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
enum class EventType : int32_t
{
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    DragUpdated = 9,
    DragPerform = 10,
    Ignore = 11,
    Used = 12,
    ValidateCommand = 13,
    ExecuteCommand = 14,
    DragExited = 15,
    ContextClick = 16,
};

// The type's enumerator name ("MouseDown", "Repaint", ...).
const char* EventTypeName(EventType type);

// A GUI event over a native event record that the object owns through its first field. The one
// master event is the record the native GUI fills for the display being processed.
struct Event : VObject
{
    void* m_Ptr;

    static Event* s_Current;
    static Event* s_MasterEvent;

    void Construct() { Init(0); }
    void Init(int32_t displayIndex);
    void Cleanup();
    void Finalize();

    EventType get_rawType();
    EventType get_type();
    EventType GetTypeForControl(int32_t controlID);
    Vector2 get_mousePosition();
    // The mouse movement, or the scroll amount of a scroll-wheel event.
    Vector2 get_delta();
    int32_t get_modifiers();
    char16_t get_character();
    KeyCode get_keyCode();
    // "" when the event carries no command.
    VString* get_commandName();
    bool get_isKey();
    bool get_isMouse();
    void set_displayIndex(int32_t displayIndex);
    void Use();

    // Two events are equal when their types and modifiers (the caps-lock bit aside) agree and key
    // events share the key code or mouse events the position; the hash follows the same fields.
    bool Equals(VObject* other);
    int32_t GetHashCode();
    VString* ToString();

    static Event* get_current() { return s_Current; }
    // The current event's type; no current event raises NullReferenceException.
    static EventType CurrentType();
    static void set_current(Event* event);
    // Called by native code before it runs OnGUI for a display.
    static void Internal_MakeMasterEventCurrent(int32_t displayIndex);
    static void Internal_SetNativeEvent(void* record);
};

void RegisterEventClasses(const char* image);
}
