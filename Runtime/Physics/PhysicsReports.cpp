/*
 * Turns what the physics kit reports about touching shapes into trigger and collision messages for
 * engine components. The record methods only queue; Process then sends trigger enters and exits
 * first, stays second and collisions last. Two maps keyed by shape pair hold the overlapping
 * trigger pairs, and taking a pair out only marks its entry, so message receivers can cause
 * removals while a map is being walked. EraseRemovedTriggerPairs drops the marked entries later
 * and must run outside such a walk.
 */
#include "Runtime/Physics/PhysicsReports.h"

#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsEventMask.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
Collider* ColliderOfShape(const PhysicsKit::Shape* shape) { return static_cast<Collider*>(shape->userData); }

Rigidbody* BodyOf(const PhysicsKit::RigidActor* actor)
{
    // Only a dynamic actor's userData is read as a Rigidbody; a null or static actor gives null,
    // and collision messages then go to the collider instead.
    return actor != nullptr && actor->isDynamic() ? static_cast<Rigidbody*>(actor->userData) : nullptr;
}

Vector3f VelocityOf(const PhysicsKit::RigidActor* actor)
{
    if (actor == nullptr || !actor->isDynamic())
        return Vector3f();
    return FromKit(static_cast<const PhysicsKit::RigidDynamic*>(actor)->getLinearVelocity());
}

// The body of a collider, or the collider itself when it has none.
Component& BodyOrSelf(Collider& collider)
{
    Rigidbody* body = collider.GetAttachedRigidbody();
    return body != nullptr ? static_cast<Component&>(*body) : collider;
}

bool HasStayReceiver(const Component& component)
{
    // The pointer is tested before GetGameObject is used, so a component without a game object
    // counts as not wanting stays.
    return component.GetGameObjectPtr() != nullptr && (component.GetGameObject().GetEventMask() & kTriggerStayEventBit) != 0;
}

void SendWithCollider(Component& receiver, const ComponentMessage& message, Collider& argument)
{
    MessageData data = MessageData::ForObject(&argument, Collider::kClassID);
    receiver.SendMessage(message, &data);
}

PhysicsReports::ShapeKey KeyOf(const Collider& trigger, const Collider& other)
{
    return {trigger.GetShape(), other.GetShape()};
}
}

// Each receiver gets the collider of the opposite side as argument. The game object comparisons
// keep an object that holds both collider and body from being told twice. Take trigger T on object
// A with its body on P, and a plain collider O on B with its body on Q: A is sent O, Q is sent T,
// P is sent O, and B gets nothing because O is no trigger.
void SendTriggerMessage(Collider& trigger, Collider& other, const ComponentMessage& message)
{
    SendWithCollider(trigger, message, other);
    Component& otherBody = BodyOrSelf(other);
    SendWithCollider(otherBody, message, trigger);
    if (otherBody.GetGameObjectPtr() != other.GetGameObjectPtr() && other.GetIsTrigger())
        SendWithCollider(other, message, trigger);
    Component& triggerBody = BodyOrSelf(trigger);
    if (triggerBody.GetGameObjectPtr() != trigger.GetGameObjectPtr())
        SendWithCollider(triggerBody, message, other);
}

// An entry already marked counts as absent, so a key is queued for erasing once per removal, and
// out keeps its earlier value when the result is false.
bool PhysicsReports::PairMap::TakeAndRemove(const ShapeKey& key, TriggerPairState& out)
{
    auto found = pairs.find(key);
    if (found == pairs.end() || found->second.removed)
        return false;
    out = found->second;
    found->second.removed = true;
    erased.push_back(key);
    return true;
}

void PhysicsReports::PairMap::MarkRemoved(const ShapeKey& key)
{
    TriggerPairState ignored;
    TakeAndRemove(key, ignored);
}

void PhysicsReports::PairMap::EraseRemoved()
{
    for (const ShapeKey& key : erased)
    {
        auto found = pairs.find(key);
        // The flag is tested again because the pair may have been entered anew since it was
        // marked: an exit followed by an enter leaves the key in the list but the entry with
        // removed false, and that entry must stay.
        if (found != pairs.end() && found->second.removed)
            pairs.erase(found);
    }
    erased.clear();
}

template<class Match>
void PhysicsReports::PairMap::ForgetMatching(Match match)
{
    for (auto& [key, state] : pairs)
    {
        // The removed test comes first so that the collider pointers of marked entries, which may
        // be stale, are not followed by the match. No exit message is sent for the pairs marked
        // here.
        if (!state.removed && match(state))
        {
            state.removed = true;
            erased.push_back(key);
        }
    }
}

