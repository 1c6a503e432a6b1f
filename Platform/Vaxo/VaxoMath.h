#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"

enum class VMidpointRounding : int32_t
{
    ToEven = 0,
    AwayFromZero = 1,
};

// System.Math: the members scripts use, in their Int32, Single and Double overloads where the
// class library has them. Abs of the smallest integer raises OverflowException; Clamp raises
// ArgumentException when min > max.
struct VSystemMath : VObject
{
    static int32_t AbsInt32(int32_t value);
    static float AbsSingle(float value);
    static double AbsDouble(double value);
    static int32_t MinInt32(int32_t a, int32_t b) { return a < b ? a : b; }
    static float MinSingle(float a, float b);
    static double MinDouble(double a, double b);
    static int32_t MaxInt32(int32_t a, int32_t b) { return a > b ? a : b; }
    static float MaxSingle(float a, float b);
    static double MaxDouble(double a, double b);
    static double Floor(double value);
    static double Ceiling(double value);
    // Halves go to the even neighbour.
    static double Round(double value);
    static double RoundWithMode(double value, VMidpointRounding mode);
    // Rounded to `digits` (0-15) decimal places; ArgumentOutOfRangeException outside them.
    static double RoundToDigits(double value, int32_t digits, VMidpointRounding mode);
    static double Sqrt(double value);
    static double Pow(double x, double y);
    static double Sin(double value);
    static double Cos(double value);
    static double Atan2(double y, double x);
    static int32_t ClampInt32(int32_t value, int32_t min, int32_t max);
    static float ClampSingle(float value, float min, float max);
    static double ClampDouble(double value, double min, double max);
};

namespace Vaxo
{
void RegisterMathClass(const char* image);
}
