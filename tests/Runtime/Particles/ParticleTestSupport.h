#pragma once
#include <string>
#include <vector>

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "TestSupport/StoredObjects.h"

// Scene tests of particle systems: a system on an active game object, stepped frame by frame
// through the update's three parts as the manager runs them.
class ParticleSystemTest : public scenetest::SceneTest
{
protected:
    void TearDown() override
    {
        if (m_Time != nullptr)
            GetManagerTable().Set(TimeManager::kManagerTableSlot, nullptr);
        scenetest::SceneTest::TearDown();
    }

    // A time manager (fixed step 0.02, time 0) in its slot for the rest of the test.
    TimeManager& InstallTimeManager()
    {
        m_Time = Make<TimeManager>();
        GetManagerTable().Set(TimeManager::kManagerTableSlot, m_Time);
        return *m_Time;
    }

    // An active root with a system that does not play on awake and emits nothing by default.
    ParticleSystem& MakeSystem(const char* name = "Sparks", GameObject* parent = nullptr)
    {
        GameObject& node = MakeNode(name, parent);
        ParticleSystem& system = Attach<ParticleSystem>(node);
        system.GetSettings().playOnAwake = false;
        system.GetEmissionModule().GetRate().SetScalar(0.0f);
        node.Activate();
        return system;
    }

    static void StepFrame(ParticleSystem& system, float dt)
    {
        system.PreUpdate(false, dt);
        system.UpdateJob(false, dt);
        system.PostUpdate();
    }

    // Reads stored fields into a system as a scene load does (fields not named keep the
    // defaults the data builder wrote).
    static void ReadStoredFields(ParticleSystem& system, const std::string& fieldsJson)
    {
        EXPECT_TRUE(ReadStored(system, DescribeStored("ParticleSystem", fieldsJson)));
    }

    static int CountLoggedContaining(const std::string& text)
    {
        int count = 0;
        for (const std::string& message : scenetest::LoggedMessages())
            count += message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    TimeManager* m_Time = nullptr;
};

// One particle at birth with the seed, its animated velocity cleared: what a module test steps.
inline ParticleSystemParticles& OneParticleAtBirth(ParticleSystemParticles& particles, uint32_t seed)
{
    particles.Reserve(64);
    particles.Resize(1);
    particles.randomSeed[0] = seed;
    particles.lifetimeProgress[0] = 0.0f;
    particles.inverseStartLifetime[0] = 1.0f;
    particles.SetPosition(0, Vector3f());
    particles.SetVelocity(0, Vector3f());
    for (int axis = 0; axis < 3; ++axis)
        particles.animatedVelocity[axis][0] = 0.0f;
    return particles;
}

inline Vector3f AnimatedVelocityOf(const ParticleSystemParticles& particles)
{
    return Vector3f(particles.animatedVelocity[0][0], particles.animatedVelocity[1][0], particles.animatedVelocity[2][0]);
}

// Mode 3 between the two constants under a unit scalar.
inline void SetRandomBetweenConstants(MinMaxCurve& curve, float low, float high)
{
    TwoSegmentCurve unused;
    MinMaxCurve::SetFlatCurve(curve.GetMinCurve(), unused, low);
    MinMaxCurve::SetFlatCurve(curve.GetMaxCurve(), unused, high);
    curve.SetScalar(1.0f);
    curve.SetMode(MinMaxCurve::kRandomBetweenConstants);
}
