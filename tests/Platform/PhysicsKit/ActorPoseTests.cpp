#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "KitTestWorld.h"
#include "Platform/PhysicsKit/SceneWorld.h"

using namespace PhysicsKit;

namespace
{
// An eighth of a turn about y: its rotation matrix does not give the same quaternion back.
const Quat kTurned{0.0f, 0.38268343f, 0.0f, 0.92387953f};

struct MovedActorCase
{
    const char* name;
    KitTestWorld::Kind kind;
    bool trigger;
};

void PrintTo(const MovedActorCase& movedCase, std::ostream* out) { *out << movedCase.name; }

class PhysicsKitMovedActor : public ::testing::TestWithParam<MovedActorCase>
{
};

bool RayHits(Scene& scene, float x, const Shape* expected)
{
    RaycastHit hit;
    return scene.raycastSingle(Vec3{x, 5.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f, hit) && hit.shape == expected;
}

uint32_t OverlapsAt(Scene& scene, float x)
{
    Shape* hits[2] = {};
    return scene.overlapMultiple(Geometry::Sphere(0.1f), At(x), hits, 2);
}
}

// Between steps an actor is wherever it was last put: its pose reads back as given, and queries
// meet it there and no longer at any place it passed through.
TEST_P(PhysicsKitMovedActor, IsFoundWhereItWasLastPutBeforeTheNextStep)
{
    KitTestWorld kit;
    RigidActor* actor = kit.AddBox(GetParam().kind, GetParam().trigger, At(3.0f));
    const Shape* shape = actor->getShape(0);
    ASSERT_TRUE(RayHits(*kit.scene, 3.0f, shape));

    actor->setGlobalPose(At(6.0f));
    const Transform last{kTurned, Vec3{-3.0f, 0.0f, 0.0f}};
    actor->setGlobalPose(last);
    const Transform read = actor->getGlobalPose();
    EXPECT_EQ(read.q.y, last.q.y);
    EXPECT_EQ(read.q.w, last.q.w);
    EXPECT_EQ(read.p.x, last.p.x);

    EXPECT_TRUE(RayHits(*kit.scene, -3.0f, shape));
    EXPECT_FALSE(RayHits(*kit.scene, 3.0f, shape)) << "the first place";
    EXPECT_FALSE(RayHits(*kit.scene, 6.0f, shape)) << "the place passed through";
    EXPECT_EQ(OverlapsAt(*kit.scene, -3.0f), 1u);
    EXPECT_EQ(OverlapsAt(*kit.scene, 6.0f), 0u);

    // A move after a query is placed again for the next one.
    actor->setGlobalPose(At(9.0f));
    EXPECT_EQ(OverlapsAt(*kit.scene, 9.0f), 1u);
    EXPECT_EQ(OverlapsAt(*kit.scene, -3.0f), 0u);
    kit.Step();
    EXPECT_NEAR(actor->getGlobalPose().p.x, 9.0f, 1e-5f);
    EXPECT_TRUE(RayHits(*kit.scene, 9.0f, shape));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PhysicsKitMovedActor,
                         ::testing::Values(MovedActorCase{"Static", KitTestWorld::kStatic, false},
                                           MovedActorCase{"StaticTrigger", KitTestWorld::kStatic, true},
                                           MovedActorCase{"Kinematic", KitTestWorld::kKinematic, false},
                                           MovedActorCase{"KinematicTrigger", KitTestWorld::kKinematic, true},
                                           MovedActorCase{"Dynamic", KitTestWorld::kDynamic, false},
                                           MovedActorCase{"DynamicTrigger", KitTestWorld::kDynamic, true}),
                         [](const ::testing::TestParamInfo<MovedActorCase>& info) { return std::string(info.param.name); });

// A kinematic trigger put into a static box between steps meets it in the next step, as if it
// had been there all along; its moves on the way count for nothing.
TEST(PhysicsKitActorPose, TriggerMovedSeveralTimesBetweenStepsMeetsWhatItEndsIn)
{
    KitTestWorld kit;
    RigidActor* wall = kit.AddBox(KitTestWorld::kStatic, false, At(0.0f));
    RigidActor* other = kit.AddBox(KitTestWorld::kStatic, false, At(20.0f));
    RigidActor* trigger = kit.AddBox(KitTestWorld::kKinematic, true, At(10.0f));
    kit.Step();
    ASSERT_TRUE(kit.events.triggers.empty());
    trigger->setGlobalPose(At(20.0f));
    trigger->setGlobalPose(At(0.5f));
    kit.Step();
    ASSERT_EQ(kit.events.triggers.size(), 1u);
    EXPECT_EQ(kit.events.triggers[0].otherActor, wall);
    EXPECT_NE(kit.events.triggers[0].otherActor, other);
    EXPECT_EQ(kit.events.triggers[0].status, static_cast<uint32_t>(kPairNotifyTouchFound));
}

// An actor that leaves the scene, or is released, while its move waits takes the move with it:
// the scene's next query and step neither touch it nor lose the moves of the others.
TEST(PhysicsKitActorPose, ActorLeavingWithAMovePendingKeepsItsPoseAndTheOthersTheirs)
{
    KitTestWorld kit;
    RigidActor* released = kit.physics->createRigidStatic(At(0.0f));
    released->createShape(Geometry::Box(0.5f, 0.5f, 0.5f), *kit.material);
    kit.scene->addActor(*released);
    RigidActor* removed = kit.AddBox(KitTestWorld::kStatic, false, At(3.0f));
    RigidActor* staying = kit.AddBox(KitTestWorld::kStatic, false, At(6.0f));

    released->setGlobalPose(At(1.0f));
    removed->setGlobalPose(At(4.0f));
    staying->setGlobalPose(At(7.0f));
    released->release();
    kit.scene->removeActor(*removed);

    EXPECT_TRUE(RayHits(*kit.scene, 7.0f, staying->getShape(0)));
    EXPECT_EQ(OverlapsAt(*kit.scene, 1.0f), 0u);
    EXPECT_EQ(OverlapsAt(*kit.scene, 4.0f), 0u);
    kit.Step();

    // Back in the scene, the removed actor is where it was last put.
    kit.scene->addActor(*removed);
    EXPECT_TRUE(RayHits(*kit.scene, 4.0f, removed->getShape(0)));
    EXPECT_FALSE(RayHits(*kit.scene, 3.0f, removed->getShape(0)));
}

// Queries may run on several threads at once; each meets the moved actor at its new place.
TEST(PhysicsKitActorPose, QueriesOnSeveralThreadsAfterAMoveAllSeeTheNewPlace)
{
    KitTestWorld kit;
    std::vector<RigidActor*> boxes;
    for (int i = 0; i < 8; ++i)
        boxes.push_back(kit.AddBox(KitTestWorld::kStatic, false, At(3.0f * static_cast<float>(i))));
    for (int round = 0; round < 20; ++round)
    {
        const float shift = round % 2 == 0 ? 1.0f : 0.0f;
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setGlobalPose(At(3.0f * static_cast<float>(i) + shift));
        std::vector<int> found(4, 0);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < found.size(); ++t)
        {
            threads.emplace_back([&, t] {
                for (size_t i = 0; i < boxes.size(); ++i)
                    found[t] += RayHits(*kit.scene, 3.0f * static_cast<float>(i) + shift, boxes[i]->getShape(0));
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (size_t t = 0; t < found.size(); ++t)
            ASSERT_EQ(found[t], static_cast<int>(boxes.size())) << "thread " << t << " in round " << round;
    }
}

namespace
{
// What happens to a falling body after its first step, before its pose is read.
enum class AfterStep
{
    kNothing,
    kBecomesKinematic,
    kLeavesTheScene,
};

struct FallenPoseCase
{
    const char* name;
    AfterStep change;
};

void PrintTo(const FallenPoseCase& fallenCase, std::ostream* out) { *out << fallenCase.name; }

class PhysicsKitFallenPose : public ::testing::TestWithParam<FallenPoseCase>
{
};

RigidDynamic* AddFallingBox(KitTestWorld& kit, const Transform& pose)
{
    RigidDynamic* body = kit.physics->createRigidDynamic(pose);
    body->createShape(Geometry::Box(0.5f, 0.5f, 0.5f), *kit.material);
    kit.scene->addActor(*body);
    kit.actors.push_back(body);
    return body;
}
}

// A step moves a falling body without the scene touching the actor; whatever the actor goes through
// before its pose is asked, the pose read is the one the step left in the body, to the last bit.
TEST_P(PhysicsKitFallenPose, ReadsWhereTheStepLeftTheBody)
{
    KitTestWorld kit;
    // Its centre of mass off its origin: the pose is the body's frame times the inverse of it.
    RigidDynamic* body = AddFallingBox(kit, {kTurned, Vec3{0.0f, 10.0f, 0.0f}});
    body->setCMassLocalPose(At(0.25f, 0.0f, 0.1f));
    kit.Step();
    kit.Step();
    const btTransform moved = body->GetBody()->getWorldTransform();
    const Transform expected = Multiply(FromBullet(moved), FromBullet(ToBullet(At(0.25f, 0.0f, 0.1f)).inverse()));

    if (GetParam().change == AfterStep::kBecomesKinematic)
        body->setRigidBodyFlag(kRigidBodyKinematic, true);
    else if (GetParam().change == AfterStep::kLeavesTheScene)
        kit.scene->removeActor(*body);
    const Transform read = body->getGlobalPose();
    EXPECT_LT(read.p.y, 10.0f) << "the body fell";
    EXPECT_EQ(read.p.x, expected.p.x);
    EXPECT_EQ(read.p.y, expected.p.y);
    EXPECT_EQ(read.p.z, expected.p.z);
    EXPECT_EQ(read.q.y, expected.q.y);
    EXPECT_EQ(read.q.w, expected.q.w);
    if (GetParam().change == AfterStep::kLeavesTheScene)
        kit.scene->addActor(*body);
}

INSTANTIATE_TEST_SUITE_P(AfterTheStep, PhysicsKitFallenPose,
                         ::testing::Values(FallenPoseCase{"Nothing", AfterStep::kNothing},
                                           FallenPoseCase{"BecomesKinematic", AfterStep::kBecomesKinematic},
                                           FallenPoseCase{"LeavesTheScene", AfterStep::kLeavesTheScene}),
                         [](const ::testing::TestParamInfo<FallenPoseCase>& info) { return std::string(info.param.name); });

// A kinematic body that stops being kinematic keeps the pose it was given, and falls from there
// in the next step.
TEST(PhysicsKitActorPose, BodyNoLongerKinematicFallsFromWhereItWasPut)
{
    KitTestWorld kit;
    RigidDynamic* body = AddFallingBox(kit, At(0.0f, 5.0f));
    body->setCMassLocalPose(At(0.25f));
    body->setRigidBodyFlag(kRigidBodyKinematic, true);
    kit.Step();
    body->setGlobalPose(At(0.0f, 8.0f));
    kit.Step();
    body->setRigidBodyFlag(kRigidBodyKinematic, false);
    EXPECT_EQ(body->getGlobalPose().p.y, 8.0f);
    EXPECT_EQ(body->getGlobalPose().p.x, 0.0f);
    kit.Step();
    EXPECT_LT(body->getGlobalPose().p.y, 8.0f);
}

// A kinematic target reaches its body at the next step of the scene the body is in when it steps:
// one set outside any scene waits for the body to enter one, one set before the body left a scene
// goes with it, and one dropped by the body's no longer being kinematic moves nothing.
TEST(PhysicsKitActorPose, KinematicTargetsFollowTheirBodyInAndOutOfTheScene)
{
    KitTestWorld kit;
    RigidDynamic* outside = kit.physics->createRigidDynamic(At(0.0f));
    outside->createShape(Geometry::Box(0.5f, 0.5f, 0.5f), *kit.material);
    outside->setRigidBodyFlag(kRigidBodyKinematic, true);
    outside->setKinematicTarget(At(2.0f));
    RigidDynamic* leaving = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kKinematic, false, At(10.0f)));
    leaving->setKinematicTarget(At(12.0f));
    kit.scene->removeActor(*leaving);
    RigidDynamic* dropped = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kKinematic, false, At(20.0f)));
    dropped->setKinematicTarget(At(22.0f));
    dropped->setRigidBodyFlag(kRigidBodyKinematic, false);
    kit.Step();
    EXPECT_EQ(leaving->getGlobalPose().p.x, 10.0f) << "stepped without its scene";
    EXPECT_EQ(dropped->getGlobalPose().p.x, 20.0f);

    kit.scene->addActor(*outside);
    kit.actors.push_back(outside);
    kit.scene->addActor(*leaving);
    kit.Step();
    EXPECT_EQ(outside->getGlobalPose().p.x, 2.0f);
    EXPECT_EQ(leaving->getGlobalPose().p.x, 12.0f);
    Transform target;
    EXPECT_FALSE(outside->getKinematicTarget(target)) << "a target is taken once";
}

