/*
 * Plays parent systems whose birth, collision and death slots refer to child systems, and counts
 * what the children emit. The fixture makes children that have no motion of their own and links
 * them by slot. A test then drives the parent through direct update calls, through StepFrame or
 * through the manager. Which way is used decides where new particles appear: in the staging
 * container when a request is carried out at once, or in the live one after a manager frame.
 */
#include <gtest/gtest.h>

#include "ParticleTestSupport.h"
#include "Runtime/Particles/ParticleSystemManager.h"

namespace
{
// A parent and a child the parent's sub-emitter slot refers to; the child emits only what its
// bursts and rate give a request.
class SubEmitterTest : public ParticleSystemTest
{
protected:
    // With the shape off and a start speed of 0, the particles stay where they are emitted, so
    // their position shows where the request was made. A child given neither bursts nor a rate
    // emits nothing. The cap of 5000 lies above the 2000 requests of the largest test, so it never
    // limits a count.
    ParticleSystem& MakeChild(const char* name, int burstCount, float rate = 0.0f)
    {
        ParticleSystem& child = MakeSystem(name);
        child.GetShapeModule().SetEnabled(false);
        child.GetInitialModule().startSpeed.SetScalar(0.0f);
        child.GetInitialModule().maxNumParticles = 5000;
        child.GetEmissionModule().GetRate().SetScalar(rate);
        if (burstCount > 0)
        {
            child.GetEmissionModule().SetBurst(0, 0.0f, burstCount, burstCount);
            child.GetEmissionModule().SetBurstCount(1);
        }
        return child;
    }

    // The slot keeps the child's instance ID in a PPtr, so the child has to stay alive for as long
    // as the parent may emit through it. It can be called again for other slots of the same
    // parent.
    static void Link(ParticleSystem& parent, int slot, ParticleSystem& child)
    {
        parent.GetSubModule().SetEnabled(true);
        parent.GetSubModule().subEmitters[slot] = PPtr<ParticleSystem>(child.GetInstanceID());
    }

    // A parent that emits count particles at once, flying along z at speed 1 for the lifetime.
    ParticleSystem& MakeParent(int count, float lifetime)
    {
        ParticleSystem& parent = MakeSystem("Parent");
        parent.GetShapeModule().SetEnabled(false);
        parent.GetSettings().moveWithTransform = false;
        parent.GetInitialModule().startSpeed.SetScalar(1.0f);
        parent.GetInitialModule().startLifetime.SetScalar(lifetime);
        parent.GetInitialModule().maxNumParticles = 5000;
        parent.GetEmissionModule().SetBurst(0, 0.0f, count, count);
        parent.GetEmissionModule().SetBurstCount(1);
        return parent;
    }

    // Particles emitted outside the frame's jobs stay in staging at first. Counting both
    // containers lets a test see an emission wherever it has landed.
    static size_t AllParticles(ParticleSystem& system)
    {
        return system.GetParticles().GetCount() + system.GetStagingParticles().GetCount();
    }

    // The values index subEmitters directly. Birth holds slots 0 and 1, collision starts at 2 and
    // death at 4.
    enum Slot
    {
        kBirth0 = 0,
        kBirth1 = 1,
        kCollision0 = 2,
        kDeath0 = 4,
    };
};
}

TEST_F(SubEmitterTest, AnEmptyFirstSlotLetsTheSecondMoveUp)
{
    ParticleSystem& parent = MakeParent(1, 5.0f);
    ParticleSystem& child = MakeChild("Child", 0, 10.0f);
    Link(parent, kBirth1, child);
    ParticleSystem* found[2] = {};
    // Only slot 1 is filled, yet the child comes back at index 0. The result is packed, so its
    // index must not be read as a slot number.
    EXPECT_EQ(parent.GetSubModule().GetSubEmitters(SubEmitterKind::Birth, found), 1);
    EXPECT_EQ(found[0], &child);
    // A kind outside the enumeration counts as having no sub-emitters.
    EXPECT_EQ(parent.GetSubModule().CountSubEmitters(static_cast<SubEmitterKind>(7)), 0);
    parent.PreUpdate(false, 0.1f);
    // PreUpdate prepares one extra float array and one snapshot entry for the single birth child.
    // It also marks the child as a sub-emitter and stops its own emission, so from then on it
    // emits on request only.
    EXPECT_EQ(parent.GetParticles().extraFloatArrayCount, 1);
    EXPECT_EQ(parent.GetState().subEmitterSnapshots[0].size(), 1u);
    EXPECT_TRUE(child.GetState().isSubEmitter);
    EXPECT_TRUE(child.GetState().stopEmitting);
    parent.PostUpdate();
}

