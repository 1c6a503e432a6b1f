#pragma once
#include <cstdint>

struct VString;

// The enumerations of a tween's argument table; strings naming their members are accepted too
// (letter case ignored).
namespace Game
{
// The 32 curves by family, each In, Out, InOut; 32 and up select none (the punch tweens).
enum class EasingCurve : int32_t
{
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    SineIn, SineOut, SineInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    Linear,
    Spring,
    BounceIn, BounceOut, BounceInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    None,
};
inline constexpr int32_t kEasingCurveCount = 32;

enum class LoopMode : int32_t
{
    None = 0,
    Restart = 1,
    BackAndForth = 2,
};

// Material colour properties; the members' managed names are the shader property names
// ("_Color", "_SpecColor", ...). Member 0 is the main colour.
enum class ColorPropertyName : int32_t
{
    MainColor,
    SpecColor,
    Emission,
    ReflectColor,
    TintColor,
};

// The material property name of the member ("_Color" for member 0 and any unknown value).
VString* ColorPropertyText(ColorPropertyName property);

void RegisterTweenEnums(const char* image);
}
