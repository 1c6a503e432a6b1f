#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

enum class VStringComparison : int32_t
{
    CurrentCulture = 0,
    CurrentCultureIgnoreCase = 1,
    InvariantCulture = 2,
    InvariantCultureIgnoreCase = 3,
    Ordinal = 4,
    OrdinalIgnoreCase = 5,
};

// String comparisons that name how they compare. The culture-sensitive kinds compare as the
// ordinal ones (every culture here is the invariant one, and scripts compare keys and names);
// the IgnoreCase kinds fold ASCII letters, as String.ToUpper maps them. A value outside the enum
// raises ArgumentException.
struct VStringComparisonMembers : VString
{
    // Negative, zero or positive; null sorts first.
    int32_t CompareTo(VString* other);
    static int32_t Compare(VString* a, VString* b, VStringComparison comparison);
    bool EqualsWithComparison(VString* value, VStringComparison comparison);
    static bool EqualsStrings(VString* a, VString* b, VStringComparison comparison);
    bool StartsWithComparison(VString* value, VStringComparison comparison);
    bool EndsWithComparison(VString* value, VStringComparison comparison);
    int32_t IndexOfComparison(VString* value, VStringComparison comparison);
    VString* ToUpperInvariant();
    VString* ToLowerInvariant();
};

namespace Vaxo
{
void RegisterStringComparison(const char* image);
}