// Start delay 1, duration 2, not looping: the child emits for a parent particle 1 to 3 s old.
TEST_F(SubEmitterTest, ABirthSubEmitterEmitsWithinItsDelayAndDuration)
{
    ParticleSystem& parent = MakeParent(1, 10.0f);
    ParticleSystem& child = MakeChild("Child", 0, 100.0f);
    child.GetSettings().startDelay.SetScalar(1.0f);
    child.GetSettings().lengthInSec = 2.0f;
    child.GetSettings().looping = false;
    Link(parent, kBirth0, child);
    parent.PreUpdate(false, 0.1f);
    ParticleSystemParticles& particles = OneParticleAtBirth(parent.GetParticles(), 3);
    // An inverse lifetime of 0.1 is a life of 10 s. Progress is kept in percent, so an age of 0.5
    // s is stored as 0.5 * 10 = 5.
    particles.inverseStartLifetime[0] = 0.1f;
    // The particle is made by hand, so the per-particle array for the one birth child has to be
    // sized and cleared here before EmitBirth is called.
    particles.SetExtraFloatArrayCount(1);
    particles.extraFloats[0][0] = 0.0f;
    for (float age : {0.5f, 0.99f, 1.05f, 2.0f, 2.95f, 3.05f, 4.0f})
    {
        particles.lifetimeProgress[0] = age * 10.0f;
        // The child keeps what it emitted for earlier ages, so only growth since this reading
        // tells whether the current age emitted.
        const size_t before = AllParticles(child);
        SubModule::EmitBirth(parent, particles, 0, 1, 0.1f);
        const bool emitted = AllParticles(child) > before;
        // The age itself decides, not the span of the step. Ages 0.99 and 3.05 emit nothing,
        // although a step of 0.1 s beside them reaches into the window from 1 to 3.
        EXPECT_EQ(emitted, age >= 1.0f && age < 3.0f) << age;
    }
    parent.PostUpdate();
}

TEST_F(SubEmitterTest, DeathSubEmittersFireForLifetimeEndsAndCollisionKillsAtTheLastPosition)
{
    ParticleSystem& parent = MakeParent(1, 0.5f);
    ParticleSystem& child = MakeChild("Child", 3);
    Link(parent, kDeath0, child);
    parent.Play();
    // Stops on the first frame that gives the child particles. The limit of 8 frames ends the loop
    // when nothing is ever emitted.
    for (int frame = 0; frame < 8 && AllParticles(child) == 0; ++frame)
        StepFrame(parent, 0.1f);
    EXPECT_EQ(parent.GetParticles().GetCount(), 0u);
    ASSERT_EQ(AllParticles(child), 3u);
    // Carried out at once outside the frame's jobs: the particles wait in the staging container.
    const Vector3f last = child.GetStagingParticles().GetPosition(0);
    // At speed 1 and a life of 0.5 s the parent particle ends near z = 0.5. The range allows half
    // a frame of 0.1 s on either side.
    EXPECT_GT(last.z, 0.45f);
    EXPECT_LE(last.z, 0.55f);
    // The whole burst shares one origin, since the child has neither a shape nor a speed to spread
    // it.
    EXPECT_EQ(child.GetStagingParticles().GetPosition(2).z, last.z);

    // A collision kill: the floor below kills anything that hits it slower than 100.
    ParticleSystem& faller = MakeParent(1, 5.0f);
    GameObject& floor = MakeNode("Floor");
    static_cast<Transform*>(floor.FindTransformComponent())->SetWorldPosition(Vector3f(0.0f, 0.0f, 0.3f));
    // A turn of -90 degrees about x takes the plane's up axis from +y to -z, so it faces the
    // particles that come along +z. They reach it at z = 0.3 after about 0.3 s.
    static_cast<Transform*>(floor.FindTransformComponent())->SetWorldRotation(Quaternionf(-std::sqrt(0.5f), 0.0f, 0.0f, std::sqrt(0.5f)));
    floor.Activate();
    CollisionModule& collision = faller.GetCollisionModule();
    collision.SetEnabled(true);
    collision.planes[0] = PPtr<Transform>(floor.FindTransformComponent()->GetInstanceID());
    // The particle hits at speed 1, below this limit, and is killed. Its life of 5 s is far longer
    // than the 0.8 s the loop can run, so a death seen here can only come from the collision.
    collision.minKillSpeed = 100.0f;
    ParticleSystem& splash = MakeChild("Splash", 2);
    Link(faller, kDeath0, splash);
    faller.Play();
    for (int frame = 0; frame < 8 && AllParticles(splash) == 0; ++frame)
        StepFrame(faller, 0.1f);
    EXPECT_EQ(faller.GetParticles().GetCount(), 0u);
    EXPECT_EQ(AllParticles(splash), 2u);
}

