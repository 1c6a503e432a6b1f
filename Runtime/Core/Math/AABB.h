/*
 * Computes a box's corners on request from its two stored vectors, compares boxes by those vectors
 * and hands them to a transfer visitor.
 */
#pragma once
#include "Runtime/Core/Math/Vector3f.h"

// Axis-aligned box as center and non-negative half size.
struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    // A center of 5 with an extent of 2 gives 3 here and 7 from GetMax.
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
    bool operator==(const AABB& b) const { return m_Center == b.m_Center && m_Extent == b.m_Extent; }

    static const char* GetTypeString() { return "AABB"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }

    // Written by queries that find no bounds.
    static const AABB zero;
};
