/*
 * Ties the tween enumerations to the managed runtime: one function registers their member names
 * and values, the other gives the managed string of a colour property. Both read the same table of
 * property names, so a registered colour member and its string cannot drift apart. The strings are
 * made on first request and kept in a static array.
 */
#include "Game/Tween/TweenEnums.h"

#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"

namespace Game
{
namespace
{
// Position is meaning: entry i names the enumerator of value i, so "_Emission" at 2 belongs to
// ColorPropertyName::Emission. A new enumerator needs its name at the matching position; without
// one its value counts as unknown and reads as "_Color".
constexpr const char* kColorPropertyNames[] = { "_Color", "_SpecColor", "_Emission", "_ReflectColor", "_TintColor" };
constexpr int32_t kColorPropertyCount = static_cast<int32_t>(sizeof(kColorPropertyNames) / sizeof(kColorPropertyNames[0]));
}

VString* ColorPropertyText(ColorPropertyName property)
{
    // Interned literals, kept for the whole run: the table needs no root of its own.
    static VString* texts[kColorPropertyCount] = {};
    int32_t index = static_cast<int32_t>(property);
    // Values such as -1 or 5 become 0 here, before the index is used, so neither array is read
    // outside its five entries.
    if (index < 0 || index >= kColorPropertyCount)
        index = 0;
    // The first request for a member interns its literal; later ones return the same pointer.
    if (texts[index] == nullptr)
        texts[index] = Vaxo::InternLiteralUtf8(kColorPropertyNames[index], std::char_traits<char>::length(kColorPropertyNames[index]));
    return texts[index];
}

void RegisterTweenEnums(const char* image)
{
    Vaxo::Enum<EasingCurve>(image, "Game", "EasingCurve")
        .Value("QuadIn", EasingCurve::QuadIn)
        .Value("QuadOut", EasingCurve::QuadOut)
        .Value("QuadInOut", EasingCurve::QuadInOut)
        .Value("CubicIn", EasingCurve::CubicIn)
        .Value("CubicOut", EasingCurve::CubicOut)
        .Value("CubicInOut", EasingCurve::CubicInOut)
        .Value("QuartIn", EasingCurve::QuartIn)
        .Value("QuartOut", EasingCurve::QuartOut)
        .Value("QuartInOut", EasingCurve::QuartInOut)
        .Value("QuintIn", EasingCurve::QuintIn)
        .Value("QuintOut", EasingCurve::QuintOut)
        .Value("QuintInOut", EasingCurve::QuintInOut)
        .Value("SineIn", EasingCurve::SineIn)
        .Value("SineOut", EasingCurve::SineOut)
        .Value("SineInOut", EasingCurve::SineInOut)
        .Value("ExpoIn", EasingCurve::ExpoIn)
        .Value("ExpoOut", EasingCurve::ExpoOut)
        .Value("ExpoInOut", EasingCurve::ExpoInOut)
        .Value("CircIn", EasingCurve::CircIn)
        .Value("CircOut", EasingCurve::CircOut)
        .Value("CircInOut", EasingCurve::CircInOut)
        .Value("Linear", EasingCurve::Linear)
        .Value("Spring", EasingCurve::Spring)
        .Value("BounceIn", EasingCurve::BounceIn)
        .Value("BounceOut", EasingCurve::BounceOut)
        .Value("BounceInOut", EasingCurve::BounceInOut)
        .Value("BackIn", EasingCurve::BackIn)
        .Value("BackOut", EasingCurve::BackOut)
        .Value("BackInOut", EasingCurve::BackInOut)
        .Value("ElasticIn", EasingCurve::ElasticIn)
        .Value("ElasticOut", EasingCurve::ElasticOut)
        .Value("ElasticInOut", EasingCurve::ElasticInOut)
        .Value("None", EasingCurve::None);
    Vaxo::Enum<LoopMode>(image, "Game", "LoopMode")
        .Value("None", LoopMode::None)
        .Value("Restart", LoopMode::Restart)
        .Value("BackAndForth", LoopMode::BackAndForth);
    // The builder is kept in a variable because the members are added from the loop below. Its
    // names come from the table since the managed names start with an underscore and differ from
    // the C++ ones: i = 4 registers "_TintColor" as TintColor.
    auto colorProperties = Vaxo::Enum<ColorPropertyName>(image, "Game", "ColorPropertyName");
    for (int32_t i = 0; i < kColorPropertyCount; ++i)
        colorProperties.Value(kColorPropertyNames[i], static_cast<ColorPropertyName>(i));
}
}