TEST_F(SubEmitterTest, RateOnlyInstantEmittersNeedTenThousandPerSecond)
{
    // The counts agree with an instant request that covers 0.0001 s, the step also used by the
    // catch-up test below. 9000 gives 0.9, which is no whole particle, and 20000 gives 2.
    for (const auto& [rate, expected] : {std::pair{9000.0f, 0u}, std::pair{20000.0f, 2u}})
    {
        // A life of 0.05 s is shorter than one frame of 0.1 s, so the particle is gone well within
        // the four frames. Each rate gets a new parent and child, so counts don't carry over.
        ParticleSystem& parent = MakeParent(1, 0.05f);
        ParticleSystem& child = MakeChild("Child", 0, rate);
        Link(parent, kDeath0, child);
        parent.Play();
        for (int frame = 0; frame < 4; ++frame)
            StepFrame(parent, 0.1f);
        EXPECT_EQ(parent.GetParticles().GetCount(), 0u);
        EXPECT_EQ(AllParticles(child), expected) << rate;
    }
}

// Inside the frame's jobs requests are buffered (at most 1024) and carried out in the post-update.
TEST_F(SubEmitterTest, RequestsBeyondTheBufferAreDroppedAndAnEmptyChildPlaysOnThem)
{
    ParticleSystemManager& manager = *GetParticleSystemManager();
    // All 2000 particles die together and each asks for a burst of one. The child's count
    // therefore equals the number of requests that found room.
    ParticleSystem& parent = MakeParent(2000, 0.05f);
    ParticleSystem& child = MakeChild("Child", 1);
    child.GetInitialModule().startLifetime.SetScalar(0.3f);
    Link(parent, kDeath0, child);
    parent.Play();
    for (int frame = 0; frame < 3 && child.GetParticles().GetCount() == 0; ++frame)
    {
        // The two calls form one frame: requests gathered during UpdateAll are turned into
        // particles by EndUpdateAll. Reading the child between them would be too early.
        manager.UpdateAll(0.1f);
        manager.EndUpdateAll();
    }
    EXPECT_EQ(child.GetParticles().GetCount(), 1024u);
    // Nothing called Play on the child. The requests alone put it in the manager's list, and it
    // stays there as playing while its own emission is stopped.
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(child.GetState().stopEmitting);
    EXPECT_GE(child.GetManagerIndex(), 0);
    // The child leaves the list with its last particle.
    for (int frame = 0; frame < 6; ++frame)
    {
        // Six more frames make 0.6 s, twice the child's life of 0.3 s.
        manager.UpdateAll(0.1f);
        manager.EndUpdateAll();
    }
    EXPECT_EQ(child.GetParticles().GetCount(), 0u);
    EXPECT_FALSE(child.IsPlaying());
    // An index of -1 means the system is not in the manager's list.
    EXPECT_EQ(child.GetManagerIndex(), -1);
}

TEST_F(SubEmitterTest, ARequestCatchesUpInWholeFixedSteps)
{
    InstallTimeManager();
    ParticleSystem& child = MakeChild("Child", 0);
    child.GetInitialModule().startSpeed.SetScalar(1.0f);
    child.GetInitialModule().startLifetime.SetScalar(5.0f);
    SubEmitterEmitRequest request;
    request.count = 1;
    request.step = 0.0001f;
    request.elapsed = 0.05f;
    // With false the new particle goes into the live container, where the checks below look for
    // it, and not into staging.
    child.EmitFromRequest(request, false);
    ASSERT_EQ(child.GetParticles().GetCount(), 1u);
    // At speed 1 a z of 0.04 means that 0.04 s of the 0.05 s were simulated, which fits two whole
    // steps of 0.02 s. The remainder, shorter than a step, is not simulated.
    EXPECT_NEAR(child.GetParticles().GetPosition(0).z, 0.04f, 1e-6f);
    // Progress is in percent: 0.04 s of a 5 s life is 0.8.
    EXPECT_NEAR(child.GetParticles().lifetimeProgress[0], 0.8f, 1e-5f);
}

TEST_F(SubEmitterTest, ACycleOfSubEmittersEndsTheLifetimeSearch)
{
    ParticleSystem& a = MakeParent(1, 2.0f);
    ParticleSystem& b = MakeChild("B", 1);
    b.GetInitialModule().startLifetime.SetScalar(3.0f);
    Link(a, kDeath0, b);
    Link(b, kCollision0, a);
    Link(b, kBirth0, b); // a system listing itself is skipped
    // a: b's 3 after x = 1, then a's own 2 once more on the chain, not followed further.
    EXPECT_FLOAT_EQ(a.MaxSubEmitterLifetime(1.0f), 6.0f);
    // From b the chain adds a's 2 and then b's own 3 once more, which makes 5. The slot in which b
    // lists itself adds nothing.
    EXPECT_FLOAT_EQ(b.MaxSubEmitterLifetime(0.0f), 5.0f);
}
