/*
 * The primary template is only declared, so a curve over a type other than float, Vector3f or
 * Quaternionf fails to compile. The float version ignores the index, and the non-const Get returns
 * a reference so components can be written in place.
 */
#pragma once
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// Component access that lets one curve implementation serve float, vector and rotation values.
template<class T>
struct CurveValue;

template<>
struct CurveValue<float>
{
    static constexpr int kComponents = 1;
    static float& Get(float& v, int) { return v; }
    static float Get(const float& v, int) { return v; }
};

template<>
struct CurveValue<Vector3f>
{
    static constexpr int kComponents = 3;
    static float& Get(Vector3f& v, int i) { return v[i]; }
    static float Get(const Vector3f& v, int i) { return v[i]; }
};

template<>
struct CurveValue<Quaternionf>
{
    static constexpr int kComponents = 4;
    static float& Get(Quaternionf& v, int i) { return v[i]; }
    static float Get(const Quaternionf& v, int i) { return v[i]; }
};
