/*
 * Turns a list of points into a smooth curve, then evaluates, measures or draws it or places an
 * object on it. Transform overloads first read the positions into a Vector3 array and then follow
 * the Vector3 route. There BuildPathControlPoints adds a control point at each end, and
 * InterpolatePath evaluates that longer array at a t from 0 to 1. Nothing is cached between calls,
 * so moved points count from the next call on. The Approach functions are separate and use only
 * their arguments and the frame time.
 */
#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenMessages.h"
#include "Game/Tween/TweenRunner.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Gizmos.h"
#include "ScriptingAPI/Time.h"

// Smooth paths through points (Catmull-Rom with one extra control point at each end), their
// length, placing objects on them, drawing them as gizmo lines, and frame-rate independent
// approaches. A path of one point stands for that point; an empty path for nothing.
namespace Game
{
namespace
{
using QuorlEngine::Color;
using QuorlEngine::Transform;
using QuorlEngine::Vector3;

// The number of samples follows the number of points, not the distance: three points give 60 steps
// however far apart they lie. Drawing and measuring share it, so a measured length is that of the
// line drawn.
constexpr int32_t kSamplesPerPoint = 20;

// The Transform overloads pass through here, so their array is checked before any position is
// read, and in PlaceOnPath before the target is checked.
VArrayOf<Vector3>* PositionsOf(VArrayOf<Transform*>* transforms)
{
    Vaxo::CheckNotNull(transforms);
    return PathPointsOf(transforms);
}

// The segments between the points, or (smooth) 20 samples per point along the curve.
enum class DrawMethod
{
    Gizmo,
    Editor,
};

void DrawLine(Vector3 from, Vector3 to, DrawMethod method)
{
    if (method == DrawMethod::Gizmo)
        QuorlEngine::Gizmos::DrawLine(from, to);
    else
        QuorlEngine::Debug::LogError(TweenMessages::kEditorDrawing);
}

// Joins neighbours with straight lines, so four points give three lines. With fewer than two
// points it returns before the gizmo colour is changed.
void DrawSegments(VArrayOf<Vector3>* points, Color color, DrawMethod method)
{
    if (Vaxo::ArrayLengthOrZero(points) < 2)
        return;
    QuorlEngine::Gizmos::set_color(color);
    for (int32_t i = 0; i + 1 < Vaxo::ArrayLengthOrZero(points); ++i)
        DrawLine(Vaxo::ArrayAt<Vector3>(points, i), Vaxo::ArrayAt<Vector3>(points, i + 1), method);
}

void DrawSmooth(VArrayOf<Vector3>* points, Color color, DrawMethod method)
{
    const int32_t count = Vaxo::ArrayLengthOrZero(points);
    if (count < 2)
        return;
    // Built once, ahead of the loop; calling PathPointAt for each sample would allocate a new
    // control array every time.
    VArrayOf<Vector3>* controls = TweenRunner::BuildPathControlPoints(points);
    Vector3 previous = TweenRunner::InterpolatePath(controls, 0.0f);
    QuorlEngine::Gizmos::set_color(color);
    const int32_t samples = kSamplesPerPoint * count;
    // Starts at 1 because previous already holds the point at t = 0. Two points give 40 samples,
    // and the last has t = 40/40 = 1, so the line reaches the end of the path.
    for (int32_t i = 1; i <= samples; ++i)
    {
        const Vector3 current = TweenRunner::InterpolatePath(controls, static_cast<float>(i) / static_cast<float>(samples));
        DrawLine(current, previous, method);
        previous = current;
    }
}
}

// Copies the n points to slots 1 to n of a new array of n + 2, so the caller's array stays
// unchanged. Slots 0 and n + 1 only shape the curve at its ends.
VArrayOf<Vector3>* TweenRunner::BuildPathControlPoints(VArrayOf<Vector3>* points)
{
    Vaxo::CheckNotNull(points);
    const int32_t n = Vaxo::ArrayLengthOrZero(points);
    VArrayOf<Vector3>* c = Vaxo::NewArrayOf<Vector3>(n + 2);
    Vector3* slots = VArrayElements<Vector3>(c);
    for (int32_t i = 0; i < n; ++i)
        slots[i + 1] = Vaxo::ArrayAt<Vector3>(points, i);
    // Slot 2 does not exist as a point here, so the mirroring below cannot be used. With no points
    // the loop does not run either, and InterpolatePath answers the resulting array of two with
    // the zero vector.
    if (n < 2)
    {
        // One point: every control point is that point, so the curve stays on it.
        for (int32_t i = 0; n == 1 && i < n + 2; ++i)
            slots[i] = slots[1];
        return c;
    }
    // Each end control mirrors the nearest inner point across the end point. For 0, 2, 5 on one
    // axis, slot 0 is 0 + (0 - 2) = -2 and the last slot is 5 + (5 - 2) = 8.
    slots[0] = slots[1] + (slots[1] - slots[2]);
    slots[n + 1] = slots[n] + (slots[n] - slots[n - 1]);
    if (slots[1] == slots[n])
    {
        // A closed path: the curve leaves the first point the way it arrives at the last.
        VArrayOf<Vector3>* closed = Vaxo::NewArrayOf<Vector3>(n + 2);
        Vector3* wrapped = VArrayElements<Vector3>(closed);
        for (int32_t i = 0; i < n + 2; ++i)
            wrapped[i] = slots[i];
        // For A, B, C, A the slots 1 to 4 hold those points. Slot 0 becomes C, the point before
        // the final A, and slot 5 becomes B, the point after the first A, so there is no kink
        // where the ends meet.
        wrapped[0] = wrapped[n - 1];
        wrapped[n + 1] = wrapped[2];
        return closed;
    }
    return c;
}

// Takes the array from BuildPathControlPoints, not the raw points. A count of three therefore
// means one real point, which sits in the middle slot and is returned for any t; three raw points
// passed by mistake would give the second one.
Vector3 TweenRunner::InterpolatePath(VArrayOf<Vector3>* controlPoints, float t)
{
    Vaxo::CheckNotNull(controlPoints);
    const int32_t count = Vaxo::ArrayLengthOrZero(controlPoints);
    if (count < 4)
        return count == 3 ? Vaxo::ArrayAt<Vector3>(controlPoints, 1) : Vector3::get_zero();
    return CatmullRomAt(VArrayElements<Vector3>(controlPoints), count, t);
}

// Adds the straight distances between neighbouring samples, so the result is never longer than the
// curve and comes closer to it where the bends are gentle. A single point has length 0.
float TweenRunner::MeasurePath(VArrayOf<Vector3>* points)
{
    Vaxo::CheckNotNull(points);
    const int32_t count = Vaxo::ArrayLengthOrZero(points);
    if (count < 2)
        return 0.0f;
    VArrayOf<Vector3>* controls = BuildPathControlPoints(points);
    Vector3 previous = InterpolatePath(controls, 0.0f);
    float length = 0.0f;
    const int32_t samples = kSamplesPerPoint * count;
    for (int32_t i = 1; i <= samples; ++i)
    {
        const Vector3 current = InterpolatePath(controls, static_cast<float>(i) / static_cast<float>(samples));
        length += Vector3::Distance(previous, current);
        previous = current;
    }
    return length;
}

float TweenRunner::MeasurePath(VArrayOf<Transform*>* points) { return MeasurePath(PositionsOf(points)); }

// Each call builds the control array again. Code that needs many points of one path can build it
// once and call InterpolatePath, as MeasurePath does.
Vector3 TweenRunner::PathPointAt(VArrayOf<Vector3>* points, float t) { return InterpolatePath(BuildPathControlPoints(points), t); }
Vector3 TweenRunner::PathPointAt(VArrayOf<Transform*>* points, float t) { return PathPointAt(PositionsOf(points), t); }

void TweenRunner::PlaceOnPath(GameObject* target, VArrayOf<Vector3>* points, float t)
{
    Vaxo::CheckNotNull(target);
    PlaceOnPath(target->get_transform(), points, t);
}
void TweenRunner::PlaceOnPath(GameObject* target, VArrayOf<Transform*>* points, float t) { PlaceOnPath(target, PositionsOf(points), t); }
// The other PlaceOnPath overloads end here. Only the position is set; the target keeps its
// rotation.
void TweenRunner::PlaceOnPath(Transform* target, VArrayOf<Vector3>* points, float t)
{
    Vaxo::CheckNotNull(target);
    target->set_position(PathPointAt(points, t));
}
void TweenRunner::PlaceOnPath(Transform* target, VArrayOf<Transform*>* points, float t) { PlaceOnPath(target, PositionsOf(points), t); }

void TweenRunner::DrawLineSegments(VArrayOf<Vector3>* points) { DrawSegments(points, TweenDefaults::color, DrawMethod::Gizmo); }
void TweenRunner::DrawLineSegments(VArrayOf<Vector3>* points, Color color) { DrawSegments(points, color, DrawMethod::Gizmo); }
void TweenRunner::DrawLineSegments(VArrayOf<Transform*>* points) { DrawSegments(PositionsOf(points), TweenDefaults::color, DrawMethod::Gizmo); }
void TweenRunner::DrawLineSegments(VArrayOf<Transform*>* points, Color color) { DrawSegments(PositionsOf(points), color, DrawMethod::Gizmo); }
// The Editor forms share the point checks and sampling of the gizmo forms and differ only in what
// DrawLine does, so a path too short to draw logs nothing.
void TweenRunner::DrawLineSegmentsEditor(VArrayOf<Vector3>* points) { DrawSegments(points, TweenDefaults::color, DrawMethod::Editor); }
void TweenRunner::DrawLineSegmentsEditor(VArrayOf<Vector3>* points, Color color) { DrawSegments(points, color, DrawMethod::Editor); }
void TweenRunner::DrawLineSegmentsEditor(VArrayOf<Transform*>* points) { DrawSegments(PositionsOf(points), TweenDefaults::color, DrawMethod::Editor); }
void TweenRunner::DrawLineSegmentsEditor(VArrayOf<Transform*>* points, Color color) { DrawSegments(PositionsOf(points), color, DrawMethod::Editor); }
// The forms without a colour read TweenDefaults::color at each call, so a changed default shows at
// the next drawing.
void TweenRunner::DrawSmoothPath(VArrayOf<Vector3>* points) { DrawSmooth(points, TweenDefaults::color, DrawMethod::Gizmo); }
void TweenRunner::DrawSmoothPath(VArrayOf<Vector3>* points, Color color) { DrawSmooth(points, color, DrawMethod::Gizmo); }
void TweenRunner::DrawSmoothPath(VArrayOf<Transform*>* points) { DrawSmooth(PositionsOf(points), TweenDefaults::color, DrawMethod::Gizmo); }
void TweenRunner::DrawSmoothPath(VArrayOf<Transform*>* points, Color color) { DrawSmooth(PositionsOf(points), color, DrawMethod::Gizmo); }
void TweenRunner::DrawSmoothPathEditor(VArrayOf<Vector3>* points) { DrawSmooth(points, TweenDefaults::color, DrawMethod::Editor); }
void TweenRunner::DrawSmoothPathEditor(VArrayOf<Vector3>* points, Color color) { DrawSmooth(points, color, DrawMethod::Editor); }
void TweenRunner::DrawSmoothPathEditor(VArrayOf<Transform*>* points) { DrawSmooth(PositionsOf(points), TweenDefaults::color, DrawMethod::Editor); }
void TweenRunner::DrawSmoothPathEditor(VArrayOf<Transform*>* points, Color color) { DrawSmooth(PositionsOf(points), color, DrawMethod::Editor); }

float TweenRunner::ApproachFloat(float current, float target, float speed)
{
    return current + (target - current) * speed * QuorlEngine::Time::get_deltaTime();
}
TweenRunner::Vector2 TweenRunner::ApproachVector2(Vector2 current, Vector2 target, float speed)
{
    return current + (target - current) * speed * QuorlEngine::Time::get_deltaTime();
}
Vector3 TweenRunner::ApproachVector3(Vector3 current, Vector3 target, float speed)
{
    return current + (target - current) * speed * QuorlEngine::Time::get_deltaTime();
}
// The four fields approach their targets separately, each by the same share, so position and size
// stay in step.
TweenRunner::Rect TweenRunner::ApproachRect(Rect current, Rect target, float speed)
{
    return Rect { ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed), ApproachFloat(current.width, target.width, speed),
                  ApproachFloat(current.height, target.height, speed) };
}
}