void PhysicsReports::RecordTriggers(const PhysicsKit::TriggerPair* pairs, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const PhysicsKit::TriggerPair& pair = pairs[i];
        if ((pair.flags & (PhysicsKit::kPairRemovedShape0 | PhysicsKit::kPairRemovedShape1)) == 0)
        {
            m_TriggerEvents.push_back({pair.status, ColliderOfShape(pair.triggerShape), ColliderOfShape(pair.otherShape)});
            continue;
        }
        // A removed shape's collider may be gone: only the maps still know who the pair was.
        const ShapeKey key{pair.triggerShape, pair.otherShape};
        TriggerPairState state;
        // Both maps are asked in statements of their own: a pair copied by the tracking methods is
        // in both, and a short-circuited second call would leave it live in one. A second call
        // that finds nothing leaves the state from the first intact.
        const bool inStay = m_Stay.TakeAndRemove(key, state);
        const bool inOther = m_Other.TakeAndRemove(key, state);
        if (inStay || inOther)
            m_TriggerEvents.push_back({pair.status, state.trigger, state.other});
    }
}

void PhysicsReports::RecordContacts(const PhysicsKit::ContactPair* pairs, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const PhysicsKit::ContactPair& pair = pairs[i];
        if (pair.flags != 0 || pair.actors[0] == nullptr || pair.actors[1] == nullptr)
            continue;
        CollisionRecord record;
        record.events = pair.events;
        for (int side = 0; side < 2; ++side)
        {
            record.bodies[side] = BodyOf(pair.actors[side]);
            record.colliders[side] = ColliderOfShape(pair.shapes[side]);
        }
        // A pair with 20 points keeps the first 16; the rest are missing from the list and from
        // totalImpulse too.
        const size_t pointCount = std::min(pair.points.size(), CollisionRecord::kMaxContactPoints);
        record.points.reserve(pointCount);
        for (size_t p = 0; p < pointCount; ++p)
        {
            const PhysicsKit::ContactPoint& point = pair.points[p];
            const Vector3f normal = FromKit(point.normal);
            record.points.push_back({record.colliders[0], record.colliders[1], FromKit(point.position), normal, point.separation});
            // Only the part of the impulse along the normal is summed: (3, 4, 0) on the normal (0,
            // 1, 0) adds (0, 4, 0).
            record.totalImpulse = record.totalImpulse + normal * Dot(FromKit(point.impulse), normal);
        }
        // Side 0 minus side 1, with a static actor counting as zero. ConvertCollisionToManaged
        // depends on this sign.
        record.relativeVelocity = VelocityOf(pair.actors[0]) - VelocityOf(pair.actors[1]);
        m_Contacts.push_back(std::move(record));
    }
}

bool PhysicsReports::WantsTriggerStay(const Collider& trigger, const Collider& other) const
{
    // The casts are there because BodyOrSelf hands back a mutable component; it is only read here.
    return HasStayReceiver(trigger) || HasStayReceiver(other) || HasStayReceiver(BodyOrSelf(const_cast<Collider&>(other))) ||
           HasStayReceiver(BodyOrSelf(const_cast<Collider&>(trigger)));
}

void PhysicsReports::DeliverTriggerEvents()
{
    // Receivers may cause more reports; the events of this step are taken first.
    std::vector<TriggerEvent> events;
    events.swap(m_TriggerEvents);
    for (const TriggerEvent& event : events)
    {
        // A collider that has lost its shape since the event was recorded gets no message. If the
        // pair is still live in m_Stay, the stay pass drops it.
        if (event.trigger->GetShape() == nullptr || event.other->GetShape() == nullptr)
            continue;
        const ShapeKey key = KeyOf(*event.trigger, *event.other);
        const ComponentMessage* message = nullptr;
        if (event.status == PhysicsKit::kPairNotifyTouchLost)
        {
            message = &kOnTriggerExit;
            m_Stay.MarkRemoved(key);
            m_Other.MarkRemoved(key);
        }
        else if (event.status == PhysicsKit::kPairNotifyTouchFound)
        {
            message = &kOnTriggerEnter;
            PairMap& map = WantsTriggerStay(*event.trigger, *event.other) ? m_Stay : m_Other;
            // Plain assignment also revives an entry that was marked earlier but not erased yet.
            map.pairs[key] = {false, event.trigger, event.other};
        }
        // Sent after the maps are updated, so a receiver that causes pairs to be tracked or
        // forgotten acts on the new state.
        if (message != nullptr)
            SendTriggerMessage(*event.trigger, *event.other, *message);
    }
}

