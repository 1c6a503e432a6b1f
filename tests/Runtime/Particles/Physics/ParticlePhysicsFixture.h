/*
 * Builds small physics scenes for particle tests: colliders and silent particle systems are made
 * as game objects, particles are written straight into a system's arrays, and the messages they
 * cause are counted from a log. A test makes its objects, calls Place, steps a module or a whole
 * frame, and then counts. The log and the callback are static on the recorder and outlive a test,
 * so SetUp resets both.
 */
#pragma once
#include <string>

#include "ParticleMessageRecorder.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

// The tests fill this by position, as in {false, true, 0} for a kinematic box on layer 0, so the
// order of the fields matters.
struct BoxOptions
{
    bool trigger = false;
    bool kinematicBody = false;
    uint32_t layer = 0;
};

// A physics scene of box colliders and particle systems in world space, each game object with a
// message recorder; the physics and time managers sit in their slots for the test's length.
class ParticlePhysicsTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        GetManagerTable().Set(PhysicsManager::kManagerTableSlot, Make<PhysicsManager>());
        GetManagerTable().Set(TimeManager::kManagerTableSlot, Make<TimeManager>());
        ParticleMessageRecorder::Log().clear();
        ParticleMessageRecorder::OnMessage() = nullptr;
    }

    void TearDown() override
    {
        // The callback goes first because it may hold references to locals of a test body that has
        // already returned.
        ParticleMessageRecorder::OnMessage() = nullptr;
        GetManagerTable().Set(TimeManager::kManagerTableSlot, nullptr);
        GetManagerTable().Set(PhysicsManager::kManagerTableSlot, nullptr);
        scenetest::SceneTest::TearDown();
    }

    // The size is the full edge length around the position: height 1 at the origin puts the top
    // face at 0.5.
    BoxCollider& MakeBox(const char* name, const Vector3f& position, const Vector3f& size, const BoxOptions& options = {})
    {
        GameObject& node = MakeNode(name);
        static_cast<Transform*>(node.FindTransformComponent())->SetWorldPosition(position);
        node.SetLayer(options.layer);
        node.AddComponentInternal(Make<ParticleMessageRecorder>());
        BoxCollider& box = Attach<BoxCollider>(node);
        box.SetSize(size);
        box.SetIsTrigger(options.trigger);
        if (options.kinematicBody)
            Attach<Rigidbody>(node).SetIsKinematic(true);
        // Activation comes last, when place, layer, shape and body are all set, so the box never
        // becomes active half configured.
        node.Activate();
        return box;
    }

    // A world-space system that emits nothing by itself.
    ParticleSystem& MakeParticles(const char* name)
    {
        GameObject& node = MakeNode(name);
        node.AddComponentInternal(Make<ParticleMessageRecorder>());
        ParticleSystem& system = Attach<ParticleSystem>(node);
        // Both switches are set before Activate below, so the system does not start by itself and
        // the positions given to Place are world positions.
        system.GetSettings().playOnAwake = false;
        system.GetSettings().moveWithTransform = false;
        system.GetEmissionModule().GetRate().SetScalar(0.0f);
        node.Activate();
        return system;
    }

    // n particles of size 0.2 moving with the velocity; particle i at start + i * spacing.
    static void Place(ParticleSystem& system, size_t n, const Vector3f& start, const Vector3f& spacing, const Vector3f& velocity)
    {
        ParticleSystemParticles& particles = system.GetParticles();
        // The capacity is rounded up to a multiple of 64: 4 particles reserve 64 and 200 reserve
        // 256.
        particles.Reserve((n + 63) & ~size_t(63));
        particles.Resize(n);
        for (size_t i = 0; i < n; ++i)
        {
            particles.SetPosition(i, start + spacing * static_cast<float>(i));
            particles.SetVelocity(i, velocity);
            for (int axis = 0; axis < 3; ++axis)
                particles.animatedVelocity[axis][i] = 0.0f;
            particles.size[0][i] = 0.2f;
            // Ten percent through a life of 1 / 0.2 = 5 seconds, which leaves 4.5 seconds, far
            // more than the short steps of the tests.
            particles.lifetimeProgress[i] = 10.0f;
            particles.inverseStartLifetime[i] = 0.2f;
            particles.randomSeed[i] = static_cast<uint32_t>(i);
            particles.color[i] = ColorRGBA32(255, 255, 255, 255);
        }
    }

    // Counts over the whole log since SetUp, so the result grows from frame to frame. Leaving out
    // the last argument accepts a message whatever its other object is.
    static int CountMessages(const std::string& message, const std::string& gameObject, const std::string& other = "")
    {
        int count = 0;
        for (const RecordedParticleMessage& entry : ParticleMessageRecorder::Log())
            count += entry.message == message && entry.gameObject == gameObject && (other.empty() || entry.other == other) ? 1 : 0;
        return count;
    }
};