// The world solves with the most position iterations any of its bodies asks for, as the bodies
// and their counts change.
TEST(PhysicsKitActorPose, SolverIterationsAreTheMostAnyBodyAsksFor)
{
    KitTestWorld kit;
    const auto worldIterations = [&kit] { return kit.scene->GetWorld().world.getSolverInfo().m_numIterations; };
    RigidDynamic* first = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kDynamic, false, At(0.0f)));
    first->setSolverIterationCounts(6);
    kit.Step();
    EXPECT_EQ(worldIterations(), 6);
    RigidDynamic* second = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kKinematic, false, At(5.0f)));
    second->setSolverIterationCounts(9);
    kit.Step();
    EXPECT_EQ(worldIterations(), 9);
    second->setSolverIterationCounts(3);
    kit.Step();
    EXPECT_EQ(worldIterations(), 6);
    kit.scene->removeActor(*first);
    kit.Step();
    EXPECT_EQ(worldIterations(), 3);
    kit.scene->addActor(*first);
}

// A trigger given to a moving body already in the scene follows the body after each step.
TEST(PhysicsKitActorPose, TriggerAddedToAMovingBodyInTheSceneFollowsIt)
{
    KitTestWorld kit;
    RigidActor* wall = kit.AddBox(KitTestWorld::kStatic, false, At(10.0f, 0.0f, 3.0f));
    RigidDynamic* body = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kDynamic, false, At(0.0f)));
    kit.Step();
    body->createShape(Geometry::Box(0.5f, 0.5f, 0.5f), *kit.material, At(0.0f, 0.0f, 3.0f), kShapeTrigger | kShapeSceneQuery);
    body->setLinearVelocity(Vec3{40.0f, 0.0f, 0.0f});
    for (int step = 0; step < 15 && kit.events.triggers.empty(); ++step)
        kit.Step();
    ASSERT_EQ(kit.events.triggers.size(), 1u);
    EXPECT_EQ(kit.events.triggers[0].otherActor, wall);
    EXPECT_EQ(kit.events.triggers[0].triggerActor, body);
}

