/*
 * Exercises the part of legacy emitters that decides when and how many particles are born, without
 * an animator to age them. Emission is driven either by UpdateParticles on one emitter or by
 * UpdateLegacyParticleEmitters, which walks the list of active emitters and skips those that
 * should not run. Tests set equal minimum and maximum rates, so counts follow from rate times
 * frame time. The rest covers inherited motion, membership of the active list and the conversion
 * of older stored data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LegacyParticleTestSupport.h"

using LegacyEmitterTest = LegacyParticleTest;

TEST_F(LegacyEmitterTest, AContinuousEmitterCarriesTheFractionFromFrameToFrame)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.minEmission = emitter.maxEmission = 15.0f; // 0.3 particles in a frame of 0.02 s
    Activate(emitter);
    // The running sum goes 0.3, 0.6, 0.9, 1.2. The fourth frame emits one particle, which would
    // never happen if each frame dropped its fraction.
    EXPECT_EQ(EmittedPerFrame(emitter, 4, 0.02f), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(LegacyEmitterTest, AOneShotEmitterBurstsOnlyWhileItsListIsEmpty)
{
    struct Case
    {
        // For a one-shot emitter this is the size of the burst, not a rate per second, so the
        // frame time plays no part in it.
        float emission;
        int burst;
    };
    // The second case asks for 20000 particles and must be cut to kMaxLegacyParticles.
    for (const Case& c : {Case{10.0f, 10}, Case{20000.0f, kMaxLegacyParticles}})
    {
        EllipsoidParticleEmitter& emitter = MakeEmitter();
        emitter.oneShot = true;
        emitter.minEmission = emitter.maxEmission = c.emission;
        Activate(emitter);
        EXPECT_EQ(EmittedPerFrame(emitter, 3, 0.02f), (std::vector<int>{c.burst, 0, 0})) << c.emission;
        // Clearing by hand shows that the emitter looks at whether its list is empty, and not at
        // whether it has burst before.
        emitter.ClearParticles();
        EXPECT_EQ(EmittedPerFrame(emitter, 1, 0.02f), (std::vector<int>{c.burst})) << "the list emptied: another burst";
    }
}

TEST_F(LegacyEmitterTest, WorldSpaceParticlesInheritTheEmittersMotionButNotOnTheFirstEmission)
{
    for (const bool worldSpace : {true, false})
    {
        EllipsoidParticleEmitter& emitter = MakeEmitter();
        emitter.minEmission = emitter.maxEmission = 100.0f; // two particles a frame
        emitter.useWorldSpace = worldSpace;
        Activate(emitter);
        // This update only establishes where the emitter is. Without an earlier emission there is
        // no distance from which to derive a velocity.
        emitter.UpdateParticles(0.02f);
        ASSERT_EQ(emitter.GetParticles().size(), 2u);
        for (const LegacyParticle& particle : emitter.GetParticles())
            EXPECT_EQ(particle.velocity, Vector3f()) << "the first emission carries no emitter motion";

        // The jump amounts to 50 units per second, of which new world-space particles take 2.5. In
        // local space they move along with the emitter, so nothing is added.
        TransformOf(emitter).SetWorldPosition(Vector3f(1.0f, 0.0f, 0.0f));
        emitter.UpdateParticles(0.02f);
        ASSERT_EQ(emitter.GetParticles().size(), 4u);
        // 1 unit in 0.02 s, times the share 0.05.
        const float expected = worldSpace ? 2.5f : 0.0f;
        // New particles are appended, so indices 2 and 3 are those born after the move.
        for (size_t i = 2; i < 4; ++i)
        {
            EXPECT_NEAR(emitter.GetParticles()[i].velocity.x, expected, 1e-4f) << worldSpace;
            EXPECT_EQ(emitter.GetParticles()[i].velocity.y, 0.0f);
        }
    }
}

TEST_F(LegacyEmitterTest, WithoutAnAnimatorTheListFillsToItsCapacityAndStops)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.minEmission = emitter.maxEmission = 10.0f;
    emitter.minEnergy = emitter.maxEnergy = 3.0f;
    Activate(emitter);
    // At 10 per second each frame of 0.1 s is due one particle. A hundred frames would give about
    // 100 of them, far more than the list may hold.
    for (int frame = 0; frame < 100; ++frame)
        emitter.UpdateParticles(0.1f);
    // Room for rate times life plus the particle in the making: 30 + 0.99999994 rounds to 31 in floats.
    EXPECT_EQ(emitter.GetParticles().size(), 31u);
    EXPECT_EQ(emitter.GetParticles().capacity(), 31u);
    // A newborn carries 0.001 more energy than its start energy, and without an animator it keeps
    // that surplus.
    EXPECT_EQ(emitter.GetParticles()[0].energy, emitter.GetParticles()[0].startEnergy + 0.001f) << "nothing ages the particles";
}

TEST_F(LegacyEmitterTest, ShortFramesAndInactiveOrDisabledEmittersSkipTheUpdate)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.minEmission = emitter.maxEmission = 1000.0f;
    UpdateLegacyParticleEmitters(0.02f);
    EXPECT_TRUE(emitter.GetParticles().empty()) << "not active: not in the list";
    Activate(emitter);
    EXPECT_TRUE(emitter.IsInActiveList());
    // The frame is just below the length at which the walk begins to update emitters.
    UpdateLegacyParticleEmitters(0.00009f);
    EXPECT_TRUE(emitter.GetParticles().empty());
    emitter.enabled = false;
    UpdateLegacyParticleEmitters(0.02f);
    EXPECT_TRUE(emitter.GetParticles().empty());
    emitter.enabled = true;
    UpdateLegacyParticleEmitters(0.02f);
    // 1000 per second over 0.02 s is 20. The frame spent disabled must not be made up for, or the
    // count would be higher.
    EXPECT_EQ(emitter.GetParticles().size(), 20u);
}

TEST_F(LegacyEmitterTest, DeactivatedAndDestroyedEmittersLeaveTheActiveList)
{
    EllipsoidParticleEmitter& kept = MakeEmitter("Kept");
    kept.minEmission = kept.maxEmission = 100.0f;
    EllipsoidParticleEmitter& destroyed = MakeEmitter("Destroyed");
    Activate(kept);
    Activate(destroyed);
    ASSERT_TRUE(destroyed.IsInActiveList());
    // The game object is fetched while the emitter is still valid, since the emitter is freed
    // first and cannot be asked afterwards.
    GameObject& gameObject = destroyed.GetGameObject();
    Object::DestroyAndFree(&destroyed);
    Object::DestroyAndFree(&gameObject);
    // The walk must not meet the freed emitter.
    UpdateLegacyParticleEmitters(0.02f);
    EXPECT_EQ(kept.GetParticles().size(), 2u);

    // Deactivating the game object takes the emitter off the list and clears its record of having
    // emitted, but does not empty its particles.
    kept.GetGameObject().SetActive(false);
    EXPECT_FALSE(kept.IsInActiveList());
    EXPECT_EQ(kept.GetInfo().hadEverEmitted, 0);
    EXPECT_EQ(kept.GetParticles().size(), 2u) << "particles stay through deactivation";
}

TEST_F(LegacyEmitterTest, OlderDataStoredTheEmitterVelocityShareFortyTimesLarger)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    StoredObject stored = DescribeStored("EllipsoidParticleEmitter", R"({"emitterVelocityScale": 2, "m_Ellipsoid": {"x": 1, "y": 2, "z": 3}})");
    // Marking the root node as version 1 makes the reader treat the data as the old layout and
    // divide the share by 40, so 2 becomes 0.05.
    stored.tree.GetNode(0).m_Version = 1;
    ASSERT_TRUE(ReadStored(emitter, stored));
    EXPECT_FLOAT_EQ(emitter.emitterVelocityScale, 0.05f);
    EXPECT_EQ(emitter.ellipsoid, Vector3f(1.0f, 2.0f, 3.0f));

    // The version is left as DescribeStored sets it, so the same number 2 must now be read without
    // the division.
    ASSERT_TRUE(ReadStored(emitter, DescribeStored("EllipsoidParticleEmitter", R"({"emitterVelocityScale": 2})")));
    EXPECT_EQ(emitter.emitterVelocityScale, 2.0f) << "the current version keeps its value";
}
