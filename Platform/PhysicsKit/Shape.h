#pragma once
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/Geometry.h"
#include "Platform/PhysicsKit/PairDecision.h"
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

class btCollisionShape;
class btCollisionObject;

namespace PhysicsKit
{
class Material;
class RigidActor;
struct CollisionObjectLink;

// One geometry of an actor, placed at a local pose. Simulation shapes make up the actor's body;
// trigger shapes and shapes that only answer queries are objects of their own that follow the
// actor and never push anything.
class Shape
{
public:
    GeometryType getGeometryType() const { return m_Geometry.type; }
    const Geometry& getGeometry() const { return m_Geometry; }
    void setGeometry(const Geometry& geometry);
    uint32_t getFlags() const { return m_Flags; }
    void setFlags(uint32_t flags);
    void setFlag(ShapeFlag flag, bool value) { setFlags(value ? (m_Flags | flag) : (m_Flags & ~static_cast<uint32_t>(flag))); }
    Transform getLocalPose() const { return m_LocalPose; }
    void setLocalPose(const Transform& pose);
    FilterData getSimulationFilterData() const { return m_SimulationFilter; }
    // The pairs of this shape are filtered again.
    void setSimulationFilterData(const FilterData& data);
    FilterData getQueryFilterData() const { return m_QueryFilter; }
    void setQueryFilterData(const FilterData& data) { m_QueryFilter = data; }
    float getContactOffset() const { return m_ContactOffset; }
    void setContactOffset(float offset);
    float getRestOffset() const { return m_RestOffset; }
    void setRestOffset(float offset) { m_RestOffset = offset; }
    Material* getMaterial() const { return m_Material; }
    void setMaterial(Material& material) { m_Material = &material; }
    RigidActor* getActor() const { return m_Actor; }
    // The world-space box around the shape at its actor's pose.
    Bounds3 getWorldBounds() const;
    // Detaches the shape from its actor and frees it.
    void release();

    void* userData = nullptr;

    // Kit internals.
    Shape(RigidActor& actor, const Geometry& geometry, Material& material, const Transform& localPose, uint32_t flags);
    ~Shape();
    bool IsSimulated() const { return (m_Flags & kShapeSimulation) != 0 && (m_Flags & kShapeTrigger) == 0; }
    bool IsTrigger() const { return (m_Flags & kShapeTrigger) != 0; }
    btCollisionShape* GetBulletShape() const { return m_BulletShape; }
    // The object of a trigger or query-only shape; null for simulation shapes.
    btCollisionObject* GetOwnObject() const { return m_OwnObject; }
    void CreateOwnObject();
    void DestroyOwnObject();
    // The pair decisions its scene holds with other shapes: the scene's bookkeeping, kept on the
    // shape so that finding one scans a few cache lines of this shape's own and forgetting them
    // needs no search.
    std::vector<PartnerDecision>& Decisions() const { return m_Decisions; }

private:
    // Makes the Bullet geometry anew and answers the previous one.
    btCollisionShape* RebuildBulletShape();
    void ShapeChanged();

    RigidActor* m_Actor;
    Geometry m_Geometry;
    Material* m_Material;
    Transform m_LocalPose;
    uint32_t m_Flags;
    FilterData m_SimulationFilter;
    FilterData m_QueryFilter;
    float m_ContactOffset = 0.02f;
    float m_RestOffset = 0.0f;
    btCollisionShape* m_BulletShape = nullptr;
    btCollisionObject* m_OwnObject = nullptr;
    CollisionObjectLink* m_OwnLink = nullptr;
    mutable std::vector<PartnerDecision> m_Decisions;
};
}
