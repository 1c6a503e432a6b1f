#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.Enum's static members over an enum's System.Type. A type that is no enum raises
// ArgumentException, a null argument ArgumentNullException.
struct VSystemEnumMembers : VObject
{
    // A member name, names joined by "," (their values or'ed) or a number, white space around
    // each part ignored; ArgumentException when a name is not the enum's. Answers the boxed value.
    static VObject* Parse(VObject* enumType, VString* value);
    static VObject* ParseIgnoringCase(VObject* enumType, VString* value, bool ignoreCase);
    // The members' values, boxed in an array of the enum, ordered by their unsigned magnitude.
    static VArray* GetValues(VObject* enumType);
    // Whether a member has the name (compared exactly) or the value (a boxed value of the enum or
    // of its underlying type; a value of another enum raises ArgumentException).
    static bool IsDefined(VObject* enumType, VObject* value);
};

namespace Vaxo
{
void RegisterEnumMembers();
}
