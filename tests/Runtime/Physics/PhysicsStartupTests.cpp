/*
 * Starts and shuts down the physics SDK, its scene and the controller manager, and checks what is
 * there after a failed start, a normal start and a scene unload. These objects are global and
 * outlast a single test, so the tests that disturb them finish with a shutdown and a new startup.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "Platform/PhysicsKit/ControllerManager.h"
#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/VisualDebugger.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Physics/CharacterControllerManager.h"
#include "Runtime/Physics/PhysicsWorld.h"

namespace
{
class PhysicsStartup : public PhysicsManagerTest
{
};
}

TEST_F(PhysicsStartup, FailedKitCreationLeavesPhysicsUnavailableButTheManagerLoads)
{
    // Each function makes only the next creation fail, so the startup at the end of the loop body
    // succeeds again.
    for (void (*fail)() : {&PhysicsKit::FailNextFoundationCreation, &PhysicsKit::FailNextPhysicsCreation})
    {
        ShutdownPhysics();
        // Cleared in each round, so the count of 1 below belongs to this startup and not to the
        // round before.
        scenetest::LoggedMessages().clear();
        fail();
        StartupPhysics();
        EXPECT_EQ(Logged("Couldn't load physics"), 1);
        EXPECT_EQ(GetPhysicsSDK(), nullptr);
        EXPECT_EQ(GetPhysicsScene(), nullptr);
        EXPECT_EQ(GetControllerManager(), nullptr);

        PhysicsManager& manager = MakeInstalledManager();
        ASSERT_TRUE(ReadStored(manager, DescribePhysicsManager("{\"m_BounceThreshold\": 3, \"m_SolverIterationCount\": 9}")));
        manager.OnPostLoad(3);
        EXPECT_FLOAT_EQ(manager.GetBounceThreshold(), 3.0f);
        EXPECT_EQ(manager.GetSolverIterationCount(), 6) << "taken only while the SDK exists";
        // An unload normally replaces an empty scene; without an SDK it must neither crash nor
        // make one.
        GlobalCallbacks::Get().sceneUnloaded.Invoke(1);
        EXPECT_EQ(GetPhysicsScene(), nullptr);

        ShutdownPhysics();
        StartupPhysics();
        ASSERT_NE(GetPhysicsScene(), nullptr);
    }
}

TEST_F(PhysicsStartup, StartupMakesTheSceneWithItsDescriptorAndAControllerManager)
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    ASSERT_NE(scene, nullptr);
    const PhysicsKit::SceneDesc& desc = scene->getSceneDesc();
    // Compares the whole flag word, so this also shows that adaptive force is off in a scene made
    // at startup.
    EXPECT_EQ(desc.flags, PhysicsKit::kSceneEnableCcd);
    EXPECT_FLOAT_EQ(desc.bounceThresholdVelocity, 2.0f);
    EXPECT_FLOAT_EQ(desc.meshContactMargin, 0.01f);
    EXPECT_FLOAT_EQ(desc.frictionOffsetThreshold, 0.04f);
    EXPECT_EQ(desc.contactReportStreamBufferSize, 8192u);
    EXPECT_FLOAT_EQ(scene->getGravity().y, -9.81f);
    ASSERT_NE(GetControllerManager(), nullptr);
    EXPECT_EQ(&GetControllerManager()->getScene(), scene);
    EXPECT_EQ(GetPhysicsSDK()->getVisualDebuggerFlags(), 7u);
}

TEST_F(PhysicsStartup, AnEmptySceneIsMadeAnewAfterAnUnloadAndOneWithAnActorIsKept)
{
    PhysicsManager& manager = MakeInstalledManager();
    // Reading the setting does not touch the existing scene, so the adaptive force flag tells
    // whether the scene was made anew later. Comparing scene pointers would not, as a new scene
    // may get the old one's address.
    ASSERT_TRUE(ReadStored(manager, DescribePhysicsManager("{\"m_EnableAdaptiveForce\": true, \"m_Gravity\": {\"x\": 0, \"y\": -5, \"z\": 0}}")));

    PhysicsKit::Physics& sdk = *GetPhysicsSDK();
    PhysicsKit::RigidStatic* survivor = sdk.createRigidStatic({});
    survivor->createShape(PhysicsKit::Geometry::Sphere(1.0f), *sdk.getMaterial(0));
    GetPhysicsScene()->addActor(*survivor);
    const uint32_t attempts = PhysicsKit::GetVisualDebuggerConnectionAttempts();
    GlobalCallbacks::Get().sceneUnloaded.Invoke(1);
    EXPECT_EQ(GetPhysicsScene()->getFlags() & PhysicsKit::kSceneAdaptiveForce, 0u) << "a static survivor keeps the scene";
    EXPECT_EQ(PhysicsKit::GetVisualDebuggerConnectionAttempts(), attempts);

    // Releasing the only actor leaves the scene empty, so the next unload replaces it. Everything
    // tied to the old scene then has to be set up again: the controller manager, the event
    // callback, the gravity and the debugger connection.
    survivor->release();
    GlobalCallbacks::Get().sceneUnloaded.Invoke(1);
    // Fetched again after the unload, since a pointer taken before it would refer to the replaced
    // scene.
    PhysicsKit::Scene* scene = GetPhysicsScene();
    EXPECT_EQ(scene->getFlags() & PhysicsKit::kSceneAdaptiveForce, PhysicsKit::kSceneAdaptiveForce);
    EXPECT_EQ(&GetControllerManager()->getScene(), scene);
    EXPECT_EQ(scene->getSimulationEventCallback(), &manager);
    EXPECT_FLOAT_EQ(scene->getGravity().y, -5.0f) << "the after-load hook ran";
    EXPECT_EQ(PhysicsKit::GetVisualDebuggerConnectionAttempts(), attempts + 1) << "the debugger is tried for the new scene";

    // Replaces the scene made with this test's gravity and adaptive force, so that it is not left
    // for later tests.
    ShutdownPhysics();
    StartupPhysics();
}
