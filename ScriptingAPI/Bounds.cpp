/*
 * Implements an axis-aligned box stored as a center and half-sizes, with exact equality, a
 * matching hash and a text form, and adds its members to the runtime class.
 */
#include "ScriptingAPI/Bounds.h"

#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine
{
void Bounds::SetMinMax(Vector3 min, Vector3 max)
{
    // The extents are half the size and come first, because the center is derived from them. Min
    // (2,0,0) and max (6,2,2) give extents (2,1,1) and center (4,1,1). Swapped corners are not
    // reordered and give negative extents.
    m_Extents = (max - min) * 0.5f;
    m_Center = min + m_Extents;
}

// The vectors' own == would be approximate: Equals compares them boxed, exactly.
bool Bounds::Equals(VObject* other) const
{
    if (!IsBoxedExactly<Bounds>(other))
        return false;
    // Unboxing relies on the exact type check above, which also turns away other value types.
    const Bounds& that = UnboxedAs<Bounds>(other);
    return m_Center.Equals(Vaxo::Box(VClassOf<Vector3>::Get(), &that.m_Center))
        && m_Extents.Equals(Vaxo::Box(VClassOf<Vector3>::Get(), &that.m_Extents));
}

// Without the shift, a box whose center equals its extents would always hash to 0.
int32_t Bounds::GetHashCode() const { return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2); }
VString* Bounds::ToString() const { return FormatValues("Center: {0}, Extents: {1}", m_Center, m_Extents); }

void RegisterBoundsMembers()
{
    // The builder extends the class already held by VClassOf, so that must be set before this
    // runs. kBoxed adapts the methods to being called on a boxed value.
    Vaxo::ClassBuilder<Bounds> bounds(VClassOf<Bounds>::Get());
    bounds.Method<kBoxed<&Bounds::get_center>>("get_center").Method<kBoxed<&Bounds::set_center>>("set_center")
        .Method<kBoxed<&Bounds::get_extents>>("get_extents").Method<kBoxed<&Bounds::set_extents>>("set_extents")
        .Method<kBoxed<&Bounds::SetMinMax>>("SetMinMax");
    DeclareValueIdentity(bounds);
}
}