namespace
{
struct KinematicPlacementCase
{
    const char* name;
    bool earlierTarget;
    KinematicMove move;
    Transform expectedTarget;
};

void PrintTo(const KinematicPlacementCase& placementCase, std::ostream* out) { *out << placementCase.name; }

class PhysicsKitKinematicPlacement : public ::testing::TestWithParam<KinematicPlacementCase>
{
};

void ExpectSameBits(const Transform& actual, const Transform& expected, const char* what)
{
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << what << " at x " << actual.p.x << ", rotation y " << actual.q.y;
}

// The body stands at x 1 and, when asked, already aims at x 5 unturned; it is then placed turned at x 3.
const Transform kPlaced{kTurned, Vec3{3.0f, 0.0f, 0.0f}};

const KinematicPlacementCase kKinematicPlacementCases[] = {
    {"TurnWithoutTarget", false, KinematicMove::kRotation, kPlaced},
    {"MoveWithoutTarget", false, KinematicMove::kPosition, kPlaced},
    {"TurnKeepsTargetPosition", true, KinematicMove::kRotation, Transform{kTurned, Vec3{5.0f, 0.0f, 0.0f}}},
    {"MoveKeepsTargetRotation", true, KinematicMove::kPosition, At(3.0f)},
    {"WholeReplacesTarget", true, KinematicMove::kWhole, kPlaced},
};
}

