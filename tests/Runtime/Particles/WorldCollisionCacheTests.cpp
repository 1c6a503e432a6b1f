/*
 * Checks how particles collide with the world on a limited number of raycasts. A budget pass
 * divides a pool of rays among the systems. Each system then moves a window of that size over its
 * particles, and the rest are answered from a voxel cache of planes found earlier. The tests
 * replace the physics query interface with a floor that records the rays it is asked. They then
 * run the cache, the budget pass and the module's update separately, setting particles and budgets
 * by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ParticleTestSupport.h"
#include "Runtime/Objects/IRaycast.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Particles/CollisionRaycastBudgets.h"

namespace
{
// A query interface whose every ray hits the floor y = 0 half way; it keeps the rays it was asked.
class FloorRaycast : public IRaycast
{
public:
    int QueryParticleCollisions(const dynamic_array<ParticleCollisionRay>& rays, dynamic_array<ParticleCollisionHit>& out, uint32_t,
                                bool, int, int, bool) const override
    {
        // The output is emptied first, and then each ray gets one hit in the order asked. There is
        // no geometry test, so a particle that doesn't bounce was either not queried or its hit
        // was not used.
        out.clear();
        for (const ParticleCollisionRay& ray : rays)
        {
            asked.push_back(ray);
            ParticleCollisionHit hit;
            // The index is copied from the ray, not counted here, so that the caller can match the
            // hit to the particle it asked for.
            hit.rayIndex = ray.rayIndex;
            hit.point = Vector3f(ray.start.x, 0.0f, ray.start.z);
            hit.normal = Vector3f(0.0f, 1.0f, 0.0f);
            hit.colliderInstanceID = 42;
            hit.otherInstanceID = 42;
            out.push_back(hit);
        }
        return static_cast<int>(out.size());
    }
    void QueryParticleTriggers(dynamic_array<ParticleTriggerTest>&, Collider* const*, int) const override {}
    bool Raycast(const Ray&, RaycastHit&, uint32_t, int, float) const override { return false; }
    void RaycastAllInto(const Ray&, dynamic_array<RaycastHit>&, uint32_t, int, float) const override {}
    GameObject* GetHitGameObject(const RaycastHit&) const override { return nullptr; }

    // Mutable because the query method is const but has to record what it was asked.
    mutable std::vector<ParticleCollisionRay> asked;
};

// Puts the recording floor in place of the global raycast interface for the length of each test.
class WorldCacheTest : public ParticleSystemTest
{
protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        m_Previous = GetPhysicsRaycastInterface();
        SetPhysicsRaycastInterface(&m_Floor);
    }
    void TearDown() override
    {
        // The floor is a member of the fixture, so the global pointer has to be put back before
        // the fixture goes away, or later code would call a destroyed object.
        SetPhysicsRaycastInterface(m_Previous);
        ParticleSystemTest::TearDown();
    }

    // n particles falling at 1 unit a second that have just passed the floor, one per cell along x.
    ParticleSystem& MakeRain(size_t n, int32_t quality)
    {
        // The particles are written straight into the container without playing the system, so the
        // count and the positions are exactly those a test asks for.
        ParticleSystem& system = MakeSystem();
        system.GetSettings().moveWithTransform = false;
        CollisionModule& collision = system.GetCollisionModule();
        collision.SetEnabled(true);
        collision.type = CollisionModule::kWorld;
        collision.quality = quality;
        ParticleSystemParticles& particles = system.GetParticles();
        // Room is reserved before the resize. A test that needs more than 256 particles reserves
        // again itself.
        particles.Reserve(256);
        particles.Resize(n);
        Fall(particles);
        return system;
    }

    // Puts all particles back into the same falling state. Detection turns the velocity of those
    // that hit, so a test that detects again calls this first.
    static void Fall(ParticleSystemParticles& particles)
    {
        for (size_t i = 0; i < particles.GetCount(); ++i)
        {
            // At 1 unit a second and a step of 0.1 s, a particle now at y = -0.02 was at 0.08
            // before, so the step crosses the floor. One unit along x is two voxels of 0.5, so no
            // two particles share a cell.
            particles.SetPosition(i, Vector3f(static_cast<float>(i), -0.02f, 0.0f));
            particles.SetVelocity(i, Vector3f(0.0f, -1.0f, 0.0f));
            for (int axis = 0; axis < 3; ++axis)
                particles.animatedVelocity[axis][i] = 0.0f;
            // A size of 0 leaves no radius, so contact is judged at the particle's centre.
            particles.size[0][i] = 0.0f;
            particles.lifetimeProgress[i] = 0.0f;
            particles.inverseStartLifetime[i] = 1.0f;
            particles.randomSeed[i] = static_cast<uint32_t>(i);
        }
    }

    // Sets the budget in both places that hold it, the system's budget record and the copy in the
    // runtime state, and then runs the module directly. The pass that shares the pool among
    // systems is left out, so the number given is the one that applies.
    static void Detect(ParticleSystem& system, int32_t budget)
    {
        system.GetCollisionBudget().raycastBudget = budget;
        system.GetState().jobRaycastBudget = budget;
        system.GetCollisionModule().Update(system, system.GetParticles(), 0, 0.1f);
    }

    FloorRaycast m_Floor;
    IRaycast* m_Previous = nullptr;
};
}

TEST(ParticleCollisionVoxelCacheTest, DirectionCodesAndCellsFollowTheTables)
{
    // The code is twice the index of the strongest axis, plus one when that component is not above
    // zero. (0, -3, 1) is led by y, so 1 * 2 + 1 = 3. On a tie the earlier axis wins, so (1, 1, 0)
    // gives 0. The zero vector falls to x and gives 1.
    const std::pair<Vector3f, int> directions[] = {
        {{1, 1, 0}, 0}, {{0, 1, 1}, 2}, {{-1, 0, 0}, 1}, {{0, 0, 0}, 1}, {{0, 0, -2}, 5}, {{0, -3, 1}, 3}, {{0, 0, 1}, 4},
    };
    for (const auto& [u, code] : directions)
        EXPECT_EQ(ParticleCollisionVoxelCache::DirectionCode(u), code) << u.x << " " << u.y << " " << u.z;

    // For a voxel of 0.5 a cell is 0.5 wide in x and z but 2 high in y, as 1.99 falls in cell 0
    // and 2.0 in cell 1. Coordinates round down, so -0.01 lies in cell -1. Values beyond the
    // integer range are held at its ends instead of overflowing in the conversion.
    const std::pair<Vector3f, std::array<int32_t, 3>> cells[] = {
        {{0.49f, 1.99f, 0.0f}, {0, 0, 0}},
        {{0.01f, 0.01f, 0.49f}, {0, 0, 0}},
        {{-0.01f, 0.0f, 0.0f}, {-1, 0, 0}},
        {{0.5f, 2.0f, -0.5f}, {1, 1, -1}},
        {{1e30f, -1e30f, 0.0f}, {INT_MAX - 1, INT_MIN, 0}},
    };
    for (const auto& [point, expected] : cells)
    {
        int32_t cell[3];
        ParticleCollisionVoxelCache::Cell(point, 0.5f, cell);
        EXPECT_EQ(cell[0], expected[0]);
        EXPECT_EQ(cell[1], expected[1]);
        EXPECT_EQ(cell[2], expected[2]);
    }
    const int32_t origin[3] = {0, 0, 0};
    // The key is the hash of the cell with the direction code mixed in by xor. Downward is code 3.
    EXPECT_EQ(ParticleCollisionVoxelCache::Key(Vector3f(0.2f, 0.2f, 0.2f), Vector3f(0, -1, 0), 0.5f),
              ParticleCollisionVoxelCache::HashCell(origin) ^ 3u);
}

TEST(ParticleCollisionVoxelCacheTest, EntriesAreFoundByCellAndDirectionAndReplaced)
{
    ParticleCollisionVoxelCache cache;
    ParticleCollisionVoxelCache::Entry entry;
    EXPECT_FALSE(cache.Find(Vector3f(), Vector3f(0, -1, 0), 0.5f, entry));
    EXPECT_TRUE(cache.Insert(Vector3f(0.1f, 0.1f, 0.1f), Vector3f(0, -1, 0), Plane(Vector3f(0, 1, 0), 0.0f), 4, 6, 0.5f));
    // The lookup point differs from the inserted one but lies in the same cell, since y = 1.9 is
    // still below 2. The slight tilt in x leaves y the strongest axis, so the direction code is
    // the same too.
    ASSERT_TRUE(cache.Find(Vector3f(0.4f, 1.9f, 0.3f), Vector3f(0.1f, -1, 0), 0.5f, entry));
    EXPECT_EQ(entry.colliderInstanceID, 4);
    EXPECT_EQ(entry.otherInstanceID, 6);
    EXPECT_FALSE(cache.Find(Vector3f(0.1f, 0.1f, 0.1f), Vector3f(0, 1, 0), 0.5f, entry)) << "another direction";
    EXPECT_FALSE(cache.Find(Vector3f(0.6f, 0.1f, 0.1f), Vector3f(0, -1, 0), 0.5f, entry)) << "another cell";
    // This has the same cell and direction as the first entry, so it overwrites the plane and the
    // IDs and the size stays 1.
    cache.Insert(Vector3f(0.2f, 0.2f, 0.2f), Vector3f(0, -1, 0), Plane(Vector3f(0, 1, 0), -1.0f), 8, 8, 0.5f);
    ASSERT_TRUE(cache.Find(Vector3f(0.1f, 0.1f, 0.1f), Vector3f(0, -1, 0), 0.5f, entry));
    EXPECT_EQ(entry.colliderInstanceID, 8);
    EXPECT_EQ(entry.plane.d, -1.0f);
    EXPECT_EQ(cache.GetSize(), 1u);
}

TEST_F(WorldCacheTest, BudgetsShareThePoolAndLowQualityWaitsItsFrames)
{
    ParticleSystem& small = MakeRain(10, CollisionModule::kQualityMedium);
    ParticleSystem& large = MakeRain(200, CollisionModule::kQualityMedium);
    large.GetParticles().Reserve(1024);
    // Only the count matters to the budget pass, so the added particles are left without values.
    large.GetParticles().Resize(1000);
    ParticleSystem* systems[] = {&small, &large};
    AssignCollisionRaycastBudgets(systems, 2, 256);
    EXPECT_EQ(small.GetCollisionBudget().raycastBudget, 10);
    // An even split of 256 would be 128 each. The small system can use only 10, and what it leaves
    // goes to the large one: 256 - 10 = 246.
    EXPECT_EQ(large.GetCollisionBudget().raycastBudget, 246);

    // Switched to Low: not eligible on that frame and the three after it, eligible on the fifth.
    large.GetCollisionModule().quality = CollisionModule::kQualityLow;
    std::vector<int32_t> budgets;
    for (int frame = 0; frame < 6; ++frame)
    {
        AssignCollisionRaycastBudgets(systems, 2, 256);
        budgets.push_back(large.GetCollisionBudget().raycastBudget);
    }
    // After its one eligible frame the system starts to wait again, hence the 0 at the end.
    EXPECT_EQ(budgets, (std::vector<int32_t>{0, 0, 0, 0, 246, 0}));
    // Back to Medium: eligible at once.
    large.GetCollisionModule().quality = CollisionModule::kQualityMedium;
    AssignCollisionRaycastBudgets(systems, 2, 256);
    EXPECT_EQ(large.GetCollisionBudget().raycastBudget, 246);
    // High gets every particle whatever the pool.
    large.GetCollisionModule().quality = CollisionModule::kQualityHigh;
    AssignCollisionRaycastBudgets(systems, 2, 0);
    EXPECT_EQ(large.GetCollisionBudget().raycastBudget, 1000);
}

TEST_F(WorldCacheTest, TheQueryWindowWalksByTheBudgetAndWraps)
{
    ParticleSystem& system = MakeRain(10, CollisionModule::kQualityMedium);
    std::vector<int32_t> firstQueried;
    for (int frame = 0; frame < 4; ++frame)
    {
        m_Floor.asked.clear();
        Fall(system.GetParticles());
        Detect(system, 4);
        // Has to hold before the first ray is read on the next line.
        ASSERT_FALSE(m_Floor.asked.empty());
        // Particle i sits at x = i, so the x of the ray's start gives the particle's index. Adding
        // 0.5 rounds to the nearest integer, where the cast alone would cut a value just below it.
        firstQueried.push_back(static_cast<int32_t>(m_Floor.asked[0].start.x + 0.5f));
        EXPECT_LE(m_Floor.asked.size(), 4u);
    }
    // With 10 particles and a budget of 4 the windows start at 0, 4 and 8. The third has only
    // particles 8 and 9 left, and the next one starts over at 0.
    EXPECT_EQ(firstQueried, (std::vector<int32_t>{0, 4, 8, 0}));
    // A probe runs four voxels long in the direction of travel.
    EXPECT_NEAR(m_Floor.asked[0].end.y - m_Floor.asked[0].start.y, -2.0f, 1e-5f);
}

TEST_F(WorldCacheTest, ABudgetOfZeroServesEveryParticleFromTheCache)
{
    ParticleSystem& system = MakeRain(8, CollisionModule::kQualityMedium);
    // Nothing cached yet: a miss is no collision.
    Detect(system, 0);
    EXPECT_TRUE(m_Floor.asked.empty());
    for (size_t i = 0; i < 8; ++i)
        EXPECT_LT(system.GetParticles().GetVelocity(i).y, 0.0f) << i;
    // Particles 0 and 1 query and fill their cells; then only they bounce from the cache.
    system.GetState().collisionWindowStart = 0;
    Detect(system, 2);
    // Particles 0 and 1 have just bounced and would be moving up, so they must fall again before
    // the cache can be tested.
    Fall(system.GetParticles());
    m_Floor.asked.clear();
    Detect(system, 0);
    EXPECT_TRUE(m_Floor.asked.empty());
    // The two particles lie in different cells, so each query left an entry of its own.
    EXPECT_EQ(system.GetCollisionModule().GetVoxelCache().GetSize(), 2u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(system.GetParticles().GetVelocity(i).y > 0.0f, i < 2) << i;
}

TEST_F(WorldCacheTest, HighQualityQueriesExactlyTheStepAndMode2DFindsNothing)
{
    ParticleSystem& system = MakeRain(3, CollisionModule::kQualityHigh);
    Detect(system, 3);
    ASSERT_EQ(m_Floor.asked.size(), 3u);
    // The ray covers just the path of this step, from -0.02 + 1 * 0.1 = 0.08 down to the current
    // -0.02. It is not lengthened to four voxels as the probe at medium quality is.
    EXPECT_NEAR(m_Floor.asked[1].start.y, 0.08f, 1e-6f);
    EXPECT_NEAR(m_Floor.asked[1].end.y, -0.02f, 1e-6f);
    EXPECT_GT(system.GetParticles().GetVelocity(1).y, 0.0f);

    ParticleSystem& flat = MakeRain(3, CollisionModule::kQualityHigh);
    flat.GetCollisionModule().collisionMode = CollisionModule::kCollision2D;
    m_Floor.asked.clear();
    Detect(flat, 3);
    // In 2D mode the module does not ask this interface at all, so the particle keeps falling
    // although the floor would have reported a hit.
    EXPECT_TRUE(m_Floor.asked.empty());
    EXPECT_LT(flat.GetParticles().GetVelocity(1).y, 0.0f);
}
