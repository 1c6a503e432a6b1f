#include "Game/Util/MathUtil.h"

#include <cmath>
#include <limits>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector2;
using QuorlEngine::Vector3;

constexpr float kLargestFloat = std::numeric_limits<float>::max();

// Carries element i of the runs (width `stride` each) down past every run of a larger key.
void InsertDown(VArrayOf<int32_t>* values, VArrayOf<float>* keys, int32_t i, int32_t stride)
{
    const float key = Vaxo::ArrayAt<float>(keys, i);
    int32_t carried[3];
    for (int32_t k = 0; k < stride; ++k)
        carried[k] = Vaxo::ArrayAt<int32_t>(values, i * stride + k);
    int32_t j = i;
    for (; j > 0 && key < Vaxo::ArrayAt<float>(keys, j - 1); --j)
    {
        Vaxo::ArrayAt<float>(keys, j) = Vaxo::ArrayAt<float>(keys, j - 1);
        for (int32_t k = 0; k < stride; ++k)
            Vaxo::ArrayAt<int32_t>(values, j * stride + k) = Vaxo::ArrayAt<int32_t>(values, (j - 1) * stride + k);
    }
    Vaxo::ArrayAt<float>(keys, j) = key;
    for (int32_t k = 0; k < stride; ++k)
        Vaxo::ArrayAt<int32_t>(values, j * stride + k) = carried[k];
}

VArrayOf<int32_t>* InsertionSort(VArrayOf<int32_t>* values, VArrayOf<float>* keys, int32_t stride)
{
    const int32_t count = Vaxo::ArrayLength(values) / stride;
    for (int32_t i = 1; i < count; ++i)
        InsertDown(values, keys, i, stride);
    return values;
}
}

bool MathUtil::IsNearZero(float x) { return std::fabs(static_cast<double>(x)) <= kTolerance; }
bool MathUtil::IsClearlyLess(float a, float b) { return a < b && !IsNearZero(a - b); }
bool MathUtil::IsClearlyGreater(float a, float b) { return a > b && !IsNearZero(a - b); }

float MathUtil::ClampFloat(float value, float min, float max)
{
    if (value < min)
        value = min;
    return value > max ? max : value;
}

int32_t MathUtil::ClampInt(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        value = min;
    return value > max ? max : value;
}

float MathUtil::InverseLerpClamped(float value, float from, float to) { return ClampFloat((value - from) / (to - from), 0.0f, 1.0f); }

float MathUtil::Wrap(float value, float min, float max)
{
    if (max == min)
        return min;
    const float period = max - min;
    return value - period * std::floor((value - min) / period);
}

float MathUtil::WrapDegrees(float angle) { return Wrap(angle, 0.0f, 360.0f); }

float MathUtil::LerpDegrees(float from, float to, float t)
{
    float d = to - from;
    if (std::fabs(d) > 180.0f)
        d += d > 0.0f ? -360.0f : 360.0f;
    return WrapDegrees(from + d * t);
}

Vector3 MathUtil::LerpVector(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }

float MathUtil::AngleOf(float x, float y) { return std::atan2(y, x); }

bool MathUtil::LineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    intersectionU = kLargestFloat;
    intersectionV = kLargestFloat;
    const float den = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (IsNearZero(den))
        return false;
    intersectionU = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / den;
    intersectionV = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / den;
    return true;
}

bool MathUtil::SegmentsCross(bool computePoint, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    if (!LineIntersection(x1, y1, x2, y2, x3, y3, x4, y4))
        return false;
    // Strictly inside both segments: a touch at an end point within the tolerance does not count.
    if (!IsClearlyLess(intersectionU, 1.0f) || !IsClearlyLess(intersectionV, 1.0f) || !IsClearlyGreater(intersectionU, 0.0f) ||
        !IsClearlyGreater(intersectionV, 0.0f))
        return false;
    if (computePoint)
        intersectionPoint = Vector2 { x1 - (x1 - x2) * intersectionU, y1 - (y1 - y2) * intersectionU };
    return true;
}

bool MathUtil::SegmentWithinRadius(Vector3 point, float radius, Vector3 start, Vector3 end)
{
    const Vector3 along = end - start;
    const float length = Vector3::Dot(along, along);
    const float t = length > 0.0f ? ClampFloat(Vector3::Dot(point - start, along) / length, 0.0f, 1.0f) : 0.0f;
    closestPoint = start + along * t;
    return Vector3::SqrMagnitude(closestPoint - point) <= radius * radius;
}

VArrayOf<int32_t>* MathUtil::SortByKeys(VArrayOf<int32_t>* values, VArrayOf<float>* keys) { return InsertionSort(values, keys, 1); }

VArrayOf<int32_t>* MathUtil::SortTrianglesByKeys(VArrayOf<int32_t>* triangles, VArrayOf<float>* keys) { return InsertionSort(triangles, keys, 3); }

void MathUtil::SortTrianglesByDepth(QuorlEngine::Mesh* mesh)
{
    VArrayOf<int32_t>* triangles = mesh->GetTriangles(0);
    VArrayOf<Vector3>* vertices = mesh->get_vertices();
    const int32_t count = Vaxo::ArrayLength(triangles) / 3;
    VArrayOf<float>* keys = Vaxo::NewArrayOf<float>(count);
    for (int32_t i = 0; i < count; ++i)
        Vaxo::ArrayAt<float>(keys, i) = -Vaxo::ArrayAt<Vector3>(vertices, Vaxo::ArrayAt<int32_t>(triangles, i * 3)).z;
    mesh->SetTriangles(SortTrianglesByKeys(triangles, keys), 0);
}

VArrayOf<VObject*>* MathUtil::Shuffle(VArrayOf<VObject*>* items)
{
    ShuffleInPlace(items);
    return items;
}

void RegisterMathUtil(const char* image)
{
    Vaxo::Class<MathUtil>(image, "Game", "MathUtil")
        VAXO_STATIC_FIELDS(MathUtil, intersectionU, intersectionV, intersectionPoint, closestPoint)
        VAXO_METHODS(MathUtil, IsNearZero, IsClearlyLess, IsClearlyGreater, ClampFloat, ClampInt, InverseLerpClamped)
        VAXO_METHODS(MathUtil, Wrap, WrapDegrees, LerpDegrees, LerpVector, AngleOf, LineIntersection, SegmentsCross)
        VAXO_METHODS(MathUtil, SegmentWithinRadius, SortByKeys, SortTrianglesByKeys, SortTrianglesByDepth, Shuffle);
}
}
