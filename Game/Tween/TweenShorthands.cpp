/*
 * Turns a call with plain values into an argument table and passes it to the two-parameter
 * overload of the same method, which does the work. The overloads differ in parameter count, so
 * forwarding with a table cannot call the shorthand again. Nothing is stored here, and target,
 * values and times go on unchecked and unchanged, so the rules for null, zero or negative input
 * belong to the full forms.
 */
#include "Game/Tween/TweenRunner.h"

// The shorthand starters: positional values under fixed keys, handed to the full form of the
// same name through one table builder. The position and scale step shorthands launch nothing
// and run without a table (TweenSteps.cpp).
namespace Game
{
namespace
{
using namespace TweenKeys;
using QuorlEngine::GameObject;

// The key is a template argument, so each use fixes it at compile time, while T follows from the
// argument. A float is therefore boxed as a float and a Vector3 as a Vector3; passing another type
// here would change the boxed type that the table's readers meet.
template<const char* K, class T>
TweenArgs* PairWithDuration(T value, float time)
{
    // The list alternates key and value, so the order matters. An opacity of 0.5 over 2 seconds
    // becomes opacity, 0.5, duration, 2.
    return MakeArgsFrom({ Key<K>(), BoxArg(value), Key<kDuration>(), BoxArg(time) });
}
}

void TweenRunner::TweenPositionTo(GameObject* target, Vector3 location, float time) { TweenPositionTo(target, PairWithDuration<kLocation>(location, time)); }
void TweenRunner::TweenPositionFrom(GameObject* target, Vector3 location, float time) { TweenPositionFrom(target, PairWithDuration<kLocation>(location, time)); }
// Offset and relative forms build identical tables under the amount key; the difference in result
// comes solely from which full form receives them.
void TweenRunner::TweenPositionOffset(GameObject* target, Vector3 amount, float time) { TweenPositionOffset(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenPositionRelative(GameObject* target, Vector3 amount, float time) { TweenPositionRelative(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenScaleTo(GameObject* target, Vector3 scale, float time) { TweenScaleTo(target, PairWithDuration<kScale>(scale, time)); }
void TweenRunner::TweenScaleFrom(GameObject* target, Vector3 scale, float time) { TweenScaleFrom(target, PairWithDuration<kScale>(scale, time)); }
void TweenRunner::TweenScaleOffset(GameObject* target, Vector3 amount, float time) { TweenScaleOffset(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenScaleRelative(GameObject* target, Vector3 amount, float time) { TweenScaleRelative(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenRotationTo(GameObject* target, Vector3 angles, float time) { TweenRotationTo(target, PairWithDuration<kAngles>(angles, time)); }
void TweenRunner::TweenRotationFrom(GameObject* target, Vector3 angles, float time) { TweenRotationFrom(target, PairWithDuration<kAngles>(angles, time)); }
void TweenRunner::TweenRotationOffset(GameObject* target, Vector3 amount, float time) { TweenRotationOffset(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenRotationRelative(GameObject* target, Vector3 amount, float time) { TweenRotationRelative(target, PairWithDuration<kAmount>(amount, time)); }
// The look target here is a point, boxed as a Vector3. To follow a Transform, a caller has to
// build the table and use the full form.
void TweenRunner::TweenFacingTo(GameObject* target, Vector3 point, float time) { TweenFacingTo(target, PairWithDuration<kLookAt>(point, time)); }
void TweenRunner::TweenFacingFrom(GameObject* target, Vector3 point, float time) { TweenFacingFrom(target, PairWithDuration<kLookAt>(point, time)); }
// The colour travels as one entry with its alpha included. ColourFromArgs takes such an entry
// whole, so no channel is kept from the object's present colour.
void TweenRunner::TweenColourTo(GameObject* target, Color colour, float time) { TweenColourTo(target, PairWithDuration<kColour>(colour, time)); }
void TweenRunner::TweenColourFrom(GameObject* target, Color colour, float time) { TweenColourFrom(target, PairWithDuration<kColour>(colour, time)); }
// Opacity has its own key, separate from the alpha channel key that ColourFromArgs reads, so the
// full form has to handle it before or apart from that helper.
void TweenRunner::TweenOpacityTo(GameObject* target, float opacity, float time) { TweenOpacityTo(target, PairWithDuration<kOpacity>(opacity, time)); }
void TweenRunner::TweenOpacityFrom(GameObject* target, float opacity, float time) { TweenOpacityFrom(target, PairWithDuration<kOpacity>(opacity, time)); }
// Three pairs are needed, one more than PairWithDuration makes, so the table is written out.
// Volume and pitch are both present even when the caller wants to change one; pass the current
// value for the other.
void TweenRunner::TweenSoundTo(GameObject* target, float volume, float pitch, float time)
{
    TweenSoundTo(target, MakeArgsFrom({ Key<kVolume>(), BoxArg(volume), Key<kPitch>(), BoxArg(pitch), Key<kDuration>(), BoxArg(time) }));
}
void TweenRunner::TweenSoundFrom(GameObject* target, float volume, float pitch, float time)
{
    TweenSoundFrom(target, MakeArgsFrom({ Key<kVolume>(), BoxArg(volume), Key<kPitch>(), BoxArg(pitch), Key<kDuration>(), BoxArg(time) }));
}
// The float is a wait before the sound and goes under the delay key, not the duration key. No
// duration entry is made, so that value is left to the full form.
void TweenRunner::TweenOneShot(GameObject* target, QuorlEngine::AudioClip* clip, float wait)
{
    // The clip is already an object reference and goes in as it is, while the float has to be
    // boxed.
    TweenOneShot(target, MakeArgsFrom({ Key<kClip>(), clip, Key<kDelay>(), BoxArg(wait) }));
}
void TweenRunner::TweenShakeLocation(GameObject* target, Vector3 amount, float time) { TweenShakeLocation(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenShakeScale(GameObject* target, Vector3 amount, float time) { TweenShakeScale(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenShakeAngles(GameObject* target, Vector3 amount, float time) { TweenShakeAngles(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenPunchLocation(GameObject* target, Vector3 amount, float time) { TweenPunchLocation(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenPunchAngles(GameObject* target, Vector3 amount, float time) { TweenPunchAngles(target, PairWithDuration<kAmount>(amount, time)); }
void TweenRunner::TweenPunchScale(GameObject* target, Vector3 amount, float time) { TweenPunchScale(target, PairWithDuration<kAmount>(amount, time)); }
// The step shorthands build a new table on every call, which counts when they are called once per
// frame.
void TweenRunner::StepRotationToward(GameObject* target, Vector3 angles, float time) { StepRotationToward(target, PairWithDuration<kAngles>(angles, time)); }
void TweenRunner::StepFacingToward(GameObject* target, Vector3 point, float time) { StepFacingToward(target, PairWithDuration<kLookAt>(point, time)); }
void TweenRunner::StepColourToward(GameObject* target, Color colour, float time) { StepColourToward(target, PairWithDuration<kColour>(colour, time)); }
void TweenRunner::StepOpacityToward(GameObject* target, float opacity, float time) { StepOpacityToward(target, PairWithDuration<kOpacity>(opacity, time)); }
void TweenRunner::StepSoundToward(GameObject* target, float volume, float pitch, float time)
{
    StepSoundToward(target, MakeArgsFrom({ Key<kVolume>(), BoxArg(volume), Key<kPitch>(), BoxArg(pitch), Key<kDuration>(), BoxArg(time) }));
}
}
