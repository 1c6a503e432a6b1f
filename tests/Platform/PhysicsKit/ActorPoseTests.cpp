#include <ostream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "KitTestWorld.h"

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
