/*
 * Checks the maths helpers, the choice of a text by count and the label texts against worked
 * values. Some helpers report extra results through statics of MathUtil, such as the crossing
 * point or the closest point, and these describe the latest call, so each must be read before the
 * next call overwrites it. The small functions at the top convert between C++ vectors and managed
 * arrays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "Game/Flow/Widgets/CountChoice.h"
#include "Game/Flow/Widgets/LabelTexts.h"
#include "Game/Util/MathUtil.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Random.h"

namespace
{
using Game::CountChoice;
using Game::MathUtil;
using QuorlEngine::Vector3;

// Expected in both crossing parameters when two segments are parallel and no crossing exists.
constexpr float kLargest = std::numeric_limits<float>::max();

VArrayOf<int32_t>* Ints(const std::vector<int>& values)
{
    VArrayOf<int32_t>* array = Vaxo::NewArrayOf<int32_t>(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        Vaxo::ArrayAt<int32_t>(array, static_cast<int32_t>(i)) = values[i];
    return array;
}

VArrayOf<float>* Floats(const std::vector<float>& values)
{
    VArrayOf<float>* array = Vaxo::NewArrayOf<float>(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        Vaxo::ArrayAt<float>(array, static_cast<int32_t>(i)) = values[i];
    return array;
}

std::vector<int> Values(VArrayOf<int32_t>* array)
{
    std::vector<int> values;
    for (int32_t i = 0; i < Vaxo::ArrayLength(array); ++i)
        values.push_back(Vaxo::ArrayAt<int32_t>(array, i));
    return values;
}

TEST(MathUtilTest, ComparisonsAndWrapping)
{
    // A difference of 0.00005 counts as equal and one of 0.001 does not, so the tolerance lies
    // between them.
    EXPECT_FALSE(MathUtil::IsClearlyLess(1.0f, 1.00005f));
    EXPECT_TRUE(MathUtil::IsClearlyLess(1.0f, 1.001f));
    EXPECT_TRUE(MathUtil::IsClearlyGreater(1.001f, 1.0f));
    struct Wrapped
    {
        float angle, expected;
    };
    // Results lie from 0 up to but not including 360: -90 gains one turn, 360 becomes 0 and 725
    // loses two turns.
    for (const Wrapped& w : {Wrapped {-90.0f, 270.0f}, Wrapped {360.0f, 0.0f}, Wrapped {725.0f, 5.0f}})
        EXPECT_FLOAT_EQ(MathUtil::WrapDegrees(w.angle), w.expected) << w.angle;
    // Takes the short way round: from 350 to 10 is 20 degrees through zero, and halfway is 360,
    // which must come back as 0.
    EXPECT_FLOAT_EQ(MathUtil::LerpDegrees(350.0f, 10.0f, 0.5f), 0.0f);
    // An empty range gives its bound.
    EXPECT_EQ(MathUtil::Wrap(17.0f, 3.0f, 3.0f), 3.0f);
    EXPECT_EQ(MathUtil::InverseLerpClamped(15.0f, 0.0f, 10.0f), 1.0f);
    EXPECT_EQ(MathUtil::ClampInt(-4, 0, 9), 0);
    // The horizontal part comes first, so (0, 1) points straight up, a quarter turn in radians.
    EXPECT_FLOAT_EQ(MathUtil::AngleOf(0.0f, 1.0f), 1.5707964f);
}

TEST(MathUtilTest, SegmentsCrossOnlyStrictlyInsideBoth)
{
    // The diagonals of a 2 by 2 square, which cross at its centre (1, 1).
    EXPECT_TRUE(MathUtil::SegmentsCross(true, 0, 0, 2, 2, 0, 2, 2, 0));
    EXPECT_FLOAT_EQ(MathUtil::intersectionPoint.x, 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::intersectionPoint.y, 1.0f);
    EXPECT_FALSE(MathUtil::SegmentsCross(false, 0, 0, 1, 1, 1, 1, 2, 0));   // meet at an end point
    EXPECT_FALSE(MathUtil::SegmentsCross(false, 0, 0, 1, 0, 0, 1, 1, 1));   // parallel
    // These read what the parallel call just above left behind, so that call has to stay last.
    EXPECT_EQ(MathUtil::intersectionU, kLargest);
    EXPECT_EQ(MathUtil::intersectionV, kLargest);
}

TEST(MathUtilTest, ASegmentOfNoLengthTestsTheDistanceFromItsStart)
{
    // A 3-4-5 triangle puts the point exactly 5 away. A distance equal to the radius is within it,
    // while 4.9 falls short.
    EXPECT_TRUE(MathUtil::SegmentWithinRadius(Vector3 {3, 4, 0}, 5.0f, Vector3 {0, 0, 0}, Vector3 {0, 0, 0}));
    EXPECT_FALSE(MathUtil::SegmentWithinRadius(Vector3 {3, 4, 0}, 4.9f, Vector3 {0, 0, 0}, Vector3 {0, 0, 0}));
    EXPECT_EQ(MathUtil::closestPoint, (Vector3 {0, 0, 0}));
    // The point is 1 above the segment, again exactly the radius, and the foot of the
    // perpendicular is (1, 0).
    EXPECT_TRUE(MathUtil::SegmentWithinRadius(Vector3 {1, 1, 0}, 1.0f, Vector3 {-5, 0, 0}, Vector3 {5, 0, 0}));
    EXPECT_EQ(MathUtil::closestPoint, (Vector3 {1, 0, 0}));
}

TEST(MathUtilTest, SortByKeysIsStable)
{
    struct Case
    {
        std::vector<float> keys;
        std::vector<int> sorted;
    };
    // Values start as their own indices, so the result shows where each came from. Keys 2, 1, 2,
    // 0, 1 give 3, then 1 and 4 for the equal ones, then 0 and 2 for the equal twos.
    const Case cases[] = {
        {{2, 1, 2, 0, 1}, {3, 1, 4, 0, 2}},
        {{0, 1, 1, 2, 3}, {0, 1, 2, 3, 4}},
        {{3, 2, 2, 1, 0}, {4, 3, 1, 2, 0}},
        {{5}, {0}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> ids(c.keys.size());
        for (size_t i = 0; i < ids.size(); ++i)
            ids[i] = static_cast<int>(i);
        // Held in a variable because the sort reorders the keys along with the values, which the
        // loop below checks.
        VArrayOf<float>* keys = Floats(c.keys);
        EXPECT_EQ(Values(MathUtil::SortByKeys(Ints(ids), keys)), c.sorted);
        for (int32_t i = 1; i < Vaxo::ArrayLength(keys); ++i)
            EXPECT_LE(Vaxo::ArrayAt<float>(keys, i - 1), Vaxo::ArrayAt<float>(keys, i));
    }
}

TEST(MathUtilTest, AKeyArrayShorterThanTheValuesRaisesTheIndexException)
{
    try
    {
        MathUtil::SortByKeys(Ints({0, 1, 2}), Floats({1}));
        ADD_FAILURE() << "no exception";
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the message text free.
        EXPECT_EQ(Vaxo::DescribeException(raised.GetException()).rfind("System.IndexOutOfRangeException", 0), 0u);
    }
}

TEST(MathUtilTest, TheDepthSortPutsTheNearerFirstVertexFirst)
{
    QuorlEngine::Mesh* mesh = QuorlEngine::Mesh::New();
    VArrayOf<Vector3>* vertices = Vaxo::NewArrayOf<Vector3>(6);
    // The first triangle lies at z = 1 and the second at z = 5. The one with the larger z is
    // expected first, with the corner order inside each triangle unchanged.
    const Vector3 points[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 5}, {1, 0, 5}, {0, 1, 5}};
    for (int i = 0; i < 6; ++i)
        Vaxo::ArrayAt<Vector3>(vertices, i) = points[i];
    mesh->set_vertices(vertices);
    mesh->set_triangles(Ints({0, 1, 2, 3, 4, 5}));
    MathUtil::SortTrianglesByDepth(mesh);
    EXPECT_EQ(Values(mesh->GetTriangles(0)), (std::vector<int> {3, 4, 5, 0, 1, 2}));
}

TEST(MathUtilTest, ShuffleIsAPermutation)
{
    // A fixed seed keeps the inequality below repeatable, since a shuffle may by chance return the
    // order it was given.
    QuorlEngine::Random::InitState(42);
    VArrayOf<VObject*>* items = Vaxo::NewArrayOf<VObject*>(8);
    std::vector<VObject*> before;
    // The managed array is what keeps the strings reachable; the vector only notes their
    // addresses.
    for (int i = 0; i < 8; ++i)
        before.push_back(Vaxo::ArrayAt<VObject*>(items, i) = reinterpret_cast<VObject*>(Vaxo::NewStringUtf8(std::to_string(i).c_str())));
    // The shuffle works in place and returns the array it was given.
    EXPECT_EQ(MathUtil::Shuffle(items), items);
    std::vector<VObject*> after;
    for (int i = 0; i < 8; ++i)
        after.push_back(Vaxo::ArrayAt<VObject*>(items, i));
    EXPECT_NE(after, before);
    // Sorted by address, both lists must match exactly, so no item was lost or doubled.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

TEST(CountChoiceTest, PicksByCount)
{
    VObject* one = reinterpret_cast<VObject*>(Vaxo::NewStringUtf8("one"));
    VObject* many = reinterpret_cast<VObject*>(Vaxo::NewStringUtf8("many"));
    VObject* none = reinterpret_cast<VObject*>(Vaxo::NewStringUtf8("none"));
    struct Case
    {
        int count;
        VObject* pick;
        VObject* pickWithZero;
    };
    // Only a count of exactly 1 picks the singular. Zero and -3 both pick the third text where
    // there is one, and the plural otherwise.
    for (const Case& c : {Case {1, one, one}, Case {2, many, many}, Case {0, many, none}, Case {-3, many, none}})
    {
        EXPECT_EQ(CountChoice::Pick(c.count, one, many), c.pick) << c.count;
        EXPECT_EQ(CountChoice::PickWithZero(c.count, one, many, none), c.pickWithZero) << c.count;
    }
}

TEST(LabelTextsTest, TwoNamesAndTheNineLabel)
{
    EXPECT_EQ(Vaxo::ArrayLength(Game::LabelTexts::GetNames()), 2);
    // Only the leading 9 is fixed here; the rest of the label may change.
    EXPECT_EQ(Vaxo::StringToUtf8(Game::LabelTexts::GetNineText()).rfind("9", 0), 0u);
}
}
