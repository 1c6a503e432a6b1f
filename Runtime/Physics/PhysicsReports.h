#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Platform/PhysicsKit/SimulationEvents.h"
#include "Runtime/Core/Math/Vector3f.h"

class Collider;
class Rigidbody;

// One contact point of a contact record, in side 0's frame of reference.
struct CollisionContactPoint
{
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    Vector3f point;
    Vector3f normal;
    float separation = 0.0f;
};

// One reported contact pair, the argument of the collision messages (type 100004).
struct CollisionRecord
{
    static constexpr size_t kMaxContactPoints = 16;

    uint32_t events = 0;
    uint8_t swappedSide = 0; // the side the record is being delivered to
    Rigidbody* bodies[2] = {nullptr, nullptr};
    Collider* colliders[2] = {nullptr, nullptr};
    Vector3f totalImpulse;
    Vector3f relativeVelocity;
    std::vector<CollisionContactPoint> points;
};

// Records what the kit reports during a fetch, without touching engine objects, and delivers it
// afterwards on the main thread as trigger and collision messages. Keeps the trigger pairs that
// are inside each other: map S those someone wants stays for, map N the others.
class PhysicsReports
{
public:
    using ShapeKey = std::pair<const void*, const void*>;
    struct TriggerPairState
    {
        bool removed = false;
        Collider* trigger = nullptr;
        Collider* other = nullptr;
    };

    void RecordTriggers(const PhysicsKit::TriggerPair* pairs, uint32_t count);
    void RecordContacts(const PhysicsKit::ContactPair* pairs, uint32_t count);
    void Process();
    void EraseRemovedTriggerPairs();
    void Clear();

    void TrackTriggerStayForCollider(const Collider& collider);
    void TrackTriggerStayForRigidbody(const Rigidbody& body);
    void ForgetTriggerPairsOfCollider(const Collider& collider);
    void ForgetTriggerPairsOfRigidbody(const Rigidbody& body);

    size_t GetStayPairCount() const { return m_Stay.pairs.size(); }
    size_t GetOtherPairCount() const { return m_Other.pairs.size(); }

private:
    struct TriggerEvent
    {
        uint32_t status;
        Collider* trigger;
        Collider* other;
    };
    struct PairMap
    {
        std::map<ShapeKey, TriggerPairState> pairs;
        std::vector<ShapeKey> erased;

        // The pair's colliders when it is held and not yet removed; it is marked removed.
        bool TakeAndRemove(const ShapeKey& key, TriggerPairState& out);
        void MarkRemoved(const ShapeKey& key);
        void EraseRemoved();
        template<class Match>
        void ForgetMatching(Match match);
    };

    void DeliverTriggerEvents();
    void DeliverTriggerStays();
    void DeliverCollisions();
    bool WantsTriggerStay(const Collider& trigger, const Collider& other) const;

    std::vector<TriggerEvent> m_TriggerEvents;
    std::vector<CollisionRecord> m_Contacts;
    PairMap m_Stay;
    PairMap m_Other;
};

// The trigger message rule: the trigger's game object, the other collider's body (or itself), the
// other trigger's own object and the trigger's body each receive it once.
void SendTriggerMessage(Collider& trigger, Collider& other, const struct ComponentMessage& message);
