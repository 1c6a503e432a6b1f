/*
 * Builds small scenes of flat quads, precomputes them and checks the lighting against closed
 * forms, colour ratios or a second run. A description goes through Precompute, which writes a
 * folder and loads the system back, into a SolveHarness that hands out its output pixels. Lights,
 * scales and environments are set before Solve, and the pixels are read after it. Those pixels are
 * RGBM bytes, decoded before values are compared. The form factor and RGBM tests skip the harness
 * altogether.
 */
#include "GIKitTestSupport.h"

#include <cmath>

using namespace GIKitTest;

namespace
{
// Share of the light leaving one unit square that reaches the other; equal areas make it the same
// both ways.
constexpr float kFacingSquaresFormFactor = 0.19982f;

// Two unit squares one apart, facing each other: A below (up), B above (down).
GIPrecompute::Description FacingSquares(GIPrecompute::Vec3 emissionA, GIPrecompute::Vec3 albedoA, GIPrecompute::Vec3 albedoB)
{
    GIPrecompute::Description description;
    description.formFactorSamples = 8;
    description.skyRays = 64;
    GIPrecompute::System system;
    system.inputSystemHash = MakeHash(0x11, 1);
    system.radiositySystemHash = MakeHash(0x21, 1);
    system.outputWidth = 2;
    system.outputHeight = 2;
    // A quad faces along edgeU x edgeV: Z x X = +Y turns A upwards, while B's X x Z = -Y turns it
    // down. Swapping one quad's edges would flip it away from the other.
    GIPrecompute::Quad a;
    a.origin = { 0, 0, 0 };
    a.edgeU = { 0, 0, 1 };
    a.edgeV = { 1, 0, 0 };
    a.emission = emissionA;
    a.albedo = albedoA;
    // Min x, min y, then exclusive max x, max y. In the 2 x 2 output A owns column 0 and B column
    // 1, so texel (0, 1) lies on A and (1, 0) on B.
    a.outputRect = { 0, 0, 1, 2 };
    GIPrecompute::Quad b;
    b.origin = { 0, 1, 0 };
    b.edgeU = { 1, 0, 0 };
    b.edgeV = { 0, 0, 1 };
    b.albedo = albedoB;
    b.outputRect = { 1, 0, 2, 2 };
    system.quads = { a, b };
    description.systems.push_back(system);
    return description;
}

// A 4 x 4 floor with a red wall at its +X edge.
GIPrecompute::Description FloorAndRedWall()
{
    GIPrecompute::Description description;
    description.formFactorSamples = 3;
    description.skyRays = 64;
    GIPrecompute::System system;
    system.inputSystemHash = MakeHash(0x12, 2);
    system.radiositySystemHash = MakeHash(0x22, 2);
    system.outputWidth = 32;
    system.outputHeight = 48;
    // edgeV runs along +X, so output rows 0 to 31 go from x = -2 to the wall at x = 2, with 8
    // clusters of 0.5 on that axis.
    GIPrecompute::Quad floor;
    floor.origin = { -2, 0, -2 };
    floor.edgeU = { 0, 0, 4 };
    floor.edgeV = { 4, 0, 0 };
    floor.albedo = { 0.8f, 0.8f, 0.8f };
    floor.clustersU = 4;
    floor.clustersV = 8;
    floor.outputRect = { 0, 0, 32, 32 };
    // Z x Y = -X, so the wall faces back over the floor. Its rows 32 to 47 follow the floor's in
    // the shared output.
    GIPrecompute::Quad wall;
    wall.origin = { 2, 0, -2 };
    wall.edgeU = { 0, 0, 4 };
    wall.edgeV = { 0, 2, 0 };
    wall.albedo = { 0.9f, 0.1f, 0.1f };
    wall.clustersU = 4;
    wall.clustersV = 2;
    wall.outputRect = { 0, 32, 32, 48 };
    system.quads = { floor, wall };
    description.systems.push_back(system);
    return description;
}

// Loads the first system only. The check is an EXPECT because gtest's ASSERT macros can't be used
// in a function that returns a value.
std::unique_ptr<LoadedSystem> Precompute(const GIPrecompute::Description& description, const std::string& name)
{
    const std::string folder = MakeTempFolder(name);
    std::string error;
    EXPECT_TRUE(GIPrecompute::WriteGIFolder(description, folder, error)) << error;
    return LoadSystem(folder, description.systems[0].radiositySystemHash);
}

GIKit::InputLight WhitePointLight()
{
    GIKit::InputLight light;
    light.m_Guid = GIKit::GeoGuid::FromWords(7, 7);
    light.m_Type = GIKit::InputLight::kPoint;
    light.m_Colour[0] = light.m_Colour[1] = light.m_Colour[2] = 4.0f;
    light.m_Position[0] = 0;
    light.m_Position[1] = 1.5f;
    light.m_Position[2] = 0;
    // The farthest corner, (2, 0, 2), is about 3.2 from the light, so the whole scene lies in
    // range.
    light.m_Range = 10.0f;
    return light;
}

// Runs the floor-and-wall scene lit by the point light; the irradiance output.
std::vector<uint8_t> SolveFloorAndWall(bool threaded, GIKit::IThreadGroup* group = nullptr)
{
    auto system = Precompute(FloorAndRedWall(), threaded ? "floor_threaded" : "floor_sync");
    SolveHarness harness(threaded, group);
    auto outputs = harness.Add(*system);
    harness.manager->EnqueueCommand(new GIKit::UpdateLightCommandGeneric(WhitePointLight()));
    harness.Solve();
    return outputs.first->m_Pixels;
}

// Runs each task on the calling thread, one after another.
class InlineThreadGroup : public GIKit::IThreadGroup
{
public:
    // Deletes itself, so an instance must come from new and not be touched afterwards.
    void Release() override { delete this; }
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    int32_t GetNumThreads() const override { return 3; }
    void Execute(GIKit::TaskRecord* tasks, const char*) override
    {
        // Three records, as GetNumThreads promises. One worker is stepped until it returns false
        // before the next begins, so the work is split quite differently than among parallel
        // threads.
        for (int i = 0; i < 3; ++i)
            while (GIKit::ExecuteTaskStep(tasks[i].worker, tasks[i].threadIndex)) {}
        ++executes;
    }
    int starts = 0, stops = 0, executes = 0;
};
}

