/*
 * Drives whole scenes through the kit and checks motion, touch events, filtering, actor counts and
 * queries against known results. A typical test adds actors, steps the world, then reads poses or
 * the events recorded during the fetch. Filter behaviour is seen through shader call counts, or
 * through bodies that rest on or fall through a ground. Where exact motion matters, the result is
 * compared bit for bit with plain Bullet or with a second scene built in another order.
 */
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "KitTestWorld.h"
#include "Platform/PhysicsKit/SceneWorld.h"

using namespace PhysicsKit;

namespace
{
// The same lone box stepped directly in a Bullet world.
float BulletFallHeight(float y0, int steps, float dt)
{
    // The world keeps pointers to the four objects declared before it; locals are destroyed in
    // reverse order, so it goes first.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    // There is no motion state, so the start pose comes from the construction info and the result
    // is read from the body's world transform. The inertia has no effect on a fall without
    // contacts.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box, btVector3(1, 1, 1));
    info.m_startWorldTransform.setOrigin(btVector3(0, y0, 0));
    btRigidBody body(info);
    world.addRigidBody(&body);
    // With zero substeps allowed, Bullet advances by exactly dt instead of cutting time into its
    // fixed internal steps.
    for (int i = 0; i < steps; ++i)
        world.stepSimulation(dt, 0);
    // The body is destroyed before the world, so it has to leave the world first.
    world.removeRigidBody(&body);
    return body.getWorldTransform().getOrigin().y();
}
}

TEST(PhysicsKitScene, LoneBodyFallsAsSemiImplicitEulerAndAsBulletAlone)
{
    KitTestWorld kit;
    RigidDynamic* body = kit.physics->createRigidDynamic(At(0.0f, 100.0f));
    body->createShape(Geometry::Box(0.5f, 0.5f, 0.5f), *kit.material);
    kit.scene->addActor(*body);
    kit.actors.push_back(body);
    const int steps = 50;
    for (int i = 0; i < steps; ++i)
        kit.Step(0.02f);
    // Velocity is updated before position, so step k drops the body by k * g * dt * dt. Over 50
    // steps that adds up to 9.81 * 0.0004 * 1275 = 5.0031, leaving the body near 94.9969.
    const float expected = 100.0f - 9.81f * 0.02f * 0.02f * steps * (steps + 1) / 2.0f;
    EXPECT_NEAR(body->getGlobalPose().p.y, expected, 1e-4);
    // Compared without a tolerance: the kit has to take the same floating-point path as Bullet,
    // not merely land close to it.
    EXPECT_EQ(body->getGlobalPose().p.y, BulletFallHeight(100.0f, steps, 0.02f));
}

// Every kind of actor against every other, trigger or not: driven into overlap and apart again,
// a pair reports found and lost once each, or nothing at all.
class PhysicsKitPairTable : public ::testing::TestWithParam<uint32_t>
{
};

