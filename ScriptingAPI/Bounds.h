#pragma once
#include <cstdint>

#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
// A box by its center and half size, with the engine's AABB layout.
struct Bounds
{
    Vector3 m_Center, m_Extents;

    static Bounds FromCenterAndSize(Vector3 center, Vector3 size) { return { center, size * 0.5f }; }
    Vector3 get_center() const { return m_Center; }
    void set_center(Vector3 value) { m_Center = value; }
    Vector3 get_extents() const { return m_Extents; }
    void set_extents(Vector3 value) { m_Extents = value; }
    void SetMinMax(Vector3 min, Vector3 max);

    bool Equals(VObject* other) const;
    int32_t GetHashCode() const;
    VString* ToString() const;
};

void RegisterBoundsMembers();
}
