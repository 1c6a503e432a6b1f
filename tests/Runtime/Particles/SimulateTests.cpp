/*
 * Exercises the ways a particle system's time can be moved on outside the ordinary frame update:
 * prewarming, Simulate with and without a restart, catching up after culling, and the closed-form
 * rebuild. The tests read the cycle time, the flags, the particle count and the manager index,
 * where -1 means the system is not registered for updates. MakeFountain gives most of them a
 * steady state that is easy to count: 10 particles a second living 2 s make about 20 alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ParticleTestSupport.h"
#include "Runtime/Particles/ParticleSystemManager.h"

namespace
{
// A looping system of length 5 emitting 10 particles a second that live 2 s, with a time manager
// (fixed step 0.02).
class SimulateTest : public ParticleSystemTest
{
protected:
    ParticleSystem& MakeFountain()
    {
        InstallTimeManager();
        ParticleSystem& system = MakeSystem("Fountain");
        // The fixed seed keeps runs repeatable.
        system.GetSettings().randomSeed = 99;
        system.GetSettings().lengthInSec = 5.0f;
        system.GetInitialModule().startLifetime.SetScalar(2.0f);
        system.GetEmissionModule().GetRate().SetScalar(10.0f);
        return system;
    }

    // Progress is a percentage of the lifetime, so 100 is the end of life. An empty system gives
    // 0.
    static float OldestProgress(const ParticleSystem& system)
    {
        const ParticleSystemParticles& particles = system.GetParticles();
        float oldest = 0.0f;
        for (size_t i = 0; i < particles.GetCount(); ++i)
            oldest = std::max(oldest, particles.lifetimeProgress[i]);
        return oldest;
    }
};
}

// Only the last lifetime of a cycle is simulated: cycle time 3, then 2 s in fixed steps; the cycle
// then starts over at 0 with the prewarmed particles kept.
TEST_F(SimulateTest, PrewarmSimulatesTheLastLifetimeAndRestartsTheCycle)
{
    ParticleSystem& system = MakeFountain();
    system.GetSettings().prewarm = true;
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FALSE(system.GetState().stopped);
    EXPECT_EQ(system.GetState().cycleTime, 0.0f);
    EXPECT_GE(system.GetManagerIndex(), 0);
    // One particle of slack allows for a birth or death falling on either side of a step boundary.
    EXPECT_NEAR(static_cast<int>(system.GetParticles().GetCount()), 20, 1);
    // Somebody close to the end of life shows that a whole lifetime was simulated, not just that
    // enough particles exist.
    EXPECT_GT(OldestProgress(system), 95.0f);
    EXPECT_LE(OldestProgress(system), 100.0f);
}

TEST_F(SimulateTest, SimulateWithoutRestartAdvancesThePausedCycle)
{
    ParticleSystem& system = MakeFountain();
    system.Play();
    // Simulate leaves the system paused: it is neither playing nor stopped, and it has left the
    // manager, so it will not advance until it is played again. One second at 10 a second gives
    // about 10 particles, none old enough to die.
    system.Simulate(1.0f, false);
    EXPECT_NEAR(system.GetState().cycleTime, 1.0f, 0.02f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.GetState().stopped);
    EXPECT_EQ(system.GetManagerIndex(), -1);
    EXPECT_NEAR(static_cast<int>(system.GetParticles().GetCount()), 10, 1);
}

TEST_F(SimulateTest, ARestartBeyondTheLastLifetimeOfAFiniteCycleLeavesItStoppedAndEmpty)
{
    ParticleSystem& system = MakeFountain();
    system.GetSettings().looping = false;
    system.Play();
    // Emission ends at 5 s and the last particle dies by 7 s, so at 7.5 s nothing can be left
    // alive.
    system.Simulate(7.5f, true);
    EXPECT_TRUE(system.GetState().stopped);
    EXPECT_TRUE(system.GetState().stopEmitting);
    EXPECT_EQ(system.GetParticles().GetCount(), 0u);
    EXPECT_EQ(system.GetManagerIndex(), -1);
}

TEST_F(SimulateTest, AHugeDurationIsAPrecisionError)
{
    ParticleSystem& system = MakeFountain();
    // Near 1e9 neighbouring floats are 64 apart, so adding a step of 0.02 would not change the
    // time at all. The call is expected to log the error once and leave the system stopped and
    // empty.
    system.Simulate(1e9f, true);
    EXPECT_EQ(CountLoggedContaining("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too large value."), 1);
    EXPECT_TRUE(system.GetState().stopped);
    EXPECT_EQ(system.GetParticles().GetCount(), 0u);
}

TEST_F(SimulateTest, ACulledSystemFastForwardsWhenSeenAgain)
{
    ParticleSystem& system = MakeFountain();
    system.Play();
    // The rest of the test depends on this: a system that cannot be culled would have nothing to
    // catch up on.
    ASSERT_TRUE(system.IsCullable());
    system.Cull();
    EXPECT_TRUE(system.GetState().culled);
    EXPECT_EQ(system.GetManagerIndex(), -1);
    // Culled 7.3 s ago (the clock stands at 0): a looping cycle of 5 moves on by 2.3 s.
    system.GetState().cullTime = -7.3;
    system.OnBecameVisible();
    EXPECT_FALSE(system.GetState().culled);
    EXPECT_NEAR(system.GetState().cycleTime, 2.3f, 0.02f);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_GE(system.GetManagerIndex(), 0);
    // The 2.3 s caught up on cover a full 2 s lifetime, so the count is back at its steady value.
    EXPECT_NEAR(static_cast<int>(system.GetParticles().GetCount()), 20, 1);

    // A finite cycle that ended while culled is cleared.
    ParticleSystem& finite = MakeFountain();
    finite.GetSettings().looping = false;
    finite.Play();
    finite.Simulate(4.0f, false);
    // Simulate paused the system and took it out of the manager, so it has to be playing again
    // before it is culled.
    finite.Play();
    finite.Cull();
    // From cycle time 4 another 7.3 s reaches 11.3 s, well past the 7 s at which the last particle
    // is gone.
    finite.GetState().cullTime = -7.3;
    finite.OnBecameVisible();
    EXPECT_TRUE(finite.GetState().stopped);
    EXPECT_EQ(finite.GetParticles().GetCount(), 0u);
    EXPECT_EQ(finite.GetManagerIndex(), -1);
}

TEST_F(SimulateTest, OnlyARendererInTheSceneCullsItsSystem)
{
    ParticleSystem& system = MakeFountain();
    system.Play();
    // The message alone must not cull: the system stays registered and keeps updating.
    system.OnBecameInvisible();
    EXPECT_FALSE(system.GetState().culled);
    EXPECT_GE(system.GetManagerIndex(), 0);
}

// A restarted simulation of a cullable system rebuilds its particles from the recorded emission in
// closed form; stepping the same emission in small fixed steps lands within 1e-3 of it.
TEST_F(SimulateTest, TheProceduralRebuildMatchesSteppedSimulation)
{
    InstallTimeManager();
    // First-order stepping errs by about half of acceleration × time × step. Under a gravity near
    // 9.81 over 0.2 s, a step of 0.02 would miss by about 0.02, while 0.0002 misses by about
    // 0.0002, inside the tolerance.
    EXPECT_TRUE(ReadStored(*m_Time, DescribeStored("TimeManager", R"({"Fixed Timestep": 0.0002})")));
    ParticleSystem* systems[2];
    for (ParticleSystem*& system : systems)
    {
        system = &MakeSystem("Closed Form");
        // Both systems share the seed and settings, so particle i of one can be compared with
        // particle i of the other.
        system->GetSettings().randomSeed = 5;
        system->GetInitialModule().startLifetime.SetScalar(5.0f);
        system->GetInitialModule().startSpeed.SetScalar(3.0f);
        system->GetInitialModule().gravityModifier = 1.0f;
        system->GetEmissionModule().SetBurst(0, 0.0f, 8, 8);
        system->GetEmissionModule().SetBurstCount(1);
        system->GetVelocityModule().SetEnabled(true);
        system->GetVelocityModule().y.SetScalar(1.0f);
        system->GetForceModule().SetEnabled(true);
        system->GetForceModule().x.SetScalar(1.0f);
        system->GetRotationModule().SetEnabled(true);
        system->GetRotationModule().curve.SetScalar(2.0f);
    }
    ParticleSystem& closedForm = *systems[0];
    ParticleSystem& stepped = *systems[1];
    // The restart flag selects the path: true rebuilds from the recorded emission, while playing
    // first and passing false steps through the same 0.2 s.
    closedForm.Simulate(0.2f, true);
    stepped.Play();
    stepped.Simulate(0.2f, false);

    const ParticleSystemParticles& a = closedForm.GetParticles();
    const ParticleSystemParticles& b = stepped.GetParticles();
    ASSERT_EQ(a.GetCount(), 8u);
    ASSERT_EQ(b.GetCount(), 8u);
    for (size_t i = 0; i < 8; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(a.position[axis][i], b.position[axis][i], 1e-3f) << i << " " << axis;
            EXPECT_NEAR(a.velocity[axis][i], b.velocity[axis][i], 1e-3f) << i << " " << axis;
        }
        EXPECT_NEAR(a.rotation[2][i], b.rotation[2][i], 1e-3f) << i;
        // After 0.2 s of a 5 s lifetime both sides should stand near 4 percent.
        EXPECT_NEAR(a.lifetimeProgress[i], b.lifetimeProgress[i], 1e-3f) << i;
    }
    // The burst of eight is held as a single record, from which the particles were rebuilt.
    EXPECT_EQ(closedForm.GetState().proceduralRecords.size(), 1u);
}