// A placed kinematic body reads back the pose at once; its target keeps the part the move leaves
// of one already set, and the step takes the body there.
TEST_P(PhysicsKitKinematicPlacement, PlacesThePoseAndAimsAtTheMergedTarget)
{
    KitTestWorld kit;
    auto* body = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kKinematic, false, At(1.0f)));
    if (GetParam().earlierTarget)
        body->setKinematicTarget(At(5.0f));
    body->placeKinematic(kPlaced, GetParam().move);
    ExpectSameBits(body->getGlobalPose(), kPlaced, "pose");
    Transform target;
    ASSERT_TRUE(body->getKinematicTarget(target));
    ExpectSameBits(target, GetParam().expectedTarget, "target");
    kit.Step();
    EXPECT_NEAR(body->getGlobalPose().p.x, GetParam().expectedTarget.p.x, 1e-5f);
    EXPECT_NEAR(body->getGlobalPose().q.y, GetParam().expectedTarget.q.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsKitKinematicPlacement, ::testing::ValuesIn(kKinematicPlacementCases), [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct PartPlacementCase
{
    const char* name;
    bool earlierTarget;
    KinematicMove move;
    Transform expectedPose;
    Transform expectedTarget;
};

void PrintTo(const PartPlacementCase& placementCase, std::ostream* out) { *out << placementCase.name; }

class PhysicsKitKinematicPartPlacement : public ::testing::TestWithParam<PartPlacementCase>
{
};

// Placed from kPlaced by its moved part alone: the other part stays where the body stands (x 1,
// unturned), and an earlier target at x 5 keeps its own.
const PartPlacementCase kPartPlacementCases[] = {
    {"TurnWithoutTarget", false, KinematicMove::kRotation, Transform{kTurned, Vec3{1.0f, 0.0f, 0.0f}}, Transform{kTurned, Vec3{1.0f, 0.0f, 0.0f}}},
    {"MoveWithoutTarget", false, KinematicMove::kPosition, At(3.0f), At(3.0f)},
    {"TurnKeepsTargetPosition", true, KinematicMove::kRotation, Transform{kTurned, Vec3{1.0f, 0.0f, 0.0f}}, Transform{kTurned, Vec3{5.0f, 0.0f, 0.0f}}},
    {"MoveKeepsTargetRotation", true, KinematicMove::kPosition, At(3.0f), At(3.0f)},
    {"WholeReplacesPoseAndTarget", true, KinematicMove::kWhole, kPlaced, kPlaced},
};
}

// The kit's call for the part the move names, given that part of the placed pose.
void PlacePart(RigidDynamic& body, const Transform& placed, KinematicMove move)
{
    if (move == KinematicMove::kRotation)
        body.turnKinematic(placed.q);
    else if (move == KinematicMove::kPosition)
        body.moveKinematic(placed.p);
    else
        body.placeKinematic(placed, move);
}

TEST_P(PhysicsKitKinematicPartPlacement, TakesTheMovedPartAndKeepsTheRest)
{
    KitTestWorld kit;
    auto* body = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kKinematic, false, At(1.0f)));
    if (GetParam().earlierTarget)
        body->setKinematicTarget(At(5.0f));
    PlacePart(*body, kPlaced, GetParam().move);
    ExpectSameBits(body->getGlobalPose(), GetParam().expectedPose, "pose");
    Transform target;
    ASSERT_TRUE(body->getKinematicTarget(target));
    ExpectSameBits(target, GetParam().expectedTarget, "target");
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsKitKinematicPartPlacement, ::testing::ValuesIn(kPartPlacementCases), [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct PartAfterStepCase
{
    const char* name;
    KinematicMove move;
    Vec3 centreOfMass;
};

void PrintTo(const PartAfterStepCase& stepCase, std::ostream* out) { *out << stepCase.name; }

class PhysicsKitKinematicPartAfterStep : public ::testing::TestWithParam<PartAfterStepCase>
{
};

const PartAfterStepCase kPartAfterStepCases[] = {
    {"TurnAtCentre", KinematicMove::kRotation, Vec3{}},
    {"MoveAtCentre", KinematicMove::kPosition, Vec3{}},
    {"TurnOffCentre", KinematicMove::kRotation, Vec3{0.25f, 0.5f, 0.0f}},
    {"MoveOffCentre", KinematicMove::kPosition, Vec3{0.25f, 0.5f, 0.0f}},
};

// A kinematic body turned, aimed at x 2 and stepped there: its pose is then the one the step left.
RigidDynamic& SteppedToTarget(KitTestWorld& kit, const Vec3& centreOfMass)
{
    auto* body = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kKinematic, false, At(1.0f)));
    body->setCMassLocalPose(Transform{Quat{}, centreOfMass});
    body->setKinematicTarget(Transform{kTurned, Vec3{2.0f, 0.0f, 0.0f}});
    return *body;
}
}

