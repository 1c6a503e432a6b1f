/*
 * Tests particles against trigger colliders and lists, marks or kills them by whether they are
 * inside, outside, entering or leaving. Update resolves the colliders, sends one swept test per
 * particle to the physics query, then compares the answers with the trigger bits kept from before.
 * It only marks particles as dead; DeliverAndKill later sends the message and removes them, so the
 * indices in the trigger lists still fit while the message is handled.
 */
#include "Runtime/Particles/Modules/TriggerModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IRaycast.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Physics/Collider.h"

namespace
{

// The first collider of each referenced component's game object, in slot order; references to
// objects that are not loaded are skipped (never loaded from here: this runs in the update job).
int ResolveColliders(const PPtr<Component>* references, Collider** colliders)
{
    int count = 0;
    for (int slot = 0; slot < TriggerModule::kMaxColliders; ++slot)
    {
        // The class is checked before the cast because the ID may belong to an object that is not
        // a component.
        const Object* object = GetInstanceIDMap().Find(references[slot].GetInstanceID());
        if (object == nullptr || !object->IsDerivedFromClass(Component::kClassID))
            continue;
        const GameObject* gameObject = static_cast<const Component*>(object)->GetGameObjectPtr();
        Component* collider = gameObject != nullptr ? gameObject->FindComponentDerivedFrom(kClassIDCollider) : nullptr;
        if (collider != nullptr)
            colliders[count++] = static_cast<Collider*>(collider);
    }
    return count;
}
}

void TriggerModule::Validate()
{
    // NaN needs its own test, as it fails the comparison with 0.01.
    radiusScale = radiusScale < 0.01f || std::isnan(radiusScale) ? 0.01f : radiusScale;
}

void TriggerModule::Update(ParticleSystem& system, ParticleSystemParticles& particles, size_t first, float dt) const
{
    const size_t count = particles.GetCount();
    // Besides saving work, the first test keeps count - first below from wrapping around, since
    // both are unsigned.
    if (first >= count || (inside == kIgnore && outside == kIgnore && enter == kIgnore && exit == kIgnore))
        return;
    particles.SetHasTriggerBits(TracksTransitions());
    Collider* colliders[kMaxColliders];
    const int colliderCount = ResolveColliders(collisionShapes, colliders);
    if (colliderCount == 0)
    {
        // Every particle that was inside has left.
        if (exit == kCallback)
            for (size_t i = 0; i < count; ++i)
                if (particles.GetTriggerBit(i))
                    particles.triggerLists[kExitList].push_back(static_cast<uint32_t>(i));
        particles.ClearTriggerBits();
        return;
    }

    dynamic_array<ParticleTriggerTest> tests(kMemTempAlloc);
    tests.resize_uninitialized(count - first);
    const bool local = system.GetSettings().moveWithTransform;
    const Matrix4x4f& localToWorld = system.GetState().localToWorld;
    for (size_t i = first; i < count; ++i)
    {
        ParticleTriggerTest& test = tests[i - first];
        test.tag = static_cast<int32_t>(i);
        test.end = particles.GetPosition(i);
        // The start is worked back from the end: at x = 3 with velocity 10 and dt = 0.1 the
        // particle came from x = 2. Testing the stretch between them catches a particle that
        // crosses a collider within one step.
        test.start = test.end - (particles.GetVelocity(i) + particles.GetAnimatedVelocity(i)) * dt;
        // Particles that move with the transform are stored in its space, while the colliders are
        // tested in world space.
        if (local)
        {
            test.start = localToWorld.MultiplyPoint3(test.start);
            test.end = localToWorld.MultiplyPoint3(test.end);
        }
        // Half the largest size, scaled: size 0.4 with radiusScale 1.5 gives 0.3.
        test.radius = particles.GetLargestSize(i) * 0.5f * radiusScale;
        // The array was left uninitialized, so this must be set. Without a physics interface the 0
        // stays and the particle counts as outside.
        test.inside = 0;
    }
    // No 2D physics module answers: only the 3D query runs.
    if (const IRaycast* raycast = GetPhysicsRaycastInterface())
        raycast->QueryParticleTriggers(tests, colliders, colliderCount);

    // The lists hold particle indices, taken from the tag, and not positions in tests: with first
    // = 10, tests[0] stands for particle 10.
    const auto listWhere = [&](int list, auto predicate) {
        for (const ParticleTriggerTest& test : tests)
            if (predicate(test))
                particles.triggerLists[list].push_back(static_cast<uint32_t>(test.tag));
    };
    const auto isInside = [](const ParticleTriggerTest& test) { return test.inside != 0; };
    const auto isOutside = [](const ParticleTriggerTest& test) { return test.inside == 0; };
    if (inside == kCallback)
        listWhere(kInsideList, isInside);
    if (outside == kCallback)
        listWhere(kOutsideList, isOutside);
    if (enter == kCallback)
        listWhere(kEnterList, [&](const ParticleTriggerTest& test) { return test.inside != 0 && !particles.GetTriggerBit(test.tag); });
    if (exit == kCallback)
        listWhere(kExitList, [&](const ParticleTriggerTest& test) { return test.inside == 0 && particles.GetTriggerBit(test.tag); });
    // The bits are overwritten only after the enter and exit lists have compared against the old
    // ones; done earlier, no particle would seem to have crossed.
    if (TracksTransitions())
        for (const ParticleTriggerTest& test : tests)
            particles.SetTriggerBit(test.tag, test.inside != 0);
    const bool killInside = inside == kKill || enter == kKill;
    const bool killOutside = outside == kKill || exit == kKill;
    // Killing is deferred by setting the progress to the dead value, so no particle changes its
    // index here.
    for (const ParticleTriggerTest& test : tests)
        if (test.inside != 0 ? killInside : killOutside)
            particles.lifetimeProgress[test.tag] = ParticleSystemParticles::kDeadProgress;
}

void TriggerModule::DeliverAndKill(ParticleSystem& system, ParticleSystemParticles& particles)
{
    MessageData none;
    // The message goes out before the removal, while the listed indices still point at the tested
    // particles.
    system.SendMessage(kOnParticleTrigger, &none);
    size_t live = particles.GetCount();
    for (size_t i = 0; i < live;)
    {
        // After a kill i stays put, so that whatever now occupies the slot is checked as well;
        // only a surviving particle advances it.
        if (particles.lifetimeProgress[i] >= ParticleSystemParticles::kDeadProgress)
            system.KillParticle(particles, i, live);
        else
            ++i;
    }
    // The arrays are cut to the surviving count once, after the loop.
    particles.Resize(live);
}
