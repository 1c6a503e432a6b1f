/*
 * Checks the layer between the physics kit and the engine: how kit errors reach the log, whether
 * memory is returned after shutdown, and on which threads steps and contact reports run. The tests
 * talk to the kit's own scene and bodies, without game objects. AddFallingBox supplies the bodies,
 * and the caller releases them. Two tests restart global services and must leave them as the
 * fixture or the next round expects.
 */
#include <thread>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Physics/ErrorStream.h"
#include "Runtime/Physics/PhysicsSimulationHooks.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
class PhysicsKitAdapters : public PhysicsManagerTest
{
};

// Bytes now held under the physics label, so allocations made for other purposes don't disturb the
// comparison.
size_t PhysicsLabelBytes()
{
    return GetAllocationRouter().GetAllocatorForLabel(kMemPhysics)->GetAllocatedMemorySize();
}

// Adds a free box with sides of 1 to the scene. Its shape and filter data are set before the body
// enters the scene, so it takes part in contacts from the first step. The caller owns the body and
// has to release it.
PhysicsKit::RigidDynamic* AddFallingBox(float y)
{
    PhysicsKit::Physics& sdk = *GetPhysicsSDK();
    PhysicsKit::RigidDynamic* body = sdk.createRigidDynamic({PhysicsKit::Quat{}, PhysicsKit::Vec3{0.0f, y, 0.0f}});
    PhysicsKit::Shape* shape = body->createShape(PhysicsKit::Geometry::Box(0.5f, 0.5f, 0.5f), *sdk.getMaterial(0));
    // Layer 0, asking for touch found and lost with contact points.
    shape->setSimulationFilterData({0x21400, 0, 2, 0});
    GetPhysicsScene()->addActor(*body);
    return body;
}

// Records where contacts are delivered.
class ContactRecorder : public PhysicsKit::SimulationEventCallback
{
public:
    void onContact(const PhysicsKit::ContactPair* pairs, uint32_t count) override
    {
        // The flag can only go from true to false: a single report from another thread is
        // remembered. The expected thread is the one that constructs the recorder.
        onCallingThread &= std::this_thread::get_id() == thread;
        for (uint32_t i = 0; i < count; ++i)
            found += pairs[i].events == PhysicsKit::kPairNotifyTouchFound;
    }
    void onTrigger(const PhysicsKit::TriggerPair*, uint32_t) override {}

    std::thread::id thread = std::this_thread::get_id();
    bool onCallingThread = true;
    int found = 0;
};
}

TEST_F(PhysicsKitAdapters, KitErrorCodesReachTheLogAsTheTableSays)
{
    struct Case
    {
        int32_t code;
        int entries;
        bool withFile;
    };
    // Codes 2 and 128 are swallowed, code 1 is logged without its source position, and the rest
    // carry file and line.
    const Case cases[] = {{2, 0, false}, {128, 0, false}, {1, 1, false}, {4, 1, true}, {8, 1, true},
                          {16, 1, true}, {32, 1, true}, {64, 1, true}};
    ErrorStream stream;
    for (const Case& c : cases)
    {
        // Both captures start empty for each code, so the counts belong to one report.
        scenetest::LoggedMessages().clear();
        ConsoleCapture console;
        stream.reportError(c.code, "kit says", "KitSource.cpp", 42);
        EXPECT_EQ(Logged("kit says"), c.entries) << c.code;
        const std::vector<std::string> texts = console.Texts();
        ASSERT_EQ(texts.size(), static_cast<size_t>(c.entries)) << c.code;
        if (c.entries == 1)
        {
            EXPECT_EQ(texts[0].find("KitSource.cpp") != std::string::npos && texts[0].find("Line: 42") != std::string::npos, c.withFile) << texts[0];
        }
    }
}

TEST_F(PhysicsKitAdapters, InvalidPoseIsOneErrorAtTheKitsSource)
{
    PhysicsKit::RigidDynamic* body = AddFallingBox(3.0f);
    ConsoleCapture console;
    // The NaN must be caught by the kit itself and reported once, with the kit's source file in
    // the text.
    body->setGlobalPose({PhysicsKit::Quat{}, PhysicsKit::Vec3{NAN, 0.0f, 0.0f}});
    const std::vector<std::string> texts = console.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("RigidActor.cpp"), std::string::npos) << texts[0];
    body->release();
}

TEST_F(PhysicsKitAdapters, PhysicsMemoryReturnsToItsBaselineAfterShutdown)
{
    // The fixture has already started physics, so it is shut down first to measure what remains
    // without it.
    ShutdownPhysics();
    const size_t baseline = PhysicsLabelBytes();
    StartupPhysics();
    PhysicsKit::RigidDynamic* body = AddFallingBox(5.0f);
    StepPhysicsScene(0.02f);
    EXPECT_GT(PhysicsLabelBytes(), baseline);
    // Released before the shutdown, while the kit that created the body still exists.
    body->release();
    ShutdownPhysics();
    EXPECT_EQ(PhysicsLabelBytes(), baseline);
    // Starts physics again, as the fixture had it running before the test.
    StartupPhysics();
}

TEST_F(PhysicsKitAdapters, StepsRunOnTheJobSystemWithAndWithoutWorkers)
{
    // Zero workers is the edge case in which a step has to finish without any worker thread.
    for (uint32_t workers : {0u, 3u})
    {
        CreateWorkerJobQueue(workers);
        ASSERT_EQ(GetWorkerThreadCount(), workers);
        PhysicsKit::Scene& scene = *GetPhysicsScene();
        PhysicsKit::SimulationEventCallback* previous = scene.getSimulationEventCallback();
        ContactRecorder recorder;
        scene.setSimulationEventCallback(&recorder);
        PhysicsKit::RigidDynamic* lower = AddFallingBox(0.0f);
        lower->setRigidBodyFlag(PhysicsKit::kRigidBodyKinematic, true);
        // The gap is 1.5 - 1 = 0.5, which takes about 0.32 s or 16 steps to fall. After 30 steps
        // the box rests near 1.0, below the limit of 1.2, having touched once.
        PhysicsKit::RigidDynamic* upper = AddFallingBox(1.5f);
        for (int i = 0; i < 30; ++i)
            StepPhysicsScene(0.02f);
        EXPECT_LT(upper->getGlobalPose().p.y, 1.2f) << workers;
        EXPECT_EQ(recorder.found, 1) << workers;
        EXPECT_TRUE(recorder.onCallingThread) << workers;
        // The recorder is local to the loop body, so the scene must get its earlier callback back
        // before the recorder is destroyed.
        scene.setSimulationEventCallback(previous);
        upper->release();
        lower->release();
        DestroyWorkerJobQueue();
    }
}