// After a step the part a placement keeps is the pose read back from where the step left the body,
// bit for bit, as a twin body stepped alongside reads it.
TEST_P(PhysicsKitKinematicPartAfterStep, KeepsThePartTheStepLeft)
{
    KitTestWorld kit;
    RigidDynamic& twin = SteppedToTarget(kit, GetParam().centreOfMass);
    RigidDynamic& body = SteppedToTarget(kit, GetParam().centreOfMass);
    kit.Step();
    const Transform left = twin.getGlobalPose();
    Transform expected = left;
    if (GetParam().move == KinematicMove::kRotation)
        expected.q = kPlaced.q;
    else
        expected.p = kPlaced.p;
    PlacePart(body, kPlaced, GetParam().move);
    ExpectSameBits(body.getGlobalPose(), expected, "pose");
    Transform target;
    ASSERT_TRUE(body.getKinematicTarget(target));
    ExpectSameBits(target, expected, "target");
    EXPECT_TRUE(kit.errors.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsKitKinematicPartAfterStep, ::testing::ValuesIn(kPartAfterStepCases), [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct RefusedPlacementCase
{
    const char* name;
    bool earlierTarget;
    KinematicMove move;
};

void PrintTo(const RefusedPlacementCase& refusedCase, std::ostream* out) { *out << refusedCase.name; }

class PhysicsKitRefusedKinematicPlacement : public ::testing::TestWithParam<RefusedPlacementCase>
{
};

// The earlier target lies where the body stands, so the part a move keeps is the target's own.
const RefusedPlacementCase kRefusedPlacementCases[] = {
    {"TurnWithoutTarget", false, KinematicMove::kRotation},
    {"MoveWithoutTarget", false, KinematicMove::kPosition},
    {"TurnWithTarget", true, KinematicMove::kRotation},
    {"MoveWithTarget", true, KinematicMove::kPosition},
    {"WholeWithTarget", true, KinematicMove::kWhole},
};
}

// A moved part that is not valid (a rotation not of unit length, a position not finite) is
// reported and places nothing: the body keeps its pose and its target.
TEST_P(PhysicsKitRefusedKinematicPlacement, ReportsAndKeepsPoseAndTarget)
{
    KitTestWorld kit;
    auto* body = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kKinematic, false, At(1.0f)));
    if (GetParam().earlierTarget)
        body->setKinematicTarget(At(1.0f));
    const Transform invalid{Quat{0.0f, 0.5f, 0.0f, 0.5f}, Vec3{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}};
    PlacePart(*body, invalid, GetParam().move);
    EXPECT_FALSE(kit.errors.errors.empty());
    ExpectSameBits(body->getGlobalPose(), At(1.0f), "pose");
    Transform target;
    ASSERT_EQ(body->getKinematicTarget(target), GetParam().earlierTarget);
    if (GetParam().earlierTarget)
        ExpectSameBits(target, At(1.0f), "target");
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsKitRefusedKinematicPlacement, ::testing::ValuesIn(kRefusedPlacementCases), [](const auto& info) { return std::string(info.param.name); });

