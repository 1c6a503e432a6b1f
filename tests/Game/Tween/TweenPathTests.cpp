/*
 * Exercises TweenRunner's path helpers by direct calls: finding the point at a fraction of a path,
 * measuring it, building its control points and drawing it. Points builds the arrays these helpers
 * take, and ExpectNearVector allows for rounding in the interpolation. Drawing is observed through
 * the number of error entries in the captured log.
 */
#include "TweenTestWorld.h"

#include "Platform/Vaxo/VaxoArray.h"

namespace tweentests
{
namespace
{
// An empty list gives an array of length 0, which the short-path test relies on.
VArrayOf<Vector3>* Points(std::initializer_list<Vector3> points)
{
    VArrayOf<Vector3>* array = Vaxo::NewArrayOf<Vector3>(static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (Vector3 point : points)
        Vaxo::ArrayAt<Vector3>(array, i++) = point;
    return array;
}

void ExpectNearVector(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TweenPaths, TwoPointsMakeAStraightSegment)
{
    VArrayOf<Vector3>* line = Points({{0, 0, 0}, {3, 0, 0}});
    ExpectNearVector(TweenRunner::PathPointAt(line, 0.5f), {1.5f, 0, 0});
    ExpectNearVector(TweenRunner::PathPointAt(line, 0.0f), {0, 0, 0});
    ExpectNearVector(TweenRunner::PathPointAt(line, 1.0f), {3, 0, 0});
    EXPECT_NEAR(TweenRunner::MeasurePath(line), 3.0f, 1e-4f);
}

TEST(TweenPaths, ClosedPathWrapsItsOuterControlPoints)
{
    // The first and last points coincide, so the path is closed. Its four points gain one outer
    // control at each end, making 6, and these repeat points from the far side of the loop:
    // control 0 equals control 3, and control 5 equals control 2.
    VArrayOf<Vector3>* loop = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}});
    VArrayOf<Vector3>* controls = TweenRunner::BuildPathControlPoints(loop);
    ASSERT_EQ(Vaxo::ArrayLength(controls), 6);
    ExpectNearVector(Vaxo::ArrayAt<Vector3>(controls, 0), Vaxo::ArrayAt<Vector3>(controls, 3));
    ExpectNearVector(Vaxo::ArrayAt<Vector3>(controls, 5), Vaxo::ArrayAt<Vector3>(controls, 2));
    ExpectNearVector(TweenRunner::InterpolatePath(controls, 1.0f), {0, 0, 0});
}

TEST(TweenPaths, ShortPathsStandForTheirPointAndDrawNothing)
{
    TweenLogCapture log;
    ExpectNearVector(TweenRunner::PathPointAt(Points({{2, 3, 4}}), 0.7f), {2, 3, 4});
    EXPECT_EQ(TweenRunner::MeasurePath(Points({{2, 3, 4}})), 0.0f);
    EXPECT_EQ(TweenRunner::MeasurePath(Points({})), 0.0f);
    TweenRunner::DrawSmoothPathEditor(Points({}));
    TweenRunner::DrawLineSegmentsEditor(Points({{1, 1, 1}}));
    EXPECT_EQ(log.CountOfType(kLogTypeError), 0);
    TweenRunner::DrawSmoothPathEditor(Points({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
    // The log is not reset between calls, so the counts are running totals: 60 from the smooth
    // path, 2 more for the two segments between three points, and none from DrawSmoothPath.
    EXPECT_EQ(log.CountOfType(kLogTypeError), 60);
    TweenRunner::DrawLineSegmentsEditor(Points({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
    EXPECT_EQ(log.CountOfType(kLogTypeError), 62);
    TweenRunner::DrawSmoothPath(Points({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
    EXPECT_EQ(log.CountOfType(kLogTypeError), 62);
}

TEST(TweenPaths, PlaceOnPathAndApproaches)
{
    QuorlEngine::GameObject* placed = NewRecordedObject("Placed");
    TweenRunner::PlaceOnPath(placed, Points({{0, 0, 0}, {0, 4, 0}}), 0.25f);
    ExpectNearVector(placed->get_transform()->get_position(), {0, 1, 0});
    StepFrame();
    // Rate 0 leaves the value at 3, while rate 60 over a frame of 1/60 s comes to 1 and closes the
    // whole gap of 6.
    EXPECT_EQ(TweenRunner::ApproachFloat(3.0f, 9.0f, 0.0f), 3.0f);
    EXPECT_NEAR(TweenRunner::ApproachFloat(3.0f, 9.0f, 60.0f), 9.0f, 1e-3f);
}
}
}
