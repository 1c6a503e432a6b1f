#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

struct GUIContent;

// The stored form of QuorlEngine.GUIContent, which native code reads.
struct ManagedGUIContent : VObject
{
    ManagedStringPtr text;
    ManagedObjectPtr image;
    ManagedStringPtr tooltip;
};

// The argument record of GUIStyle.Internal_Draw.
struct GUIStyleDrawArguments
{
    void* target;
    Rectf position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};

// The managed content as the one temporary native content (a null content warns and is empty).
GUIContent& ToNativeGUIContent(ManagedObjectPtr content);
// The same into the given native content.
GUIContent& ToNativeGUIContent(ManagedObjectPtr content, GUIContent& native);

// The immediate-mode GUI module's list of internal calls (Event, GUIStyle, GUI, GUIUtility,
// GUIClip), added by the module's registration. Instance calls on a wrapper without its record
// raise System.NullReferenceException "GetRef"; the static calls act on the GUI state of the
// display being processed.
InternalCallModule GetIMGUIInternalCalls();