// Aiming alone leaves the body where it is and merges the target the same way.
TEST(PhysicsKitActorPose, AimingAKinematicBodyKeepsItsPoseAndMergesTheTarget)
{
    KitTestWorld kit;
    auto* body = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kKinematic, false, At(1.0f)));
    body->setKinematicTarget(At(5.0f));
    body->aimKinematic(kPlaced, KinematicMove::kRotation);
    ExpectSameBits(body->getGlobalPose(), At(1.0f), "pose");
    Transform target;
    ASSERT_TRUE(body->getKinematicTarget(target));
    ExpectSameBits(target, Transform{kTurned, Vec3{5.0f, 0.0f, 0.0f}}, "target");
}

namespace
{
// How the body was last placed before the turn.
enum class BeforeTheTurn
{
    kTurned,
    kTurnedAndQueried,
    kTurnedAndStepped,
    kTurnedWithTargetElsewhere,
    kPlacedWithoutTarget,
    kTurnedThenMadeMoving,
    kTurnedThenTakenOutOfTheScene,
};

struct PendingTurnCase
{
    const char* name;
    BeforeTheTurn before;
    Quat rotation;
    bool turnedWhilePending;
};

void PrintTo(const PendingTurnCase& turnCase, std::ostream* out) { *out << turnCase.name; }

class PhysicsKitKinematicTurnWhilePending : public ::testing::TestWithParam<PendingTurnCase>
{
};

// A quarter turn about y, the turn made after kTurned.
const Quat kQuarterTurn{0.0f, 0.70710677f, 0.0f, 0.70710677f};

const PendingTurnCase kPendingTurnCases[] = {
    {"TurnedAgainBeforeTheStep", BeforeTheTurn::kTurned, kQuarterTurn, true},
    {"FirstTurnAfterAQuery", BeforeTheTurn::kTurnedAndQueried, kQuarterTurn, false},
    {"FirstTurnAfterAStep", BeforeTheTurn::kTurnedAndStepped, kQuarterTurn, false},
    {"TargetKeepsAnotherPosition", BeforeTheTurn::kTurnedWithTargetElsewhere, kQuarterTurn, false},
    {"NoTargetYet", BeforeTheTurn::kPlacedWithoutTarget, kQuarterTurn, false},
    {"NoLongerKinematic", BeforeTheTurn::kTurnedThenMadeMoving, kQuarterTurn, false},
    {"OutOfTheScene", BeforeTheTurn::kTurnedThenTakenOutOfTheScene, kQuarterTurn, false},
    {"RotationNotOfUnitLength", BeforeTheTurn::kTurned, Quat{0.0f, 0.5f, 0.0f, 0.5f}, false},
};

RigidDynamic& PlacedBeforeTheTurn(KitTestWorld& kit, BeforeTheTurn before)
{
    auto* body = static_cast<RigidDynamic*>(kit.AddBox(KitTestWorld::kKinematic, false, At(1.0f)));
    if (before == BeforeTheTurn::kPlacedWithoutTarget)
    {
        body->setGlobalPose(At(2.0f));
        return *body;
    }
    if (before == BeforeTheTurn::kTurnedWithTargetElsewhere)
        body->setKinematicTarget(At(5.0f));
    body->turnKinematic(kTurned);
    if (before == BeforeTheTurn::kTurnedAndQueried)
        OverlapsAt(*kit.scene, 1.0f);
    if (before == BeforeTheTurn::kTurnedAndStepped)
        kit.Step();
    if (before == BeforeTheTurn::kTurnedThenMadeMoving)
    {
        body->setRigidBodyFlag(kRigidBodyKinematic, false);
        // The test's two bodies lie in one place: moving ones would push each other apart.
        body->getShape(0)->setFlag(kShapeSimulation, false);
    }
    if (before == BeforeTheTurn::kTurnedThenTakenOutOfTheScene)
        kit.scene->removeActor(*body);
    return *body;
}
}

