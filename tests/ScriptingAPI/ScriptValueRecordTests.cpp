/*
 * Checks the script value types for rotations, rectangles, colours, bounds and small records along
 * two paths. Direct calls exercise their arithmetic, while the Boxed helpers put a value into a
 * managed object and go through its virtual Equals, GetHashCode and ToString. Expected hashes are
 * built from raw float bits and shifts, so they pin the order in which components are mixed. Exact
 * comparisons stand where the result must be bit-for-bit or value-exact, and tolerances where
 * trigonometry rounds. The tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "Runtime/Core/Math/Quaternionf.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "RaisedException.h"
#include "ScriptValueTypeSupport.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
using QuorlEngine::Bounds;
using QuorlEngine::Color;
using QuorlEngine::Hash128;
using QuorlEngine::Keyframe;
using QuorlEngine::Quaternion;
using QuorlEngine::Rect;
using QuorlEngine::Vector2;
using QuorlEngine::Vector3;
using QuorlEngine::Vector4;

// NaN is unequal to itself under ==, so a boxed Equals that merely compared floats with == would
// fail the cases using this.
constexpr float kRecordNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(ScriptQuaternions, EulerAnglesWrapOnlyPastTheirThresholds)
{
    struct Case { float degrees, expected; };
    // The lower threshold lies between -0.01 and -0.001: -0.01 gains 360 and reads 359.99, while
    // -0.001 is left negative. An input of 359.999 describes the same rotation as -0.001, so it
    // comes back as -0.001 and not as the number put in.
    const Case cases[] = { { 0.0f, 0.0f }, { -0.001f, -0.001f }, { -0.01f, 359.99f }, { 30.0f, 30.0f }, { 359.999f, -0.001f } };
    for (const Case& c : cases)
    {
        const Vector3 angles = Quaternion::Euler(c.degrees, 0.0f, 0.0f).get_eulerAngles();
        EXPECT_NEAR(angles.x, c.expected, 1e-3f) << c.degrees;
        EXPECT_EQ(angles.y, 0.0f) << c.degrees;
    }
    const Vector3 identity = Quaternion::get_identity().get_eulerAngles();
    EXPECT_TRUE(identity.x == 0.0f && identity.y == 0.0f && identity.z == 0.0f);
    // Angles above 180 must come back in positive form, 200 and 300, and not as the equivalent
    // -160 and -60.
    const Vector3 mixed = Quaternion::Euler(10.0f, 200.0f, 300.0f).get_eulerAngles();
    EXPECT_NEAR(mixed.x, 10.0f, 1e-3f);
    EXPECT_NEAR(mixed.y, 200.0f, 1e-3f);
    EXPECT_NEAR(mixed.z, 300.0f, 1e-3f);
}

TEST(ScriptQuaternions, ProductsRotationsAndBuilders)
{
    // Fixes the handedness: a positive quarter turn about up carries +x to -z. A flipped sign
    // convention would give +z.
    const Vector3 turned = Quaternion::AngleAxis(90.0f, Vector3::get_up()) * Vector3 { 1, 0, 0 };
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.z, -1.0f, 1e-6f);

    // The components differ in size and sign, so a swapped operand order or one wrong sign in the
    // product shows up against the engine's own Quaternionf multiplication.
    const Quaternion a { 0.1f, -0.7f, 0.3f, 0.6f }, b { -0.4f, 0.2f, 0.8f, 0.35f };
    const Quaternion product = a * b;
    const Quaternionf engine = Quaternionf(a.x, a.y, a.z, a.w) * Quaternionf(b.x, b.y, b.z, b.w);
    EXPECT_NEAR(product.x, engine.x, 1e-6f);
    EXPECT_NEAR(product.y, engine.y, 1e-6f);
    EXPECT_NEAR(product.z, engine.z, 1e-6f);
    EXPECT_NEAR(product.w, engine.w, 1e-6f);

    // The squared length here is 30, yet nothing is divided by it: x, y and z change sign and w
    // stays 4. For a unit quaternion this equals the true inverse.
    const Quaternion inverse = Quaternion::Inverse({ 1, 2, 3, 4 });
    EXPECT_TRUE(inverse.x == -1.0f && inverse.y == -2.0f && inverse.z == -3.0f && inverse.w == 4.0f) << "the length stays";
    // A zero axis has no direction to turn about, and the result has the identity's w of 1 despite
    // the 45 degrees asked for.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::get_zero()).w, 1.0f);

    LogCapture log;
    // Starts away from identity, so a w of 1 afterwards proves that the zero viewing vector
    // overwrote the old rotation and did not leave it in place. The log capture has to exist
    // before the call to see its message.
    Quaternion looking { 0.5f, 0.5f, 0.5f, 0.5f };
    looking.SetLookRotation(Vector3::get_zero(), Vector3::get_up());
    EXPECT_EQ(looking.w, 1.0f);
    EXPECT_TRUE(log.Contains("Look rotation viewing vector is zero"));
    EXPECT_NEAR(Quaternion::LookRotation({ 0, 0, 3 }).w, 1.0f, 1e-6f);
}

TEST(ScriptQuaternions, EqualsIsExactWithNaNEqual)
{
    EXPECT_TRUE(BoxedEquals(Quaternion { kRecordNaN, 0, 0, 1 }, Boxed(Quaternion { kRecordNaN, 0, 0, 1 })));
    // The four floats match, but the boxed class is another one, and that alone makes Equals
    // false.
    EXPECT_FALSE(BoxedEquals(Quaternion { 0, 0, 0, 1 }, Boxed(Vector4 { 0, 0, 0, 1 })));
    EXPECT_FALSE(BoxedEquals(Quaternion { 0, 0, 0, 1 }, nullptr));
    // 0x3F800000 is the bit pattern of 1.0f. The zero components add nothing, which leaves w's
    // bits shifted right by one.
    EXPECT_EQ(BoxedHash(Quaternion { 0, 0, 0, 1 }), 0x3F800000 >> 1);
    EXPECT_EQ(BoxedText(Quaternion { 0, 0, 0, 1 }), "(0.0, 0.0, 0.0, 1.0)");
}

TEST(ScriptRects, ContainsTakesTheLowerEdgesOnly)
{
    struct Case { Rect rect; Vector2 point; bool inside; };
    const Case cases[] = {
        { { 0, 0, 10, 10 }, { 0, 0 }, true },
        { { 0, 0, 10, 10 }, { 9.99f, 9.99f }, true },
        { { 0, 0, 10, 10 }, { 10, 5 }, false },
        { { 0, 0, 10, 10 }, { 5, 10 }, false },
        { { 0, 0, 10, 10 }, { -0.01f, 5 }, false },
        { Rect::MinMaxRect(2, 3, 1, 1), { 1.5f, 2 }, false },   // negative size: contains nothing
        { Rect::MinMaxRect(2, 3, 1, 1), { 2, 3 }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_TRUE((Rect { 0, 0, 10, 10 }).Contains(Vector3 { 1, 1, -500 })) << "z is ignored";

    // The size is max minus min without reordering: width 1 - 2 = -1 and height 1 - 3 = -2. The
    // far edge is then 2 + -1 = 1, the value passed as the maximum.
    const Rect flipped = Rect::MinMaxRect(2, 3, 1, 1);
    EXPECT_TRUE(flipped.width == -1.0f && flipped.height == -2.0f);
    EXPECT_EQ(flipped.get_xMax(), 1.0f);
    // With the other fields zero, the shift of two identifies the width's place in the hash.
    // Mixing in field order x, y, width, height would put the shift on y.
    EXPECT_EQ(BoxedHash(Rect { 0, 0, 1, 0 }), 0x3F800000 << 2) << "the width is the second term";
    EXPECT_TRUE(BoxedEquals(Rect { 1, 2, 3, 4 }, Boxed(Rect { 1, 2, 3, 4 })));
    EXPECT_FALSE(BoxedEquals(Rect { 1, 2, 3, 4 }, Boxed(Quaternion { 1, 2, 3, 4 })));
    EXPECT_EQ(BoxedText(Rect { 1, 2, 3, 4 }), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

TEST(ScriptRecords, KeyframeHash128AndRay)
{
    Keyframe key { 1.5f, 2.0f, 0.25f, -0.5f };
    EXPECT_TRUE(key.get_inTangent() == 0.25f && key.get_outTangent() == -0.5f);
    // The setter is accepted without effect, and the getter still answers 0.
    key.set_tangentMode(3);
    EXPECT_EQ(key.get_tangentMode(), 0) << "no stored tangent mode";

    EXPECT_TRUE((Hash128 { 1, 2, 3, 4 } == Hash128 { 1, 2, 3, 4 }));
    EXPECT_FALSE((Hash128 { 1, 2, 3, 4 } == Hash128 { 1, 2, 3, 5 }));
    // Each word sets a different bit, so 15 shows that all four words reach the hash unshifted.
    EXPECT_EQ(BoxedHash(Hash128 { 1, 2, 4, 8 }), 15);
    EXPECT_FALSE(BoxedEquals(Hash128 { 1, 2, 3, 4 }, Boxed(Rect { 1, 2, 3, 4 })));
    // The text form is the resource bindings' native body; until it is bound the call says so.
    const auto raised = Raised([] { BoxedText(Hash128 { 1, 0, 0, 0 }); });
    // Both outcomes are accepted. A raised call must name the full signature of the missing native
    // body; a bound one must print 32 hex digits with the low byte of the first word leading, so 1
    // becomes "01" and thirty zeros.
    if (!raised.first.empty())
        EXPECT_NE(raised.second.find("QuorlEngine.Hash128::Internal_Hash128ToString(System.UInt32,System.UInt32,System.UInt32,System.UInt32)"),
                  std::string::npos);
    else
        EXPECT_EQ(BoxedText(Hash128 { 1, 0, 0, 0 }), "01" + std::string(30, '0'));

    const QuorlEngine::Ray ray { { 1, 2, 3 }, { 0, 0, 1 } };
    EXPECT_EQ(ray.get_direction().z, 1.0f);
    EXPECT_EQ(BoxedText(ray), "Origin: (1.0, 2.0, 3.0), Dir: (0.0, 0.0, 1.0)");
}

TEST(ScriptColors, LerpClampsAndEqualityIsExactWithNaN)
{
    struct Case { float t; Color expected; };
    const Color from { 0, 0, 0, 0 }, to { 1, 1, 1, 1 };
    // A t outside 0 to 1 is clamped: -1 yields the start colour and 2 the end colour, where
    // unclamped values would be -1 and 2 per channel.
    const Case cases[] = { { -1.0f, from }, { 2.0f, to }, { 0.5f, { 0.5f, 0.5f, 0.5f, 0.5f } } };
    for (const Case& c : cases)
        EXPECT_TRUE(BoxedEquals(Color::Lerp(from, to, c.t), Boxed(c.expected))) << c.t;

    EXPECT_TRUE(BoxedEquals(Color { kRecordNaN, kRecordNaN, kRecordNaN, kRecordNaN }, Boxed(Color { kRecordNaN, kRecordNaN, kRecordNaN, kRecordNaN })));
    // The two zeros are equal as numbers but differ in the sign bit. Equals compares numbers and
    // the hash takes bits, hence equal colours with different hashes here.
    EXPECT_TRUE(BoxedEquals(Color { 0.0f, 0, 0, 1 }, Boxed(Color { -0.0f, 0, 0, 1 })));
    EXPECT_NE(BoxedHash(Color { 0.0f, 0, 0, 1 }), BoxedHash(Color { -0.0f, 0, 0, 1 }));
    // The hash covers the component bits and not the class, so a Color and a Vector4 with the same
    // four floats collide while Equals keeps them apart.
    EXPECT_EQ(BoxedHash(Color { 1, 2, 3, 4 }), BoxedHash(Vector4 { 1, 2, 3, 4 }));
    EXPECT_FALSE(BoxedEquals(Color { 1, 2, 3, 4 }, Boxed(Vector4 { 1, 2, 3, 4 }))) << "the class differs";

    const Color yellow = Color::get_yellow();
    // Compares bit patterns, so even a last-place difference fails. The quotient is formed in
    // double and then narrowed to float.
    EXPECT_EQ(std::bit_cast<uint32_t>(yellow.g), std::bit_cast<uint32_t>(float(235.0 / 255.0)));
    EXPECT_EQ(std::bit_cast<uint32_t>(yellow.b), std::bit_cast<uint32_t>(float(4.0 / 255.0)));
    EXPECT_EQ(BoxedText(Color::get_grey()), "RGBA(0.500, 0.500, 0.500, 1.000)");
}

TEST(ScriptBounds, CenterSizeMinMaxAndExactEquality)
{
    // Bounds stores half the size, so a size of 2 becomes an extent of 1.
    const Bounds fromSize = Bounds::FromCenterAndSize({ 1, 2, 3 }, { 2, 2, 2 });
    EXPECT_TRUE(fromSize.m_Extents.x == 1.0f && fromSize.m_Extents.y == 1.0f && fromSize.m_Extents.z == 1.0f);
    Bounds box {};
    // For z, the centre is (0 + 6) / 2 = 3 and the extent (6 - 0) / 2 = 3.
    box.SetMinMax({ 0, 0, 0 }, { 2, 4, 6 });
    EXPECT_TRUE(box.m_Center.x == 1.0f && box.m_Center.y == 2.0f && box.m_Center.z == 3.0f);
    EXPECT_TRUE(box.m_Extents.x == 1.0f && box.m_Extents.y == 2.0f && box.m_Extents.z == 3.0f);

    // Brace initialisation fills the stored centre and extents directly, with no halving as in
    // FromCenterAndSize.
    EXPECT_TRUE(BoxedEquals(box, Boxed(Bounds { { 1, 2, 3 }, { 1, 2, 3 } })));
    EXPECT_FALSE(BoxedEquals(box, Boxed(Bounds { { 1, 2, 3 }, { 1, 2, 3.000001f } }))) << "exact, unlike ==";
    EXPECT_FALSE(BoxedEquals(box, nullptr));
    // Built from the two vector hashes, with the extents shifted left by two, so swapping centre
    // and extents generally changes the result.
    EXPECT_EQ(BoxedHash(box), BoxedHash(box.m_Center) ^ (BoxedHash(box.m_Extents) << 2));
    EXPECT_EQ(BoxedText(Bounds { { 0, 0, 0 }, { 1, 1, 1 } }), "Center: (0.0, 0.0, 0.0), Extents: (1.0, 1.0, 1.0)");
}
}