TEST(GIKitSolverTest, FacingUnitSquaresFormFactorMatchesTheAnalyticValue)
{
    const GIPrecompute::Description description = FacingSquares({ 0, 0, 0 }, { 0.5f, 0.5f, 0.5f }, { 0.5f, 0.5f, 0.5f });
    const GIPrecompute::SystemResult result = GIPrecompute::ComputeSystem(description, description.systems[0]);
    // Two quads of one cluster give a 2 x 2 matrix: [1] and [2] pair different quads, [0] is A
    // with itself, exactly 0 because a flat quad can't see itself.
    ASSERT_EQ(result.formFactors.size(), 4u);
    EXPECT_NEAR(result.formFactors[1], kFacingSquaresFormFactor, 0.02f * kFacingSquaresFormFactor);
    EXPECT_NEAR(result.formFactors[2], kFacingSquaresFormFactor, 0.02f * kFacingSquaresFormFactor);
    EXPECT_EQ(result.formFactors[0], 0.0f);
}

TEST(GIKitSolverTest, EmitterAndReflectorMatchTheTwoPatchClosedForm)
{
    // A's zero albedo ends the exchange after one reflection: B receives F and returns 0.5 F, and
    // A sends nothing back. That keeps the closed form short.
    auto system = Precompute(FacingSquares({ 1, 1, 1 }, { 0, 0, 0 }, { 0.5f, 0.5f, 0.5f }), "two_patch");
    SolveHarness harness(true);
    auto outputs = harness.Add(*system);
    harness.SetScales(1.0f);
    harness.Solve();
    // The emitter's exitance is 1, the reflector's 0.5 F; each texel gathers the other's.
    const float f = kFacingSquaresFormFactor;
    EXPECT_NEAR(DecodedChannel(*outputs.first, 1, 0, 0), f, 0.03f * f);
    EXPECT_NEAR(DecodedChannel(*outputs.first, 0, 1, 1), 0.5f * f * f, 0.03f * 0.5f * f * f);
}

TEST(GIKitSolverTest, FloorBesideARedWallTurnsRedAndBrighterNearIt)
{
    const std::vector<uint8_t> pixels = SolveFloorAndWall(true);
    auto decode = [&](int x, int y, int channel) {
        float rgb[3];
        // Four bytes per texel, row by row: (16, 30) starts at byte (30 * 32 + 16) * 4 = 3904.
        GIKit::DecodeRGBM(&pixels[(static_cast<size_t>(y) * 32 + x) * 4], rgb);
        return rgb[channel];
    };
    // Output rows grow towards the wall.
    const float nearRed = decode(16, 30, 0), nearGreen = decode(16, 30, 1), farRed = decode(16, 1, 0);
    EXPECT_GT(nearRed, 0.0f);
    // The wall reflects 0.9 of red but 0.1 of green, so white light bounces off it nine times
    // stronger in red.
    EXPECT_GT(nearRed, 2.0f * nearGreen);
    EXPECT_GT(nearRed, farRed);
}

