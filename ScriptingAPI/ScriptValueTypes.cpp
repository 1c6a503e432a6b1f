/*
 * Declares the engine's plain value types to the Vaxo class system, giving each its managed name,
 * its fields and a mark that it holds no references. The checks on sizes and offsets run at
 * compile time, so a struct whose layout drifts stops the build instead of misleading the
 * serializer that works on the fields in place. One registration call does everything: the types
 * first, then the members kept in the types' own files, then the small records.
 */
#include "ScriptingAPI/ScriptValueTypes.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
static_assert(sizeof(Vector2) == 8 && sizeof(Vector3) == 12 && sizeof(Vector4) == 16 && sizeof(Quaternion) == 16);
static_assert(sizeof(Rect) == 16 && sizeof(Matrix4x4) == 64 && sizeof(Bounds) == 24 && sizeof(Color) == 16);
static_assert(sizeof(Color32) == 4 && sizeof(LayerMask) == 4);
// Offset 12 for m_Extents means that m_Center, three 4-byte floats, is followed by no padding; 12
// + 12 gives the 24 bytes checked above.
static_assert(offsetof(Bounds, m_Extents) == 12 && offsetof(Rect, height) == 12 && offsetof(Quaternion, w) == 12 && offsetof(Color, a) == 12);

namespace
{
// The text names the class, the method and the parameter types, and the compiler can't compare it
// with the function pointer type, so change both together.
Vaxo::InternalCall<int32_t (*)(VString*)> s_NameToLayer("QuorlEngine.LayerMask::NameToLayer(System.String)");
}

int32_t LayerMask::NameToLayer(VString* layerName) { return s_NameToLayer.Get()(layerName); }

void RegisterScriptValueTypes(const char* image)
{
    Vaxo::ValueType<Vector2>(image, "QuorlEngine", "Vector2").Field<&Vector2::x>("x").Field<&Vector2::y>("y").HoldsNoReferences();
    Vaxo::ValueType<Vector3>(image, "QuorlEngine", "Vector3").Field<&Vector3::x>("x").Field<&Vector3::y>("y").Field<&Vector3::z>("z").HoldsNoReferences();
    Vaxo::ValueType<Vector4>(image, "QuorlEngine", "Vector4")
        .Field<&Vector4::x>("x").Field<&Vector4::y>("y").Field<&Vector4::z>("z").Field<&Vector4::w>("w").HoldsNoReferences();
    Vaxo::ValueType<Quaternion>(image, "QuorlEngine", "Quaternion")
        .Field<&Quaternion::x>("x").Field<&Quaternion::y>("y").Field<&Quaternion::z>("z").Field<&Quaternion::w>("w").HoldsNoReferences();
    // The managed names differ from the native ones: x is m_XMin and y is m_YMin.
    Vaxo::ValueType<Rect>(image, "QuorlEngine", "Rect")
        .Field<&Rect::x>("m_XMin").Field<&Rect::y>("m_YMin").Field<&Rect::width>("m_Width").Field<&Rect::height>("m_Height").HoldsNoReferences();
    Vaxo::ClassBuilder<Matrix4x4> matrix = Vaxo::ValueType<Matrix4x4>(image, "QuorlEngine", "Matrix4x4");
    // Fields go in memory order, down each column: m10 is float 0 * 4 + 1 = 1, at byte 4, while
    // m01 is float 1 * 4 + 0 = 4, at byte 16.
    matrix.Field<&Matrix4x4::m00>("m00").Field<&Matrix4x4::m10>("m10").Field<&Matrix4x4::m20>("m20").Field<&Matrix4x4::m30>("m30");
    matrix.Field<&Matrix4x4::m01>("m01").Field<&Matrix4x4::m11>("m11").Field<&Matrix4x4::m21>("m21").Field<&Matrix4x4::m31>("m31");
    matrix.Field<&Matrix4x4::m02>("m02").Field<&Matrix4x4::m12>("m12").Field<&Matrix4x4::m22>("m22").Field<&Matrix4x4::m32>("m32");
    matrix.Field<&Matrix4x4::m03>("m03").Field<&Matrix4x4::m13>("m13").Field<&Matrix4x4::m23>("m23").Field<&Matrix4x4::m33>("m33");
    matrix.HoldsNoReferences();
    Vaxo::ValueType<Bounds>(image, "QuorlEngine", "Bounds").Field<&Bounds::m_Center>("m_Center").Field<&Bounds::m_Extents>("m_Extents").HoldsNoReferences();
    Vaxo::ValueType<Color>(image, "QuorlEngine", "Color")
        .Field<&Color::r>("r").Field<&Color::g>("g").Field<&Color::b>("b").Field<&Color::a>("a").HoldsNoReferences();
    Vaxo::ValueType<Color32>(image, "QuorlEngine", "Color32")
        .Field<&Color32::r>("r").Field<&Color32::g>("g").Field<&Color32::b>("b").Field<&Color32::a>("a").HoldsNoReferences();
    Vaxo::ValueType<LayerMask>(image, "QuorlEngine", "LayerMask")
        .Field<&LayerMask::m_Mask>("m_Mask", kVFieldAttrPrivate)
        .Method<&LayerMask::NameToLayer>("NameToLayer")
        .HoldsNoReferences();
    // These run once the types above are declared. RegisterSmallRecords gets the image as well
    // because it declares types of its own.
    RegisterVectorMembers();
    RegisterQuaternionMembers();
    RegisterRectMembers();
    RegisterColorMembers();
    RegisterBoundsMembers();
    RegisterSmallRecords(image);
}
}
