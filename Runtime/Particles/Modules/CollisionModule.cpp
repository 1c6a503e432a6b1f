/*
 * Turns contacts between particles and surfaces into bounces, age loss, kills and messages. Update
 * fills one record per particle, from the prepared planes or a physics query; Respond then finds
 * the contact point and hands it to ApplyCollision. Records match particles by index, so both must
 * be reordered together. PreparePlanes has to come before a plane update, and
 * SendCollisionMessages relies on the events as Update leaves them, sorted by the object hit.
 */
#include "Runtime/Particles/Modules/CollisionModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/NormalizeRobust.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
constexpr float kParallelEpsilon = 1.1920929e-7f;
constexpr int32_t kGameObjectArgument = 1;

// The distance is scaled by the same factor as the normal, so the plane stays where it is: normal
// (0, 2, 0) with d = -6 becomes (0, 1, 0) with d = -3, both at y = 3.
Plane NormalizePlane(const Vector3f& normal, float d)
{
    float invLength = 0.0f;
    const Vector3f n = NormalizeRobust(normal, invLength);
    return Plane(n, d * invLength);
}

float ClampedScalar(const MinMaxCurve& curve, float low, float high)
{
    const float v = curve.GetScalar();
    // NaN fails the comparison and so becomes low.
    return v > low ? std::min(v, high) : low;
}
}

CollisionModule::CollisionModule()
    : ParticleSystemModule(false)
    , m_Planes(kMemTempAlloc)
{
    // With these defaults a hit is a plain mirror reflection that costs neither speed nor age.
    m_Dampen.SetScalar(0.0f);
    m_Bounce.SetScalar(1.0f);
    m_EnergyLossOnCollision.SetScalar(0.0f);
}

void CollisionModule::Validate()
{
    m_Dampen.SetScalar(ClampedScalar(m_Dampen, 0.0f, 1.0f));
    m_Bounce.SetScalar(ClampedScalar(m_Bounce, 0.0f, 2.0f));
    m_EnergyLossOnCollision.SetScalar(ClampedScalar(m_EnergyLossOnCollision, 0.0f, 1.0f));
    maxKillSpeed = std::max(maxKillSpeed, 0.0f);
    minKillSpeed = std::min(minKillSpeed, maxKillSpeed);
    radiusScale = radiusScale < 0.01f || std::isnan(radiusScale) ? 0.01f : radiusScale;
    maxCollisionShapes = std::max(maxCollisionShapes, 0);
}

// Each plane passes through its Transform's position with the Transform's up axis as normal;
// missing Transforms are skipped and the rest move up.
void CollisionModule::PreparePlanes()
{
    m_Planes.clear();
    for (const PPtr<Transform>& reference : planes)
    {
        const Transform* transform = reference.Get();
        if (transform == nullptr)
            continue;
        const Vector3f n = transform->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f));
        m_Planes.push_back(NormalizePlane(n, -Dot(n, transform->GetWorldPosition())));
    }
}

// Rewrites the prepared planes in place, so it may run only once per PreparePlanes; a second call
// would apply the matrix twice.
void CollisionModule::PlanesToLocalSpace(const Matrix4x4f& worldToLocal)
{
    for (Plane& plane : m_Planes)
    {
        Vector3f n = worldToLocal.MultiplyVector3(plane.normal);
        const float length = Magnitude(n);
        n = length > 0.00001f ? n / length : Vector3f(0.0f, 0.0f, 1.0f);
        // For a unit normal this is the plane's point nearest the origin: (0, 1, 0) with d = -3
        // gives (0, 3, 0). It carries the translation, which the normal lacks.
        const Vector3f p = worldToLocal.MultiplyPoint3(plane.normal * -plane.d);
        plane = NormalizePlane(n, -Dot(p, n));
    }
}

float CollisionModule::CollisionRadius(const ParticleSystemParticles& particles, size_t index) const
{
    return particles.GetLargestSize(index) * 0.5f * radiusScale;
}

