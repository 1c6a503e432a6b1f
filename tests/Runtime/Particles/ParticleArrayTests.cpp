#include <gtest/gtest.h>

#include "Runtime/Particles/ParticleSystemParticles.h"

namespace
{
// Particles whose every attribute tells their index.
void FillNumbered(ParticleSystemParticles& particles, size_t count)
{
    particles.Reserve(64);
    particles.Resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        particles.SetPosition(i, Vector3f(float(i), 0.0f, 0.0f));
        particles.SetVelocity(i, Vector3f(0.0f, float(i), 0.0f));
        for (int axis = 0; axis < 3; ++axis)
            particles.animatedVelocity[axis][i] = 0.0f;
        particles.rotation[2][i] = float(i);
        particles.size[0][i] = float(i) + 0.5f;
        particles.color[i] = ColorRGBA32(uint8_t(i), 0, 0, 255);
        particles.randomSeed[i] = uint32_t(i);
        particles.lifetimeProgress[i] = float(i);
        particles.inverseStartLifetime[i] = 1.0f;
    }
}
}

TEST(ParticleArrays, OptionalGroupsTakeTheirDefaults)
{
    ParticleSystemParticles particles;
    FillNumbered(particles, 5);
    particles.EnableSize3D();
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(particles.size[1][i], particles.size[0][i]);
        EXPECT_EQ(particles.size[2][i], particles.size[0][i]);
    }
    particles.EnableAngularVelocity();
    particles.angularVelocity[2][3] = 7.0f;
    EXPECT_TRUE(particles.angularVelocity[0].empty());
    particles.EnableRotation3D();
    for (int axis = 0; axis < 3; ++axis)
    {
        ASSERT_EQ(particles.angularVelocity[axis].size(), 5u);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(particles.angularVelocity[axis][i], 0.0f);
    }
    particles.EnableAxisOfRotation();
    EXPECT_EQ(particles.axisOfRotation[1][4], 1.0f);
    EXPECT_EQ(particles.axisOfRotation[0][4], 0.0f);
    particles.SetExtraFloatArrayCount(2);
    EXPECT_EQ(particles.extraFloats[1].size(), 5u);
    EXPECT_EQ(particles.GetCapacity(), 64u);
    EXPECT_GE(particles.axisOfRotation[0].capacity(), 64u);
}

TEST(ParticleArrays, KillingTheLastParticleAndSwaps)
{
    ParticleSystemParticles particles;
    FillNumbered(particles, 4);
    particles.CopyParticle(3, 3);
    particles.Resize(3);
    EXPECT_EQ(particles.GetCount(), 3u);
    EXPECT_EQ(particles.GetPosition(2).x, 2.0f);
    particles.SwapParticles(0, 2);
    EXPECT_EQ(particles.randomSeed[0], 2u);
    EXPECT_EQ(particles.color[2].r, 0);
    EXPECT_EQ(particles.GetVelocity(0).y, 2.0f);
}

TEST(ParticleArrays, TriggerBitsFollowCopiesAndSwapsAndGrowCleared)
{
    ParticleSystemParticles particles;
    FillNumbered(particles, 40);
    particles.SetHasTriggerBits(true);
    EXPECT_EQ(particles.GetTriggerBitCount(), 40u);
    for (size_t i = 0; i < 40; ++i)
        particles.SetTriggerBit(i, true);
    particles.SetTriggerBit(5, false);
    particles.CopyParticle(6, 5);
    EXPECT_FALSE(particles.GetTriggerBit(6));
    particles.SwapParticles(6, 7);
    EXPECT_TRUE(particles.GetTriggerBit(6));
    EXPECT_FALSE(particles.GetTriggerBit(7));
    // Growth clears every added bit, up to the end of the last word.
    particles.Resize(70);
    EXPECT_EQ(particles.GetTriggerBitCount(), 70u);
    for (size_t i = 40; i < 96; ++i)
        EXPECT_FALSE(particles.GetTriggerBit(i)) << i;
    EXPECT_TRUE(particles.GetTriggerBit(39));
}

TEST(ParticleArrays, AppendFromCopiesPresentGroupsAndGivesSourcesWithoutBitsCleared)
{
    ParticleSystemParticles main, staging;
    FillNumbered(main, 3);
    FillNumbered(staging, 2);
    main.SetHasTriggerBits(true);
    for (size_t i = 0; i < 3; ++i)
        main.SetTriggerBit(i, true);
    main.Resize(5);
    main.SetTriggerBit(3, true); // stale bits the append must overwrite
    main.SetTriggerBit(4, true);
    main.AppendFrom(staging, 3, false, false);
    EXPECT_EQ(main.GetPosition(4).x, 1.0f);
    EXPECT_EQ(main.randomSeed[3], 0u);
    EXPECT_EQ(main.size[0][4], 1.5f);
    EXPECT_FALSE(main.GetTriggerBit(3));
    EXPECT_FALSE(main.GetTriggerBit(4));
    EXPECT_TRUE(main.GetTriggerBit(2));
}
