/*
 * Implements the few operations of the ray, curve key and hash records that aren't inline, and
 * declares the three types to the Vaxo class system. Their methods are registered through kBoxed,
 * except the hash's equality operator, which is static and takes both values as arguments. The
 * layout checks stop the build if a record's size or last offset changes.
 */
#include "ScriptingAPI/SmallRecords.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<VString* (*)(uint32_t, uint32_t, uint32_t, uint32_t)> s_Hash128ToString(
    "QuorlEngine.Hash128::Internal_Hash128ToString(System.UInt32,System.UInt32,System.UInt32,System.UInt32)");
}

// Two Vector3 of 12 bytes each: the direction starts at 12 and the record ends at 24.
static_assert(sizeof(Ray) == 24 && offsetof(Ray, m_Direction) == 12);
static_assert(sizeof(Keyframe) == 16 && offsetof(Keyframe, m_OutSlope) == 12);
static_assert(sizeof(Hash128) == 16 && offsetof(Hash128, u3) == 12);

VString* Ray::ToString() const { return FormatValues("Origin: {0}, Dir: {1}", m_Origin, m_Direction); }

VString* Hash128::ToString() const { return s_Hash128ToString.Get()(u0, u1, u2, u3); }

// The type test must come first, because the unboxing on the right relies on it; a boxed value of
// another type is simply unequal.
bool Hash128::Equals(VObject* other) const { return IsBoxedExactly<Hash128>(other) && *this == UnboxedAs<Hash128>(other); }

bool operator==(const Hash128& a, const Hash128& b) { return a.u0 == b.u0 && a.u1 == b.u1 && a.u2 == b.u2 && a.u3 == b.u3; }

void RegisterSmallRecords(const char* image)
{
    Vaxo::ValueType<Ray>(image, "QuorlEngine", "Ray")
        .Field<&Ray::m_Origin>("m_Origin", kVFieldAttrPrivate).Field<&Ray::m_Direction>("m_Direction", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<kBoxed<&Ray::get_direction>>("get_direction").Override<kBoxed<&Ray::ToString>>("ToString");

    // The slopes are published as m_InTangent and m_OutTangent, so a lookup by managed name must
    // use those. The tangent mode has accessors but no field, because the record stores none.
    Vaxo::ValueType<Keyframe>(image, "QuorlEngine", "Keyframe")
        .Field<&Keyframe::m_Time>("m_Time", kVFieldAttrPrivate).Field<&Keyframe::m_Value>("m_Value", kVFieldAttrPrivate)
        .Field<&Keyframe::m_InSlope>("m_InTangent", kVFieldAttrPrivate).Field<&Keyframe::m_OutSlope>("m_OutTangent", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<kBoxed<&Keyframe::get_time>>("get_time").Method<kBoxed<&Keyframe::set_time>>("set_time")
        .Method<kBoxed<&Keyframe::get_value>>("get_value").Method<kBoxed<&Keyframe::set_value>>("set_value")
        .Method<kBoxed<&Keyframe::get_inTangent>>("get_inTangent").Method<kBoxed<&Keyframe::set_inTangent>>("set_inTangent")
        .Method<kBoxed<&Keyframe::get_outTangent>>("get_outTangent").Method<kBoxed<&Keyframe::set_outTangent>>("set_outTangent")
        .Method<kBoxed<&Keyframe::get_tangentMode>>("get_tangentMode").Method<kBoxed<&Keyframe::set_tangentMode>>("set_tangentMode");

    Vaxo::ClassBuilder<Hash128> hash = Vaxo::ValueType<Hash128>(image, "QuorlEngine", "Hash128");
    // The cast picks the Hash128 version out of the overloaded comparison operators, whose address
    // would otherwise be ambiguous.
    hash.Field<&Hash128::u0>("m_u32_0", kVFieldAttrPrivate).Field<&Hash128::u1>("m_u32_1", kVFieldAttrPrivate)
        .Field<&Hash128::u2>("m_u32_2", kVFieldAttrPrivate).Field<&Hash128::u3>("m_u32_3", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<static_cast<bool (*)(const Hash128&, const Hash128&)>(&operator==)>("op_Equality");
    // Needs the builder itself, which is why this type is held in a variable and not declared in
    // one chain like the others.
    DeclareValueIdentity(hash);
}
}
