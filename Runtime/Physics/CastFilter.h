#pragma once
#include <cstdint>

#include "Platform/PhysicsKit/SceneQuery.h"

// The scene queries' filter: a shape takes part when it is no trigger (or triggers are wanted),
// its body detects collisions and its layer is in the mask; the hit kind is the filter's. The
// post-filter drops hits at distance 0, so shapes around a query's origin are not reported.
class CastFilter : public PhysicsKit::QueryFilterCallback
{
public:
    CastFilter(PhysicsKit::QueryHitType kind, uint32_t layerMask, int queryTriggerInteraction);

    PhysicsKit::QueryHitType preFilter(const PhysicsKit::FilterData& queryData, const PhysicsKit::Shape& shape,
                                       const PhysicsKit::RigidActor& actor) override;
    PhysicsKit::QueryHitType postFilter(const PhysicsKit::FilterData& queryData, const PhysicsKit::RaycastHit& hit) override;

protected:
    bool Accepts(const PhysicsKit::Shape& shape, const PhysicsKit::RigidActor& actor) const;

private:
    PhysicsKit::QueryHitType m_Kind;
    const PhysicsKit::RigidActor* m_IgnoredActor = nullptr;
    uint32_t m_LayerMask;
    bool m_HitTriggers;
};

// Whether a query with this trigger interaction reports triggers (values other than 1 and 2 ask
// the physics settings).
bool QueryHitsTriggers(int queryTriggerInteraction);
