/*
 * Checks the binding that lets animation curves drive particle properties by path name. A path is
 * matched into a generic binding, bound to a system, and then read and written as a float whatever
 * the property's own type is. The tests cover the value types, the conversion of floats to flags
 * and colour bytes, names that must not bind, and writes made while update jobs are running.
 * BindAndWrite performs the whole chain for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "ParticleTestSupport.h"
#include "Runtime/Particles/ParticleSystemPropertyBinding.h"

namespace
{
// Binds the path on the system as an animation curve would and writes the value through it.
int32_t BindAndWrite(const ParticleSystemPropertyBinding& binding, ParticleSystem& system, const char* path, float value)
{
    GenericBinding generic {};
    // The false asks for a float curve rather than an object-reference curve. Without a match
    // nothing is written.
    if (!binding.MatchAttribute(path, false, generic))
        return kUnboundValueType;
    BoundProperty bound;
    const int32_t valueType = binding.BindTarget(system, generic, bound);
    binding.WriteFloat(bound, value);
    // The bound property and the path must lead to the same value, and the bound property must
    // lead back to its path, so each write also tests both directions.
    EXPECT_EQ(binding.ReadFloat(bound), binding.GetValue(system, path)) << path;
    EXPECT_EQ(binding.PropertyPathFromBound(bound), path);
    return valueType;
}
}

TEST_F(ParticleSystemTest, AnimationCurvesReachEveryKindOfParticleProperty)
{
    ParticleSystem& system = MakeSystem();
    const ParticleSystemPropertyBinding binding;
    // Adding or removing an animatable path changes this count and has to be done on purpose.
    EXPECT_EQ(binding.GetPathCount(), 75);

    struct Case
    {
        const char* path;
        float written, readBack;
        int32_t valueType;
    };
    // The value read back differs from the written one where the property is no float. A channel
    // drops the fraction and keeps the low byte: 300.7 becomes 300 - 256 = 44, and -1, all bits
    // set, becomes 255. A flag turns 0.25 into 1.
    const Case cases[] = {
        {"SizeModule.curve.scalar", 2.5f, 2.5f, kFloatValueType},
        {"ColorModule.gradient.maxColor.g", 300.7f, 44.0f, kFloatValueType}, // 300 keeps its low byte
        {"InitialModule.startColor.minColor.a", -1.0f, 255.0f, kFloatValueType},
        {"ColorBySpeedModule.range.y", 7.0f, 7.0f, kFloatValueType},
        {"looping", 0.0f, 0.0f, kBoolValueType},
        {"CollisionModule.collidesWithDynamic", 0.25f, 1.0f, kFloatValueType},
        {"CollisionModule.interiorCollisions", 0.0f, 0.0f, kBoolValueType},
        {"startDelay", 1.5f, 1.5f, kFloatValueType},
        {"InitialModule.gravityModifier", -0.5f, -0.5f, kFloatValueType},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(BindAndWrite(binding, system, c.path, c.written), c.valueType) << c.path;
        EXPECT_EQ(binding.GetValue(system, c.path), c.readBack) << c.path;
    }
    // Evaluation uses the fast form, so a write that changed the scalar alone would have no effect
    // on the particles.
    EXPECT_EQ(system.GetSizeModule().curve.GetMaxFastForm().Evaluate(0.5f), 2.5f) << "the curve's fast forms follow the scalar";
    EXPECT_FALSE(system.GetSettings().looping);

    GenericBinding generic {};
    EXPECT_FALSE(binding.MatchAttribute("UVModule.cycles", false, generic)) << "the texture sheet has no animatable paths";
    EXPECT_FALSE(binding.MatchAttribute("SizeModule.curve.scalar", true, generic)) << "no object-reference curves";
    // The curve's scalar is 2.5 by now, so reading 0 shows that x is not another name for the
    // module's first curve.
    EXPECT_EQ(binding.GetValue(system, "SizeModule.x.scalar"), 0.0f);
    EXPECT_EQ(binding.AttributeFromPropertyPath(system, "VelocityModule.z.scalar"), "VelocityModule.z.scalar");
    EXPECT_EQ(binding.AttributeFromPropertyPath(system, "VelocityModule.w.scalar"), "");
}

// Flags bind as bools (the dynamic-collision flag as a float), channels as floats; a flag reads 1
// when set and any non-zero value sets it; channels keep 1.0 as 1, NaN as 0 and saturate values
// beyond the 32-bit integers; a name that is no path, or only a part of one, does not bind.
TEST_F(ParticleSystemTest, FlagsAndChannelsBindWithTheirTypesAndUnknownNamesDoNot)
{
    ParticleSystem& system = MakeSystem();
    const ParticleSystemPropertyBinding binding;
    const std::pair<const char*, int32_t> types[] = {
        {"looping", kBoolValueType},
        {"ForceModule.randomizePerFrame", kBoolValueType},
        {"CollisionModule.interiorCollisions", kBoolValueType},
        {"CollisionModule.collidesWithDynamic", kFloatValueType},
        {"InitialModule.randomizeRotationDirection", kFloatValueType},
        {"ColorModule.gradient.maxColor.a", kFloatValueType},
    };
    for (const auto& [path, type] : types)
    {
        GenericBinding generic {};
        ASSERT_TRUE(binding.MatchAttribute(path, false, generic)) << path;
        BoundProperty bound;
        EXPECT_EQ(binding.BindTarget(system, generic, bound), type) << path;
    }

    system.GetForceModule().randomizePerFrame = true;
    EXPECT_EQ(binding.GetValue(system, "ForceModule.randomizePerFrame"), 1.0f);
    BindAndWrite(binding, system, "ForceModule.randomizePerFrame", 0.0f);
    EXPECT_FALSE(system.GetForceModule().randomizePerFrame);
    // The flag was just cleared, so only this write can set it; converting 0.25 to an integer
    // first would give 0 and leave it off.
    BindAndWrite(binding, system, "ForceModule.randomizePerFrame", 0.25f);
    EXPECT_TRUE(system.GetForceModule().randomizePerFrame);

    // Saturation is to the 32-bit integer, not to the byte, and the low byte is taken afterwards:
    // 1e20 becomes 0x7FFFFFFF and stores 255, -1e20 becomes 0x80000000 and stores 0.
    for (const auto& [written, stored] : {std::pair{1.0f, 1.0f}, {std::nanf(""), 0.0f}, {1e20f, 255.0f}, {-1e20f, 0.0f}})
    {
        BindAndWrite(binding, system, "ColorModule.gradient.maxColor.a", written);
        EXPECT_EQ(binding.GetValue(system, "ColorModule.gradient.maxColor.a"), stored) << written;
    }

    for (const char* name : {"ColorModule.gradient", "ForceModule.w.scalar", ""})
    {
        GenericBinding generic {};
        EXPECT_FALSE(binding.MatchAttribute(name, false, generic)) << name;
        BoundProperty bound;
        // A generic binding left by a failed match must not lead to some default property, so
        // binding it anyway has to report unbound.
        EXPECT_EQ(binding.BindTarget(system, generic, bound), kUnboundValueType) << name;
    }
}

#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"

// A write completes the frame's running update jobs before it changes a module.
TEST_F(ParticleSystemTest, AnAnimatedWriteCompletesTheRunningUpdateJobs)
{
    CreateWorkerJobQueue(2);
    ParticleSystem& system = MakeSystem();
    system.GetEmissionModule().GetRate().SetScalar(100.0f);
    system.Play();
    const ParticleSystemPropertyBinding binding;
    GetParticleSystemManager()->UpdateAll(1.0f / 30.0f);
    // Without jobs in flight the check after the write would pass and prove nothing, hence the
    // assert.
    ASSERT_TRUE(GetParticleSystemManager()->AreJobsRunning());
    BindAndWrite(binding, system, "InitialModule.startSize.scalar", 3.0f);
    EXPECT_FALSE(GetParticleSystemManager()->AreJobsRunning());
    GetParticleSystemManager()->EndUpdateAll();
    // The frame is ended and the system deactivated before the job queue they use is destroyed.
    system.Deactivate(0);
    DestroyWorkerJobQueue();
}

#include "Runtime/Objects/IAnimation.h"
#include "Runtime/Objects/ModuleInterfaces.h"

TEST_F(ParticleSystemTest, WithoutAnAnimationModuleNoBindingIsInstalled)
{
    // This is the precondition of the test: with an animation module present, Install could have
    // something to register with.
    ASSERT_EQ(GetKinemoAnimationModule(), nullptr);
    ParticleSystemPropertyBinding::Install();
    EXPECT_EQ(GetParticleSystemPropertyBinding(), nullptr);
}