// Runs 36 combinations for each worker count, each in a fresh world so that events from one pair
// cannot leak into the next.
TEST_P(PhysicsKitPairTable, FoundAndLostOnceOrNothing)
{
    const KitTestWorld::Kind kinds[] = {KitTestWorld::kStatic, KitTestWorld::kKinematic, KitTestWorld::kDynamic};
    const char* names[] = {"static", "kinematic", "dynamic"};
    for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
    for (int triggerA = 0; triggerA < 2; ++triggerA)
    for (int triggerB = 0; triggerB < 2; ++triggerB)
    {
        SCOPED_TRACE(std::string(names[a]) + (triggerA ? " trigger" : "") + " vs " + names[b] + (triggerB ? " trigger" : ""));
        KitTestWorld kit(GetParam());
        RigidActor* first = kit.AddBox(kinds[a], triggerA, At(0.0f));
        RigidActor* second = kit.AddBox(kinds[b], triggerB, At(5.0f));
        // Starts 5 apart with no touch, so the found event has to come from the move that follows.
        kit.Step();
        // Unit boxes 0.9 apart overlap by 0.1. The box is put back before each step because the
        // solver may push a dynamic one away; the repeats show that a lasting touch is not found
        // again.
        for (int i = 0; i < 3; ++i)
        {
            kit.MoveTo(*second, At(0.9f));
            kit.Step();
        }
        // The second step apart would reveal a lost event reported twice.
        for (int i = 0; i < 2; ++i)
        {
            kit.MoveTo(*second, At(5.0f));
            kit.Step();
        }
        (void)first;
        const bool bothStatic = a == 0 && b == 0;
        const bool trigger = triggerA || triggerB;
        const bool simulatedBody = kinds[a] == KitTestWorld::kDynamic || kinds[b] == KitTestWorld::kDynamic;
        // Two statics stay silent even when one is a trigger. Otherwise a trigger or a dynamic
        // body is enough: static trigger against kinematic gives 1, while plain kinematic against
        // plain kinematic gives 0.
        const int expected = bothStatic ? 0 : (trigger || simulatedBody ? 1 : 0);
        EXPECT_EQ(kit.events.Count(kPairNotifyTouchFound), expected);
        EXPECT_EQ(kit.events.Count(kPairNotifyTouchLost), expected);
        // These matter most with workers: the tasks run on other threads, yet events must arrive
        // inside the fetch and on the thread that calls it.
        EXPECT_FALSE(kit.events.deliveredOutsideFetch);
        EXPECT_FALSE(kit.events.deliveredOnOtherThread);
        if (expected == 1 && !trigger)
        {
            ASSERT_FALSE(kit.events.contacts.empty());
            EXPECT_FALSE(kit.events.contacts.front().points.empty());
        }
    }
}

// Zero workers runs the tasks on the waiting thread, three runs them on a pool; the expected
// events are the same.
INSTANTIATE_TEST_SUITE_P(Workers, PhysicsKitPairTable, ::testing::Values(0u, 3u));

TEST(PhysicsKitScene, ShapeReleasedWhileTouchingReportsLostWithRemovedFlag)
{
    for (bool trigger : {false, true})
    {
        KitTestWorld kit;
        kit.AddBox(KitTestWorld::kStatic, trigger, At(0.0f));
        RigidActor* body = kit.AddBox(KitTestWorld::kDynamic, false, At(0.9f));
        kit.Step();
        ASSERT_EQ(kit.events.Count(kPairNotifyTouchFound), 1);
        // The touch is still open when its shape goes away, so the lost event has to be kept for
        // the following fetch.
        body->getShape(0)->release();
        EXPECT_EQ(kit.events.Count(kPairNotifyTouchLost), 0) << "reported only by the next fetch";
        kit.Step();
        ASSERT_EQ(kit.events.Count(kPairNotifyTouchLost), 1);
        // A trigger pair is recorded in a different list from a contact pair, so the flags are
        // read from the one that applies.
        const uint32_t flags = trigger ? kit.events.triggers.back().flags : kit.events.contacts.back().flags;
        EXPECT_NE(flags, 0u);
    }
}

TEST(PhysicsKitScene, FilterShaderIsAskedOncePerPairAndAgainAfterFilterDataChanges)
{
    KitTestWorld kit;
    // The counter is shared by the tests in this process, so only differences from this value mean
    // anything.
    const int before = ReportingFilterShaderCalls();
    kit.AddBox(KitTestWorld::kStatic, false, At(0.0f));
    RigidActor* body = kit.AddBox(KitTestWorld::kDynamic, false, At(0.9f));
    for (int i = 0; i < 5; ++i)
    {
        // Holds the overlap, so the pair stays alive through all five steps and a single question
        // must serve them.
        kit.MoveTo(*body, At(0.9f));
        kit.Step();
    }
    EXPECT_EQ(ReportingFilterShaderCalls() - before, 1);
    // New filter data makes the earlier answer stale; the next step asks once more, taking the
    // difference from 1 to 2.
    body->getShape(0)->setSimulationFilterData(FilterData{1, 0, 0, 0});
    kit.MoveTo(*body, At(0.9f));
    kit.Step();
    EXPECT_EQ(ReportingFilterShaderCalls() - before, 2);
}

