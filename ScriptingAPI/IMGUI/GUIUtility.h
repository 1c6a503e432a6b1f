#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Rect.h"

namespace QuorlEngine
{
struct GUISkin;

// The frame of every OnGUI call (native code calls BeginGUI, EndGUI and EndGUIFromException) and
// the control ids, hot and keyboard control of the display being processed.
struct GUIUtility : VObject
{
    static int32_t s_SkinMode;
    static int32_t s_OriginalID;
    // The per-control state objects, by control id; entries are never removed.
    static VDictionary<int32_t, VObject*>* s_StateObjects;
    // Made once when the build holds no default skin asset.
    static GUISkin* s_PlainSkin;

    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
    // True when the exception is the GUI's own way out of OnGUI, which ends quietly.
    static bool EndGUIFromException(VObject* exception);

    static GUISkin* GetDefaultSkin();
    // Raises unless an OnGUI call is running: every GUI control needs one.
    static void CheckOnGUI();
    static float get_pixelsPerPoint();
    static int32_t GetControlID(int32_t hint, int32_t focusType);
    static int32_t GetControlID(int32_t hint, int32_t focusType, Rect position);
    // The control's state object of exactly the type: made with its parameterless constructor
    // when the id has none or one of another type.
    static VObject* GetStateObject(VObject* type, int32_t controlID);
    static VObject* GetStateObjectOfClass(VClass* klass, int32_t controlID);
    static void set_mouseUsed(bool used);
    static int32_t get_hotControl();
    static void set_hotControl(int32_t id);
    static int32_t get_keyboardControl();
};

// Thrown by GUI code to leave OnGUI at once; the pass then ends quietly.
struct ExitGUIException : VException
{
};

// Marks the displays a script's OnGUI draws on (bit d for display d); an unmarked OnGUI draws on
// display 0 only.
struct GUITargetAttribute : VAttribute
{
    int32_t displayMask;

    // The mask of the class's method, -1 without the attribute.
    static int32_t GetGUITargetAttrValue(VObject* type, VString* methodName);
};

// The drag state of a slider control.
struct SliderState : VObject
{
    float dragStartPos;
    float dragStartValue;
    bool isDragging;
};

void RegisterGUIUtilityClasses(const char* image);
}
