#pragma once
#include <string>

#include "Platform/Vaxo/VaxoText.h"

// The texts game code and the tween engine share: argument keys, tween kinds (family and
// operation) and the axis literals. Keys are lower case; the callback companions are the
// callback key followed by the text of `target` (the receiver) or by `param` (the argument).
namespace Game::TweenKeys
{
// Common keys.
inline constexpr char kId[] = "id";
inline constexpr char kTarget[] = "target";
inline constexpr char kFamily[] = "family";
inline constexpr char kOperation[] = "operation";
inline constexpr char kName[] = "name";
inline constexpr char kDuration[] = "duration";
inline constexpr char kDelay[] = "delay";
inline constexpr char kColorProperty[] = "colorproperty";
inline constexpr char kLoopMode[] = "loopmode";
inline constexpr char kEasing[] = "easing";
inline constexpr char kSpace[] = "space";
inline constexpr char kLocal[] = "local";
inline constexpr char kRealTime[] = "realtime";
inline constexpr char kStartCallback[] = "startcallback";
inline constexpr char kUpdateCallback[] = "updatecallback";
inline constexpr char kCompleteCallback[] = "completecallback";
inline constexpr char kParam[] = "param";
inline constexpr char kUpdateCallbackParam[] = "updatecallbackparam";
inline constexpr char kChildCopy[] = "childcopy";
inline constexpr char kChildren[] = "children";
inline constexpr char kLookAt[] = "lookat";

// Keys of single kinds.
inline constexpr char kOrigin[] = "origin";
inline constexpr char kGoal[] = "goal";
inline constexpr char kRate[] = "rate";
inline constexpr char kLocation[] = "location";
inline constexpr char kScale[] = "scale";
inline constexpr char kAngles[] = "angles";
inline constexpr char kAmount[] = "amount";
inline constexpr char kX[] = "x";
inline constexpr char kY[] = "y";
inline constexpr char kZ[] = "z";
inline constexpr char kPath[] = "path";
inline constexpr char kPathFromCurrent[] = "pathfromcurrent";
inline constexpr char kOrient[] = "orient";
inline constexpr char kAheadFraction[] = "aheadfraction";
inline constexpr char kUp[] = "up";
inline constexpr char kLookDuration[] = "lookduration";
inline constexpr char kAxis[] = "axis";
inline constexpr char kColour[] = "colour";
inline constexpr char kRed[] = "red";
inline constexpr char kGreen[] = "green";
inline constexpr char kBlue[] = "blue";
inline constexpr char kAlpha[] = "alpha";
inline constexpr char kOpacity[] = "opacity";
inline constexpr char kSource[] = "source";
inline constexpr char kVolume[] = "volume";
inline constexpr char kPitch[] = "pitch";
inline constexpr char kClip[] = "clip";

// Families.
inline constexpr char kValue[] = "value";
inline constexpr char kSound[] = "sound";
inline constexpr char kPosition[] = "position";
inline constexpr char kRotation[] = "rotation";
inline constexpr char kShake[] = "shake";
inline constexpr char kPunch[] = "punch";
inline constexpr char kFacing[] = "facing";
inline constexpr char kOneShot[] = "oneshot";
// Operations (`goal`, `colour`, `location`, `scale` and `angles` are the keys' literals).
inline constexpr char kScalar[] = "scalar";
inline constexpr char kVector2[] = "vector2";
inline constexpr char kVector3[] = "vector3";
inline constexpr char kRectangle[] = "rectangle";
inline constexpr char kRelative[] = "relative";
inline constexpr char kOffset[] = "offset";

// The managed string of a key: the interned literal, the same object as "key"_vs.
template<const char* Literal>
VString* Key()
{
    static VString* const text = Vaxo::InternLiteralUtf8(Literal, std::char_traits<char>::length(Literal));
    return text;
}
}