// A pair that leaves the broadphase and comes back keeps its answer; a filter change forgets the
// answers of the changed shape's pairs and no other's.
TEST(PhysicsKitScene, DecisionsOutliveOverlapAndAreForgottenForTheChangedShapeOnly)
{
    KitTestWorld kit;
    RigidActor* ground = kit.AddBox(KitTestWorld::kStatic, false, At(0.0f));
    RigidActor* right = kit.AddBox(KitTestWorld::kDynamic, false, At(0.9f));
    RigidActor* left = kit.AddBox(KitTestWorld::kDynamic, false, At(-0.9f));
    // Both dynamic boxes are placed again before each step, so that contact pushes cannot change
    // which pairs overlap. At 0.9 and -0.9 the boxes are 1.8 apart and form no pair with each
    // other.
    const auto stepAt = [&](float rightX) {
        kit.MoveTo(*right, At(rightX));
        kit.MoveTo(*left, At(-0.9f));
        kit.Step();
    };
    const int before = ReportingFilterShaderCalls();
    stepAt(0.9f);
    EXPECT_EQ(ReportingFilterShaderCalls() - before, 2) << "ground-right and ground-left";
    // Reads Bullet's own pair cache, since the shader count alone cannot tell a pair that stayed
    // from one that left and returned.
    btOverlappingPairCache& pairs = *kit.scene->GetWorld().world.getPairCache();
    ASSERT_EQ(pairs.getNumOverlappingPairs(), 2);
    stepAt(5.0f);
    stepAt(5.0f);
    // Without this check the unchanged count below would prove nothing, as the pair might never
    // have left.
    ASSERT_EQ(pairs.getNumOverlappingPairs(), 1) << "the right box's pair left the broadphase";
    stepAt(0.9f);
    ASSERT_EQ(pairs.getNumOverlappingPairs(), 2);
    EXPECT_EQ(ReportingFilterShaderCalls() - before, 2) << "the pair came back with its answer";

    // The ground is in both pairs, so the count goes from 2 to 4; the right box is in one, so its
    // change adds only 1.
    ground->getShape(0)->setSimulationFilterData(FilterData{1, 0, 0, 0});
    stepAt(0.9f);
    EXPECT_EQ(ReportingFilterShaderCalls() - before, 4) << "both of the ground's pairs asked again";
    right->getShape(0)->setSimulationFilterData(FilterData{2, 0, 0, 0});
    stepAt(0.9f);
    EXPECT_EQ(ReportingFilterShaderCalls() - before, 5) << "only the right box's pair asked again";
    // With no further change the new answers are kept as well.
    stepAt(0.9f);
    EXPECT_EQ(ReportingFilterShaderCalls() - before, 5);
}

// Every pair keeps its own answer: ten boxes falling side by side onto a ground, so each box holds
// answers for its neighbours before it meets the ground, and a shader that lets only the boxes of
// the ground's group collide with it (and no two neighbours, which are of different groups).
TEST(PhysicsKitScene, EachPairKeepsItsOwnDecision)
{
    KitTestWorld kit(0, [](FilterObjectAttributes, FilterData d0, FilterObjectAttributes, FilterData d1, PairFlags& flags, const void*, uint32_t) -> FilterFlags {
        flags = kPairContactDefault;
        // The words act as group masks. The ground and the even boxes have 1 and the odd boxes 2,
        // so 1 & 1 collides while 1 & 2 is suppressed, both for odd box against ground and for
        // neighbours.
        return (d0.word0 & d1.word0) != 0 ? kFilterDefault : kFilterSuppress;
    });
    RigidActor* ground = kit.AddBox(KitTestWorld::kStatic, false, At(5.0f, -0.5f));
    // The widened ground spans x from -5 to 15 with its top at y = 0, so it lies under all ten
    // boxes, which stand from 0 to 9.45.
    ground->getShape(0)->setGeometry(Geometry::Box(10.0f, 0.5f, 1.0f));
    ground->getShape(0)->setSimulationFilterData(FilterData{1, 0, 0, 0});
    std::vector<RigidActor*> boxes;
    for (int i = 0; i < 10; ++i)
    {
        // Neighbours 1.05 apart: their broadphase boxes overlap as they fall.
        RigidActor* box = kit.AddBox(KitTestWorld::kDynamic, false, At(1.05f * static_cast<float>(i), 3.0f));
        box->setActorFlag(kActorDisableGravity, false);
        box->getShape(0)->setSimulationFilterData(FilterData{i % 2 == 0 ? 1u : 2u, 0, 0, 0});
        boxes.push_back(box);
    }
    // Two seconds is ample for the drop from 3: even boxes have come to rest, and odd ones are far
    // below the ground.
    for (int i = 0; i < 100; ++i)
        kit.Step();
    for (int i = 0; i < 10; ++i)
    {
        const float y = boxes[i]->getGlobalPose().p.y;
        if (i % 2 == 0)
            EXPECT_NEAR(y, 0.5f, 0.05f) << "box " << i << " rests on the ground";
        else
            EXPECT_LT(y, 0.0f) << "box " << i << " falls through it";
    }
}

