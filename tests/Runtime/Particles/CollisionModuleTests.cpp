/*
 * Drives a collision module against planes taken from Transforms and checks the bounce, the
 * killing of particles, the prepared plane list and the clamping of loaded settings. The fixture
 * builds a system with plane collision on, gives it floor and wall nodes, overlaps one particle
 * with them and runs a single collision step. Planes pass through two stages: references set on
 * the module, then a prepared list of normals and distances which PreparePlanes rebuilds from the
 * Transforms and PlanesToLocalSpace changes in place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTestSupport.h"
#include "Runtime/Core/Math/Quaternionf.h"

namespace
{
// A system whose collision module bounces off planes, with one particle of size 1 (radius 0.5)
// placed by the test.
class PlaneCollisionTest : public ParticleSystemTest
{
protected:
    ParticleSystem& MakeBouncer()
    {
        ParticleSystem& system = MakeSystem();
        CollisionModule& collision = system.GetCollisionModule();
        collision.SetEnabled(true);
        collision.type = CollisionModule::kPlanes;
        return system;
    }

    // A plane through the point whose normal is the Transform's up axis after the rotation.
    PPtr<Transform> MakePlane(const char* name, const Vector3f& point, const Quaternionf& rotation = Quaternionf::Identity())
    {
        GameObject& node = MakeNode(name);
        Transform& transform = *static_cast<Transform*>(node.FindTransformComponent());
        transform.SetWorldPositionAndRotation(point, rotation);
        node.Activate();
        return PPtr<Transform>(transform.GetInstanceID());
    }

    // Replaces the system's particles by a single one in a known state. Size 1 gives the radius of
    // 0.5 on which the expected contacts rest, so a plane closer than 0.5 is in reach. The
    // progress is on a scale of 0 to 100.
    static ParticleSystemParticles& PlaceParticle(ParticleSystem& system, const Vector3f& position, const Vector3f& velocity, float progress = 0.0f)
    {
        ParticleSystemParticles& particles = OneParticleAtBirth(system.GetParticles(), 7);
        particles.SetPosition(0, position);
        particles.SetVelocity(0, velocity);
        particles.size[0][0] = 1.0f;
        particles.lifetimeProgress[0] = progress;
        return particles;
    }

    static void Collide(ParticleSystem& system)
    {
        // The planes must be prepared first, after the test has set its references, since
        // preparing is what turns the Transforms into the normals and distances of the list.
        system.GetCollisionModule().PreparePlanes();
        system.GetCollisionModule().Update(system, system.GetParticles(), 0, 0.1f);
    }
};

void ExpectVectorNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Z by -90 degrees turns the up axis to +x.
Quaternionf UpToPlusX()
{
    // A quaternion holds the sine and cosine of half the angle; for 45 degrees both are sqrt(0.5),
    // and the minus sign on z makes the turn -90 degrees.
    const float h = std::sqrt(0.5f);
    return Quaternionf(0.0f, 0.0f, -h, h);
}
}

// A particle at (0.1, 0.1, 0) moving (-1, -2, 0), in reach of the floor (listed first) and of a
// wall at x = 0: the floor alone answers. Contact c = p + v (r - s) / g = (0.3, 0.5, 0), the offset
// from it (-0.2, -0.4, 0) is mirrored and scaled as the velocity is.
TEST_F(PlaneCollisionTest, TheFirstPlaneInReachAnswersWithTheResponseFormulas)
{
    struct Case
    {
        float bounce, dampen;
        Vector3f position, velocity;
    };
    // The part along the floor is scaled by 1 - dampen, the part along the normal is reversed and
    // scaled by bounce and 1 - dampen. In the last case -1 becomes -0.5 and -2 becomes 2 * 0.5 *
    // 0.5 = 0.5; the offset (-0.2, -0.4) becomes (-0.1, 0.1), which added to the contact (0.3,
    // 0.5) gives (0.2, 0.6).
    const Case cases[] = {
        {1.0f, 0.0f, {0.1f, 0.9f, 0.0f}, {-1.0f, 2.0f, 0.0f}},  // head-on part reversed, speed kept
        {0.0f, 0.0f, {0.1f, 0.5f, 0.0f}, {-1.0f, 0.0f, 0.0f}},  // slides along the floor
        {0.5f, 0.5f, {0.2f, 0.6f, 0.0f}, {-0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        ParticleSystem& system = MakeBouncer();
        CollisionModule& collision = system.GetCollisionModule();
        collision.planes[0] = MakePlane("Floor", Vector3f());
        // The wall is also closer than the radius and the particle moves towards it, so an answer
        // from the wall would show as a changed sign of the x velocity. The expected x velocities
        // all stay negative.
        collision.planes[1] = MakePlane("Wall", Vector3f(), UpToPlusX());
        collision.m_Bounce.SetScalar(c.bounce);
        collision.m_Dampen.SetScalar(c.dampen);
        PlaceParticle(system, Vector3f(0.1f, 0.1f, 0.0f), Vector3f(-1.0f, -2.0f, 0.0f));
        Collide(system);
        // Stops here when the particle was killed, because the checks below read index 0.
        ASSERT_EQ(system.GetParticles().GetCount(), 1u);
        ExpectVectorNear(system.GetParticles().GetPosition(0), c.position);
        ExpectVectorNear(system.GetParticles().GetVelocity(0), c.velocity);
    }
}

TEST_F(PlaneCollisionTest, KillSpeedsAndEnergyLossDecideWhoSurvives)
{
    struct Case
    {
        float minKill, maxKill, energyLoss, progress;
        bool survives;
    };
    // The particle hits at speed 2.
    const Case cases[] = {
        {2.0f, 10000.0f, 0.0f, 0.0f, true},   // exactly the lower bound
        {2.001f, 10000.0f, 0.0f, 0.0f, false}, // slower than it
        {0.0f, 2.0f, 0.0f, 0.0f, true},       // exactly the upper bound
        {0.0f, 1.999f, 0.0f, 0.0f, false},
        {0.0f, 10000.0f, 1.0f, 0.0f, true},   // progress reaches 100, not past it
        {0.0f, 10000.0f, 1.0f, 0.5f, false},  // past 100
    };
    for (const Case& c : cases)
    {
        ParticleSystem& system = MakeBouncer();
        CollisionModule& collision = system.GetCollisionModule();
        collision.planes[0] = MakePlane("Floor", Vector3f());
        collision.minKillSpeed = c.minKill;
        collision.maxKillSpeed = c.maxKill;
        collision.m_EnergyLossOnCollision.SetScalar(c.energyLoss);
        // At height 0.2 the particle overlaps the floor by 0.3 and moves straight at it, so the
        // contact is certain and only the thresholds decide.
        PlaceParticle(system, Vector3f(0.0f, 0.2f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f), c.progress);
        Collide(system);
        EXPECT_EQ(system.GetParticles().GetCount(), c.survives ? 1u : 0u) << c.minKill << " " << c.maxKill << " " << c.progress;
    }
}

TEST_F(PlaneCollisionTest, PlanesRecordNoEventsAndMissingTransformsAreSkipped)
{
    ParticleSystem& system = MakeBouncer();
    CollisionModule& collision = system.GetCollisionModule();
    collision.collisionMessages = true;
    // An id for which the test makes no object. Together with the unset slots 1 and 2 it shows
    // that a gap does not end the search: the floor in slot 3 is still found, and the prepared
    // list is packed to one entry.
    collision.planes[0] = PPtr<Transform>(123456);
    collision.planes[3] = MakePlane("Floor", Vector3f());
    PlaceParticle(system, Vector3f(0.0f, 0.2f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f));
    Collide(system);
    EXPECT_EQ(collision.GetPreparedPlanes().size(), 1u);
    EXPECT_GT(system.GetParticles().GetVelocity(0).y, 0.0f);
    // The setting for messages does switch event collection on, yet a bounce off a plane leaves
    // the event list empty.
    EXPECT_TRUE(system.GetParticles().collectCollisionEvents);
    EXPECT_TRUE(system.GetParticles().collisionEvents.empty());
}

TEST_F(PlaneCollisionTest, LocalSpacePlanesTurnWithTheSystemAndADegenerateNormalBecomesZ)
{
    ParticleSystem& system = MakeBouncer();
    CollisionModule& collision = system.GetCollisionModule();
    collision.planes[0] = MakePlane("Floor", Vector3f(0.0f, 2.0f, 0.0f));
    collision.PreparePlanes();
    Matrix4x4f worldToLocal;
    // The floor at y = 2 has normal (0, 1, 0) and d = -2, since normal * point + d is 0 on the
    // plane. A turn about the origin moves the normal to +x and leaves d as it was.
    worldToLocal.SetTranslateRotate(Vector3f(), UpToPlusX());
    collision.PlanesToLocalSpace(worldToLocal);
    ExpectVectorNear(collision.GetPreparedPlanes()[0].normal, Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(collision.GetPreparedPlanes()[0].d, -2.0f, 1e-5f);

    // Preparing again starts from the Transforms, which drops the turn applied above; without it
    // the normal would still be +x and would survive the flattening below.
    collision.PreparePlanes();
    Matrix4x4f flatten = Matrix4x4f::Identity();
    // Scaling y by 0 shrinks the up normal to zero length. It has no direction left to normalise,
    // so the z axis stands in.
    flatten.Scale(Vector3f(1.0f, 0.0f, 1.0f));
    collision.PlanesToLocalSpace(flatten);
    ExpectVectorNear(collision.GetPreparedPlanes()[0].normal, Vector3f(0.0f, 0.0f, 1.0f));
}

TEST_F(ParticleSystemTest, CollisionSettingsAreClampedOnLoad)
{
    ParticleSystem& system = MakeSystem();
    ReadStoredFields(system, R"({"CollisionModule": {"enabled": true, "m_Dampen": {"scalar": 2}, "m_Bounce": {"scalar": 3},
        "m_EnergyLossOnCollision": {"scalar": -1}, "minKillSpeed": 5, "maxKillSpeed": -5, "radiusScale": 0,
        "maxCollisionShapes": -3, "quality": 2, "voxelSize": 0.25}})");
    const CollisionModule& collision = system.GetCollisionModule();
    EXPECT_TRUE(collision.GetEnabled());
    EXPECT_EQ(collision.m_Dampen.GetScalar(), 1.0f);
    EXPECT_EQ(collision.m_Bounce.GetScalar(), 2.0f);
    EXPECT_EQ(collision.m_EnergyLossOnCollision.GetScalar(), 0.0f);
    // The kill speeds depend on each other: the maximum of -5 rises to 0, and the minimum of 5
    // must not lie above the maximum, so it ends at 0 as well.
    EXPECT_EQ(collision.maxKillSpeed, 0.0f);
    EXPECT_EQ(collision.minKillSpeed, 0.0f);
    EXPECT_EQ(collision.radiusScale, 0.01f);
    EXPECT_EQ(collision.maxCollisionShapes, 0);
    EXPECT_EQ(collision.quality, CollisionModule::kQualityLow);
    EXPECT_EQ(collision.voxelSize, 0.25f);
    // An enabled collision module rules out procedural simulation, as a bounce depends on where
    // the particle has got to by that step.
    EXPECT_FALSE(system.CanSimulateProcedurally());
}
