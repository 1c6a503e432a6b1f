#include "Game/Sprites/SpritePhysics.h"

#include <cmath>

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

// The inverse mass of a kinematic body: small enough to take no share of a correction, yet not
// zero, so two kinematic bodies still divide by a positive sum.
const float kKinematicInverseMass = std::ldexp(1.0f, -128);
// The distance of two coincident circle centres, so the push has a length to divide by.
constexpr float kCoincidentDistance = 1e-7f;
constexpr int32_t kFirstRole = 1;
constexpr int32_t kSecondRole = 2;

bool IsKinematic(const SpriteRecord& body) { return body.bodyType == static_cast<int32_t>(SpriteBodyType::Kinematic); }

bool IsTrigger(const SpriteRecord& body) { return body.bodyType == static_cast<int32_t>(SpriteBodyType::Trigger); }

bool IsExcluded(const SpriteRecord& body) { return body.bodyType == static_cast<int32_t>(SpriteBodyType::Excluded); }

float InverseMass(const SpriteRecord& body) { return IsKinematic(body) ? kKinematicInverseMass : 1.0f / body.mass; }

// Bodies that never got circles since their allocation stay out of collisions, whatever circles
// the record kept from an earlier use.
bool Collides(const SpriteRecord& body) { return body.hasBody && body.hasShapes && !IsExcluded(body); }

const CollisionCircle& CircleOf(const SpriteRecord& body, int32_t k) { return Vaxo::ArrayAt<CollisionCircle>(body.circles, k); }

// One overlap of a circle of each body: the push that separates them (from B towards A), its
// direction and the point of A's circle facing B.
struct Overlap
{
    Vector3 push;
    Vector3 normal;
    Vector3 point;
};

bool FindOverlap(Vector3 wA, float rA, Vector3 wB, float rB, Overlap& found)
{
    const Vector3 d = wA - wB;
    float len = d.get_magnitude();
    if (len == 0.0f)
        len = kCoincidentDistance;
    if (!(len < rA + rB))
        return false;
    found.push = d * ((rA + rB - len) / len);
    found.normal = Vector3::Normalize(found.push);
    found.point = wA - d * (rA / len);
    return true;
}
}

void SpritePhysics::SetGravity(float x, float y, float z) { gravity = Vector3 {x, y, z}; }

void SpritePhysics::Step(SpriteLayer* layer, int32_t sweepAxis, float dt)
{
    axis = sweepAxis;
    const int32_t* list = VArrayElements<int32_t>(layer->activeList);
    for (int32_t i = 0; i < layer->activeCount; ++i)
    {
        SpriteRecord& body = layer->Record(list[i]);
        if (!body.hasBody)
            continue;
        if (body.useGravity)
            body.velocity = body.velocity + gravity;
        body.velocity = body.velocity * body.damping;
        layer->SetPosition(list[i], body.position + body.velocity * dt);
    }
    Collide(layer);
}

void SpritePhysics::Collide(SpriteLayer* layer)
{
    layer->SortByAxis(axis);
    const int32_t* list = VArrayElements<int32_t>(layer->activeList);
    // The active list holds valid indices only.
    const SpriteRecord* records = VArrayElements<SpriteRecord>(layer->sprites);
    for (int32_t i = 0; i < layer->activeCount && list[i] >= 0; ++i)
    {
        const SpriteId a = list[i];
        const SpriteRecord& first = records[a];
        if (!Collides(first))
            continue;
        const float reach = SpriteLayer::AxisValue(first.position, axis) + first.boundRadius;
        for (int32_t k = i + 1; k < layer->activeCount && list[k] >= 0; ++k)
        {
            const SpriteId b = list[k];
            const SpriteRecord& second = records[b];
            if (!second.hasBody || !second.hasShapes)
                continue;
            // Sorted by sweepMin: no later body can reach back to this one on the axis.
            if (reach < second.sweepMin)
                break;
            if (IsExcluded(second) || !SpriteLayer::HasBit(first.collisionMask, second.collisionGroup))
                continue;
            const float bound = first.boundRadius + second.boundRadius;
            if ((first.position - second.position).get_sqrMagnitude() < bound * bound)
                ResolvePair(layer, a, b);
        }
    }
}

void SpritePhysics::ResolvePair(SpriteLayer* layer, SpriteId a, SpriteId b)
{
    SpriteRecord& first = layer->Record(a);
    SpriteRecord& second = layer->Record(b);
    Vector3 pA = first.position, pB = second.position;
    Vector3 vA = first.velocity, vB = second.velocity;
    const bool fixedA = IsKinematic(first), fixedB = IsKinematic(second);
    const float invA = InverseMass(first), invB = InverseMass(second);
    const float sum = invA + invB;
    const float shareA = invA / sum, shareB = invB / sum;
    const bool solid = !IsTrigger(first) && !IsTrigger(second);
    bool resolved = false;
    SpriteContact contactA {}, contactB {};
    for (int32_t ka = 0; ka < first.circleCount; ++ka)
    {
        const Vector3 wA = pA + CircleOf(first, ka).rotatedOffset;
        const float rA = CircleOf(first, ka).radius * first.baseScale;
        for (int32_t kb = 0; kb < second.circleCount; ++kb)
        {
            Overlap overlap;
            if (!FindOverlap(wA, rA, pB + CircleOf(second, kb).rotatedOffset, CircleOf(second, kb).radius * second.baseScale, overlap))
                continue;
            if (!solid)
            {
                // A trigger reports the pair once a step and moves nothing.
                layer->ReportContact(a, SpriteContact {b, 0.0f, overlap.normal, overlap.point}, kFirstRole);
                layer->ReportContact(b, SpriteContact {a, 0.0f, overlap.normal, overlap.point}, kSecondRole);
                return;
            }
            if (!fixedA)
                pA = pA + overlap.push * shareA;
            if (!fixedB)
                pB = pB - overlap.push * shareB;
            const float vn = Vector3::Dot(vA - vB, overlap.normal);
            // A separating pair is only pushed apart; an approaching or resting one loses its normal speed.
            if (vn > 0.0f)
                continue;
            const float j = -vn / sum;
            if (!fixedA)
                vA = vA + overlap.normal * (j * invA);
            if (!fixedB)
                vB = vB - overlap.normal * (j * invB);
            contactA = SpriteContact {b, invA * j, overlap.normal, overlap.point};
            contactB = SpriteContact {a, invB * j, -overlap.normal, overlap.point};
            resolved = true;
        }
    }
    first.position = pA;
    second.position = pB;
    first.velocity = vA;
    second.velocity = vB;
    if (!resolved)
        return;
    layer->ReportContact(a, contactA, kFirstRole);
    layer->ReportContact(b, contactB, kSecondRole);
}

void RegisterSpritePhysics(const char* image)
{
    Vaxo::Enum<SpriteBodyType>(image, "Game", "SpriteBodyType")
        .Value("Dynamic", SpriteBodyType::Dynamic)
        .Value("Trigger", SpriteBodyType::Trigger)
        .Value("Excluded", SpriteBodyType::Excluded)
        .Value("Kinematic", SpriteBodyType::Kinematic);
    using P = SpritePhysics;
    Vaxo::Class<P>(image, "Game", "SpritePhysics")
        VAXO_STATIC_FIELDS(P, gravity, axis)
        VAXO_METHODS(P, SetGravity, Step, Collide, ResolvePair);
}
}