TEST(PhysicsKitScene, SuppressedPairsNeitherCollideNorReport)
{
    KitTestWorld kit(0, [](FilterObjectAttributes, FilterData, FilterObjectAttributes, FilterData, PairFlags& flags, const void*, uint32_t) -> FilterFlags {
        // Asks for contacts and a found event on purpose: the suppress answer has to win over the
        // pair flags.
        flags = kPairContactDefault | kPairNotifyTouchFound;
        return kFilterSuppress;
    });
    kit.AddBox(KitTestWorld::kStatic, false, At(0.0f, -0.5f));
    RigidActor* body = kit.AddBox(KitTestWorld::kDynamic, false, At(0.0f, 0.6f));
    body->setActorFlag(kActorDisableGravity, false);
    // Twenty steps of free fall cover 9.81 * 0.0004 * 210 = 0.82, which takes the centre from 0.6
    // to about -0.22. A box held up by the ground would stay near 0.5.
    for (int i = 0; i < 20; ++i)
        kit.Step();
    EXPECT_LT(body->getGlobalPose().p.y, 0.0f) << "fell through the ground";
    EXPECT_TRUE(kit.events.contacts.empty());
}

TEST(PhysicsKitScene, BoxRestsOnTheGroundAndActorCountsFollowTheScene)
{
    KitTestWorld kit;
    kit.AddBox(KitTestWorld::kStatic, false, At(0.0f, -0.5f));
    RigidActor* body = kit.AddBox(KitTestWorld::kDynamic, false, At(0.0f, 1.0f));
    body->setActorFlag(kActorDisableGravity, false);
    for (int i = 0; i < 100; ++i)
        kit.Step();
    EXPECT_NEAR(body->getGlobalPose().p.y, 0.5f, 0.05f);
    EXPECT_EQ(kit.scene->getNbActors(kActorSelectRigidStatic), 1u);
    EXPECT_EQ(kit.scene->getNbActors(kActorSelectRigidDynamic), 1u);
    // The selection flags combine as a mask, and the result is the sum of both kinds.
    EXPECT_EQ(kit.scene->getNbActors(kActorSelectRigidStatic | kActorSelectRigidDynamic), 2u);
}

// The step walks the scene's rigid bodies only: one removed mid-scene is neither counted nor
// stepped again, kinematic bodies count as rigid bodies, and the statics keep their own count.
TEST(PhysicsKitScene, ActorCountsFollowAddsAndRemovalsOfEachKind)
{
    KitTestWorld kit;
    RigidActor* ground = kit.AddBox(KitTestWorld::kStatic, false, At(0.0f, -0.5f));
    kit.AddBox(KitTestWorld::kStatic, false, At(5.0f, -0.5f));
    RigidActor* falling = kit.AddBox(KitTestWorld::kDynamic, false, At(0.0f, 2.0f));
    RigidActor* removed = kit.AddBox(KitTestWorld::kDynamic, false, At(3.0f, 2.0f));
    kit.AddBox(KitTestWorld::kKinematic, false, At(-3.0f, 2.0f));
    falling->setActorFlag(kActorDisableGravity, false);
    struct Expected
    {
        uint32_t statics, dynamics;
    };
    // Also checks that the combined selection equals the sum, so no actor is missed or counted
    // twice.
    const auto expectCounts = [&](Expected expected, const char* when) {
        EXPECT_EQ(kit.scene->getNbActors(kActorSelectRigidStatic), expected.statics) << when;
        EXPECT_EQ(kit.scene->getNbActors(kActorSelectRigidDynamic), expected.dynamics) << when;
        EXPECT_EQ(kit.scene->getNbActors(kActorSelectRigidStatic | kActorSelectRigidDynamic), expected.statics + expected.dynamics) << when;
    };
    // The three dynamics are the falling box, the one about to be removed and the kinematic one.
    expectCounts({2, 3}, "as built");
    kit.scene->removeActor(*removed);
    // The world releases what is in this list, so an actor released by hand must be taken out of
    // it first.
    kit.actors.erase(std::find(kit.actors.begin(), kit.actors.end(), removed));
    removed->release();
    expectCounts({2, 2}, "after a body left");
    // Leaving the scene does not release the actor: it stays in the kit's list and can be added
    // again.
    kit.scene->removeActor(*ground);
    expectCounts({1, 2}, "after the ground left");
    kit.scene->addActor(*ground);
    expectCounts({2, 2}, "after the ground came back");
    for (int i = 0; i < 60; ++i)
        kit.Step();
    EXPECT_NEAR(falling->getGlobalPose().p.y, 0.5f, 0.05f) << "the remaining body still steps onto the ground";
}

