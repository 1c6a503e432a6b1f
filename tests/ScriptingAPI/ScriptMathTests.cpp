/*
 * Checks the script-facing maths against exact values: the random generator's states and ranges,
 * the quaternion bindings, the Mathf edge cases and the engine image's self-check. The random
 * tests share one global generator, so their fixture saves it before a test and puts it back
 * afterwards, and they set a seed or a state before drawing to make the draws repeatable. The
 * quaternion and SmoothDamp tests carry output variables from one call into the next, so the order
 * of those calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Core/Random/GlobalRandom.h"
#include "Runtime/Mono/Bindings/MathBindings.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Time.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
using QuorlEngine::Mathf;
using ScriptRandom = QuorlEngine::Random;

ScriptRandom::State StateOf(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3)
{
    return { s0, s1, s2, s3 };
}

bool SameState(const ScriptRandom::State& a, const ScriptRandom::State& b)
{
    return a.s0 == b.s0 && a.s1 == b.s1 && a.s2 == b.s2 && a.s3 == b.s3;
}

// GetGlobalRandom returns a reference to shared state. Without the copy back in TearDown, a seed
// set here would carry over into tests that run later.
class ScriptRandomTest : public testing::Test
{
protected:
    void SetUp() override { m_Saved = GetGlobalRandom(); }
    void TearDown() override { GetGlobalRandom() = m_Saved; }

private:
    RandomState m_Saved;
};
}

TEST_F(ScriptRandomTest, SeedsGiveTheClosedFormStates)
{
    ScriptRandom::InitState(0);
    EXPECT_TRUE(SameState(ScriptRandom::get_state(), StateOf(0, 1, 1812433254u, 1900727103u)));
    // Each word is the previous one times 1812433253 plus 1, modulo 2^32, unrolled here into one
    // product per word. Seed 1 gives s1 = 1812433254 and s2 = 88293849 + 1812433254 = 1900727103.
    // The arithmetic is unsigned so that it wraps, and the last two seeds turn negative in the
    // cast to int32_t.
    for (uint32_t seed : { 1u, 12345u, 0x80000000u, 0xFFFFFFFFu })
    {
        ScriptRandom::InitState(int32_t(seed));
        const ScriptRandom::State expected = StateOf(seed, 1812433253u * seed + 1u, 88293849u * seed + 1812433254u,
                                                     1790253981u * seed + 1900727103u);
        EXPECT_TRUE(SameState(ScriptRandom::get_state(), expected)) << seed;
    }
    // A state that is set is taken word for word, with no mixing as for a seed.
    const ScriptRandom::State chosen = StateOf(7, 8, 9, 10);
    ScriptRandom::set_state(chosen);
    EXPECT_TRUE(SameState(ScriptRandom::get_state(), chosen));
}

TEST_F(ScriptRandomTest, IntegerRangesKeepTheirEndsAndEqualEndsTakeNoDraw)
{
    ScriptRandom::InitState(12345);
    const ScriptRandom::State before = ScriptRandom::get_state();
    EXPECT_EQ(ScriptRandom::RangeInt(5, 5), 5);
    EXPECT_TRUE(SameState(ScriptRandom::get_state(), before));

    // The first argument is included and the second excluded, whichever is larger: (0, 10) gives 0
    // to 9 and (10, 0) gives 1 to 10. That is why seenDown needs 11 slots and its slot 0 must stay
    // empty.
    std::vector<int> seenUp(10, 0), seenDown(11, 0);
    for (int i = 0; i < 2000; ++i)
    {
        const int32_t up = ScriptRandom::RangeInt(0, 10);
        ASSERT_TRUE(up >= 0 && up <= 9) << up;
        ++seenUp[size_t(up)];
        const int32_t down = ScriptRandom::RangeInt(10, 0);
        ASSERT_TRUE(down >= 1 && down <= 10) << down;
        ++seenDown[size_t(down)];
    }
    // No slot may still hold zero, so all ten values turned up in the 2000 draws.
    EXPECT_EQ(std::count(seenUp.begin(), seenUp.end(), 0), 0);
    EXPECT_EQ(seenDown[0], 0);
    EXPECT_EQ(std::count(seenDown.begin() + 1, seenDown.end(), 0), 0);
    // The full span of int: the unsigned difference, no overflow.
    const int32_t wide = ScriptRandom::RangeInt(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    EXPECT_LT(wide, std::numeric_limits<int32_t>::max());
}

TEST_F(ScriptRandomTest, FloatDrawsCoverBothEnds)
{
    // A state whose next draw is 0: u = 0 gives the range's max.
    ScriptRandom::set_state(StateOf(0, 3, 4, 0));
    // The unit value weighs the first argument, so a draw of 0 leaves the second one, 2.
    EXPECT_EQ(ScriptRandom::Range(1.0f, 2.0f), 2.0f);
    // The bits stand for 2^-23 * (1 + 2^-23), one step above 2^-23. That extra step lets 0x7FFFFF
    // = 8388607 scale to exactly 1; plain 2^-23 would stop just below it.
    EXPECT_EQ(std::bit_cast<uint32_t>(kRandomUnitScale), 0x34000001u);
    EXPECT_EQ(RandomUnitFromBits(0x7FFFFFu), 1.0f) << "the largest mantissa reaches 1";
    ScriptRandom::InitState(99);
    for (int i = 0; i < 1000; ++i)
    {
        const float value = ScriptRandom::get_value();
        ASSERT_TRUE(value >= 0.0f && value <= 1.0f);
    }
}

TEST_F(ScriptRandomTest, RandomRotationsAreUnitAndOnTheIdentitysHemisphere)
{
    ScriptRandom::InitState(4242);
    for (int i = 0; i < 200; ++i)
    {
        const QuorlEngine::Quaternion q = ScriptRandom::get_rotation();
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        // q and -q describe the same rotation, so the sign of w has to be fixed for the result to
        // be unique.
        EXPECT_GE(q.w, 0.0f);
    }
}

TEST(QuaternionBindings, AngleAxisLookRotationInverseAndEuler)
{
    Quaternionf out;
    const Vector3f zero(0.0f, 0.0f, 0.0f);
    QuaternionBindings::AngleAxis(73.0f, &zero, &out);
    EXPECT_EQ(out, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f)) << "a zero axis gives the identity";

    const Vector3f up(0.0f, 1.0f, 0.0f);
    QuaternionBindings::AngleAxis(90.0f, &up, &out);
    Matrix3x3f rotation;
    QuaternionToMatrix(out, rotation);
    // A quarter turn about +y takes +x to -z, which pins the direction of rotation as well as the
    // angle.
    const Vector3f turned = rotation.MultiplyVector3(Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.z, -1.0f, 1e-6f);

    // The squared length is 1 + 4 + 9 + 16 = 30. A full inverse would divide by it, whereas this
    // one just negates x, y and z.
    const Quaternionf longer(1.0f, 2.0f, 3.0f, 4.0f);
    QuaternionBindings::Inverse(&longer, &out);
    EXPECT_EQ(out, Quaternionf(-1.0f, -2.0f, -3.0f, 4.0f)) << "no normalisation: the length stays";

    LogCapture log;
    // out still holds the inverse from above, so finding the identity in it shows that the failing
    // call writes its result as well as logging.
    QuaternionBindings::LookRotation(&zero, &up, &out);
    EXPECT_EQ(out, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(log.Contains("Look rotation viewing vector is zero"));

    // The length of 5 shows that the viewing vector need not be normalised; looking along +z with
    // +y up is the identity.
    const Vector3f forward(0.0f, 0.0f, 5.0f);
    QuaternionBindings::LookRotation(&forward, &up, &out);
    EXPECT_NEAR(out.w, 1.0f, 1e-6f);

    const Vector3f euler(0.3f, -1.1f, 0.7f);
    QuaternionBindings::FromEulerRad(&euler, &out);
    Vector3f back;
    QuaternionBindings::ToEulerRad(&out, &back);
    EXPECT_NEAR(back.x, euler.x, 1e-5f);
    // The y angle may come back a full turn away, for example 5.1831853 for -1.1, so the
    // difference is taken modulo 2 pi.
    EXPECT_NEAR(std::remainder(back.y - euler.y, 6.2831853f), 0.0f, 1e-5f);
    EXPECT_NEAR(back.z, euler.z, 1e-5f);
    const Quaternionf tiny(0.0f, 0.0f, 0.0f, 1e-7f);
    QuaternionBindings::ToEulerRad(&tiny, &back);
    EXPECT_EQ(back, Vector3f(0.0f, 0.0f, 0.0f)) << "a near-zero quaternion reads as the identity";
}

TEST(Mathf, EdgeCases)
{
    // This is the smallest normal float, not the gap between 1 and the next float.
    EXPECT_EQ(Mathf::Epsilon, 1.17549435e-38f);
    struct ApproximatelyCase { float a, b; bool expected; };
    // The tolerance grows with the operands, about one part in a million: a difference of 1 passes
    // at 1000000, while 0.00001 is too much at 1.
    for (const ApproximatelyCase& c : std::vector<ApproximatelyCase>{
             { 0.0f, 1e-38f, true }, { 1.0f, 1.00001f, false }, { 1.0f, 1.000001f, true }, { 1000000.0f, 1000001.0f, true } })
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " " << c.b;

    struct RoundCase { float x, rounded; };
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2.
    for (const RoundCase& c : std::vector<RoundCase>{ { 0.5f, 0.0f }, { 1.5f, 2.0f }, { 2.5f, 2.0f }, { 3.5f, 4.0f },
                                                      { -1.5f, -2.0f }, { 2.4f, 2.0f }, { -2.6f, -3.0f } })
        EXPECT_EQ(Mathf::Round(c.x), c.rounded) << c.x;
    // -0 compares equal to 0, so the sign bit has to be read directly.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f))) << "-0.5 rounds to -0";
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    // Out-of-range values saturate; a plain C++ cast of 1e20 to int would be undefined.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    // NaN fails every ordered comparison, so it ends up on the negative side, unlike either zero.
    EXPECT_EQ(Mathf::Sign(std::nanf("")), -1.0f);
    EXPECT_EQ(Mathf::Lerp(3.0f, 7.0f, 2.0f), 7.0f);
    EXPECT_EQ(Mathf::Lerp(3.0f, 7.0f, -1.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 5.0f, 2.0f), 5.0f) << "min above max: below min gives min";
    EXPECT_EQ(Mathf::Clamp(9.0f, 5.0f, 2.0f), 2.0f);
    // The result is the shorter way round with its sign: 10 - 350 = -340, plus 360 is 20.
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // The work is done in double and narrowed at the end; a float sine could differ in the last
    // bit.
    EXPECT_EQ(Mathf::Sin(0.5f), float(std::sin(0.5)));
    EXPECT_EQ(Mathf::Pow(1.1f, 3.3f), float(std::pow(double(1.1f), double(3.3f))));
}

TEST(Mathf, MaxOfAnArray)
{
    EXPECT_EQ(Mathf::MaxOf(Vaxo::NewArrayOf<float>(0)), 0.0f);
    VArrayOf<float>* values = Vaxo::NewArrayOf<float>(3);
    float* data = static_cast<float*>(VArrayData(values));
    data[0] = -4.0f;
    data[1] = 9.0f;
    data[2] = 2.0f;
    // The largest element sits in the middle, so returning the first or last one would fail.
    EXPECT_EQ(Mathf::MaxOf(values), 9.0f);
    EXPECT_EQ(Raised([] { Mathf::MaxOf(nullptr); }).first, "NullReferenceException");
}

TEST(Mathf, SmoothDampSettlesAndKeepsItsConstants)
{
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 4.0f, &velocity, 0.3f, 100.0f, 0.02f), 4.0f);
    EXPECT_EQ(velocity, 0.0f);

    // smoothTime 0 behaves as 0.0001.
    float v1 = 0.0f, v2 = 0.0f;
    // Each call gets its own velocity because it is both read and written; sharing one would start
    // the second call in motion.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, &v1, 0.0f, 1e9f, 0.00001f), Mathf::SmoothDamp(0.0f, 10.0f, &v2, 0.0001f, 1e9f, 0.00001f));
    EXPECT_EQ(v1, v2);

    // A run towards a target approaches it monotonically and never overshoots.
    float current = 0.0f;
    velocity = 0.0f;
    for (int step = 0; step < 200; ++step)
    {
        // The velocity written by one step feeds the next. 200 steps of 1/60 s are about 3.3 s,
        // some 13 smooth times, enough to settle within 0.001.
        const float next = Mathf::SmoothDamp(current, 10.0f, &velocity, 0.25f, std::numeric_limits<float>::infinity(), 1.0f / 60.0f);
        ASSERT_GE(next, current);
        ASSERT_LE(next, 10.0f);
        current = next;
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);
    // The speed limit bounds one step's change.
    velocity = 0.0f;
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 100.0f, &velocity, 1.0f, 2.0f, 1.0f / 60.0f), 0.0f, 2.0f);
    // The short form steps by the frame's delta time.
    float frameVelocity = 0.0f;
    float explicitVelocity = 0.0f;
    // Infinity stands for no speed limit, which the short form must match.
    EXPECT_EQ(Mathf::SmoothDampFrame(0.0f, 1.0f, &frameVelocity, 0.1f),
              Mathf::SmoothDamp(0.0f, 1.0f, &explicitVelocity, 0.1f, std::numeric_limits<float>::infinity(), QuorlEngine::Time::get_deltaTime()));
}
}

namespace scriptingtests
{
TEST(EngineImage, DeclarationsPassTheImageSelfCheck)
{
    const VImage* image = Vaxo::FindImage("QuorlEngine.dll");
    ASSERT_NE(image, nullptr);
    // The capture starts before the check, so errors logged during it are counted even if it
    // returns true.
    LogCapture log;
    EXPECT_TRUE(Vaxo::CheckImage(image));
    EXPECT_EQ(log.Count(kLogTypeError), 0);
}
}
