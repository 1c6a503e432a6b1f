/*
 * Tests the wind simulation on hand-made parameters, with time passed in as plain numbers so that
 * the results are repeatable. A wind gets its target through SetWind, and Advance moves its state
 * and outputs on by the time since the last call. The manager tests go one level up: Update
 * derives the target from the wind sources for marked winds and then advances them. The random
 * sequence and the source list are shared between tests, so those using them reset or clear them.
 */
#include <gtest/gtest.h>

#include "Runtime/Meshes/TreeWind.h"
#include "Runtime/Meshes/TreeWindManager.h"

namespace
{
// A wind whose every curve sample is its index within the curve (0..9) and whose response
// times are one second.
TreeWind MakeWind()
{
    TreeWind wind;
    // The remainder restarts the count for successive curves of ten samples: offset 13 holds 3.
    // The loop writes the whole array, so the response times have to be set after it.
    for (int i = 0; i < TreeWind::kParameterCount; ++i)
        wind.parameters[i] = float((i - TreeWind::kOscillatorCurves) % 10);
    wind.parameters[TreeWind::kStrengthResponse] = 1.0f;
    wind.parameters[TreeWind::kDirectionResponse] = 1.0f;
    return wind;
}

TEST(TreeWindTest, CurvesSampleByStrength)
{
    const TreeWind wind = MakeWind();
    struct Case
    {
        float strength;
        float value;
    };
    // Strength is clamped to 0..1 and spread over the ten samples: 0.5 falls at position 4.5,
    // halfway between samples 4 and 5, while 2 reads the last sample and -1 the first.
    for (const Case& c : {Case{1.0f, 9.0f}, Case{2.0f, 9.0f}, Case{0.5f, 4.5f}, Case{0.0f, 0.0f}, Case{-1.0f, 0.0f}})
        EXPECT_FLOAT_EQ(wind.SampleCurve(TreeWind::kOscillatorCurves, c.strength), c.value) << c.strength;
}

TEST(TreeWindTest, TheFirstAdvanceHasNoElapsedTime)
{
    TreeWind wind = MakeWind();
    wind.SetWind(Vector3f(1, 0, 0), 1.0f);
    // No last time is set, so 100 is taken as the starting point and not as a hundred seconds of
    // motion.
    wind.Advance(true, 100.0);
    for (int m = 0; m < TreeWind::kOscillatorCount; ++m)
        EXPECT_EQ(wind.GetOscillatorPhase(m), 0.0f) << m;
    EXPECT_EQ(wind.GetLastTime(), 100.0);
    // A second later the oscillators moved by their speed at the wind's strength.
    wind.Advance(true, 101.0);
    EXPECT_GT(wind.GetOscillatorPhase(0), 0.0f);
}

TEST(TreeWindTest, TransitionsReachTheirTargets)
{
    TreeWind wind = MakeWind();
    // Setting the last time makes the next advance count ten full seconds, well beyond the
    // one-second response times, so both transitions finish in one call.
    wind.SetLastTime(0.0);
    wind.SetWind(Vector3f(0, 0, 1), 0.5f);
    wind.Advance(true, 10.0);
    EXPECT_FLOAT_EQ(wind.GetStrength(), 0.5f);
    EXPECT_NEAR(wind.GetDirection().z, 1.0f, 1e-6f);
    EXPECT_EQ(wind.GetOutput(TreeWind::kOutputVector), Vector4f(wind.GetDirection().x, wind.GetDirection().y, wind.GetDirection().z, 0.5f));
}

TEST(TreeWindTest, GustTargetsStayWithinWhatTheStrengthLeaves)
{
    ResetTreeWindRandom();
    TreeWind wind = MakeWind();
    wind.gustingEnabled = true;
    wind.parameters[TreeWind::kGustFrequency] = 100.0f;  // a gust at every chance
    wind.parameters[TreeWind::kGustStrengthMax] = 5.0f;
    wind.parameters[TreeWind::kGustStrengthMin] = 5.0f;
    wind.SetLastTime(0.0);
    wind.SetWind(Vector3f(1, 0, 0), 0.75f);
    wind.Advance(true, 10.0);
    wind.Advance(true, 20.0);
    // Both gust limits ask for 5, but the target is capped at what is left up to 1: a strength of
    // 0.75 leaves 0.25.
    EXPECT_FLOAT_EQ(float(wind.GetGustTarget()), 1.0f - wind.GetStrength());
}

TEST(TreeWindTest, TheRandomSequenceStartsFromItsSeed)
{
    ResetTreeWindRandom();
    // w = 1900727103 ^ (1900727103 >> 19) = 1900725526; its low 23 bits are 4900118.
    EXPECT_EQ(NextTreeWindRandom(), 4900118.0f / 8388608.0f);
    EXPECT_EQ(NextTreeWindRandom(), 4899638.0f / 8388608.0f);
    EXPECT_EQ(NextTreeWindRandom(), 5650624.0f / 8388608.0f);
}

TEST(TreeWindTest, ADisabledWindShowsItsRestValues)
{
    TreeWind wind = MakeWind();
    wind.SetLastTime(0.0);
    wind.SetWind(Vector3f(0, 1, 0), 1.0f);
    wind.Advance(true, 5.0);
    // The enabled advance first moves the outputs away from rest, so the values below must come
    // from switching the wind off.
    wind.Advance(false, 6.0);
    EXPECT_EQ(wind.GetOutput(TreeWind::kOutputVector), Vector4f(1, 0, 0, 0));
    EXPECT_EQ(wind.GetOutput(TreeWind::kOutputGlobal), Vector4f(0, 0, 1, 1));
    EXPECT_EQ(wind.GetOutput(TreeWind::kOutputFrondRipple), Vector4f(0, 0, 0, 1));
    const Vector4f ripple = wind.GetOutput(TreeWind::kOutputLeaf1Ripple);
    EXPECT_EQ(ripple.z, 1.0f);
    EXPECT_EQ(wind.GetOutput(TreeWind::kOutputBranch), Vector4f(0, 0, 0, 0));
}

TEST(TreeWindTest, WithoutSourcesMarkedWindsKeepTheirDirectionAndCalm)
{
    TreeWindManager manager;
    TreeWind wind = MakeWind();
    wind.SetLastTime(0.0);
    wind.SetWind(Vector3f(0, 0, 1), 0.7f);
    manager.GetGlobalWinds().push_back({&wind, true});
    manager.Update(1.0);
    EXPECT_EQ(wind.GetTargetDirection(), Vector3f(0, 0, 1));
    EXPECT_EQ(wind.GetTargetStrength(), 0.0f);
    EXPECT_EQ(wind.GetLastTime(), 1.0);
    // Unmarked in the next frame: only its time moves.
    const float strength = wind.GetStrength();
    manager.Update(2.0);
    EXPECT_EQ(wind.GetLastTime(), 2.0);
    EXPECT_EQ(wind.GetStrength(), strength);
}

TEST(TreeWindTest, DirectionalSourcesSumIntoTheGlobalWind)
{
    WindSource east;
    east.forward = Vector3f(2, 0, 0);
    east.strength = 3.0f;
    GetWindSourceList().push_back(&east);
    TreeWindManager manager;
    TreeWind wind = MakeWind();
    manager.GetGlobalWinds().push_back({&wind, true});
    manager.Update(0.5);  // the cached sum belongs to the previous update's time
    // Update clears the mark, so without setting it again the second update would just move the
    // wind's time.
    manager.GetGlobalWinds()[0].usedThisFrame = true;
    manager.Update(1.0);
    // The list holds the address of a local source, which must not stay there after the test ends.
    GetWindSourceList().clear();
    // The forward vector counts by direction alone: (2, 0, 0) becomes (1, 0, 0), and strength 3
    // makes it (3, 0, 0), not (6, 0, 0).
    EXPECT_EQ(manager.GetCachedGlobalWind(), Vector3f(3, 0, 0));
    EXPECT_EQ(wind.GetTargetDirection(), Vector3f(1, 0, 0));
    EXPECT_EQ(wind.GetTargetStrength(), 3.0f);
}
}