TEST(GIKitSolverTest, ZeroBounceScaleClearsTheOutputAtTheNextSolve)
{
    auto system = Precompute(FloorAndRedWall(), "zero_bounce");
    SolveHarness harness(true);
    auto outputs = harness.Add(*system);
    harness.manager->EnqueueCommand(new GIKit::UpdateLightCommandGeneric(WhitePointLight()));
    harness.Solve();
    // Without light here first, the zeros checked below would prove nothing.
    ASSERT_GT(DecodedChannel(*outputs.first, 16, 30, 0), 0.0f);
    harness.SetScales(0.0f);
    harness.Solve();
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(DecodedChannel(*outputs.first, x, y, 0), 0.0f) << x << ", " << y;
}

TEST(GIKitSolverTest, OpenTexelUnderAFlatWhiteSkyEqualsItsSkyTerm)
{
    GIPrecompute::Description description = FacingSquares({ 0, 0, 0 }, { 0.5f, 0.5f, 0.5f }, { 0.5f, 0.5f, 0.5f });
    // With B gone nothing stands above A, and its black emission leaves the environment as the
    // light source.
    description.systems[0].quads.pop_back();
    auto system = Precompute(description, "open_sky");
    SolveHarness harness(false);
    auto outputs = harness.Add(*system);
    const GIKit::GeoGuid environment = GIKit::GeoGuid::FromWords(0, 8);
    // Six faces of one texel, four floats each. The update takes a raw pointer, so cube stays in
    // scope through Solve.
    std::vector<float> cube(6 * 4, 1.0f);
    harness.manager->EnqueueCommand(new GIKit::SetParameterCommand<GIKit::BaseSystem, GIKit::GeoGuid>(
        system->workspace->GetGuid(), &GIKit::BaseSystem::SetEnvironmentId, environment));
    harness.manager->EnqueueSetEnvironment(GIKit::UpdateEnvironmentInfo { environment, 1, cube.data() });
    harness.Solve();
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(DecodedChannel(*outputs.first, 0, 0, channel), 1.0f, 1.0f / 255.0f);
}

TEST(GIKitSolverTest, RGBMDecodesWithinOneStepOfItsMultiplier)
{
    for (float value : { 0.0f, 0.001f, 0.19982f, 0.5f, 1.0f, 2.5f, 4.99f, 5.0f })
    {
        uint8_t encoded[4];
        GIKit::EncodeRGBM(value, value * 0.5f, 0.0f, encoded);
        float rgb[3];
        GIKit::DecodeRGBM(encoded, rgb);
        // One 8-bit channel step at the stored multiplier. A multiplier byte of 51 is 0.2 of the
        // range, so its step is a fifth of that at 255.
        const float step = encoded[3] / 255.0f * GIKit::kRGBMRange / 255.0f;
        EXPECT_NEAR(rgb[0], value, step) << value;
        EXPECT_NEAR(rgb[1], value * 0.5f, step) << value;
        EXPECT_EQ(rgb[2], 0.0f);
    }
    uint8_t saturated[4];
    GIKit::EncodeRGBM(100.0f, 0, 0, saturated);
    EXPECT_EQ(saturated[0], 255);
    EXPECT_EQ(saturated[3], 255);
}

TEST(GIKitSolverTest, ThreadedSynchronousAndThreadGroupSolvesGiveIdenticalBytes)
{
    const std::vector<uint8_t> threaded = SolveFloorAndWall(true);
    const std::vector<uint8_t> synchronous = SolveFloorAndWall(false);
    auto* group = new InlineThreadGroup();
    const std::vector<uint8_t> grouped = SolveFloorAndWall(true, group);
    // Exact bytes, without tolerance: the result must not depend on which worker ran a task or
    // when.
    EXPECT_EQ(threaded, synchronous);
    EXPECT_EQ(threaded, grouped);
}

// The group's start prints its threads' lines: a threaded manager has started it by the time its
// creation returns, so those lines never land in what the caller prints next.
TEST(GIKitSolverTest, AThreadedManagerHasStartedItsGroupWhenItsCreationReturns)
{
    for (const bool threaded : { true, false })
    {
        auto* group = new InlineThreadGroup();
        SolveHarness harness(threaded, group);
        EXPECT_EQ(group->starts, threaded ? 1 : 0) << (threaded ? "threaded" : "synchronous");
        EXPECT_EQ(group->stops, 0);
    }
}

TEST(GIKitSolverTest, UnchangedSystemsAreNotSolvedAgain)
{
    auto system = Precompute(FloorAndRedWall(), "unchanged");
    SolveHarness harness(false);
    auto outputs = harness.Add(*system);
    harness.Solve();
    // A baseline, since the test cares about the change from here and not the first count.
    const int updates = outputs.first->m_Updates;
    harness.Solve();
    EXPECT_EQ(outputs.first->m_Updates, updates);
    harness.manager->EnqueueMarkAllChanged();
    harness.Solve();
    EXPECT_EQ(outputs.first->m_Updates, updates + 1);
}