// The turn made without a call is the one turnKinematic makes, bit for bit, and is only made for a
// body whose pose still waits for the step and whose target keeps the pose's position; any other
// body or rotation is left as it was, for turnKinematic to place (and refuse).
TEST_P(PhysicsKitKinematicTurnWhilePending, TurnsAsTurnKinematicOrLeavesTheBody)
{
    KitTestWorld kit;
    RigidDynamic& twin = PlacedBeforeTheTurn(kit, GetParam().before);
    RigidDynamic& body = PlacedBeforeTheTurn(kit, GetParam().before);
    const Transform poseBefore = body.getGlobalPose();

    const bool turned = body.turnKinematicWhilePending(GetParam().rotation);
    EXPECT_EQ(turned, GetParam().turnedWhilePending);
    if (!turned)
    {
        ExpectSameBits(body.getGlobalPose(), poseBefore, "pose left as it was");
        body.turnKinematic(GetParam().rotation);
    }
    twin.turnKinematic(GetParam().rotation);

    ExpectSameBits(body.getGlobalPose(), twin.getGlobalPose(), "pose");
    Transform target, twinTarget;
    ASSERT_EQ(body.getKinematicTarget(target), twin.getKinematicTarget(twinTarget));
    if (twin.getKinematicTarget(twinTarget))
        ExpectSameBits(target, twinTarget, "target");
    kit.Step();
    ExpectSameBits(body.getGlobalPose(), twin.getGlobalPose(), "pose after the step");
}

INSTANTIATE_TEST_SUITE_P(Turns, PhysicsKitKinematicTurnWhilePending, ::testing::ValuesIn(kPendingTurnCases), [](const auto& info) { return std::string(info.param.name); });
