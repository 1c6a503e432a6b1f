/*
 * Evaluates a smooth path through control points and turns a path argument into such points.
 * PathPointsOf builds a fresh point array, New copies the array it is given, and PointAt runs
 * CatmullRomAt over that copy, so later changes to the source array do not move the path.
 */
#include "Game/Tween/PathSpline.h"

#include <cmath>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
using QuorlEngine::Vector3;

Vector3 CatmullRomAt(const Vector3* c, int32_t count, float t)
{
    // Four neighbouring points make one section, and the curve runs from c[1] to c[count - 2]; the
    // outer two points only shape its ends. With 6 points there are 3 sections, and t = 0.5 gives
    // scaled = 1.5, halfway from c[2] to c[3].
    const int32_t sections = count - 3;
    const float scaled = t * static_cast<float>(sections);
    int32_t i = static_cast<int32_t>(std::floor(scaled));
    // At t = 1 the floor gives one section too many; stepping back makes u = 1, the end of the
    // last section.
    if (i > sections - 1)
        i = sections - 1;
    if (i < 0)
        i = 0;
    const float u = scaled - static_cast<float>(i);
    const Vector3 a = c[i], b = c[i + 1], e = c[i + 2], d = c[i + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * e + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * e - d) * (u * u) + (-a + e) * u + 2.0f * b);
}

PathSpline* PathSpline::New(VArrayOf<Vector3>* points)
{
    auto* spline = Vaxo::New<PathSpline>();
    const int32_t count = Vaxo::ArrayLengthOrZero(points);
    spline->controlPoints = Vaxo::NewArrayOf<Vector3>(count);
    for (int32_t i = 0; i < count; ++i)
        Vaxo::ArrayAt<Vector3>(spline->controlPoints, i) = Vaxo::ArrayAt<Vector3>(points, i);
    return spline;
}

Vector3 PathSpline::PointAt(float t)
{
    return CatmullRomAt(VArrayElements<Vector3>(controlPoints), Vaxo::ArrayLengthOrZero(controlPoints), t);
}

VArrayOf<Vector3>* PathPointsOf(VObject* path)
{
    if (path != nullptr && path->klass == Vaxo::ClassOfType<VArrayOf<Vector3>*>())
    {
        auto* given = static_cast<VArrayOf<Vector3>*>(path);
        VArrayOf<Vector3>* points = Vaxo::NewArrayOf<Vector3>(Vaxo::ArrayLengthOrZero(given));
        for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(given); ++i)
            Vaxo::ArrayAt<Vector3>(points, i) = Vaxo::ArrayAt<Vector3>(given, i);
        return points;
    }
    using QuorlEngine::Transform;
    // A null path also comes here and ends as an empty array.
    auto* transforms = static_cast<VArrayOf<Transform*>*>(Vaxo::CastClass(path, Vaxo::ClassOfType<VArrayOf<Transform*>*>()));
    VArrayOf<Vector3>* points = Vaxo::NewArrayOf<Vector3>(Vaxo::ArrayLengthOrZero(transforms));
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(transforms); ++i)
    {
        Transform* transform = Vaxo::ArrayAt<Transform*>(transforms, i);
        Vaxo::CheckNotNull(transform);
        // Positions are read once, so transforms that move later do not bend the path.
        Vaxo::ArrayAt<Vector3>(points, i) = transform->get_position();
    }
    return points;
}

void RegisterPathSpline(const char* image)
{
    Vaxo::Class<PathSpline>(image, "Game", "PathSpline").Field<&PathSpline::controlPoints>("controlPoints").Method<&PathSpline::PointAt>("PointAt");
}
}
