/*
 * Checks how the trigger module sorts particles by whether they are in a collider and what
 * follows: ignoring them, killing them, or listing them for a script callback. Each test takes the
 * scene of MakeTriggered, picks actions and calls Update, which steps the module and then has
 * PostUpdate deliver the message. The four lists are numbered inside, outside, enter and exit, and
 * the expected arrays follow that order. Enter and exit depend on a bit kept per particle from one
 * Update to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ParticlePhysicsFixture.h"

namespace
{
// Two particles moving inside a trigger box and two outside it.
class TriggerZoneTest : public ParticlePhysicsTest
{
protected:
    ParticleSystem& MakeTriggered(const char* name = "Sparks")
    {
        BoxCollider& box = MakeBox("Zone", Vector3f(), Vector3f(2.0f, 2.0f, 2.0f), {true, false, 0});
        ParticleSystem& system = MakeParticles(name);
        TriggerModule& trigger = system.GetTriggerModule();
        trigger.SetEnabled(true);
        trigger.collisionShapes[0] = PPtr<Component>(box.GetInstanceID());
        // Place puts the particles at x = -0.2, 0.2, 0.6 and 1.0. The first two stay in the box,
        // which spans -1 to 1, and the lines below move the other two far away. The downward
        // velocity matters, since a particle at rest counts as outside.
        Place(system, 4, Vector3f(-0.2f, 0.0f, 0.0f), Vector3f(0.4f, 0.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
        system.GetParticles().SetPosition(2, Vector3f(10.0f, 0.0f, 0.0f));
        system.GetParticles().SetPosition(3, Vector3f(12.0f, 0.0f, 0.0f));
        return system;
    }

    // One trigger update and its delivery; the list sizes the callback saw, or -1 without one.
    std::array<int, 4> Update(ParticleSystem& system)
    {
        std::array<int, 4> seen = {-1, -1, -1, -1};
        // Installed anew on each call because it writes into this call's array. The sizes have to
        // be taken during the callback, as the lists are emptied after the delivery.
        ParticleMessageRecorder::OnMessage() = [&](ParticleMessageRecorder&) {
            for (int list = 0; list < 4; ++list)
                seen[list] = static_cast<int>(system.GetParticles().triggerLists[list].size());
            m_CountAtCallback = system.GetParticles().GetCount();
        };
        system.GetTriggerModule().Update(system, system.GetParticles(), 0, 0.1f);
        system.PostUpdate();
        return seen;
    }

    // Particles alive when the callback ran; it keeps its old value if an Update sends no message.
    size_t m_CountAtCallback = 0;
};
}

TEST_F(TriggerZoneTest, TheDefaultsKillParticlesInsideAfterTheCallback)
{
    ParticleSystem& system = MakeTriggered();
    const std::array<int, 4> seen = Update(system);
    EXPECT_EQ(CountMessages("OnParticleTrigger", "Sparks"), 1);
    // Killed particles go into no list, yet the message is still sent: zeros here mean empty
    // lists, where -1 would mean no callback.
    EXPECT_EQ(seen, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(m_CountAtCallback, 4u) << "kills wait until the script has run";
    ASSERT_EQ(system.GetParticles().GetCount(), 2u);
    // Both survivors are checked only for being far out, at 10 or 12, so the test does not depend
    // on the order that removal leaves.
    EXPECT_GT(system.GetParticles().GetPosition(0).x, 5.0f);
    EXPECT_GT(system.GetParticles().GetPosition(1).x, 5.0f);
}

TEST_F(TriggerZoneTest, CallbackListsShowInsideAndOutsideParticles)
{
    ParticleSystem& system = MakeTriggered();
    TriggerModule& trigger = system.GetTriggerModule();
    trigger.inside = TriggerModule::kCallback;
    trigger.outside = TriggerModule::kCallback;
    EXPECT_EQ(Update(system), (std::array<int, 4>{2, 2, 0, 0}));
    EXPECT_EQ(system.GetParticles().GetCount(), 4u);
    EXPECT_TRUE(system.GetParticles().triggerLists[0].empty()) << "emptied after the delivery";

    // A particle that did not move counts as outside.
    for (size_t i = 0; i < 4; ++i)
        system.GetParticles().SetVelocity(i, Vector3f());
    // Only the velocities changed since the last Update, so it is the lack of movement that takes
    // particles 0 and 1 from the inside list to the outside one.
    EXPECT_EQ(Update(system), (std::array<int, 4>{0, 4, 0, 0}));
}

TEST_F(TriggerZoneTest, EnterAndExitAreListedOncePerTransition)
{
    ParticleSystem& system = MakeTriggered();
    TriggerModule& trigger = system.GetTriggerModule();
    // The default inside action would kill the two particles before they could ever leave.
    trigger.inside = TriggerModule::kIgnore;
    trigger.enter = TriggerModule::kCallback;
    trigger.exit = TriggerModule::kCallback;
    // Born inside: entering on the first test only.
    EXPECT_EQ(Update(system), (std::array<int, 4>{0, 0, 2, 0}));
    EXPECT_EQ(Update(system), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(system.GetParticles().GetTriggerBit(0));
    // The colliders gone: every particle that was inside leaves once.
    trigger.collisionShapes[0] = PPtr<Component>();
    // The null reference leaves nothing to be inside of, so the two set bits turn into two exits
    // and are cleared, which keeps the next Update silent.
    EXPECT_EQ(Update(system), (std::array<int, 4>{0, 0, 0, 2}));
    EXPECT_FALSE(system.GetParticles().GetTriggerBit(0));
    EXPECT_EQ(Update(system), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(TriggerZoneTest, AllActionsIgnoredTestsNothing)
{
    ParticleSystem& system = MakeTriggered();
    TriggerModule& trigger = system.GetTriggerModule();
    trigger.inside = TriggerModule::kIgnore;
    Update(system);
    // With no action left the module does not even create the per-particle bits.
    EXPECT_FALSE(system.GetParticles().hasTriggerBits);
    EXPECT_EQ(system.GetParticles().GetCount(), 4u);
}

TEST_F(TriggerZoneTest, TriggerKillsFireDeathSubEmitters)
{
    ParticleSystem& system = MakeTriggered();
    ParticleSystem& splash = MakeParticles("Splash");
    splash.GetEmissionModule().SetBurst(0, 0.0f, 3, 3);
    splash.GetEmissionModule().SetBurstCount(1);
    system.GetSubModule().SetEnabled(true);
    system.GetSubModule().subEmitters[4] = PPtr<ParticleSystem>(splash.GetInstanceID());
    system.PreUpdate(false, 0.1f);
    Update(system);
    EXPECT_EQ(system.GetParticles().GetCount(), 2u);
    // Two kills with a burst of exactly three each give six, and they wait in the staging
    // particles of the sub-emitter.
    EXPECT_EQ(splash.GetStagingParticles().GetCount(), 6u);
}
