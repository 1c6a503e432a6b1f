#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/ScriptSerialization/ScriptCommandList.h"

struct ScriptingClassTable;

// How a script field's value is stored. The converter kinds (AnimationCurve, Gradient, RectOffset,
// GUIStyle) are managed objects wrapping an engine value that is stored in the object's place.
enum ScriptFieldKind : int32_t
{
    kScriptFieldNone = 0,
    kScriptFieldBool, kScriptFieldSByte, kScriptFieldByte, kScriptFieldChar, kScriptFieldInt16, kScriptFieldUInt16,
    kScriptFieldInt32, kScriptFieldUInt32, kScriptFieldInt64, kScriptFieldUInt64, kScriptFieldSingle, kScriptFieldDouble,
    kScriptFieldString,
    kScriptFieldVector3, kScriptFieldVector2, kScriptFieldVector4, kScriptFieldRect, kScriptFieldQuaternion,
    kScriptFieldMatrix4x4, kScriptFieldBounds, kScriptFieldColor, kScriptFieldColor32, kScriptFieldLayerMask,
    kScriptFieldObjectReference,
    kScriptFieldAnimationCurve, kScriptFieldGradient, kScriptFieldRectOffset, kScriptFieldGUIStyle,
};

// The kind of a field (or array element) of this class and type kind, adding the Boolean or Char
// meta flag; none for structs and classes that are nested or left out. An enum of another base than
// Int32 or Byte logs "Unsupported enum type ..." (naming the field) and gets none. The GUI module's
// style class is a GUIStyle only while the module is registered.
ScriptFieldKind SelectScriptFieldKind(ManagedClassPtr klass, int32_t typeKind, ManagedFieldPtr field, const ScriptingClassTable& table,
                                      uint32_t& metaFlags);
// Whether values of the kind can hold engine-object references (a style: its backgrounds and font).
inline bool ScriptFieldKindHoldsReferences(ScriptFieldKind kind) { return kind == kScriptFieldObjectReference || kind == kScriptFieldGUIStyle; }
// The registered GUI module's command of a style field (element: an array's element function) for
// the backend; null without the module.
ScriptCommandFunction GUIStyleConverterCommand(uint8_t backend, bool element);
// One or two bytes stored, then the stream aligned.
bool IsSmallScriptFieldKind(ScriptFieldKind kind);