void CollisionModule::Update(ParticleSystem& system, ParticleSystemParticles& particles, size_t first, float dt)
{
    const size_t count = particles.GetCount();
    if (first >= count)
        return;
    particles.SetCollectCollisionEvents(collisionMessages);
    dynamic_array<ParticleCollisionRecord> records(kMemTempAlloc);
    // Indexed by particle, so entries below first exist but are not read by Respond. A record left
    // at its default has no plane and is passed over.
    records.resize_initialized(count, ParticleCollisionRecord());
    bool examined = false;
    if (type == kPlanes)
        examined = DetectPlanes(particles, first, records);
    else if (const IRaycast* raycast = collisionMode == kCollision3D ? GetPhysicsRaycastInterface() : nullptr)
        examined = DetectWorldCollisions(*raycast, system, particles, first, dt, records);
    // The 2D path stays empty: no 2D physics module answers queries.
    if (!examined)
        return;
    Respond(system, particles, first, dt, records);
    if (particles.collectCollisionEvents)
    {
        // Groups the hits on one object, so that SendCollisionMessages can skip repeats by
        // comparing with the last ID alone. Being stable, it keeps the recorded order within a
        // group.
        std::stable_sort(particles.collisionEvents.begin(), particles.collisionEvents.end(),
                         [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) { return a.otherInstanceID < b.otherInstanceID; });
    }
}

// Planes are one-sided: a particle collides once it is closer than its radius on the normal's
// side, or anywhere behind. The first listed plane in reach wins.
bool CollisionModule::DetectPlanes(const ParticleSystemParticles& particles, size_t first, dynamic_array<ParticleCollisionRecord>& records) const
{
    bool found = false;
    for (size_t i = first; i < particles.GetCount(); ++i)
    {
        const float r = CollisionRadius(particles, i);
        for (const Plane& plane : m_Planes)
        {
            if (plane.GetDistanceToPoint(particles.GetPosition(i)) <= r)
            {
                records[i].plane = plane;
                // Zero marks a hit without a collider, for which ApplyCollision records no event.
                records[i].colliderInstanceID = 0;
                records[i].otherInstanceID = 0;
                found = true;
                break;
            }
        }
    }
    return found;
}

void CollisionModule::Respond(ParticleSystem& system, ParticleSystemParticles& particles, size_t first, float dt,
                              dynamic_array<ParticleCollisionRecord>& records)
{
    const bool world = type == kWorld;
    const float minKill2 = minKillSpeed * minKillSpeed, maxKill2 = maxKillSpeed * maxKillSpeed;
    size_t live = particles.GetCount();
    for (size_t i = first; i < live;)
    {
        const ParticleCollisionRecord& record = records[i];
        if (!record.HasPlane())
        {
            ++i;
            continue;
        }
        const Vector3f p = particles.GetPosition(i);
        const Vector3f v = particles.GetVelocity(i) + particles.GetAnimatedVelocity(i);
        const float r = CollisionRadius(particles, i);
        const Vector3f& n = record.plane.normal;
        Vector3f c;
        if (world)
        {
            const Vector3f travel = v * dt;
            const float h = Dot(n, travel);
            // h is the divisor below, so travel nearly parallel to the plane is dropped even for
            // an exact record; moving away rules out only the others.
            if (std::fabs(h) < kParallelEpsilon || (h >= 0.0f && !record.exact))
            {
                ++i;
                continue;
            }
            const Vector3f q = p - travel;
            // Fraction of the step at which the centre is one radius from the plane: starting 3
            // away with radius 1 and h = -4, f = -(3 - 1) / -4 = 0.5.
            const float f = -(record.plane.d + Dot(n, q) - r) / h;
            // A record that is not exact must also be reached within this step; f = 1.5 would put
            // the contact half a step ahead.
            if (!record.exact && (f < 0.0f || f > 1.0f))
            {
                ++i;
                continue;
            }
            c = q + travel * f;
        }
        else
        {
            const float s = record.plane.d + Dot(n, p);
            const float g = Dot(n, v);
            if (s > r || std::fabs(g) < kParallelEpsilon)
            {
                ++i;
                continue;
            }
            // For a particle moving in, the time to the contact is negative: s = 0.2, r = 0.5 and
            // g = -3 give -0.1, so c lies a tenth of a second back along the path.
            c = p + v * ((r - s) / g);
        }
        ApplyCollision(system, particles, i, c, record, v);
        // The speed tested is the one before the bounce, and only for particles that collided. A
        // particle killed here has already started its sub-emitters and recorded its event.
        const float speed2 = SqrMagnitude(v);
        if (particles.lifetimeProgress[i] > 100.0f || speed2 < minKill2 || speed2 > maxKill2)
        {
            // The last live particle's record goes into the freed slot with it, and i stays put so
            // that this particle gets its turn too.
            records[i] = records[live - 1];
            system.KillParticle(particles, i, live);
            continue;
        }
        ++i;
    }
    particles.Resize(live);
}