namespace
{
// A stack of boxes on a ground, each body built either whole before it joins the scene or in the
// scene call by call (shape, mass, centre of mass, kind, pose), as the engine's components build
// theirs; answers the boxes' heights added up after the steps.
enum class BodyBuild
{
    // The scene first sees the body with its shape, mass and pose already set.
    kBeforeAdding,
    // The scene holds the body from the start, at the identity pose and without a shape, while the
    // later calls complete it.
    kAfterAdding,
};

// Both variants create the same bodies in the same order with the same final poses; only the
// moment of joining the scene differs. No step runs until all the boxes are complete, so
// half-built states must leave no trace in the result.
double StackHeightAfterSteps(BodyBuild build)
{
    KitTestWorld kit;
    RigidStatic* ground = kit.physics->createRigidStatic(At(2.0f, -0.5f, 2.0f));
    ground->createShape(Geometry::Box(10.0f, 0.5f, 10.0f), *kit.material);
    kit.scene->addActor(*ground);
    kit.actors.push_back(ground);
    std::vector<RigidDynamic*> boxes;
    for (int i = 0; i < 64; ++i)
    {
        // A 4 x 4 x 4 block with gaps of 0.1: i = 37 is column 1, row 1 and layer 2, which gives
        // (1.1, 2.8, 1.1).
        const Transform pose = At(1.1f * static_cast<float>(i % 4), 0.6f + 1.1f * static_cast<float>(i / 16), 1.1f * static_cast<float>((i / 4) % 4));
        RigidDynamic* box = kit.physics->createRigidDynamic(build == BodyBuild::kBeforeAdding ? pose : Transform{});
        if (build == BodyBuild::kAfterAdding)
            kit.scene->addActor(*box);
        box->createShape(Geometry::Box(0.5f, 0.5f, 0.5f), *kit.material);
        RigidBodyExt::SetMassAndUpdateInertia(*box, 1.0f);
        box->setRigidBodyFlag(kRigidBodyKinematic, false);
        if (build == BodyBuild::kAfterAdding)
            box->setGlobalPose(pose);
        else
            kit.scene->addActor(*box);
        kit.actors.push_back(box);
        boxes.push_back(box);
    }
    for (int step = 0; step < 60; ++step)
        kit.Step();
    // Summed in double so that adding the float heights does not round away small differences
    // between the two runs.
    double sum = 0.0;
    for (RigidDynamic* box : boxes)
        sum += box->getGlobalPose().p.y;
    return sum;
}
}

// A body enters the world once, at its first step, however it was built: the stack then settles
// to the last bit as one built before joining the scene (a body that left and entered the world
// with each call while built took another place in Bullet's lists, and the stack another way).
TEST(PhysicsKitScene, ABodyBuiltInTheSceneSettlesAsOneBuiltBeforeJoiningIt)
{
    // Exact equality is intended: contacts are solved one after another, so a different body order
    // in Bullet would show up in the last bits.
    EXPECT_EQ(StackHeightAfterSteps(BodyBuild::kAfterAdding), StackHeightAfterSteps(BodyBuild::kBeforeAdding));
}

