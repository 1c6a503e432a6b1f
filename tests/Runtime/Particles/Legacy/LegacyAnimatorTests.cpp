/*
 * Ages, moves, colours and removes legacy particles through the animator and checks the results
 * against hand-worked or replayed values. Some tests pass a particle list and its info straight to
 * UpdateAnimator, while others attach the animator to an emitter and let UpdateParticles drive
 * both. The second route is needed for stopped simulation and for effects that destroy themselves,
 * as these depend on emitter and animator together. Random draws come from one generator shared by
 * the animators, so the tests copy its state before an update and replay it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "LegacyParticleTestSupport.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/ManagerTable.h"

// Adds a delayed call manager to the legacy particle fixture. A finished effect queues its
// destruction there and is not destroyed on the spot, so tests can count the queued calls while
// the emitter is still valid.
class LegacyAnimatorTest : public LegacyParticleTest
{
protected:
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        m_DelayedCalls = Make<DelayedCallManager>();
        GetManagerTable().Set(DelayedCallManager::kManagerTableSlot, m_DelayedCalls);
    }

    void TearDown() override
    {
        // The slot is emptied before the base class cleans up, so nothing done there can reach the
        // manager through the table.
        GetManagerTable().Set(DelayedCallManager::kManagerTableSlot, nullptr);
        LegacyParticleTest::TearDown();
    }

    // An animator that leaves velocities and colours alone unless a test asks.
    ParticleAnimator& MakeAnimator()
    {
        // No emitter is attached here. The tests that use this helper own the particle list and
        // hand it to UpdateAnimator themselves.
        GameObject& node = MakeNode("Animated");
        ParticleAnimator& animator = Attach<ParticleAnimator>(node);
        animator.doesAnimateColor = false;
        return animator;
    }

    // The one-shot emitter of an effect that should go once its particles are gone.
    ParticleEmitter& MakeSelfDestroyingEffect(float burst)
    {
        EllipsoidParticleEmitter& emitter = MakeEmitter();
        emitter.oneShot = true;
        emitter.minEmission = emitter.maxEmission = burst;
        // Equal limits give all particles of the burst the same life, so they die in the same
        // frame.
        emitter.minEnergy = emitter.maxEnergy = 3.0f;
        ParticleAnimator& animator = AttachTo<ParticleAnimator>(emitter);
        animator.SetAutodestruct(true);
        Activate(emitter);
        return emitter;
    }

    DelayedCallManager* m_DelayedCalls = nullptr;
};

TEST_F(LegacyAnimatorTest, DampingKeepsItsShareOfVelocityPerSecondAndLoadsClamped)
{
    ParticleAnimator& animator = MakeAnimator();
    animator.damping = 0.5f;
    LegacyParticleList particles(kMemTempAlloc);
    LegacyParticle particle = MakeParticle(Vector3f(), 10.0f);
    particle.velocity = Vector3f(1.0f, 0.0f, 0.0f);
    particles.push_back(particle);
    LegacyParticleInfo info;
    animator.UpdateAnimator(particles, info, 0.5f);
    // Damping is the share kept per second, so half a second keeps 0.5 to the power 0.5, about
    // 0.7071. The position moves with the damped velocity, to about 0.3536.
    EXPECT_NEAR(particles[0].velocity.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(particles[0].position.x, 0.5f * 0.70710677f, 1e-6f);
    // With a single particle both corners of the bounds collapse onto its position after the move.
    EXPECT_EQ(info.boundsMin, particles[0].position);
    EXPECT_EQ(info.boundsMax, particles[0].position);

    // Loading clamps to the range 0 to 1: 1.5 becomes 1, -2 becomes 0 and 0.25 passes unchanged.
    for (const auto& [stored, expected] : {std::pair{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}})
    {
        ASSERT_TRUE(ReadStored(animator, DescribeStored("ParticleAnimator", R"({"damping": )" + std::to_string(stored) + "}")));
        EXPECT_EQ(animator.damping, expected) << stored;
    }
}

TEST_F(LegacyAnimatorTest, AParticleAtHalfItsStartEnergyShowsTheMiddleKey)
{
    ParticleAnimator& animator = MakeAnimator();
    animator.doesAnimateColor = true;
    for (int i = 0; i < 5; ++i)
        animator.colorAnimation[i] = ColorRGBA32(static_cast<uint8_t>(10 * i), 100, static_cast<uint8_t>(200 - 10 * i), static_cast<uint8_t>(50 + i));
    LegacyParticleList particles(kMemTempAlloc);
    LegacyParticle half = MakeParticle(Vector3f(), 2.0f);
    half.energy = 1.25f; // 1 after this frame's ageing
    LegacyParticle newborn = MakeParticle(Vector3f(), 2.0f);
    // Ageing by 0.25 leaves 2.001, slightly more than the start energy of 2. The colour ramp must
    // hold at its full end here and not run past the first key.
    newborn.energy = 2.251f;
    particles.push_back(half);
    particles.push_back(newborn);
    LegacyParticleInfo info;
    animator.UpdateAnimator(particles, info, 0.25f);
    // Energy 1 of 2 is a ratio of 0.5. The five keys form four segments, so this falls exactly on
    // key 2, with no blending from its neighbours.
    EXPECT_EQ(particles[0].color, animator.colorAnimation[2]);
    // Just above full energy: 255/256 of the way from colorAnimation[1] to the birth colour.
    EXPECT_EQ(particles[1].color, LerpLegacyColor(animator.colorAnimation[1], animator.colorAnimation[0], 255));
}

TEST_F(LegacyAnimatorTest, StoppedSimulationFreezesParticlesAndBoundsWhileTheEmitterFills)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.minEmission = emitter.maxEmission = 100.0f;
    emitter.ellipsoid = Vector3f(1.0f, 1.0f, 1.0f);
    ParticleAnimator& animator = AttachTo<ParticleAnimator>(emitter);
    // The downward force makes the freeze visible, since a particle that was still simulated would
    // change its position.
    animator.force = Vector3f(0.0f, -10.0f, 0.0f);
    Activate(emitter);
    emitter.UpdateParticles(0.1f);
    ASSERT_EQ(emitter.GetParticles().size(), 10u);
    animator.stopSimulation = true;
    // Both values are copies. The next update appends to the list and grows the bounds, so
    // references would not preserve the earlier state.
    const LegacyParticle first = emitter.GetParticles()[0];
    const LegacyParticleInfo before = emitter.GetInfo();
    emitter.UpdateParticles(0.1f);
    EXPECT_EQ(emitter.GetParticles().size(), 20u);
    EXPECT_EQ(emitter.GetParticles()[0].position, first.position);
    EXPECT_EQ(emitter.GetParticles()[0].energy, first.energy);
    // The new particles grew the bounds at birth; the animator reset nothing.
    EXPECT_LE(emitter.GetInfo().boundsMin.y, before.boundsMin.y);
    EXPECT_GE(emitter.GetInfo().boundsMax.y, before.boundsMax.y);
}

TEST_F(LegacyAnimatorTest, DeadParticlesAreReplacedFromTheEndWithinOnePass)
{
    ParticleAnimator& animator = MakeAnimator();
    LegacyParticleList particles(kMemTempAlloc);
    particles.push_back(MakeParticle(Vector3f(0, 0, 0), 5.0f));
    particles.push_back(MakeParticle(Vector3f(1, 0, 0), 0.5f)); // dies at j = 1
    particles.push_back(MakeParticle(Vector3f(2, 0, 0), 5.0f));
    particles.push_back(MakeParticle(Vector3f(3, 0, 0), 0.5f)); // the end: moved to 1, dies too
    LegacyParticleInfo info;
    // At index 1 the dead particle is replaced by the last one, which dies as well and is replaced
    // by the one at x = 2. The index may advance only when a living particle stands there,
    // otherwise the second dead one would survive the pass.
    animator.UpdateAnimator(particles, info, 1.0f);
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[1].position.x, 2.0f);
    EXPECT_EQ(particles[1].energy, 4.0f) << "the moved particle is aged once";

    // The survivors have 4 s left, so a step of 10 s removes both and the pass must cope with the
    // list running empty.
    animator.UpdateAnimator(particles, info, 10.0f);
    EXPECT_TRUE(particles.empty());
}

TEST_F(LegacyAnimatorTest, AOneShotEffectIsDestroyedOnTheFirstFrameAfterItsParticlesDiedAndNeverBurstsAgain)
{
    ParticleEmitter& emitter = MakeSelfDestroyingEffect(10.0f);
    emitter.UpdateParticles(1.0f);
    EXPECT_EQ(emitter.GetParticles().size(), 10u);
    // Energy 3.001, less one a frame: gone in the fourth frame.
    for (int frame = 2; frame <= 4; ++frame)
        emitter.UpdateParticles(1.0f);
    // The birth frame already ages the burst, so the energies run 2.001, 1.001, 0.001 and then
    // below zero.
    EXPECT_TRUE(emitter.GetParticles().empty());
    EXPECT_EQ(m_DelayedCalls->GetCallCount(), 0u);
    // An empty list would normally make a one-shot emitter burst again. This frame has to
    // recognise that its particles have lived and died, and queue the destruction instead.
    emitter.UpdateParticles(1.0f);
    EXPECT_TRUE(emitter.GetParticles().empty()) << "no second burst";
    EXPECT_EQ(m_DelayedCalls->GetCallCount(), 1u);
}

TEST_F(LegacyAnimatorTest, AnEffectThatEmittedNothingIsDestroyedWhenItStopsEmitting)
{
    // A burst of 0 leaves the list empty from the start, so the effect can never be ended by the
    // death of its particles.
    ParticleEmitter& emitter = MakeSelfDestroyingEffect(0.0f);
    emitter.UpdateParticles(0.02f);
    EXPECT_EQ(m_DelayedCalls->GetCallCount(), 0u) << "still emitting";
    // Switching emission off is the other way to finish: nothing is alive and nothing more will be
    // born.
    emitter.emit = false;
    emitter.UpdateParticles(0.02f);
    EXPECT_EQ(m_DelayedCalls->GetCallCount(), 1u);
}

TEST_F(LegacyAnimatorTest, TheStoredAutodestructFlagKeepsAStateThatSawParticles)
{
    ParticleEmitter& emitter = MakeSelfDestroyingEffect(1.0f);
    // The helper returns only the emitter, so the animator is looked up on the game object they
    // share.
    ParticleAnimator& animator = *static_cast<ParticleAnimator*>(emitter.GetGameObject().FindComponentByExactClassID(ParticleAnimator::kClassID));
    // One update with a live particle is enough to move the state on to the one that remembers
    // particles existed.
    emitter.UpdateParticles(0.02f);
    ASSERT_EQ(animator.GetAutodestructState(), ParticleAnimator::kAutodestructParticlesExisted);
    // The stored value is a plain boolean and cannot say whether particles have existed. Reading
    // true must therefore leave the richer state alone, while reading false below switches it off.
    ASSERT_TRUE(ReadStored(animator, DescribeStored("ParticleAnimator", R"({"autodestruct": true})")));
    EXPECT_EQ(animator.GetAutodestructState(), ParticleAnimator::kAutodestructParticlesExisted);
    ASSERT_TRUE(ReadStored(animator, DescribeStored("ParticleAnimator", R"({"autodestruct": false})")));
    EXPECT_EQ(animator.GetAutodestructState(), ParticleAnimator::kAutodestructOff);
}

// Every live particle, in its final place in the list, draws three floats (x, y, z) from the
// animator's generator, with or without a random force; dead ones draw nothing. Long enough a list
// that a pass working in batches covers whole batches, a partial one and the dead in between.
TEST_F(LegacyAnimatorTest, RandomForceDrawsThreeFloatsPerLiveParticleInListOrder)
{
    ParticleAnimator& animator = MakeAnimator();
    animator.rndForce = Vector3f(1.0f, 2.0f, 4.0f);
    LegacyParticleList particles(kMemTempAlloc);
    for (int i = 0; i < 203; ++i)
        particles.push_back(MakeParticle(Vector3f(float(i), 0, 0), i % 7 == 3 ? 0.05f : 5.0f));
    const float dt = 0.1f;
    // This is a copy of the shared generator from before the update, used to replay the same draws
    // in the loop below.
    XorShift128 expected = GetParticleAnimatorRandom();
    LegacyParticleInfo info;
    animator.UpdateAnimator(particles, info, dt);

    // Of the 203 indices, 29 leave a remainder of 3 when divided by 7. Their energy of 0.05 does
    // not last the step of 0.1, which leaves 174.
    ASSERT_EQ(particles.size(), 203u - 29u);
    for (size_t j = 0; j < particles.size(); ++j)
    {
        const Vector3f push = animator.rndForce * dt;
        Vector3f velocity;
        for (int axis = 0; axis < 3; ++axis)
        {
            const float r = expected.GetFloat();
            // The result runs from +push at r = 0 to -push at r = 1. For y the push is 0.2, so r =
            // 0.25 gives 0.15 - 0.05 = 0.1. The comparison is exact, so a shorter form such as
            // push * (1 - 2r) could fail through rounding.
            velocity[axis] = push[axis] * (1.0f - r) - push[axis] * r;
        }
        ASSERT_EQ(particles[j].velocity, velocity) << j;
        // The particles start at z = 0 with no velocity, so the z position is just this frame's
        // movement.
        EXPECT_EQ(particles[j].position.z, velocity.z * dt) << j;
    }
    // 174 particles account for 522 draws. One extra draw for a dead particle would shift the
    // sequence and show here.
    EXPECT_EQ(GetParticleAnimatorRandom().Get(), expected.Get());

    // Without a random force the draws still happen.
    animator.rndForce = Vector3f(0, 0, 0);
    // Taken again at this point because the check above has itself advanced the shared generator
    // by one value.
    const XorShift128 before = GetParticleAnimatorRandom();
    animator.UpdateAnimator(particles, info, dt);
    XorShift128 advanced = before;
    for (size_t n = 0; n < 3 * particles.size(); ++n)
        advanced.Get();
    EXPECT_EQ(GetParticleAnimatorRandom().Get(), advanced.Get());
}

// The turn about the rotation axis uses the damped and pushed velocity for all three components.
TEST_F(LegacyAnimatorTest, VelocityTurnsAboutTheRotationAxisScaledByTheFrame)
{
    ParticleAnimator& animator = MakeAnimator();
    animator.worldRotationAxis = Vector3f(0.0f, 2.0f, 0.0f);
    LegacyParticleList particles(kMemTempAlloc);
    LegacyParticle particle = MakeParticle(Vector3f(0, 0, 0), 5.0f);
    particle.velocity = Vector3f(1.0f, 0.0f, 0.0f);
    particles.push_back(particle);
    LegacyParticleInfo info;
    info.useWorldSpace = 1;
    // The turn adds one cross product and does not restore the length, so the speed grows from 1
    // to the square root of 2.
    animator.UpdateAnimator(particles, info, 0.5f);
    // a = (0, 1, 0): v + a x v = (1, 0, 0) + (0, 0, -1).
    EXPECT_EQ(particles[0].velocity, Vector3f(1.0f, 0.0f, -1.0f));
    // The particle moves with the velocity after the turn: 0.5 s times (1, 0, -1).
    EXPECT_EQ(particles[0].position, Vector3f(0.5f, 0.0f, -0.5f));
    EXPECT_EQ(info.boundsMax, Vector3f(0.5f, 0.0f, -0.5f));
}

// Every particle of a long list (colours across all keys, a turn, growth, spin) ends exactly as it
// would alone, and the bounds are those of the moved positions. Start energies of 0, below 0 and
// NaN stay on the ramp's ends rather than picking keys outside it.
TEST_F(LegacyAnimatorTest, EveryParticleOfALongListMovesAsItWouldAlone)
{
    ParticleAnimator& animator = MakeAnimator();
    animator.doesAnimateColor = true;
    for (int i = 0; i < 5; ++i)
        animator.colorAnimation[i] = ColorRGBA32(static_cast<uint8_t>(250 - 60 * i), static_cast<uint8_t>(7 + 37 * i), 128, static_cast<uint8_t>(255 - 50 * i));
    animator.worldRotationAxis = Vector3f(0.3f, -1.1f, 0.7f);
    animator.force = Vector3f(0.5f, -9.81f, 0.25f);
    animator.damping = 0.8f;
    animator.sizeGrow = 0.4f;
    LegacyParticleList particles(kMemTempAlloc);
    for (int i = 0; i < 203; ++i)
    {
        LegacyParticle particle = MakeParticle(Vector3f(0.37f * float(i % 13), -0.9f * float(i % 7), 0.11f * float(i)), 5.0f, 0.5f + 0.01f * float(i));
        // Energies run from 0.06 to about 5.05. After ageing by 0.05 even the first particle is
        // still alive, so no replacement changes the order, and the colours cover the ramp from
        // almost empty to almost full.
        particle.energy = 0.06f + 0.0247f * float(i);
        particle.velocity = Vector3f(float(i % 5) - 2.0f, 0.3f * float(i % 11), -0.17f * float(i % 3));
        particle.angularVelocity = 0.05f * float(i % 17);
        particles.push_back(particle);
    }
    // The remaining energy is positive for these three. Measured against 0 the ratio is infinite,
    // against -3 it is negative and against NaN it is NaN, so an unclamped ratio would give no
    // usable key index.
    particles[9].startEnergy = 0.0f;
    particles[10].startEnergy = -3.0f;
    particles[11].startEnergy = std::numeric_limits<float>::quiet_NaN();
    // The untouched copy supplies the input for the single runs below, as the update overwrites
    // the list in place.
    const LegacyParticleList before = particles;
    LegacyParticleInfo info;
    info.useWorldSpace = 1;
    animator.UpdateAnimator(particles, info, 0.05f);

    ASSERT_EQ(particles.size(), before.size());
    Vector3f lower = before[0].position, upper = before[0].position;
    for (size_t j = 0; j < before.size(); ++j)
    {
        LegacyParticleList alone(kMemTempAlloc);
        alone.push_back(before[j]);
        LegacyParticleInfo aloneInfo;
        aloneInfo.useWorldSpace = 1;
        animator.UpdateAnimator(alone, aloneInfo, 0.05f);
        // The comparison is by bytes, so it demands identical rounding in long and single runs. It
        // also works for particle 11, whose NaN start energy would never compare equal to itself
        // as a float.
        ASSERT_EQ(std::memcmp(&alone[0], &particles[j], sizeof(LegacyParticle)), 0) << j;
        lower = Min(lower, particles[j].position);
        upper = Max(upper, particles[j].position);
    }
    // Full energy does not give key 0 exactly, because the blend stops at 255 of 256 parts.
    const ColorRGBA32 full = LerpLegacyColor(animator.colorAnimation[1], animator.colorAnimation[0], 255);
    EXPECT_EQ(particles[9].color, full) << "a start energy of 0 counts as full";
    EXPECT_EQ(particles[10].color, animator.colorAnimation[4]) << "a negative one as none";
    EXPECT_EQ(particles[11].color, full) << "NaN as full";
    EXPECT_EQ(info.boundsMin, lower);
    EXPECT_EQ(info.boundsMax, upper);
}
