#pragma once
#include <cstdint>
#include <utility>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct Mesh;
}

// The game's float toolkit (a static class): tolerant comparisons, clamps, wrapping of values and
// angles, 2D segment crossings, the closest point of a 3D segment, the allocation-free stable sort
// that orders quads for drawing, a depth sort of a mesh's triangles and an in-place shuffle. The
// crossing and closest-point operations leave their figures in the static fields for the caller.
namespace Game
{
struct MathUtil : VObject
{
    using Vector2 = QuorlEngine::Vector2;
    using Vector3 = QuorlEngine::Vector3;

    static constexpr double kTolerance = 0.0001;

    static inline float intersectionU = 0.0f;
    static inline float intersectionV = 0.0f;
    static inline Vector2 intersectionPoint {};
    static inline Vector3 closestPoint {};

    static bool IsNearZero(float x);
    static bool IsClearlyLess(float a, float b);
    static bool IsClearlyGreater(float a, float b);
    static float ClampFloat(float value, float min, float max);
    static int32_t ClampInt(int32_t value, int32_t min, int32_t max);
    static float InverseLerpClamped(float value, float from, float to);
    static float Wrap(float value, float min, float max);
    static float WrapDegrees(float angle);
    static float LerpDegrees(float from, float to, float t);
    static Vector3 LerpVector(Vector3 from, Vector3 to, float t);
    static float AngleOf(float x, float y);
    static bool LineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    static bool SegmentsCross(bool computePoint, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    static bool SegmentWithinRadius(Vector3 point, float radius, Vector3 start, Vector3 end);
    // Stable insertion sort of both arrays by ascending key; the keys must be at least as many as
    // the values (a shorter key array raises the index exception).
    static VArrayOf<int32_t>* SortByKeys(VArrayOf<int32_t>* values, VArrayOf<float>* keys);
    // The same over whole triangles (three indices each), one key per triangle.
    static VArrayOf<int32_t>* SortTrianglesByKeys(VArrayOf<int32_t>* triangles, VArrayOf<float>* keys);
    static void SortTrianglesByDepth(QuorlEngine::Mesh* mesh);
    static VArrayOf<VObject*>* Shuffle(VArrayOf<VObject*>* items);
    // Fisher-Yates from the last index down to 1 on the engine's generator, for arrays of any
    // element type.
    template<class T>
    static void ShuffleInPlace(VArrayOf<T>* items)
    {
        for (int32_t i = Vaxo::ArrayLength(items) - 1; i >= 1; --i)
            std::swap(Vaxo::ArrayAt<T>(items, i), Vaxo::ArrayAt<T>(items, QuorlEngine::Random::RangeInt(0, i + 1)));
    }
};

void RegisterMathUtil(const char* image);
}