// More touching pairs than the world's starting manifold and algorithm pools hold: the pairs past
// them collide, rest and report like the first ones.
TEST(PhysicsKitScene, PairsBeyondTheStartingCollisionPoolsCollideAndReportAlike)
{
    KitTestWorld kit;
    const int pairs = 600;
    std::vector<RigidActor*> bodies;
    for (int i = 0; i < pairs; ++i)
    {
        // Thirty pairs to a row, 3 apart, so that neighbours never touch: i = 65 stands at x 15, z
        // 6. Each box starts 0.1 above its own ground.
        const float x = 3.0f * (i % 30), z = 3.0f * (i / 30);
        kit.AddBox(KitTestWorld::kStatic, false, At(x, -0.5f, z));
        bodies.push_back(kit.AddBox(KitTestWorld::kDynamic, false, At(x, 0.6f, z)));
        bodies.back()->setActorFlag(kActorDisableGravity, false);
    }
    for (int i = 0; i < 50; ++i)
        kit.Step();
    // Exact on purpose: a missing pair would lower the count, and a touch lost and found again
    // would raise it.
    EXPECT_EQ(kit.events.Count(kPairNotifyTouchFound), pairs);
    for (int i = 0; i < pairs; ++i)
        ASSERT_NEAR(bodies[i]->getGlobalPose().p.y, 0.5f, 0.05f) << "body " << i;
}

TEST(PhysicsKitScene, KinematicBodyReachesItsTargetAtTheEndOfTheStep)
{
    KitTestWorld kit;
    RigidActor* body = kit.AddBox(KitTestWorld::kKinematic, false, At(0.0f));
    // The whole distance is covered in one step, whatever its length; the target is a pose to
    // arrive at, not a velocity.
    static_cast<RigidDynamic*>(body)->setKinematicTarget(At(1.0f, 2.0f, 3.0f));
    kit.Step();
    const Transform pose = body->getGlobalPose();
    EXPECT_FLOAT_EQ(pose.p.x, 1.0f);
    EXPECT_FLOAT_EQ(pose.p.y, 2.0f);
    EXPECT_FLOAT_EQ(pose.p.z, 3.0f);
}

TEST(PhysicsKitScene, SimulateTwiceWithoutFetchIsRefused)
{
    KitTestWorld kit;
    EXPECT_TRUE(kit.scene->simulate(0.02f));
    // The first step is still waiting for its fetch. The refusal reports one error and leaves that
    // step intact, so the fetch below still succeeds.
    EXPECT_FALSE(kit.scene->simulate(0.02f));
    // With no workers the queued tasks run here, on the calling thread, before the blocking fetch.
    kit.dispatcher.Drain();
    EXPECT_TRUE(kit.scene->fetchResults(true));
    ASSERT_EQ(kit.errors.errors.size(), 1u);
    EXPECT_EQ(kit.errors.errors[0].code, kErrorInvalidOperation);
}