// The tangential part of the velocity is scaled by (1 - dampen), the normal part reflected and
// scaled by (1 - dampen) x bounce; the position is mirrored the same way about the hit point.
void CollisionModule::ApplyCollision(ParticleSystem& system, ParticleSystemParticles& particles, size_t index, const Vector3f& c,
                                     const ParticleCollisionRecord& record, const Vector3f& v)
{
    // Each hit draws three numbers in this order, even for constant factors; changing that would
    // shift the random sequence for later hits.
    const float b = m_Bounce.Evaluate(0.0f, m_Random.GetFloat());
    const float e = m_EnergyLossOnCollision.Evaluate(0.0f, m_Random.GetFloat());
    const float k = m_Dampen.Evaluate(0.0f, m_Random.GetFloat());
    const Vector3f& n = record.plane.normal;

    const Vector3f delta = particles.GetPosition(index) - c;
    const Vector3f rho = (delta - n * (2.0f * Dot(delta, n))) * (1.0f - k);
    particles.SetPosition(index, c + rho - n * ((1.0f - b) * Dot(rho, n)));
    // With n = (0, 1, 0), v = (3, -4, 0) and both k and b at 0.5, nu is (1.5, 2, 0) and total is
    // (1.5, 1, 0).
    const Vector3f nu = (v - n * (2.0f * Dot(v, n))) * (1.0f - k);
    const Vector3f total = nu - n * ((1.0f - b) * Dot(nu, n));
    // Respond adds the animated velocity to the stored one, so it is taken out here to keep it
    // from counting twice.
    particles.SetVelocity(index, total - particles.GetAnimatedVelocity(index));

    system.EmitSubEmitters(SubEmitterKind::Collision, particles, index);
    // Progress is in percent: a loss of 0.25 takes a particle from 80 to 105, and Respond then
    // kills it.
    particles.lifetimeProgress[index] += e * 100.0f;

    if (particles.collectCollisionEvents && record.colliderInstanceID != 0)
    {
        ParticleCollisionEvent event;
        event.intersection = c;
        event.normal = n;
        event.velocity = v;
        // Here the simulation runs in local space, while the events are handed out in world space.
        if (system.GetSettings().moveWithTransform)
        {
            const Matrix4x4f& localToWorld = system.GetState().localToWorld;
            event.intersection = localToWorld.MultiplyPoint3(c);
            event.normal = localToWorld.MultiplyVector3(n);
            event.velocity = localToWorld.MultiplyVector3(v);
        }
        event.colliderInstanceID = record.colliderInstanceID;
        event.otherInstanceID = record.otherInstanceID;
        particles.collisionEvents.push_back(event);
    }
}

void CollisionModule::SendCollisionMessages(ParticleSystem& system, const ParticleSystemParticles& particles) const
{
    GameObject* own = system.GetGameObjectPtr();
    if (own == nullptr)
        return;
    InstanceID delivered = -1;
    for (const ParticleCollisionEvent& event : particles.collisionEvents)
    {
        if (event.otherInstanceID == delivered)
            continue;
        const Object* object = GetInstanceIDMap().Find(event.otherInstanceID);
        const Component* other = object != nullptr && object->IsDerivedFromClass(Component::kClassID) ? static_cast<const Component*>(object) : nullptr;
        GameObject* otherGameObject = other != nullptr ? other->GetGameObjectPtr() : nullptr;
        if (otherGameObject == nullptr)
            continue;
        MessageData toOwn = MessageData::ForObject(otherGameObject, kGameObjectArgument);
        own->SendMessage(kOnParticleCollision, &toOwn);
        MessageData toOther = MessageData::ForObject(own, kGameObjectArgument);
        otherGameObject->SendMessage(kOnParticleCollision, &toOther);
        delivered = event.otherInstanceID;
    }
}
