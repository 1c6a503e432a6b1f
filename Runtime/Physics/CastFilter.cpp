/*
 * Decides which shapes and hits a scene query reports. The trigger question is settled once in the
 * constructor, so a later change of the physics settings does not reach a filter already made.
 * preFilter then judges shapes through Accepts, and postFilter judges computed hits by their
 * distance.
 */
#include "Runtime/Physics/CastFilter.h"

#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Objects/IRaycast.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
constexpr uint32_t kQueryLayerBits = 0x1F;
}

bool QueryHitsTriggers(int queryTriggerInteraction)
{
    switch (queryTriggerInteraction)
    {
    case kQueryTriggerIgnore: return false;
    case kQueryTriggerCollide: return true;
    // Without a physics manager triggers are reported.
    default: return !PhysicsManagerExists() || GetPhysicsManager().GetQueriesHitTriggers();
    }
}

CastFilter::CastFilter(PhysicsKit::QueryHitType kind, uint32_t layerMask, int queryTriggerInteraction)
    : m_Kind(kind)
    , m_LayerMask(layerMask)
    , m_HitTriggers(QueryHitsTriggers(queryTriggerInteraction))
{
}

bool CastFilter::Accepts(const PhysicsKit::Shape& shape, const PhysicsKit::RigidActor& actor) const
{
    if (&actor == m_IgnoredActor)
        return false;
    if ((shape.getFlags() & PhysicsKit::kShapeTrigger) != 0 && !m_HitTriggers)
        return false;
    // An actor made for a collider without a Rigidbody has null userData and skips this test.
    const Rigidbody* body = static_cast<const Rigidbody*>(actor.userData);
    if (body != nullptr && !body->GetDetectCollisions())
        return false;
    // The mask keeps the shift within 0..31; layer 8 tests bit 0x100 of the layer mask.
    return (m_LayerMask & (1u << (shape.getQueryFilterData().word0 & kQueryLayerBits))) != 0;
}

PhysicsKit::QueryHitType CastFilter::preFilter(const PhysicsKit::FilterData&, const PhysicsKit::Shape& shape, const PhysicsKit::RigidActor& actor)
{
    return Accepts(shape, actor) ? m_Kind : PhysicsKit::kQueryHitNone;
}

PhysicsKit::QueryHitType CastFilter::postFilter(const PhysicsKit::FilterData&, const PhysicsKit::RaycastHit& hit)
{
    return hit.distance > 0.0f ? m_Kind : PhysicsKit::kQueryHitNone;
}
