/*
 * Blends, compares, hashes and prints colours, and adds these members to the class table.
 */
#include "ScriptingAPI/Color.h"

#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine
{
Color Color::Lerp(Color a, Color b, float t)
{
    // Clamping first keeps the blend between both ends: from 0 to 1, t = 0.25 gives 0.25 and t =
    // 1.5 gives 1.
    t = Mathf::Clamp01(t);
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}

bool Color::Equals(VObject* other) const
{
    // The type test, which must come before unboxing, turns other types away.
    if (!IsBoxedExactly<Color>(other))
        return false;
    const Color& that = UnboxedAs<Color>(other);
    return SingleEquals(r, that.r) && SingleEquals(g, that.g) && SingleEquals(b, that.b) && SingleEquals(a, that.a);
}

int32_t Color::GetHashCode() const { return ToVector4(*this).GetHashCode(); }
VString* Color::ToString() const { return FormatValues("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", r, g, b, a); }

void RegisterColorMembers()
{
    // The builder extends the class VClassOf already holds.
    Vaxo::ClassBuilder<Color> color(VClassOf<Color>::Get());
    color.Method<&Color::get_red>("get_red").Method<&Color::get_white>("get_white").Method<&Color::get_black>("get_black")
        .Method<&Color::get_yellow>("get_yellow").Method<&Color::get_grey>("get_grey").Method<&Color::Lerp>("Lerp")
        .Method<&Color::ToVector4>("op_Implicit");
    DeclareValueIdentity(color);
}
}