TEST(PhysicsKitScene, CompoundBodiesAreFilteredAndReportedChildByChild)
{
    // Only pairs with the left child are allowed; the right one passes through the ground.
    KitTestWorld kit(0, [](FilterObjectAttributes, FilterData d0, FilterObjectAttributes, FilterData d1, PairFlags& flags, const void*, uint32_t) -> FilterFlags {
        flags = kPairContactDefault | kPairNotifyTouchFound | kPairNotifyTouchLost;
        // The ground and the left child have word0 0 and the right child 2: 0 | 0 is allowed, 0 |
        // 2 is suppressed. Both children belong to one body, so the answer has to be kept per
        // shape.
        return (d0.word0 | d1.word0) == 2 ? kFilterSuppress : kFilterDefault;
    });
    RigidStatic* ground = kit.physics->createRigidStatic(At(0.0f, -0.5f));
    ground->createShape(Geometry::Box(5.0f, 0.5f, 5.0f), *kit.material);
    kit.scene->addActor(*ground);
    kit.actors.push_back(ground);
    // The children's undersides are at 0.2 - 0.25 = -0.05, just below the ground's top at 0, so
    // the first step already finds a touch.
    RigidDynamic* body = kit.physics->createRigidDynamic(At(0.0f, 0.2f));
    Shape* left = body->createShape(Geometry::Box(0.25f, 0.25f, 0.25f), *kit.material, At(-1.0f));
    Shape* right = body->createShape(Geometry::Box(0.25f, 0.25f, 0.25f), *kit.material, At(1.0f));
    right->setSimulationFilterData(FilterData{2, 0, 0, 0});
    ASSERT_TRUE(RigidBodyExt::SetMassAndUpdateInertia(*body, 2.0f));
    EXPECT_FLOAT_EQ(body->getMass(), 2.0f);
    // Equal boxes at -1 and 1 balance, which puts the centre of mass at the body's origin.
    EXPECT_NEAR(body->getCMassLocalPose().p.x, 0.0f, 1e-6);
    body->setActorFlag(kActorDisableGravity, true);
    kit.scene->addActor(*body);
    kit.actors.push_back(body);
    kit.Step();
    ASSERT_EQ(kit.events.contacts.size(), 1u);
    const ContactPair& pair = kit.events.contacts[0];
    EXPECT_TRUE(pair.shapes[0] == left || pair.shapes[1] == left);
    // Exactly the found bit: a first touch must not also carry persists or lost.
    EXPECT_EQ(pair.events, static_cast<uint32_t>(kPairNotifyTouchFound));
    EXPECT_NEAR(body->getGlobalPose().p.x, 0.0f, 1e-4);
    RaycastHit hit;
    // Points down at the right child. Its suppression applies to the simulation only, so queries
    // still see it.
    ASSERT_TRUE(kit.scene->raycastSingle(Vec3{1.0f, 5.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f, hit));
    EXPECT_EQ(hit.shape, right) << "a compound's child is found by its index";
}

namespace
{
// Lets through only shapes whose query word0 matches the query's.
class MatchingWord0 : public QueryFilterCallback
{
public:
    // Returning none lets the ray carry on to shapes behind this one, while block makes the shape
    // count as a hit.
    QueryHitType preFilter(const FilterData& query, const Shape& shape, const RigidActor&) override
    {
        return shape.getQueryFilterData().word0 == query.word0 ? kQueryHitBlock : kQueryHitNone;
    }
};
}

TEST(PhysicsKitScene, RaycastsFindTheNearestQueryShapeAndOverlapsEveryOne)
{
    KitTestWorld kit;
    RigidActor* near = kit.AddBox(KitTestWorld::kStatic, false, At(3.0f));
    // A trigger on purpose: it does not collide, yet rays and overlaps must still find it.
    RigidActor* far = kit.AddBox(KitTestWorld::kStatic, true, At(6.0f));
    near->getShape(0)->setQueryFilterData(FilterData{1, 0, 0, 0});

    RaycastHit hit;
    ASSERT_TRUE(kit.scene->raycastSingle(Vec3{}, Vec3{1.0f, 0.0f, 0.0f}, 10.0f, hit));
    EXPECT_EQ(hit.shape, near->getShape(0));
    // The near box spans x from 2.5 to 3.5, so the ray from the origin enters at 2.5 through the
    // face that looks back along -x.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3);
    // A reach of 2 ends half a unit before the near box.
    EXPECT_FALSE(kit.scene->raycastSingle(Vec3{}, Vec3{1.0f, 0.0f, 0.0f}, 2.0f, hit)) << "out of reach";

    MatchingWord0 onlyZero;
    // The near box now has word0 1 and is skipped, so the nearest hit that remains is the box
    // behind it.
    ASSERT_TRUE(kit.scene->raycastSingle(Vec3{}, Vec3{1.0f, 0.0f, 0.0f}, 10.0f, hit, FilterData{}, &onlyZero));
    EXPECT_EQ(hit.shape, far->getShape(0)) << "the filter skips the near box";

    Shape* overlaps[4] = {};
    // The large sphere spans x from 0.5 to 8.5 and meets both boxes; the small one at 6 lies
    // inside the far box, and at 0 it ends well before 2.5.
    EXPECT_EQ(kit.scene->overlapMultiple(Geometry::Sphere(4.0f), At(4.5f), overlaps, 4), 2u);
    EXPECT_EQ(kit.scene->overlapMultiple(Geometry::Sphere(0.2f), At(6.0f), overlaps, 4), 1u);
    EXPECT_EQ(overlaps[0], far->getShape(0));
    EXPECT_EQ(kit.scene->overlapMultiple(Geometry::Sphere(0.2f), At(0.0f), overlaps, 4), 0u);
}
