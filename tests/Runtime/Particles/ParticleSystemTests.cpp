/*
 * Runs particle systems through short simulated frames and through their stored forms, and checks
 * the outcome against hand-worked numbers. The simulation tests configure a system's modules, call
 * Play, and then advance it with StepFrame or with the manager's UpdateAll followed by
 * EndUpdateAll. The later tests fill systems from stored fields or raw bytes, including an older
 * layout built by editing the present one, and compare the values or the bytes written back. The
 * last ones check that references are rewritten and that two colour types with the same stored
 * name keep separate forms.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ParticleTestSupport.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"

namespace
{
void UseOneBurstParticle(ParticleSystem& system)
{
    EmissionModule& emission = system.GetEmissionModule();
    // The burst is due at time 0, and its smallest and largest counts are both 1, so the number of
    // particles does not depend on a random draw.
    emission.SetBurst(0, 0.0f, 1, 1);
    emission.SetBurstCount(1);
}

// Every particle's position and seed, in index order.
std::vector<float> Snapshot(const ParticleSystem& system)
{
    const ParticleSystemParticles& particles = system.GetParticles();
    std::vector<float> values;
    // Each particle adds six values: the three position axes, the y velocity, the progress and the
    // seed. Large seeds lose digits as floats, but equal seeds still give equal values, which is
    // what a comparison of two runs needs.
    for (size_t i = 0; i < particles.GetCount(); ++i)
        for (float v : {particles.position[0][i], particles.position[1][i], particles.position[2][i],
                        particles.velocity[1][i], particles.lifetimeProgress[i], static_cast<float>(particles.randomSeed[i])})
            values.push_back(v);
    return values;
}
}

TEST_F(ParticleSystemTest, ABurstParticleFallsAsTheStepSums)
{
    ParticleSystem& system = MakeSystem();
    // The twin has the same settings, so the check of the log at the end can tell one message per
    // run from one per system.
    ParticleSystem& twin = MakeSystem("Twin");
    for (ParticleSystem* s : {&system, &twin})
    {
        UseOneBurstParticle(*s);
        s->GetShapeModule().SetEnabled(false);
        s->GetInitialModule().gravityModifier = 1.0f;
        s->Play();
    }
    // Frames of 0.1 s are four steps of 0.025 s; the particle is born at the end of step 1.
    constexpr float kStep = 0.025f;
    // With the shape off, the particle starts at the origin and moves along z at speed 5.
    Vector3f position(0.0f, 0.0f, 0.0f), velocity(0.0f, 0.0f, 5.0f);
    // Starts at 1 because the birth step does not move the particle. Frame 1 therefore applies
    // three steps, and z is 3 × 5 × 0.025 = 0.375.
    int stepsTaken = 1;
    for (int frame = 1; frame <= 5; ++frame)
    {
        StepFrame(system, 0.1f);
        StepFrame(twin, 0.1f);
        for (; stepsTaken < frame * 4; ++stepsTaken)
        {
            // The velocity changes before the position uses it. After frame 1, y is -9.81 × 0.025²
            // × (1 + 2 + 3) = -0.0368; moving first would give about half of that and fail the
            // check.
            velocity.y += -9.81f * kStep;
            position += velocity * kStep;
        }
        ASSERT_EQ(system.GetParticles().GetCount(), 1u);
        const Vector3f p = system.GetParticles().GetPosition(0);
        EXPECT_NEAR(p.x, position.x, 1e-5f) << frame;
        EXPECT_NEAR(p.y, position.y, 1e-5f) << frame;
        EXPECT_NEAR(p.z, position.z, 1e-5f) << frame;
    }
    // Both systems use gravity, yet the message is expected once.
    EXPECT_EQ(CountLoggedContaining("uses a gravityModifier, but the Physics Module is stripped"), 1);
}

TEST_F(ParticleSystemTest, RateOverTimeFillsToRateTimesLifetime)
{
    ParticleSystem& system = MakeSystem();
    system.GetSettings().randomSeed = 1234;
    system.GetEmissionModule().GetRate().SetScalar(10.0f);
    system.GetInitialModule().startLifetime.SetScalar(2.0f);
    system.Play();
    for (int frame = 0; frame < 10; ++frame)
        StepFrame(system, 0.1f);
    // One second at 10 a second, with nobody old enough to die, gives 10. The tolerance of one
    // allows for a birth or a death right at the border of a step.
    EXPECT_NEAR(static_cast<int>(system.GetParticles().GetCount()), 10, 1);
    for (int frame = 0; frame < 15; ++frame)
    {
        StepFrame(system, 0.1f);
        // The first ten frames of this loop only fill the system. From index 10 on, 2.1 s have
        // passed, so deaths balance births at 10 × 2 = 20 particles.
        if (frame >= 10)
        {
            EXPECT_NEAR(static_cast<int>(system.GetParticles().GetCount()), 20, 1) << frame;
        }
    }
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmissionAndItsOvershootIsSimulated)
{
    ParticleSystem& system = MakeSystem();
    system.GetSettings().startDelay.SetScalar(1.0f);
    system.GetEmissionModule().GetRate().SetScalar(100.0f);
    system.Play();
    StepFrame(system, 0.4f);
    StepFrame(system, 0.4f);
    EXPECT_EQ(system.GetParticles().GetCount(), 0u);
    // Two frames of 0.4 s use up 0.8 of the 1.0 s delay. The third has 0.2 s to finish the delay
    // and 0.2 s left over to simulate.
    EXPECT_NEAR(system.GetState().startDelayLeft, 0.2f, 1e-5f);
    StepFrame(system, 0.4f);
    // The overshoot of 0.2 s is simulated in whole steps; less than one step waits.
    const ParticleSystemRuntimeState& state = system.GetState();
    // The simulated time and the time still waiting must add up to the overshoot, so none of it is
    // lost.
    EXPECT_NEAR(state.cycleTime + state.pendingTime, 0.2f, 1e-5f);
    // A step here is 0.4 / 14, about 0.0286 s. The overshoot is seven such steps on paper, so
    // rounding can leave almost a whole step waiting, and the small slack allows for that.
    EXPECT_LT(state.pendingTime, 0.4f / 14.0f + 1e-6f);
    // The count follows the time actually simulated, not the 0.2 s: seven steps give about 20
    // particles and six about 17.
    EXPECT_NEAR(static_cast<float>(system.GetParticles().GetCount()), state.cycleTime * 100.0f, 1.0f);
}

TEST_F(ParticleSystemTest, SpeedZeroStopsAfterThePreparation)
{
    ParticleSystem& system = MakeSystem();
    system.GetEmissionModule().GetRate().SetScalar(100.0f);
    system.GetSettings().speed = 0.0f;
    system.Play();
    // A marker written after Play. It must still be there after the frame, which shows that the
    // bounds were not worked out again at speed 0.
    system.GetState().boundsMax = Vector3f(7.0f, 7.0f, 7.0f);
    StepFrame(system, 0.1f);
    EXPECT_EQ(system.GetParticles().GetCount(), 0u);
    EXPECT_EQ(system.GetState().cycleTime, 0.0f);
    EXPECT_EQ(system.GetState().boundsMax, Vector3f(7.0f, 7.0f, 7.0f));
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAtItsLengthAndLeavesWithItsLastParticle)
{
    ParticleSystemManager& manager = *GetParticleSystemManager();
    ParticleSystem& system = MakeSystem();
    system.GetSettings().looping = false;
    system.GetSettings().lengthInSec = 1.0f;
    system.GetEmissionModule().GetRate().SetScalar(20.0f);
    system.GetInitialModule().startLifetime.SetScalar(0.5f);
    system.Play();
    // Index 0 means this system is the sole entry at the front of the list. The loop below waits
    // for the index to become negative.
    ASSERT_EQ(system.GetManagerIndex(), 0);
    float time = 0.0f;
    // The limit of 3 s ends the loop even if the system stays listed, so a failure shows in the
    // checks and not as a hang.
    while (system.GetManagerIndex() >= 0 && time < 3.0f)
    {
        manager.UpdateAll(0.1f);
        manager.EndUpdateAll();
        time += 0.1f;
        // Half a frame past the length of 1 s, because the summed 0.1 steps are not exact. The
        // first frame checked ends at about 1.1 s.
        if (time > 1.05f)
        {
            EXPECT_TRUE(system.GetState().stopEmitting);
        }
    }
    // The last birth is close to 1.0 s and lives 0.5 s. The tolerance is slightly more than one
    // frame, as the system leaves at the end of a frame.
    EXPECT_NEAR(time, 1.5f, 0.11f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.GetState().stopped);
    EXPECT_EQ(system.GetParticles().GetCount(), 0u);
}

TEST_F(ParticleSystemTest, TheCapCountsOnlyNewParticlesAndALoweredCapKeepsTheLowestIndices)
{
    ParticleSystem& system = MakeSystem();
    system.GetEmissionModule().SetBurst(0, 0.0f, 7, 7);
    // The two bursts ask for 14 particles in one frame under a cap of 9, so the first gets its 7
    // and the second is cut to 2.
    system.GetEmissionModule().SetBurst(1, 0.05f, 7, 7);
    system.GetEmissionModule().SetBurstCount(2);
    system.GetInitialModule().maxNumParticles = 9;
    system.Play();
    StepFrame(system, 0.1f);
    const ParticleSystemParticles& particles = system.GetParticles();
    ASSERT_EQ(particles.GetCount(), 9u);
    // Every counted particle is a live new one: distinct seeds, none left over from the gap.
    for (size_t i = 0; i < particles.GetCount(); ++i)
    {
        // Progress runs towards 100 at the end of a particle's life, so a value below it marks a
        // live one.
        EXPECT_LT(particles.lifetimeProgress[i], 100.0f);
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(particles.randomSeed[i], particles.randomSeed[j]);
    }
    // Copied before the next step, because the container is changed in place and particles keeps
    // referring to it.
    const std::vector<uint32_t> seeds(particles.randomSeed.begin(), particles.randomSeed.begin() + 3);
    system.GetInitialModule().maxNumParticles = 3;
    // A new burst is due while nine particles already exceed the lowered cap of 3. It must add
    // nothing, and the particles at indices 0 to 2 must remain in their order.
    system.GetEmissionModule().SetBurst(0, 0.1f, 1, 1);
    system.GetEmissionModule().SetBurstCount(1);
    StepFrame(system, 0.1f);
    ASSERT_EQ(particles.GetCount(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(particles.randomSeed.begin(), particles.randomSeed.end()), seeds);
}

TEST_F(ParticleSystemTest, ResultsDoNotDependOnTheWorkerCount)
{
    std::vector<std::vector<float>> runs;
    // One run has no worker threads and the other has four, so the second can spread the same jobs
    // over several threads.
    for (uint32_t workers : {0u, 4u})
    {
        CreateWorkerJobQueue(workers);
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 3; ++i)
        {
            ParticleSystem& system = MakeSystem();
            // Fixed seeds 100, 101 and 102 make the runs comparable, and the rates of 50, 100 and
            // 150 give the jobs different amounts of work.
            system.GetSettings().randomSeed = 100 + i;
            system.GetEmissionModule().GetRate().SetScalar(50.0f * (i + 1));
            system.GetShapeModule().type = ShapeModule::kSphereVolume;
            system.Play();
            systems.push_back(&system);
        }
        for (int frame = 0; frame < 20; ++frame)
        {
            GetParticleSystemManager()->UpdateAll(1.0f / 30.0f);
            GetParticleSystemManager()->EndUpdateAll();
        }
        std::vector<float> all;
        for (ParticleSystem* system : systems)
        {
            // The values are taken before Deactivate, which empties the particles.
            const std::vector<float> values = Snapshot(*system);
            all.insert(all.end(), values.begin(), values.end());
            // Takes the system out of the manager's list, so the second run updates just its own
            // three systems.
            system->Deactivate(0);
        }
        DestroyWorkerJobQueue();
        runs.push_back(all);
    }
    // Two empty runs would be equal as well, so this makes sure there is something to compare.
    ASSERT_FALSE(runs[0].empty());
    // Compared without a tolerance: even a different order of additions on the workers would count
    // as a failure.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ParticleSystemTest, PlayRestartsFromIdleAndContinuesWhenPaused)
{
    ParticleSystem& system = MakeSystem();
    // The delay is drawn between two constants, so the check below also covers the draw that Play
    // makes when it starts from idle.
    system.GetSettings().startDelay.SetMode(MinMaxCurve::kRandomBetweenConstants);
    system.GetSettings().startDelay.GetMaxCurve().GetKeys()[0].value = 2.0f;
    system.GetSettings().startDelay.SetScalar(1.0f);
    system.GetSettings().randomSeed = 0;
    EXPECT_TRUE(system.GetState().stopped);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.GetManagerIndex(), -1);
    system.Play();
    EXPECT_EQ(system.GetState().cycleTime, 0.0f);
    // The draw for this seed is 0.584140, which gives 2.0 × 0.584140 = 1.16828 s of delay.
    EXPECT_NEAR(system.GetState().startDelayLeft, 2.0f * 0.584140f, 1e-5f);
    EXPECT_GE(system.GetManagerIndex(), 0);

    ParticleSystemRuntimeState& state = system.GetState();
    // Neither playing nor stopped is the paused state. The time of 0.7 and the two particles are
    // planted so that a restart, which would reset them, can be told from continuing.
    state.playing = false;
    state.stopped = false;
    state.cycleTime = 0.7f;
    system.GetParticles().Resize(2);
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(state.cycleTime, 0.7f);
    EXPECT_EQ(system.GetParticles().GetCount(), 2u);

    // Deactivating does more than pause: it marks the system stopped, removes its particles and
    // takes it off the manager's list. state still refers to the same system, so it shows the
    // change.
    system.Deactivate(0);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(state.stopped);
    EXPECT_EQ(system.GetParticles().GetCount(), 0u);
    EXPECT_EQ(system.GetManagerIndex(), -1);
}

TEST_F(ParticleSystemTest, TheManagerDropsInactiveSystemsAndExaminesTheMovedSlot)
{
    ParticleSystemManager& manager = *GetParticleSystemManager();
    ParticleSystem& first = MakeSystem("First");
    ParticleSystem& second = MakeSystem("Second");
    ParticleSystem& third = MakeSystem("Third");
    for (ParticleSystem* s : {&first, &second, &third})
        s->Play();
    first.GetGameObject().SetActive(false); // Deactivate leaves the list by itself
    EXPECT_EQ(first.GetManagerIndex(), -1);
    // Added again by hand because deactivation has just removed it. This is the way to get an
    // inactive system into the list.
    first.AddToManager(); // listed while inactive: the frame drops it
    second.GetGameObject().SetActive(false);
    second.AddToManager();
    ASSERT_EQ(manager.GetSystemCount(), 3);
    // If the last entry fills each gap, the list is now third, first, second. Dropping first moves
    // second into slot 1, and the loop has to look at that slot again or second would stay.
    manager.UpdateAll(0.1f);
    EXPECT_EQ(manager.GetSystemCount(), 1);
    EXPECT_EQ(&manager.GetSystem(0), &third);
    EXPECT_TRUE(third.GetState().preUpdated);
    manager.SyncJobs(true);
    EXPECT_FALSE(manager.AreJobsRunning());
    third.Deactivate(0);
    // The list is empty now, yet the update still counts as running until SyncJobs is called. Code
    // that waits on the flag must therefore sync even after a frame without systems.
    manager.UpdateAll(0.1f);
    EXPECT_TRUE(manager.AreJobsRunning());
    manager.SyncJobs(true);
    EXPECT_FALSE(manager.AreJobsRunning());
}

TEST_F(ParticleSystemTest, TransformStateInTheThreeScalingModes)
{
    GameObject& parent = MakeNode("Parent");
    static_cast<Transform*>(parent.FindTransformComponent())->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    ParticleSystem& system = MakeSystem("Child", &parent);
    Transform& transform = *static_cast<Transform*>(system.GetGameObject().FindTransformComponent());
    // An uneven child scale under a parent scale of 2 keeps the modes apart: the product is (6, 2,
    // 2) and the child's own scale (3, 1, 1).
    transform.SetLocalScale(Vector3f(3.0f, 1.0f, 1.0f));
    Matrix4x4f matrix;
    // Captures the matrix by reference, so each call measures the latest result. A rotation leaves
    // the axis lengths alone, so they show just the scale in the matrix.
    auto axisLengths = [&matrix]() { return Vector3f(Magnitude(matrix.GetAxis(0)), Magnitude(matrix.GetAxis(1)), Magnitude(matrix.GetAxis(2))); };
    auto expectNear = [](const Vector3f& a, const Vector3f& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    };
    system.GetSettings().scalingMode = ParticleSystemMainSettings::kScalingHierarchy;
    system.UpdateTransformState(transform, matrix);
    expectNear(system.GetState().emitterScale, Vector3f(6.0f, 2.0f, 2.0f));
    expectNear(axisLengths(), Vector3f(6.0f, 2.0f, 2.0f));
    expectNear(system.GetState().shapeScale, Vector3f(1.0f, 1.0f, 1.0f));
    system.GetSettings().scalingMode = ParticleSystemMainSettings::kScalingLocal;
    system.UpdateTransformState(transform, matrix);
    expectNear(system.GetState().emitterScale, Vector3f(3.0f, 1.0f, 1.0f));
    expectNear(axisLengths(), Vector3f(3.0f, 1.0f, 1.0f));
    system.GetSettings().scalingMode = ParticleSystemMainSettings::kScalingShape;
    system.UpdateTransformState(transform, matrix);
    // In the shape mode the scale leaves the emitter and its matrix and goes into shapeScale,
    // where the whole product (6, 2, 2) is expected.
    expectNear(system.GetState().emitterScale, Vector3f(1.0f, 1.0f, 1.0f));
    expectNear(axisLengths(), Vector3f(1.0f, 1.0f, 1.0f));
    expectNear(system.GetState().shapeScale, Vector3f(6.0f, 2.0f, 2.0f));
}

TEST_F(ParticleSystemTest, ReparentingCopiesTheRootsPlayOnAwakeDown)
{
    ParticleSystem& root = MakeSystem("Root");
    root.GetSettings().playOnAwake = true;
    ParticleSystem& middle = MakeSystem("Middle");
    // The leaf hangs under middle before the move, so the flag has to travel two levels when
    // middle gets its new parent.
    ParticleSystem& leaf = MakeSystem("Leaf", &middle.GetGameObject());
    Transform& middleTransform = *static_cast<Transform*>(middle.GetGameObject().FindTransformComponent());
    middleTransform.SetParent(static_cast<Transform*>(root.GetGameObject().FindTransformComponent()));
    EXPECT_TRUE(middle.GetSettings().playOnAwake);
    EXPECT_TRUE(leaf.GetSettings().playOnAwake);
}

TEST_F(ParticleSystemTest, StoredSettingsAreValidatedOnRead)
{
    ParticleSystem& system = MakeSystem();
    // Most of these values lie outside their allowed range, and the checks below name the nearest
    // value each should be moved to. The rate of 12 is valid and must pass through unchanged.
    ReadStoredFields(system, R"({"lengthInSec": 0.01, "speed": -2, "startDelay": {"scalar": -1},
        "InitialModule": {"startLifetime": {"scalar": 0.01}, "startSize": {"scalar": -1}, "maxNumParticles": -5,
                          "startColor": {"maxColor": {"r": 0.5, "g": 0, "b": 1, "a": 1}}},
        "ShapeModule": {"radius": 0, "angle": 120, "type": 40},
        "EmissionModule": {"m_BurstCount": 9, "rate": {"scalar": 12}}})");
    EXPECT_FLOAT_EQ(system.GetSettings().lengthInSec, 0.1f);
    EXPECT_EQ(system.GetSettings().speed, 0.0f);
    EXPECT_EQ(system.GetSettings().startDelay.GetScalar(), 0.0f);
    EXPECT_FLOAT_EQ(system.GetInitialModule().startLifetime.GetScalar(), 0.05f);
    EXPECT_EQ(system.GetInitialModule().startSize.GetScalar(), 0.0f);
    EXPECT_EQ(system.GetInitialModule().maxNumParticles, 0);
    // The float colour is stored in bytes: 0.5 × 255 is 127.5 and rounds up to 128.
    EXPECT_EQ(system.GetInitialModule().startColor.maxColor, ColorRGBA32(128, 0, 255, 255));
    EXPECT_FLOAT_EQ(system.GetShapeModule().radius, 0.01f);
    EXPECT_EQ(system.GetShapeModule().angle, 90.0f);
    // A type past the end is brought down to 14, and in the same way a burst count of 9 becomes 4.
    EXPECT_EQ(system.GetShapeModule().type, 14);
    EXPECT_EQ(system.GetEmissionModule().GetBurstCount(), 4);
    EXPECT_EQ(system.GetEmissionModule().GetRate().GetScalar(), 12.0f);
    // The curve's fast forms must be ready after reading, and the settings must be marked dirty,
    // although nobody called a setter.
    EXPECT_TRUE(system.GetEmissionModule().GetRate().HasFastForms());
    EXPECT_TRUE(system.GetState().settingsDirty);
}

#include <cstring>

#include "../Objects/Fixtures/StoredFields.h"

namespace
{
// The first stored version of a system, made from the present one: a float start delay in place
// of the curve, no scaling mode, and the initial module's own inherit-velocity factor. Marker
// values find the bytes to change.
constexpr float kDelayMark = 1234.5f;
// The speed is also where the stored start delay ends: MakeVersionOne replaces the bytes from the
// delay marker up to this one.
constexpr float kSpeedMark = 3.25f;
// Not one of the scaling modes. That does no harm, because the four bytes are cut out before the
// data is read.
constexpr int32_t kScalingMark = 0x5A5A0101;
// Positive as a signed number, so it survives the check that turns a negative cap into 0 and can
// be compared after reading.
constexpr int32_t kCapMark = 0x0BADF00D;

// Finds the first place where the four bytes of value occur, at any alignment. The markers must
// therefore be patterns that do not turn up earlier in the data.
size_t FindBytes(const dynamic_array<uint8_t>& bytes, const void* value)
{
    // Written as at + 4 <= size because size() - 4 would wrap round to a huge number for fewer
    // than four bytes.
    for (size_t at = 0; at + 4 <= bytes.size(); ++at)
        if (std::memcmp(bytes.data() + at, value, 4) == 0)
            return at;
    // Records the failure and goes on with offset 0. The caller does not stop, but the test is
    // already marked as failed.
    ADD_FAILURE() << "marker not stored";
    return 0;
}

// Puts valueSize new bytes in place of count old ones, so the buffer may grow or shrink. A count
// of 0 inserts and a valueSize of 0 deletes; replacing one byte at 1 in A B C by X Y gives A X Y
// C.
void ReplaceBytes(dynamic_array<uint8_t>& bytes, size_t at, size_t count, const void* value, size_t valueSize)
{
    std::vector<uint8_t> changed(bytes.begin(), bytes.begin() + at);
    changed.insert(changed.end(), static_cast<const uint8_t*>(value), static_cast<const uint8_t*>(value) + valueSize);
    changed.insert(changed.end(), bytes.begin() + at + count, bytes.end());
    bytes.assign(changed.begin(), changed.end());
}

// Keeps every node but the subtree at index (itself too when dropSelf).
void DropSubtree(TypeTree& tree, size_t index, bool dropSelf)
{
    dynamic_array<TypeTreeEntry>& nodes = tree.GetNodes();
    // The nodes lie in one flat list, parents before children, so a subtree ends at the first
    // later node that is not deeper. For depths 1, 2, 3, 2, 1 starting at index 0, end stops at 4.
    size_t end = index + 1;
    while (end < nodes.size() && nodes[end].m_Depth > nodes[index].m_Depth)
        ++end;
    nodes.erase(nodes.begin() + index + (dropSelf ? 0 : 1), nodes.begin() + end);
}

// Changes the layout tree and the bytes in step, because the reader uses the tree to find its way
// through the bytes. A change to one without the other would shift the fields behind it.
void MakeVersionOne(TypeTree& tree, dynamic_array<uint8_t>& bytes, float delay, float inheritVelocity)
{
    tree.GetNode(0).m_Version = 1;
    const size_t delayNode = storedtest::FindNode(tree, "startDelay", "MinMaxCurve");
    // The curve's children go but the node stays, and the next lines turn it into a plain
    // four-byte float under the same name.
    DropSubtree(tree, delayNode, false);
    tree.SetType(delayNode, "float");
    tree.GetNode(delayNode).m_ByteSize = 4;
    tree.GetNode(delayNode).m_MetaFlag = 0;
    DropSubtree(tree, storedtest::FindNode(tree, "scalingMode", "int"), true);
    const size_t initialNode = storedtest::FindNode(tree, "InitialModule", "InitialModule");
    // The modules carry versions of their own, so lowering the root's alone would leave them to be
    // read as present-day data.
    tree.GetNode(initialNode).m_Version = 1;
    tree.GetNode(storedtest::FindNode(tree, "ShapeModule", "ShapeModule")).m_Version = 1;
    const size_t rotation3D = storedtest::FindNode(tree, "rotation3D", "bool");
    // A copy of the neighbouring node already has the right depth. It is taken by value because
    // the insert below may move the nodes in memory.
    TypeTreeEntry inherit = tree.GetNode(rotation3D);
    inherit.m_ByteSize = 4;
    inherit.m_MetaFlag = 0;
    tree.GetNodes().insert(tree.GetNodes().begin() + rotation3D + 1, inherit);
    tree.SetType(rotation3D + 1, "float");
    tree.SetName(rotation3D + 1, "inheritVelocity");

    // The factor follows the bool pair after the cap and its padding, at the next multiple of four.
    const size_t cap = FindBytes(bytes, &kCapMark);
    // The cap takes four bytes, and the two bools with two bytes of padding take four more, hence
    // 8. The count of 0 inserts the factor without removing anything.
    ReplaceBytes(bytes, cap + 8, 0, &inheritVelocity, 4);
    // Cuts the field out of the bytes, as its node was cut out of the tree. The markers are
    // searched for again after every edit, so earlier shifts do not matter.
    ReplaceBytes(bytes, FindBytes(bytes, &kScalingMark), 4, nullptr, 0);
    const size_t delayAt = FindBytes(bytes, &kDelayMark);
    // Everything from the marker to the speed gives way to one float. This relies on the curve
    // being stored with its scalar first and the speed directly after it.
    ReplaceBytes(bytes, delayAt, FindBytes(bytes, &kSpeedMark) - delayAt, &delay, 4);
}
}

// Version-1 data: the float start delay becomes a constant curve, the scaling mode is the shape
// mode whatever the system held, an inherit-velocity factor above 0 turns on the module with that
// constant, and the old cone base always emitted in random directions.
TEST_F(ParticleSystemTest, VersionOneDataIsConverted)
{
    ParticleSystem& written = MakeSystem("Old");
    written.GetSettings().startDelay.SetScalar(kDelayMark);
    written.GetSettings().speed = kSpeedMark;
    written.GetSettings().scalingMode = kScalingMark;
    written.GetInitialModule().maxNumParticles = kCapMark;
    written.GetShapeModule().type = ShapeModule::kConeBase;
    // Off in the written system, so the true that is expected after reading can only come from the
    // conversion.
    written.GetShapeModule().randomDirection = false;
    TypeTree tree = storedtest::BuildTree(written);
    dynamic_array<uint8_t> bytes = storedtest::WriteBytes(written);
    MakeVersionOne(tree, bytes, 2.5f, 0.75f);

    ParticleSystem& read = MakeSystem("Converted");
    // Set to a mode other than the expected one, which shows that the conversion assigns the shape
    // mode and does not just leave a default alone.
    read.GetSettings().scalingMode = ParticleSystemMainSettings::kScalingHierarchy;
    ASSERT_TRUE(storedtest::ReadWithStoredLayout(read, tree, bytes));
    EXPECT_EQ(read.GetSettings().startDelay.GetMode(), MinMaxCurve::kConstant);
    EXPECT_EQ(read.GetSettings().startDelay.GetScalar(), 2.5f);
    EXPECT_EQ(read.GetSettings().speed, kSpeedMark);
    EXPECT_EQ(read.GetSettings().scalingMode, ParticleSystemMainSettings::kScalingShape);
    EXPECT_EQ(read.GetInitialModule().maxNumParticles, kCapMark);
    EXPECT_TRUE(read.GetInheritVelocityModule().GetEnabled());
    EXPECT_EQ(read.GetInheritVelocityModule().m_Curve.GetMode(), MinMaxCurve::kConstant);
    EXPECT_EQ(read.GetInheritVelocityModule().m_Curve.GetScalar(), 0.75f);
    EXPECT_TRUE(read.GetShapeModule().randomDirection);

    // A factor of 0 leaves the module as stored (off).
    TypeTree treeWithout = storedtest::BuildTree(written);
    // Written afresh because MakeVersionOne edited the first tree and bytes in place.
    dynamic_array<uint8_t> bytesWithout = storedtest::WriteBytes(written);
    MakeVersionOne(treeWithout, bytesWithout, 0.0f, 0.0f);
    ParticleSystem& still = MakeSystem("Still");
    ASSERT_TRUE(storedtest::ReadWithStoredLayout(still, treeWithout, bytesWithout));
    EXPECT_FALSE(still.GetInheritVelocityModule().GetEnabled());
    EXPECT_EQ(still.GetSettings().startDelay.GetScalar(), 0.0f);
}

#include "TestSupport/ObjectStreams.h"

namespace
{
// Every module on, most with values of their own.
const char* const kEveryModuleJson = R"({"lengthInSec": 3, "randomSeed": 77, "scalingMode": 1,
    "InitialModule": {"startSpeed": {"scalar": 2.5}, "startColor": {"minMaxState": 2, "minColor": {"r": 1, "g": 0, "b": 0, "a": 1}}, "size3D": true},
    "ShapeModule": {"type": 5, "boxX": 2},
    "EmissionModule": {"rate": {"scalar": 12}, "m_BurstCount": 2, "cnt0": 3, "cntmax0": 5, "time0": 0.5, "cnt1": 1, "cntmax1": 1, "time1": 1},
    "SizeModule": {"enabled": true, "curve": {"scalar": 1.5, "minMaxState": 1}, "separateAxes": true},
    "RotationModule": {"enabled": true, "curve": {"scalar": 2}},
    "ColorModule": {"enabled": true},
    "UVModule": {"enabled": true, "tilesX": 4, "tilesY": 2, "cycles": 2},
    "VelocityModule": {"enabled": true, "y": {"scalar": 1}, "inWorldSpace": true},
    "InheritVelocityModule": {"enabled": true, "m_Mode": 1},
    "ForceModule": {"enabled": true, "x": {"scalar": -1}, "randomizePerFrame": true},
    "ExternalForcesModule": {"enabled": true, "multiplier": 2},
    "ClampVelocityModule": {"enabled": true, "magnitude": {"scalar": 4}, "dampen": 0.5},
    "SizeBySpeedModule": {"enabled": true, "range": {"x": 1, "y": 3}},
    "RotationBySpeedModule": {"enabled": true, "range": {"x": 0, "y": 2}},
    "ColorBySpeedModule": {"enabled": true, "range": {"x": 1, "y": 5}},
    "CollisionModule": {"enabled": true, "type": 1, "minKillSpeed": 1},
    "TriggerModule": {"enabled": true, "inside": 1},
    "SubModule": {"enabled": true}})";
}

// The stored form with every module reads back what was written, through the stream reader, the
// reader that checks the stored layout and both again on big-endian bytes; each read writes the
// same bytes again.
TEST_F(ParticleSystemTest, EveryModuleReadsBackThroughEveryReader)
{
    const StoredObject stored = DescribeStored("ParticleSystem", kEveryModuleJson);
    // The tree goes along with the bytes because swapping needs the width of each field: a
    // four-byte number is reversed while single bytes stay put.
    const std::vector<uint8_t> big = objectstreams::ReencodeBigEndian(stored.tree, stored.bytes.data(), stored.bytes.size());
    // Writing the system again and comparing the bytes covers the stored fields at once. The two
    // getters also show that the values reached the modules.
    auto expectWritesTheStoredBytes = [&](ParticleSystem& read, const char* reader) {
        const dynamic_array<uint8_t> written = objectstreams::WriteNative(read);
        EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), stored.bytes) << reader;
        EXPECT_TRUE(read.GetSubModule().GetEnabled()) << reader;
        EXPECT_EQ(read.GetEmissionModule().GetBurstCount(), 2) << reader;
    };

    // Each reader gets a new system, so values left by one reader cannot hide a field that another
    // one misses.
    ParticleSystem& checked = MakeSystem("Checked");
    ASSERT_TRUE(ReadStored(checked, stored));
    expectWritesTheStoredBytes(checked, "checked");
    ParticleSystem& native = MakeSystem("Native");
    // This reader is given no tree, so the fields must be read in exactly the order and with the
    // padding in which they were written.
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(native, stored.bytes.data(), stored.bytes.size()));
    expectWritesTheStoredBytes(native, "stream");
    ParticleSystem& swapped = MakeSystem("Swapped");
    ASSERT_TRUE(objectstreams::ReadWith<SwappedStreamReadTransfer>(swapped, big.data(), big.size()));
    expectWritesTheStoredBytes(swapped, "swapped stream");
    ParticleSystem& checkedBig = MakeSystem("Checked big-endian");
    // The same big-endian bytes, now with the tree and with the last argument telling the reader
    // to swap.
    ASSERT_TRUE(objectstreams::ReadChecked(checkedBig, stored.tree, big.data(), big.size(), true));
    expectWritesTheStoredBytes(checkedBig, "swapped checked");
    const TypeTree tree = objectstreams::BuildTree(checked);
    // The tree built from the live system must have as many nodes as the described one, so the two
    // layouts agree in size as well.
    EXPECT_EQ(tree.GetNodeCount(), stored.tree.GetNodeCount());
}

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"

namespace
{
// Moves every reference it is shown to the one its map names, leaving the others.
class RemappingIDFunctor : public GenerateIDFunctor
{
public:
    explicit RemappingIDFunctor(std::map<InstanceID, InstanceID> moves) : m_Moves(std::move(moves)) {}
    // The returned id takes the place of the one shown. It is looked up once and not followed
    // further: with 1 to 2 and 2 to 3 in the map, 1 becomes 2.
    InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags) override
    {
        const auto found = m_Moves.find(id);
        return found != m_Moves.end() ? found->second : id;
    }

private:
    std::map<InstanceID, InstanceID> m_Moves;
};
}

// The reference pass reaches and rewrites the objects the modules name: the shape's mesh, a
// collision plane, a trigger collider and a sub-emitter.
TEST_F(ParticleSystemTest, TheReferencePassRewritesTheObjectsTheModulesName)
{
    ParticleSystem& system = MakeSystem("Referring");
    const InstanceID mesh = Make<Mesh>()->GetInstanceID(), otherMesh = Make<Mesh>()->GetInstanceID();
    const InstanceID plane = MakeNode("Plane").FindTransformComponent()->GetInstanceID();
    const InstanceID otherPlane = MakeNode("Other plane").FindTransformComponent()->GetInstanceID();
    const InstanceID child = MakeSystem("Child").GetInstanceID(), otherChild = MakeSystem("Other child").GetInstanceID();
    system.GetShapeModule().mesh = PPtr<Mesh>(mesh);
    // Later slots are used on purpose in the three arrays, so a pass that handles just the first
    // element would fail.
    system.GetCollisionModule().planes[2] = PPtr<Transform>(plane);
    // The same transform is named here as a Component. One entry in the map has to rewrite both
    // references, whatever type they are held as.
    system.GetTriggerModule().collisionShapes[1] = PPtr<Component>(plane);
    system.GetSubModule().subEmitters[3] = PPtr<ParticleSystem>(child);

    RemappingIDFunctor remap({{mesh, otherMesh}, {plane, otherPlane}, {child, otherChild}});
    // The transfer works with a pointer to remap, which is declared before it and so outlives it.
    ReferenceRemapTransfer transfer(kTransferNoOptions, true);
    transfer.SetGenerateIDFunctor(&remap);
    system.VirtualTransfer(transfer);
    EXPECT_EQ(system.GetShapeModule().mesh.GetInstanceID(), otherMesh);
    EXPECT_EQ(system.GetCollisionModule().planes[2].GetInstanceID(), otherPlane);
    EXPECT_EQ(system.GetTriggerModule().collisionShapes[1].GetInstanceID(), otherPlane);
    EXPECT_EQ(system.GetSubModule().subEmitters[3].GetInstanceID(), otherChild);
}

#include "Runtime/Camera/Cameras/CameraStoredTypes.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"

// The particles' byte colour and the cameras' float colour are both stored as "ColorRGBA"; both
// forms are written in one program (the data builder's), and each keeps its own transfer code:
// the gradient's colours read back, and a camera colour writes its four floats.
TEST_F(ParticleSystemTest, GradientAndCameraColoursEachWriteTheirOwnStoredForm)
{
    ParticleSystem& written = MakeSystem("Written");
    written.GetInitialModule().startColor.minColor = ColorRGBA32(10, 20, 30, 40);
    written.GetInitialModule().startColor.maxColor = ColorRGBA32(255, 128, 0, 255);
    dynamic_array<uint8_t> bytes;
    // Writes and reads through the same pair of functions, with values that differ in every
    // channel of minColor, so swapped channels would be noticed.
    WriteObjectToBytes(written, bytes, kTransferNoOptions);
    ParticleSystem& read = MakeSystem("Read");
    ASSERT_TRUE(ReadObjectFromBytes(read, bytes, kTransferNoOptions));
    EXPECT_EQ(read.GetInitialModule().startColor.minColor, ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(read.GetInitialModule().startColor.maxColor, ColorRGBA32(255, 128, 0, 255));

    // These fractions are exact in binary, so the floats can be compared without a tolerance.
    ColorRGBAf background(0.25f, 0.5f, 0.75f, 1.0f);
    StoredColorRGBAf stored{background};
    dynamic_array<uint8_t> cameraBytes;
    MemoryBlockWriter stream(cameraBytes);
    StreamWriteTransfer transfer(stream, kTransferNoOptions);
    transfer.Transfer(stored, "m_BackGroundColor");
    // The stream is completed before the size of cameraBytes is checked, so the bytes are complete
    // by then.
    ASSERT_TRUE(stream.Complete());
    float floats[4] = {};
    // Four floats make 16 bytes, where a byte colour would take 4. A mix-up of the two forms under
    // their common name shows here first.
    ASSERT_EQ(cameraBytes.size(), sizeof(floats));
    // Copied out and not read through a cast pointer, because a byte buffer need not be aligned
    // for floats.
    std::memcpy(floats, cameraBytes.data(), sizeof(floats));
    EXPECT_EQ(std::vector<float>(floats, floats + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}