void PhysicsReports::DeliverTriggerStays()
{
    // A pair entered earlier in the same Process is already in this map, so it gets its enter and
    // its first stay in one step. A pair whose collider now has another shape is marked without an
    // exit message; erasing it here would invalidate the loop's iterator.
    for (auto& [key, state] : m_Stay.pairs)
    {
        if (state.removed)
            continue;
        if (state.trigger->GetShape() == key.first && state.other->GetShape() == key.second && key.first != nullptr && key.second != nullptr)
            SendTriggerMessage(*state.trigger, *state.other, kOnTriggerStay);
        else
        {
            state.removed = true;
            m_Stay.erased.push_back(key);
        }
    }
}

void PhysicsReports::DeliverCollisions()
{
    std::vector<CollisionRecord> records;
    records.swap(m_Contacts);
    // A record can carry several events. With both found and lost set, both sides get the enter
    // before either gets the exit.
    constexpr std::pair<uint32_t, const ComponentMessage*> kOrder[] = {
        {PhysicsKit::kPairNotifyTouchFound, &kOnCollisionEnter},
        {PhysicsKit::kPairNotifyTouchLost, &kOnCollisionExit},
        {PhysicsKit::kPairNotifyTouchPersists, &kOnCollisionStay},
    };
    for (CollisionRecord& record : records)
    {
        Component* sides[2];
        for (int side = 0; side < 2; ++side)
            sides[side] = record.bodies[side] != nullptr ? static_cast<Component*>(record.bodies[side]) : record.colliders[side];
        for (auto [event, message] : kOrder)
        {
            if ((record.events & event) == 0)
                continue;
            for (uint8_t side = 0; side < 2; ++side)
            {
                // Must be set before each send, as the conversion to the managed object picks its
                // point of view from it. The message points at this local record, so the pointer
                // is good only until delivery ends.
                record.swappedSide = side;
                MessageData data;
                data.type = kMessageParameterCollision;
                data.scriptObject = &record;
                sides[side]->SendMessage(*message, &data);
            }
        }
    }
}

void PhysicsReports::Process()
{
    // Covers all three passes, because queued events, map entries and contact records hold raw
    // component pointers.
    SetImmediateDestroyForbidden(true);
    DeliverTriggerEvents();
    DeliverTriggerStays();
    DeliverCollisions();
    SetImmediateDestroyForbidden(false);
}

void PhysicsReports::EraseRemovedTriggerPairs()
{
    m_Stay.EraseRemoved();
    m_Other.EraseRemoved();
}

void PhysicsReports::Clear()
{
    m_TriggerEvents.clear();
    m_Contacts.clear();
    m_Stay = {};
    m_Other = {};
}

// Copies live pairs into m_Stay and leaves them in m_Other, so a pair may be in both maps; exits
// and forgetting therefore go through both.
void PhysicsReports::TrackTriggerStayForCollider(const Collider& collider)
{
    for (const auto& [key, state] : m_Other.pairs)
        if (!state.removed && (state.trigger == &collider || state.other == &collider))
            m_Stay.pairs[key] = {false, state.trigger, state.other};
}

void PhysicsReports::TrackTriggerStayForRigidbody(const Rigidbody& body)
{
    for (const auto& [key, state] : m_Other.pairs)
        if (!state.removed && (state.trigger->GetAttachedRigidbody() == &body || state.other->GetAttachedRigidbody() == &body))
            m_Stay.pairs[key] = {false, state.trigger, state.other};
}

void PhysicsReports::ForgetTriggerPairsOfCollider(const Collider& collider)
{
    auto match = [&collider](const TriggerPairState& state) { return state.trigger == &collider || state.other == &collider; };
    m_Other.ForgetMatching(match);
    m_Stay.ForgetMatching(match);
}

// Finds pairs through the colliders' current attachment, so it has to run while they still exist
// and are still attached to the body.
void PhysicsReports::ForgetTriggerPairsOfRigidbody(const Rigidbody& body)
{
    auto match = [&body](const TriggerPairState& state) {
        return state.trigger->GetAttachedRigidbody() == &body || state.other->GetAttachedRigidbody() == &body;
    };
    m_Other.ForgetMatching(match);
    m_Stay.ForgetMatching(match);
}
