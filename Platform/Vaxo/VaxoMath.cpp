/*
 * Backs the managed System.Math class with the C++ math library and registers its members so that
 * scripts can call them. The functions keep no state; each result depends on the arguments alone,
 * and bad arguments raise a managed exception before anything is computed. The overloads of Min,
 * Max and Clamp share the templates below, and the rounding calls that take a mode all end in
 * RoundHalf.
 */
#include "Platform/Vaxo/VaxoMath.h"

#include <cmath>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoList.h"

namespace
{
// A NaN value fails both comparisons and comes back as NaN; a NaN bound passes the check and
// limits nothing on its side.
template<class T>
T CheckedClamp(T value, T min, T max)
{
    if (min > max)
        Vaxo::RaiseCoreException("ArgumentException", "'%g' cannot be greater than %g.", static_cast<double>(min), static_cast<double>(max));
    return value < min ? min : value > max ? max : value;
}

// NaN wins, as the class library's Min and Max answer it.
template<class T>
T MinOf(T a, T b) { return std::isnan(a) || a < b ? a : b; }
// Only a needs the NaN test: when b is NaN, a > b is false and b is returned anyway.
template<class T>
T MaxOf(T a, T b) { return std::isnan(a) || a > b ? a : b; }

// 2.5 gives 3 away from zero and 2 to even; -2.5 gives -3 and -2. nearbyint follows the current
// floating-point rounding mode, which is to-even by default.
double RoundHalf(double value, VMidpointRounding mode)
{
    return mode == VMidpointRounding::AwayFromZero ? std::round(value) : std::nearbyint(value);
}
}

int32_t VSystemMath::AbsInt32(int32_t value)
{
    // 2147483648 does not fit in an int32_t, so negating the minimum would be signed overflow,
    // which C++ leaves undefined.
    if (value == INT32_MIN)
        Vaxo::RaiseCoreException("OverflowException", "Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
}

float VSystemMath::AbsSingle(float value) { return std::fabs(value); }
double VSystemMath::AbsDouble(double value) { return std::fabs(value); }
float VSystemMath::MinSingle(float a, float b) { return MinOf(a, b); }
double VSystemMath::MinDouble(double a, double b) { return MinOf(a, b); }
float VSystemMath::MaxSingle(float a, float b) { return MaxOf(a, b); }
double VSystemMath::MaxDouble(double a, double b) { return MaxOf(a, b); }
double VSystemMath::Floor(double value) { return std::floor(value); }
double VSystemMath::Ceiling(double value) { return std::ceil(value); }
double VSystemMath::Round(double value) { return std::nearbyint(value); }

double VSystemMath::RoundWithMode(double value, VMidpointRounding mode)
{
    // RoundHalf treats every mode but AwayFromZero as to-even, so an undefined value has to be
    // stopped here.
    if (mode != VMidpointRounding::ToEven && mode != VMidpointRounding::AwayFromZero)
        Vaxo::RaiseCoreException("ArgumentException", "The value '%d' is not valid for this usage of the type MidpointRounding.", static_cast<int32_t>(mode));
    return RoundHalf(value, mode);
}

double VSystemMath::RoundToDigits(double value, int32_t digits, VMidpointRounding mode)
{
    if (digits < 0 || digits > 15)
        Vaxo::RaiseArgumentOutOfRange("digits");
    // Doubles this large have no fractional part, so there is nothing to round, and scaling a huge
    // one could overflow to infinity.
    if (std::fabs(value) >= 1e16)
        return value;
    // Moves the wanted digits left of the point, rounds, and moves them back: 1.25 to one digit
    // becomes 12.5, then 12 or 13 by mode, so 1.2 or 1.3.
    double scale = std::pow(10.0, digits);
    return RoundWithMode(value * scale, mode) / scale;
}

// A negative argument gives NaN rather than an exception.
double VSystemMath::Sqrt(double value) { return std::sqrt(value); }
double VSystemMath::Pow(double x, double y) { return std::pow(x, y); }
double VSystemMath::Sin(double value) { return std::sin(value); }
double VSystemMath::Cos(double value) { return std::cos(value); }
double VSystemMath::Atan2(double y, double x) { return std::atan2(y, x); }
int32_t VSystemMath::ClampInt32(int32_t value, int32_t min, int32_t max) { return CheckedClamp(value, min, max); }
float VSystemMath::ClampSingle(float value, float min, float max) { return CheckedClamp(value, min, max); }
double VSystemMath::ClampDouble(double value, double min, double max) { return CheckedClamp(value, min, max); }

namespace Vaxo
{
void RegisterMathClass(const char* image)
{
    Enum<VMidpointRounding>(image, "System", "MidpointRounding")
        .Value("ToEven", VMidpointRounding::ToEven)
        .Value("AwayFromZero", VMidpointRounding::AwayFromZero);
    // Abstract and sealed together are how metadata marks a static class. Overloads share one
    // managed name and differ in their parameter types.
    Class<VSystemMath>(image, "System", "Math")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract | kVTypeAttrSealed)
        .Method<&VSystemMath::AbsInt32>("Abs")
        .Method<&VSystemMath::AbsSingle>("Abs")
        .Method<&VSystemMath::AbsDouble>("Abs")
        .Method<&VSystemMath::MinInt32>("Min")
        .Method<&VSystemMath::MinSingle>("Min")
        .Method<&VSystemMath::MinDouble>("Min")
        .Method<&VSystemMath::MaxInt32>("Max")
        .Method<&VSystemMath::MaxSingle>("Max")
        .Method<&VSystemMath::MaxDouble>("Max")
        .Method<&VSystemMath::Floor>("Floor")
        .Method<&VSystemMath::Ceiling>("Ceiling")
        .Method<&VSystemMath::Round>("Round")
        .Method<&VSystemMath::RoundWithMode>("Round")
        .Method<&VSystemMath::RoundToDigits>("Round")
        .Method<&VSystemMath::Sqrt>("Sqrt")
        .Method<&VSystemMath::Pow>("Pow")
        .Method<&VSystemMath::Sin>("Sin")
        .Method<&VSystemMath::Cos>("Cos")
        .Method<&VSystemMath::Atan2>("Atan2")
        .Method<&VSystemMath::ClampInt32>("Clamp")
        .Method<&VSystemMath::ClampSingle>("Clamp")
        .Method<&VSystemMath::ClampDouble>("Clamp");
}
}
