/*
 * Maps a managed class and type kind to the way its value is stored. SelectScriptFieldKind asks in
 * a fixed order, scalars, engine value types, enums, converted classes, then engine-object
 * references, and returns the first kind found. What is left gets none, and the caller decides
 * what to do with it. The GUI style is the one kind whose class and command come from a module
 * that may be absent.
 */
#include "Runtime/ScriptSerialization/ScriptFieldKind.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/IIMGUI.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/ScriptSerialization/ScriptCommandList.h"

namespace
{
ScriptFieldKind ScalarKind(int32_t typeKind)
{
    switch (typeKind)
    {
        case kVTypeBoolean: return kScriptFieldBool;
        case kVTypeChar: return kScriptFieldChar;
        case kVTypeI1: return kScriptFieldSByte;
        case kVTypeU1: return kScriptFieldByte;
        case kVTypeI2: return kScriptFieldInt16;
        case kVTypeU2: return kScriptFieldUInt16;
        case kVTypeI4: return kScriptFieldInt32;
        case kVTypeU4: return kScriptFieldUInt32;
        case kVTypeI8: return kScriptFieldInt64;
        case kVTypeU8: return kScriptFieldUInt64;
        case kVTypeR4: return kScriptFieldSingle;
        case kVTypeR8: return kScriptFieldDouble;
        case kVTypeString: return kScriptFieldString;
        default: return kScriptFieldNone;
    }
}

// The engine value types, tested in this order.
ScriptFieldKind ValueTypeKind(ManagedClassPtr klass, const ScriptingClassTable& table)
{
    const std::pair<ManagedClassPtr, ScriptFieldKind> valueTypes[] = {
        { table.vector3, kScriptFieldVector3 }, { table.vector2, kScriptFieldVector2 }, { table.vector4, kScriptFieldVector4 },
        { table.rect, kScriptFieldRect }, { table.quaternion, kScriptFieldQuaternion }, { table.matrix4x4, kScriptFieldMatrix4x4 },
        { table.bounds, kScriptFieldBounds }, { table.color, kScriptFieldColor }, { table.color32, kScriptFieldColor32 },
        { table.layerMask, kScriptFieldLayerMask },
    };
    // Only the exact class matches; a table entry that is null is passed over.
    for (const auto& [valueClass, kind] : valueTypes)
        if (valueClass != nullptr && klass == valueClass)
            return kind;
    return kScriptFieldNone;
}

// The classes whose objects wrap an engine value (tested before the reference rule: none is an
// engine object).
ScriptFieldKind ConvertedKind(ManagedClassPtr klass, const ScriptingClassTable& table)
{
    const std::pair<ManagedClassPtr, ScriptFieldKind> converted[] = {
        { table.animationCurve, kScriptFieldAnimationCurve }, { table.gradient, kScriptFieldGradient }, { table.rectOffset, kScriptFieldRectOffset },
    };
    for (const auto& [convertedClass, kind] : converted)
        if (convertedClass != nullptr && klass == convertedClass)
            return kind;
    if (IIMGUI* gui = GetIMGUIModule(); gui != nullptr && klass == gui->GetGUIStyleClass())
        return kScriptFieldGUIStyle;
    return kScriptFieldNone;
}

ScriptFieldKind EnumKind(ManagedClassPtr klass, ManagedFieldPtr field)
{
    // The element class of an enum is its underlying type. An enum based on byte is stored as Byte
    // and one based on int as Int32, while a short-based one ends as none; so does an enum without
    // an element class, whose kind reads as 0.
    const int32_t baseKind = klass->elementClass != nullptr ? GetManagedTypeKind(GetManagedClassType(klass->elementClass)) : 0;
    if (baseKind == kVTypeI4)
        return kScriptFieldInt32;
    if (baseKind == kVTypeU1)
        return kScriptFieldByte;
    // A caller that passes no field gets none without the error.
    if (field != nullptr)
        ErrorString(FormatUnsupportedEnumMessage(field).c_str());
    return kScriptFieldNone;
}
}

ScriptFieldKind SelectScriptFieldKind(ManagedClassPtr klass, int32_t typeKind, ManagedFieldPtr field, const ScriptingClassTable& table,
                                      uint32_t& metaFlags)
{
    if (const ScriptFieldKind scalar = ScalarKind(typeKind); scalar != kScriptFieldNone)
    {
        // The flag is or-ed in, so bits the caller has already set survive; other scalars leave
        // metaFlags alone.
        if (scalar == kScriptFieldBool)
            metaFlags |= kScriptBoolMetaFlag;
        else if (scalar == kScriptFieldChar)
            metaFlags |= kScriptCharMetaFlag;
        return scalar;
    }
    // An array has a type kind of its own and gets none here; its elements are classified by
    // asking with the element's class and kind.
    if (klass == nullptr || (typeKind != kVTypeValueType && typeKind != kVTypeClass))
        return kScriptFieldNone;
    if (const ScriptFieldKind valueType = ValueTypeKind(klass, table); valueType != kScriptFieldNone)
        return valueType;
    if (IsManagedClassEnum(klass))
        return EnumKind(klass, field);
    if (const ScriptFieldKind converted = ConvertedKind(klass, table); converted != kScriptFieldNone)
        return converted;
    // The type kind is tested as well, so a struct cannot become a reference. When the table has
    // no engine base class, no class does either.
    if (typeKind == kVTypeClass && table.object != nullptr && IsManagedClassDerivedFrom(klass, table.object))
        return kScriptFieldObjectReference;
    return kScriptFieldNone;
}

ScriptCommandFunction GUIStyleConverterCommand(uint8_t backend, bool element)
{
    IIMGUI* gui = GetIMGUIModule();
    return gui != nullptr ? gui->GetGUIStyleCommand(backend, element) : nullptr;
}

bool IsSmallScriptFieldKind(ScriptFieldKind kind)
{
    // A range test that relies on the enum's order: Bool to UInt16 are 1 to 6, and Int32 at 7 is
    // out. A kind inserted among them would count as small, so wider kinds belong after UInt16.
    return kind >= kScriptFieldBool && kind <= kScriptFieldUInt16;
}
