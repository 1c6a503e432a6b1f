/*
 * Solves a cubic by finding one real root in closed form, dividing it out and solving the
 * remaining quadratic. The roots are therefore not sorted, and a repeated root can be written more
 * than once.
 */
#include "Runtime/Particles/Curves/CubicRoots.h"

#include <algorithm>
#include <cmath>

namespace
{
int SolveQuadratic(float a, float b, float c, float* roots)
{
    if (std::fabs(a) < 1e-5f)
    {
        if (std::fabs(b) <= 1e-5f)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    const float e = b * b - 4.0f * a * c;
    if (e < 0.0f)
        return 0;
    const float root = std::sqrt(e);
    roots[0] = (root - b) / (2.0f * a);
    roots[1] = (-root - b) / (2.0f * a);
    return 2;
}

// std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
// first.
double RealCubeRoot(double v)
{
    return v < 0.0 ? -std::pow(-v, 1.0 / 3.0) : std::pow(v, 1.0 / 3.0);
}

// One real root of the cubic with |A| >= 1e-4 (Cardano, or the trigonometric form when the
// discriminant is negative).
float FirstCubicRoot(double a, double b, double c, double d)
{
    const double f = b / (3.0 * a);
    const double g = c / (3.0 * a) - f * f;
    const double h = g * g * g;
    const double q = d / (2.0 * a) + f * f * f - (c / a) * f / 2.0;
    const double disc = h + q * q;
    if (disc >= 0.0)
    {
        const double l = RealCubeRoot(std::sqrt(disc) - q);
        return static_cast<float>(l == 0.0 ? -f : l - f - g / l);
    }
    const double p = std::sqrt(-h);
    // Rounding can push the quotient just past ±1, where acos would return NaN.
    const double theta = std::acos(std::clamp(-q / p, -1.0, 1.0));
    const double cubeRootP = std::pow(p, 1.0 / 3.0);
    return static_cast<float>((cubeRootP - g / cubeRootP) * std::cos(theta / 3.0) - f);
}
}

int SolveCubic(float a, float b, float c, float d, float roots[3])
{
    if (std::fabs(a) < 1e-4f)
        return SolveQuadratic(b, c, d, roots);
    const float x1 = FirstCubicRoot(a, b, c, d);
    roots[0] = x1;
    // Deflated to A·x² + R·x + S.
    const float r = x1 * a + b;
    // For x³ - 6x² + 11x - 6 the first root is 3, which gives r = -3 and s = 2; x² - 3x + 2 then
    // yields 2 and 1.
    const float s = x1 * b + c + x1 * x1 * a;
    return 1 + SolveQuadratic(a, r, s, roots + 1);
}
