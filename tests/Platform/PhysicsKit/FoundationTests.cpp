/*
 * Checks the kit's creation rules, error reporting, cooking parameters and pose validation. The
 * first two tests call the factories directly with a RecordingErrors, so they can see refusals and
 * must release what they make; the later ones that need a kit take it from KitTestWorld. Since a
 * second foundation is refused while one lives, each test has to end with its own released. The
 * rotation tests need no kit at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "KitTestWorld.h"
#include "Platform/PhysicsKit/Cooking.h"

using namespace PhysicsKit;

TEST(PhysicsKitFoundation, OnlyTheKitsVersionIsAccepted)
{
    MallocAllocator allocator;
    RecordingErrors errors;
    EXPECT_EQ(CreateFoundation(0x03040000, allocator, errors), nullptr);
    ASSERT_EQ(errors.errors.size(), 1u);
    // A refusal shows up twice: as the null result and as one recorded error.
    EXPECT_EQ(errors.errors[0].code, kErrorInvalidParameter);
    Foundation* foundation = CreateFoundation(kVersion, allocator, errors);
    ASSERT_NE(foundation, nullptr);
    EXPECT_EQ(CreateFoundation(kVersion, allocator, errors), nullptr) << "one foundation at a time";
    foundation->release();
}

TEST(PhysicsKitFoundation, TestsCanMakeFoundationAndSdkCreationFail)
{
    MallocAllocator allocator;
    RecordingErrors errors;
    // The switch covers one creation: the next call returns null and the same call after it
    // succeeds.
    FailNextFoundationCreation();
    EXPECT_EQ(CreateFoundation(kVersion, allocator, errors), nullptr);
    Foundation* foundation = CreateFoundation(kVersion, allocator, errors);
    ASSERT_NE(foundation, nullptr);
    FailNextPhysicsCreation();
    EXPECT_EQ(CreatePhysics(kVersion, *foundation, TolerancesScale()), nullptr);
    Physics* physics = CreatePhysics(kVersion, *foundation, TolerancesScale());
    EXPECT_NE(physics, nullptr);
    // Physics was made from the foundation, so it goes first, the order KitTestWorld's destructor
    // also keeps.
    physics->release();
    foundation->release();
}

TEST(PhysicsKitFoundation, ErrorLevelDropsMaskedCodesAndNonFinitePosesAreReported)
{
    KitTestWorld kit;
    // The complement leaves every code on except the two warnings, so both reports below are
    // dropped while the invalid-parameter error still arrives.
    kit.foundation->setErrorLevel(~(kErrorDebugWarning | kErrorPerformanceWarning));
    PHYSICSKIT_REPORT(kErrorPerformanceWarning, "slow");
    PHYSICSKIT_REPORT(kErrorDebugWarning, "debug");
    EXPECT_TRUE(kit.errors.errors.empty());
    RigidActor* body = kit.AddBox(KitTestWorld::kDynamic, false, At(0.0f));
    body->setGlobalPose(At(NAN));
    ASSERT_EQ(kit.errors.errors.size(), 1u);
    EXPECT_EQ(kit.errors.errors[0].code, kErrorInvalidParameter);
    // RecordingErrors stores an empty string for a null file, so a non-empty one proves the report
    // carried its source position.
    EXPECT_FALSE(kit.errors.errors[0].file.empty());
    EXPECT_GT(kit.errors.errors[0].line, 0);
    EXPECT_EQ(body->getGlobalPose().p.x, 0.0f) << "the pose is kept";
}

TEST(PhysicsKitFoundation, CookingKeepsItsParameters)
{
    KitTestWorld kit;
    CookingParams params(kit.physics->getTolerancesScale());
    params.targetPlatform = kPlatformArm;
    Cooking* cooking = CreateCooking(kVersion, *kit.foundation, params);
    ASSERT_NE(cooking, nullptr);
    EXPECT_EQ(cooking->getParams().targetPlatform, kPlatformArm);
    // The test leaves these two alone, so they show what CookingParams derives from the kit's
    // default tolerances scale.
    EXPECT_FLOAT_EQ(cooking->getParams().skinWidth, 0.025f);
    EXPECT_FLOAT_EQ(cooking->getParams().areaTestEpsilon, 0.06f);
    cooking->release();
}

// A rotation is accepted only near unit length: infinite and NaN parts, and finite parts whose
// squares overflow, are refused like a long or short one.
TEST(PhysicsKitFoundation, OnlyUnitFiniteRotationsMakeAValidPose)
{
    // Finite as a float, but its square, about 9e76, overflows to infinity, so the summed length
    // is infinite too.
    constexpr float kHuge = 3.0e38f;
    const struct
    {
        // The tolerance applies to the squared length: w = 1.0004 gives 1.0008, within 1e-3 of
        // one, while 1.01 gives 1.0201 and is refused.
        Quat rotation;
        bool valid;
    } cases[] = {
        {Quat{0.0f, 0.0f, 0.0f, 1.0f}, true},
        {Quat{0.0f, 0.38268343f, 0.0f, 0.92387953f}, true},
        {Quat{0.0f, 0.0f, 0.0f, 1.0004f}, true},
        {Quat{0.0f, 0.0f, 0.0f, 1.01f}, false},
        {Quat{0.0f, 0.0f, 0.0f, 0.0f}, false},
        {Quat{INFINITY, 0.0f, 0.0f, 1.0f}, false},
        {Quat{0.0f, -INFINITY, 0.0f, 0.0f}, false},
        {Quat{0.0f, 0.0f, NAN, 1.0f}, false},
        {Quat{kHuge, 0.0f, 0.0f, kHuge}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.rotation.IsUnit(), c.valid) << c.rotation.x << ' ' << c.rotation.y << ' ' << c.rotation.z << ' ' << c.rotation.w;
        EXPECT_EQ((Transform{c.rotation, Vec3{}}.IsValid()), c.valid);
    }
    EXPECT_FALSE((Transform{Quat{}, Vec3{0.0f, NAN, 0.0f}}.IsValid()));
}

// The unit test answers as the squared length summed part by part and compared with the tolerance
// does, for every rotation whose length lies about the tolerance's two ends: each float w there,
// alone and with small other parts that the sum's order rounds differently.
TEST(PhysicsKitFoundation, TheUnitTestHoldsItsToleranceToTheLastBit)
{
    const Quat others[] = {
        Quat{0.0f, 0.0f, 0.0f, 0.0f},
        Quat{1e-4f, 3e-3f, 2e-5f, 0.0f},
        Quat{0.02f, 1e-5f, 0.031f, 0.0f},
    };
    int accepted = 0;
    for (const Quat& other : others)
    {
        // nextafter visits every float in the range, so a test that rounds differently in the last
        // bit is caught. With no other parts the limits lie near w = 0.9995 and 1.0005; the third
        // row adds about 0.00136 to the sum and moves the upper one down to about 0.9998.
        for (float w = 0.9993f; w < 1.0007f; w = std::nextafter(w, 2.0f))
        {
            const Quat q{other.x, other.y, other.z, w};
            const bool expected = std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1.0f) < 1e-3f;
            ASSERT_EQ(q.IsUnit(), expected) << q.x << ' ' << q.y << ' ' << q.z << ' ' << std::hexfloat << w;
            accepted += expected ? 1 : 0;
        }
    }
    // Without this count the loop would also pass if both sides refused every rotation.
    EXPECT_GT(accepted, 0);
}
