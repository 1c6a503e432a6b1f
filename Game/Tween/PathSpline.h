#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "ScriptingAPI/Vectors.h"

// The Catmull-Rom curve of a path tween: its own copy of the control points.
namespace Game
{
struct PathSpline : VObject
{
    VArrayOf<QuorlEngine::Vector3>* controlPoints;

    static PathSpline* New(VArrayOf<QuorlEngine::Vector3>* points);
    // The point at t (0 to 1) of the whole path.
    QuorlEngine::Vector3 PointAt(float t);
};

// The Catmull-Rom evaluation over control points c[0..m-1] at t of the whole path (m >= 4).
QuorlEngine::Vector3 CatmullRomAt(const QuorlEngine::Vector3* c, int32_t count, float t);

// The points of a `path` argument as a new array: a Vector3 array copied, or the world positions
// of a Transform array (System.InvalidCastException for anything else, NullReferenceException for
// a null entry); null gives no points.
VArrayOf<QuorlEngine::Vector3>* PathPointsOf(VObject* path);

void RegisterPathSpline(const char* image);
}
