/*
 * Checks the values computed for drawing: colour tints, size factors and the texture sheet
 * position of each particle, up to the texture coordinates of a finished quad. FillDrawnParticles
 * makes particles of a known age and speed, a test sets up the modules, and RenderValues runs the
 * preparation into its own arrays. The particles' stored colour and size are inputs only and must
 * not change, or a tint would build up from frame to frame. Most expected values are the stored
 * value times the module factors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ParticleTestSupport.h"
#include "Runtime/Core/Math/Color32Arithmetic.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleRenderModules.h"
#include "Runtime/Particles/XorShift128.h"

namespace
{
// count particles of colour (200, 100, 50, 255), size 2, with distinct seeds, at the progress and
// speed given (velocity along x).
void FillDrawnParticles(ParticleSystemParticles& particles, size_t count, float progress = 50.0f, float speed = 0.0f)
{
    // The capacity is fixed, so count may be at most 64.
    particles.Reserve(64);
    particles.Resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        // The seeds depend only on the index, so two calls give the same particles and random
        // choices can be compared between them.
        particles.randomSeed[i] = 77u + 104729u * static_cast<uint32_t>(i);
        // Progress is in percent of the life: 25 evaluates a gradient over the age at 0.25.
        particles.lifetimeProgress[i] = progress;
        particles.inverseStartLifetime[i] = 1.0f;
        particles.SetPosition(i, Vector3f(0.0f, 0.0f, -10.0f));
        particles.SetVelocity(i, Vector3f(speed, 0.0f, 0.0f));
        for (int axis = 0; axis < 3; ++axis)
            particles.animatedVelocity[axis][i] = 0.0f;
        particles.rotation[2][i] = 0.0f;
        particles.size[0][i] = 2.0f;
        // The second and third size arrays are filled only with 3D sizes, so a test has to call
        // EnableSize3D before this function.
        if (particles.hasSize3D)
            particles.size[1][i] = particles.size[2][i] = 2.0f;
        particles.color[i] = ColorRGBA32(200, 100, 50, 255);
    }
}

// The render cache of one job over the particles, filled as the job fills it.
struct RenderValues
{
    // These vectors own the memory that the cache only points to, so they are resized before their
    // pointers are taken and not after.
    std::vector<ColorRGBA32> color;
    std::vector<float> size[3];
    std::vector<float> sheet;

    RenderValues(const ParticleRenderModules& modules, const ParticleSystemParticles& particles)
    {
        const size_t count = particles.GetCount();
        color.resize(count);
        for (std::vector<float>& axis : size)
            axis.resize(count);
        sheet.resize(count);
        ParticleRenderCache cache;
        cache.color = color.data();
        // Without 3D sizes all three axes point at the first array, and size[1] and size[2] stay
        // zero; only size[0] is worth reading then.
        for (int axis = 0; axis < 3; ++axis)
            cache.size[axis] = (particles.hasSize3D ? size[axis] : size[0]).data();
        cache.sheetFrame = sheet.data();
        PrepareRenderValues(modules, particles, cache);
    }
};

// A gradient from black to white over t.
void SetBlackToWhite(Gradient& gradient)
{
    gradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    gradient.m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
}

// A new curve follows the age and uses the scalar as a factor; in constant mode the scalar is the
// value itself.
void SetConstant(MinMaxCurve& curve, float value)
{
    curve.SetMode(MinMaxCurve::kConstant);
    curve.SetScalar(value);
}
}

TEST(ColorModuleTest, TintsTheDrawnColoursOnly)
{
    ParticleSystemParticles particles;
    FillDrawnParticles(particles, 3);
    ParticleRenderModules modules;
    modules.color.SetEnabled(true);
    EXPECT_EQ(RenderValues(modules, particles).color[1], ColorRGBA32(200, 100, 50, 255)) << "white keys change nothing";

    modules.color.gradient.SetMode(MinMaxGradient::kColor);
    modules.color.gradient.maxColor = ColorRGBA32(127, 255, 0, 255);
    // Channel by channel: 200 × 127 / 255 gives 100, 100 × 255 / 255 stays 100, and 50 × 0 is 0.
    EXPECT_EQ(RenderValues(modules, particles).color[0], ColorRGBA32(100, 100, 0, 255));
    EXPECT_EQ(particles.color[0], ColorRGBA32(200, 100, 50, 255)) << "the stored colour stays";

    // Mode 2 between black and white: grey floor(255 × r8 / 256) from the particle's own stream.
    modules.color.gradient.SetMode(MinMaxGradient::kRandomBetweenColors);
    modules.color.gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    modules.color.gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    // A white particle passes the tint through unchanged, so the result is the blended grey
    // itself.
    particles.color[2] = ColorRGBA32(255, 255, 255, 255);
    // The byte comes from the particle's seed and the module's stream, not from a running
    // generator, so a particle keeps its tint for as long as it lives.
    const uint32_t r8 = RandomByteFromSeed(particles.randomSeed[2], ColorModule::kBlendStream);
    const auto grey = static_cast<uint8_t>((255u * r8) >> 8);
    EXPECT_EQ(RenderValues(modules, particles).color[2], ColorRGBA32(grey, grey, grey, grey));
    EXPECT_EQ(Lerp8(ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 255), 128).r, 127);
}

TEST(ColorModuleTest, GradientTablesFollowTheAgeAndBothModulesMultiply)
{
    ParticleSystemParticles particles;
    FillDrawnParticles(particles, 1, 25.0f, 3.0f);
    particles.color[0] = ColorRGBA32(255, 255, 255, 255);
    ParticleRenderModules modules;
    modules.color.SetEnabled(true);
    SetBlackToWhite(modules.color.gradient.maxGradient);
    const ColorRGBA32 atQuarter = modules.color.gradient.maxGradient.EvaluateColor32(0.25f);
    EXPECT_EQ(RenderValues(modules, particles).color[0], MultiplyColor32(ColorRGBA32(255, 255, 255, 255), atQuarter));

    // Speed 3 in the range (2, 4) is halfway: key 32768.
    modules.colorBySpeed.SetEnabled(true);
    modules.colorBySpeed.range = Vector2f(2.0f, 4.0f);
    SetBlackToWhite(modules.colorBySpeed.gradient.maxGradient);
    const ColorRGBA32 atHalf = modules.colorBySpeed.gradient.maxGradient.EvaluateColor32AtKeyTime(32768);
    // The age tint is applied before the speed tint. Each product is rounded to a byte, so the
    // expected value is nested in the same order.
    EXPECT_EQ(RenderValues(modules, particles).color[0], MultiplyColor32(MultiplyColor32(ColorRGBA32(255, 255, 255, 255), atQuarter), atHalf));
}

TEST(ColorModuleTest, SpeedsOutsideTheRangeClampToItsEnds)
{
    struct Case
    {
        float speed;
        uint8_t red;
    };
    // The range is 2 to 4, so 1 and 10 lie beyond it and must give the same colours as its ends.
    // Red is enough to check, as the gradient is grey.
    for (const Case& c : {Case{1.0f, 0}, Case{2.0f, 0}, Case{4.0f, 255}, Case{10.0f, 255}})
    {
        ParticleSystemParticles particles;
        FillDrawnParticles(particles, 1, 50.0f, c.speed);
        particles.color[0] = ColorRGBA32(255, 255, 255, 255);
        ParticleRenderModules modules;
        modules.colorBySpeed.SetEnabled(true);
        modules.colorBySpeed.range = Vector2f(2.0f, 4.0f);
        SetBlackToWhite(modules.colorBySpeed.gradient.maxGradient);
        EXPECT_EQ(RenderValues(modules, particles).color[0].r, c.red) << c.speed;
    }
}

TEST(SizeModuleTest, FactorsMultiplyAndNeverGoNegative)
{
    struct Case
    {
        float size, bySpeed, expected;
    };
    // With a stored size of 2, the first case is 2 × 0.5 × 3 = 3. The others would be -6 and -2,
    // and are held at zero whichever of the two factors is negative.
    for (const Case& c : {Case{0.5f, 3.0f, 3.0f}, Case{-1.0f, 3.0f, 0.0f}, Case{2.0f, -0.5f, 0.0f}})
    {
        ParticleSystemParticles particles;
        FillDrawnParticles(particles, 2);
        ParticleRenderModules modules;
        modules.size.SetEnabled(true);
        SetConstant(modules.size.curve, c.size);
        modules.sizeBySpeed.SetEnabled(true);
        SetConstant(modules.sizeBySpeed.curve, c.bySpeed);
        EXPECT_EQ(RenderValues(modules, particles).size[0][1], c.expected) << c.size << " × " << c.bySpeed;
        EXPECT_EQ(particles.size[0][1], 2.0f) << "the stored size stays";
    }
}

TEST(SizeModuleTest, AxesFollowTheSizesThatExist)
{
    ParticleRenderModules modules;
    modules.size.SetEnabled(true);
    modules.size.curve.SetScalar(2.0f); // the default curve: flat 1 over the age
    modules.size.y.SetScalar(3.0f);
    modules.size.z.SetScalar(5.0f);

    ParticleSystemParticles flat;
    FillDrawnParticles(flat, 1);
    // Separate axes are asked for, but these particles have one size only, so the y and z curves
    // are ignored.
    modules.size.separateAxes = true;
    EXPECT_EQ(RenderValues(modules, flat).size[0][0], 4.0f) << "without 3D sizes only the first curve counts";

    ParticleSystemParticles sized;
    // Comes before the fill, which writes the y and z sizes only if they exist.
    sized.EnableSize3D();
    FillDrawnParticles(sized, 1);
    modules.size.separateAxes = false;
    const RenderValues same(modules, sized);
    // With separate axes off, the first curve drives all three: 2 × 2 = 4 each, not 6 and 10.
    EXPECT_EQ((std::vector<float>{same.size[0][0], same.size[1][0], same.size[2][0]}), (std::vector<float>{4.0f, 4.0f, 4.0f}));
    modules.size.separateAxes = true;
    const RenderValues separate(modules, sized);
    // Now each axis has its own factor: 2 × 2, 2 × 3 and 2 × 5.
    EXPECT_EQ((std::vector<float>{separate.size[0][0], separate.size[1][0], separate.size[2][0]}), (std::vector<float>{4.0f, 6.0f, 10.0f}));
}

TEST(SizeModuleTest, SpeedMapsThroughTheRangeOnTheCurve)
{
    struct Case
    {
        float speed, factor;
    };
    // In the range 2 to 4, speed 3 maps to (3 - 2) / 2 = 0.5 on the ramp, while 1 and 9 clamp to
    // its ends.
    for (const Case& c : {Case{1.0f, 0.0f}, Case{3.0f, 0.5f}, Case{9.0f, 1.0f}})
    {
        ParticleSystemParticles particles;
        FillDrawnParticles(particles, 1, 50.0f, c.speed);
        ParticleRenderModules modules;
        modules.sizeBySpeed.SetEnabled(true);
        modules.sizeBySpeed.range = Vector2f(2.0f, 4.0f);
        TwoSegmentCurve unused;
        MinMaxCurve::SetLinearRamp(modules.sizeBySpeed.curve.GetMaxCurve(), unused);
        // The ramp was written straight into the curve, behind the back of the fast forms, so they
        // must be rebuilt before the module is evaluated.
        modules.sizeBySpeed.curve.UpdateFastForms();
        EXPECT_NEAR(RenderValues(modules, particles).size[0][0], 2.0f * c.factor, 1e-5f) << c.speed;
    }
}

TEST(UVModuleTest, DefaultsRunThroughTheSheetOnceWithoutWrapping)
{
    struct Case
    {
        float progress, cycles, position;
    };
    // The default ramp ends at 0.9999 rather than 1, so a particle at the end of its life shows
    // the last frame and does not wrap to the first. Three cycles at half life give 3 × 0.49995 =
    // 1.49985, of which the fraction remains.
    for (const Case& c : {Case{0.0f, 1.0f, 0.0f}, Case{50.0f, 1.0f, 0.49995f}, Case{100.0f, 1.0f, 0.9999f}, Case{50.0f, 3.0f, 0.49985f}})
    {
        ParticleSystemParticles particles;
        FillDrawnParticles(particles, 1, c.progress);
        ParticleRenderModules modules;
        modules.uv.SetEnabled(true);
        modules.uv.cycles = c.cycles;
        EXPECT_NEAR(RenderValues(modules, particles).sheet[0], c.position, 1e-4f) << c.progress << " ×" << c.cycles;
    }
}

TEST(UVModuleTest, SingleRowsStayInTheirRowForTheWholeLife)
{
    ParticleRenderModules modules;
    modules.uv.SetEnabled(true);
    modules.uv.tilesX = modules.uv.tilesY = 4;
    modules.uv.animationType = UVModule::kSingleRow;
    modules.uv.randomRow = false;
    modules.uv.rowIndex = 2;
    modules.uv.randomRow = false;
    for (const float progress : {0.0f, 40.0f, 99.0f})
    {
        ParticleSystemParticles particles;
        FillDrawnParticles(particles, 8, progress);
        // The loop binds to a member of the temporary, which keeps the whole object alive until
        // the loop ends. Row 2 of 4 covers the positions from 2/4 up to, but not including, 3/4.
        for (const float position : RenderValues(modules, particles).sheet)
        {
            EXPECT_GE(position, 0.5f);
            EXPECT_LT(position, 0.75f);
        }
    }

    modules.uv.randomRow = true;
    ParticleSystemParticles young, old;
    FillDrawnParticles(young, 16, 1.0f);
    FillDrawnParticles(old, 16, 95.0f);
    // Both sets have the same 16 seeds and differ only in age, so any change of row between them
    // would come from the age.
    const RenderValues atBirth(modules, young), nearDeath(modules, old);
    for (size_t i = 0; i < 16; ++i)
    {
        // The expected row comes from the particle's seed alone: a random value of 0.6 gives
        // floor(2.4) = row 2.
        const float row = std::floor(4.0f * RandomFromSeed(young.randomSeed[i], UVModule::kRowStream));
        EXPECT_EQ(std::floor(atBirth.sheet[i] * 4.0f), row) << i;
        EXPECT_EQ(std::floor(nearDeath.sheet[i] * 4.0f), row) << i;
    }
}

TEST_F(ParticleSystemTest, RenderModulesLoadInTheirWorkingRanges)
{
    ParticleSystem& system = MakeSystem();
    // Stored values out of range are corrected on loading: a tile count of 0 becomes 1, cycles
    // drop their fraction, row 9 becomes 3, the last of four rows, and the unknown animation type
    // 5 becomes the single row. Frame over time stops at 0.9999, short of wrapping to the first
    // frame, and a negative start frame becomes 0.
    ReadStoredFields(system, R"({"UVModule": {"enabled": true, "tilesX": 0, "tilesY": 4, "cycles": 2.7, "rowIndex": 9, "animationType": 5,
                                 "frameOverTime": {"scalar": 3}, "startFrame": {"scalar": -1}},
                                 "ColorBySpeedModule": {"range": {"x": 5, "y": 5}}, "SizeBySpeedModule": {"range": {"x": 2, "y": 2}}})");
    const UVModule& uv = system.GetUVModule();
    EXPECT_EQ(uv.tilesX, 1);
    EXPECT_EQ(uv.tilesY, 4);
    EXPECT_EQ(uv.cycles, 2.0f);
    EXPECT_EQ(uv.rowIndex, 3);
    EXPECT_EQ(uv.animationType, UVModule::kSingleRow);
    EXPECT_FLOAT_EQ(uv.frameOverTime.GetScalar(), 0.9999f);
    EXPECT_EQ(uv.startFrame.GetScalar(), 0.0f);
    // An empty range is opened by moving its lower end down by 0.001, so mapping a speed through
    // it does not divide by zero.
    EXPECT_FLOAT_EQ(system.GetColorBySpeedModule().range.x, 4.999f);
    EXPECT_FLOAT_EQ(system.GetSizeBySpeedModule().range.x, 1.999f);
    int32_t x = 0, y = 0;
    system.GetTextureSheetTiles(x, y);
    // Both tile counts in one number: 1 across and 4 down read as 14.
    EXPECT_EQ(x * 10 + y, 14);

    // Zero cycles are raised to one. The stored tiles, 3 and 4, are kept out of the result by the
    // disabled module.
    ReadStoredFields(system, R"({"UVModule": {"enabled": false, "tilesX": 3, "tilesY": 4, "cycles": 0}})");
    EXPECT_EQ(system.GetUVModule().cycles, 1.0f);
    system.GetTextureSheetTiles(x, y);
    EXPECT_EQ(x * 10 + y, 11) << "a disabled sheet is one tile";
}

// Sheet position 0.999 on 4 × 4 tiles is frame 15.984: the first coordinate shows frame 15, the
// second frame 16 (below the sheet, not wrapped), blended by 0.984.
TEST(ParticleGeometryTest, SheetFramesReachTheTextureCoordinates)
{
    ParticleSystemParticles particles;
    FillDrawnParticles(particles, 1);
    ParticleRenderModules modules;
    modules.uv.SetEnabled(true);
    modules.uv.tilesX = modules.uv.tilesY = 4;
    SetConstant(modules.uv.frameOverTime, 0.999f);
    std::vector<ParticleQuadVertex> v(4);
    ParticleGeometryJob* job = CreateParticleGeometryJob(ParticleRendererSettings(), &particles, &modules);
    // The two tile counts are packed into one word, the second starting at bit 14.
    job->params.sheetInfo = 4u | (4u << 14);
    job->params.orthoMax = 1000.0f;
    job->params.depthRow = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
    // Four vertices make one quad, enough for the single particle. The job writes through this
    // pointer, so the vector must not be resized before it has run.
    job->output.vertexData = v.data();
    job->output.vertexSize = 4;
    ParticleGeometryJobMain(job);
    // Frame 15 is column 3 of row 3: u runs from 0.75 to 1. Rows count from the top while v grows
    // upwards, so the last row covers v from 0.25 down to 0. Vertices 0 and 2 are opposite
    // corners.
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.25f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.0f);
    // Frame 16 is column 0 of a fifth row, so u starts again at 0 and v runs from 0 to -0.25.
    EXPECT_FLOAT_EQ(v[0].uvNextAndBlend.x, 0.0f);
    EXPECT_FLOAT_EQ(v[0].uvNextAndBlend.y, 0.0f);
    EXPECT_FLOAT_EQ(v[2].uvNextAndBlend.y, -0.25f);
    EXPECT_NEAR(v[1].uvNextAndBlend.z, 0.984f, 1e-3f);
}
