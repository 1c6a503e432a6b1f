/*
 * Gives Rect its identity as a boxed value, with equality, hash and text, and attaches its methods
 * to the managed class.
 */
#include "ScriptingAPI/Rect.h"

#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine
{
// The exact type check comes first because UnboxedAs then reads the object's contents as a Rect;
// an object of another type is simply unequal.
bool Rect::Equals(VObject* other) const
{
    if (!IsBoxedExactly<Rect>(other))
        return false;
    const Rect& that = UnboxedAs<Rect>(other);
    return SingleEquals(x, that.x) && SingleEquals(y, that.y) && SingleEquals(width, that.width) && SingleEquals(height, that.height);
}

// The width before y: the order of the engine's hash.
int32_t Rect::GetHashCode() const { return HashOfFour(x, width, y, height); }

// Values are shown with two decimals, so rectangles that print alike may still be unequal.
VString* Rect::ToString() const { return FormatValues("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", x, y, width, height); }

void RegisterRectMembers()
{
    // Extends the class that VClassOf already holds, so Rect must be declared beforehand. Instance
    // methods go through kBoxed, the static MinMaxRect does not, and the casts choose between the
    // two Contains overloads.
    Vaxo::ClassBuilder<Rect> rect(VClassOf<Rect>::Get());
    rect.Method<&Rect::MinMaxRect>("MinMaxRect")
        .Method<kBoxed<&Rect::get_x>>("get_x").Method<kBoxed<&Rect::set_x>>("set_x")
        .Method<kBoxed<&Rect::get_y>>("get_y").Method<kBoxed<&Rect::set_y>>("set_y")
        .Method<kBoxed<&Rect::get_width>>("get_width").Method<kBoxed<&Rect::set_width>>("set_width")
        .Method<kBoxed<&Rect::get_height>>("get_height").Method<kBoxed<&Rect::set_height>>("set_height")
        .Method<kBoxed<&Rect::get_xMin>>("get_xMin").Method<kBoxed<&Rect::get_yMin>>("get_yMin")
        .Method<kBoxed<&Rect::get_xMax>>("get_xMax").Method<kBoxed<&Rect::get_yMax>>("get_yMax")
        .Method<kBoxed<static_cast<bool (Rect::*)(Vector2) const>(&Rect::Contains)>>("Contains")
        .Method<kBoxed<static_cast<bool (Rect::*)(Vector3) const>(&Rect::Contains)>>("Contains");
    DeclareValueIdentity(rect);
}
}
