/*
 * Checks collisions of particles with physics colliders: the messages and events of whole frames,
 * and the settings that decide which colliders count. The first test goes through the particle
 * system manager, since messages are sent as part of a frame; the second calls the collision
 * module directly and judges by the sign of the vertical velocity alone.
 */
#include <gtest/gtest.h>

#include "ParticlePhysicsFixture.h"
#include "Runtime/Particles/ParticleSystemManager.h"

namespace
{
class WorldCollisionTest : public ParticlePhysicsTest
{
protected:
    ParticleSystem& MakeWorldCollider(const char* name)
    {
        ParticleSystem& system = MakeParticles(name);
        CollisionModule& collision = system.GetCollisionModule();
        collision.SetEnabled(true);
        collision.type = CollisionModule::kWorld;
        collision.quality = CollisionModule::kQualityHigh;
        return system;
    }

    // UpdateAll can return with jobs still running, so results may be read only after
    // EndUpdateAll.
    static void RunFrame(float dt)
    {
        ParticleSystemManager& manager = *GetParticleSystemManager();
        manager.UpdateAll(dt);
        manager.EndUpdateAll();
    }
};
}

// 200 particles hit one static box in the same frame: one message each way.
TEST_F(WorldCollisionTest, ManyHitsOnOneColliderGiveOneMessageEachWayPerFrame)
{
    MakeBox("Crate", Vector3f(), Vector3f(40.0f, 1.0f, 40.0f));
    ParticleSystem& system = MakeWorldCollider("Sparks");
    system.GetCollisionModule().collisionMessages = true;
    system.Play();
    for (int frame = 1; frame <= 2; ++frame)
    {
        // Particles are put back each frame because the last one bounced them. They start at y = 1
        // and would fall 10 × 0.1 = 1 to y = 0, crossing the top face at 0.5; x runs from -10 to
        // 9.9, well within the box.
        Place(system, 200, Vector3f(-10.0f, 1.0f, 0.0f), Vector3f(0.1f, 0.0f, 0.0f), Vector3f(0.0f, -10.0f, 0.0f));
        RunFrame(0.1f);
        ASSERT_EQ(system.GetParticles().GetCount(), 200u);
        for (size_t i = 0; i < 200; ++i)
            ASSERT_GT(system.GetParticles().GetVelocity(i).y, 0.0f) << i;
        // The log is not cleared between frames, so one message per frame makes the total equal
        // the frame number.
        EXPECT_EQ(CountMessages("OnParticleCollision", "Sparks", "Crate"), frame);
        EXPECT_EQ(CountMessages("OnParticleCollision", "Crate", "Sparks"), frame);
    }
    // Every particle has its own event although they share one message, and only the last frame's
    // events are kept: 200, not 400.
    EXPECT_EQ(system.GetParticles().collisionEvents.size(), 200u);
    const ParticleCollisionEvent& event = system.GetParticles().collisionEvents[0];
    EXPECT_NEAR(event.normal.y, 1.0f, 1e-4f);
    // The event holds the velocity before the bounce, while the particle itself already moves up.
    EXPECT_NEAR(event.velocity.y, -10.0f, 1e-4f);
}

TEST_F(WorldCollisionTest, QuerySettingsDecideWhichCollidersTakePart)
{
    struct Case
    {
        const char* name;
        void (*configure)(CollisionModule&);
        BoxOptions box;
        float startHeight; // the particle moves down by 0.1 in the step
        bool bounces;
    };
    // The top face is at 0.5, so a start at 0.55 ends at 0.45 and crosses it, while a start at 0.2
    // ends at 0.1 and is inside all along. A kinematic body is what makes a box count as dynamic
    // here.
    const Case cases[] = {
        {"defaults", [](CollisionModule&) {}, {}, 0.55f, true},
        {"no shapes", [](CollisionModule& c) { c.maxCollisionShapes = 0; }, {}, 0.55f, false},
        {"layer masked out", [](CollisionModule& c) { c.collidesWith = ~(1u << 8); }, {false, false, 8}, 0.55f, false},
        {"layer in the mask", [](CollisionModule& c) { c.collidesWith = 1u << 8; }, {false, false, 8}, 0.55f, true},
        {"dynamic ignored", [](CollisionModule& c) { c.collidesWithDynamic = false; }, {false, true, 0}, 0.55f, false},
        {"dynamic", [](CollisionModule&) {}, {false, true, 0}, 0.55f, true},
        {"2D mode", [](CollisionModule& c) { c.collisionMode = CollisionModule::kCollision2D; }, {}, 0.55f, false},
        {"starts inside, interior on", [](CollisionModule&) {}, {}, 0.2f, true},
        {"starts inside, interior off", [](CollisionModule& c) { c.interiorCollisions = false; }, {}, 0.2f, false},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        // Boxes of earlier cases stay in the scene, so each case gets its own place 100 units on.
        x += 100.0f;
        MakeBox("Crate", Vector3f(x, 0.0f, 0.0f), Vector3f(2.0f, 1.0f, 2.0f), c.box);
        ParticleSystem& system = MakeWorldCollider("Sparks");
        c.configure(system.GetCollisionModule());
        // The module takes the position as the end of the step and looks back along the velocity,
        // so the particle is placed 0.1 below its start: 0.45 for a start at 0.55.
        Place(system, 1, Vector3f(x, c.startHeight - 0.1f, 0.0f), Vector3f(), Vector3f(0.0f, -1.0f, 0.0f));
        system.GetCollisionModule().Update(system, system.GetParticles(), 0, 0.1f);
        EXPECT_EQ(system.GetParticles().GetVelocity(0).y > 0.0f, c.bounces) << c.name;
    }
}
