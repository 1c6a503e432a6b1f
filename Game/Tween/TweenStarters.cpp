/*
 * Turns argument tables into running tweens, with the table as the state passed from step to step.
 * Position, scale and rotation starters toward a goal freeze a Transform goal into vectors. The
 * From starters read the object's present state, put the object at its start at once and store the
 * old state as the goal, so the runner brings it back. The family and operation are the pair
 * FindKind in TweenTargets.cpp looks up, so they must be in the table before AttachRunner is
 * called. The colour starters also call themselves on the children, before they change the
 * parent's table.
 */
#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenMessages.h"
#include "Game/Tween/TweenRunner.h"
#include "Game/Tween/TweenSources.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Light.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Renderer.h"

// The starters game scripts animate objects with: each cleans the caller's table, prepares what
// its kind needs from the object, writes the kind (replacing a caller's) and launches a runner.
namespace Game
{
namespace
{
using namespace TweenKeys;
using QuorlEngine::Color;
using QuorlEngine::GameObject;
using QuorlEngine::Transform;
using QuorlEngine::Vector3;

// The names are template arguments, which a string literal cannot be, so callers pass constants
// from TweenKeys. Only the one-shot starter calls this without going through LaunchKind, because
// its family has no operation.
template<const char* Family>
void LaunchFamily(GameObject* target, TweenArgs* args)
{
    SetArg<kFamily>(args, Key<Family>());
    TweenRunner::AttachRunner(target, args);
}

// The operation goes in first because LaunchFamily attaches the runner as soon as it has added the
// family. LaunchKind<kScale, kOffset>, for example, leads FindKind to PrepareScaleOffset and
// ApplyScale.
template<const char* Family, const char* Operation>
void LaunchKind(GameObject* target, TweenArgs* args)
{
    SetArg<kOperation>(args, Key<Operation>());
    LaunchFamily<Family>(target, args);
}

// Fills the key only when it is absent, so a curve chosen by the caller stays. The colour, sound
// and value starters call it; the position, scale and rotation starters leave a missing key
// missing.
void UseLinearWhenNoEasing(TweenArgs* args)
{
    if (!HasArg<kEasing>(args))
        SetArg<kEasing>(args, BoxArg(EasingCurve::Linear));
}

// Normalises the table itself, unlike LaunchKind, so the punch starters pass on the caller's table
// as it came. An easing given by the caller is overwritten.
template<const char* Family, const char* Operation>
void LaunchPunch(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = TweenRunner::NormalizeArgs(tweenArgs);
    SetArg<kFamily>(args, Key<Family>());
    SetArg<kOperation>(args, Key<Operation>());
    // The punch appliers shape their motion themselves: no curve.
    SetArg<kEasing>(args, BoxArg(EasingCurve::None));
    TweenRunner::AttachRunner(target, args);
}

// A goal given as a Transform is taken where that object stands now: its position, angles and
// scale are stored as vectors whichever family the starter has.
template<const char* GoalKey>
void SnapshotTransformGoal(TweenArgs* args)
{
    // A goal that is not a Transform gives null here, so one given as a vector stays in the table
    // unchanged.
    Transform* goal = ExactTransform(ArgValue<GoalKey>(args));
    if (!QuorlEngine::Object::op_Implicit(goal))
        return;
    // After this the goal key holds a vector, so the tween's end no longer follows the other
    // object. A location, angles or scale given beside the goal is overwritten too.
    SetArg<kLocation>(args, BoxArg(goal->get_position()));
    SetArg<kAngles>(args, BoxArg(goal->get_eulerAngles()));
    SetArg<kScale>(args, BoxArg(goal->get_localScale()));
}

// The start of a from-tween: the goal key (a Transform's state or a vector), else the current
// state with x, y and z replacing components.
template<const char* GoalKey>
Vector3 ChooseStart(TweenArgs* args, Vector3 current, Vector3 (*fromTransform)(Transform*))
{
    // x, y and z are read only when the goal key is absent. With current (1, 2, 3) and only y = 8
    // the start is (1, 8, 3).
    if (HasArg<GoalKey>(args))
    {
        VObject* value = ArgValue<GoalKey>(args);
        if (Transform* transform = ExactTransform(value))
            return fromTransform(transform);
        // A value of some other type falls back to the current state, so the object does not jump.
        return IsBoxed<Vector3>(value) ? UnboxExactly<Vector3>(value) : current;
    }
    return Vector3 { ReadArgOr<float, kX>(args, current.x), ReadArgOr<float, kY>(args, current.y), ReadArgOr<float, kZ>(args, current.z) };
}

bool ReadLocal(TweenArgs* args) { return ReadArgOr<bool, kLocal>(args, TweenDefaults::local); }

// Callers pass the same `local` here and to MoveTo; mixing the two would write a position relative
// to the parent as a world position, or the reverse.
Vector3 PositionOf(Transform* transform, bool local) { return local ? transform->get_localPosition() : transform->get_position(); }
void MoveTo(Transform* transform, Vector3 position, bool local)
{
    if (local)
        transform->set_localPosition(position);
    else
        transform->set_position(position);
}

// The path of a from-tween ending where the object stands: a copy of the caller's points, one
// longer when they end elsewhere; the object starts at the first point.
void PreparePathFrom(GameObject* target, TweenArgs* args, bool local)
{
    Transform* own = target->get_transform();
    VObject* value = ArgValue<kPath>(args);
    Vaxo::CheckNotNull(value);
    VArrayOf<Vector3>* points = PathPointsOf(value);
    const int32_t count = Vaxo::ArrayLengthOrZero(points);
    const Vector3 last = Vaxo::ArrayAt<Vector3>(points, count - 1);   // an empty path raises here, before anything moves
    const Vector3 current = PositionOf(own, local);
    if (last != own->get_position())
    {
        // The caller's array is left as it was. Three points become four: indexes 0 to 2 are
        // copied and index 3 takes the current position.
        VArrayOf<Vector3>* extended = Vaxo::NewArrayOf<Vector3>(count + 1);
        for (int32_t i = 0; i < count; ++i)
            Vaxo::ArrayAt<Vector3>(extended, i) = Vaxo::ArrayAt<Vector3>(points, i);
        Vaxo::ArrayAt<Vector3>(extended, count) = current;
        points = extended;
    }
    // `current` had to be read before this move; read afterwards it would be the first point, and
    // the path would end where it starts.
    MoveTo(own, Vaxo::ArrayAt<Vector3>(points, 0), local);
    SetArg<kPath>(args, points);
}

// The same starter on every direct child with a copy marked as a child's, unless `children` is false.
void StartOnChildren(GameObject* target, TweenArgs* args, void (*starter)(GameObject*, TweenArgs*))
{
    if (!ReadArgOr<bool, kChildren>(args, true))
        return;
    Transform* own = target->get_transform();
    for (int32_t i = 0; i < own->get_childCount(); ++i)
    {
        // The starters write goals into their table, so each child needs its own clone; otherwise
        // one child's old colour could become the goal of the next. The starter does the same for
        // its own children, so the tween reaches the whole subtree.
        TweenArgs* copy = args->Clone();
        SetArg<kChildCopy>(copy, BoxArg(true));
        starter(own->GetChild(i)->get_gameObject(), copy);
    }
}

}

void TweenRunner::TweenPositionTo(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    // PreparePositionGoal reads the goal only at the first run; this fixes it at the time of the
    // call.
    SnapshotTransformGoal<kLocation>(args);
    LaunchKind<kPosition, kGoal>(target, args);
}

void TweenRunner::TweenPositionFrom(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    const bool local = ReadLocal(args);
    if (HasArg<kPath>(args))
        PreparePathFrom(target, args, local);
    else
    {
        Transform* own = target->get_transform();
        // Read before the move because it becomes the goal. An object at x = 5 with x = 2 in the
        // table jumps to 2 and tweens back to 5.
        const Vector3 current = PositionOf(own, local);
        MoveTo(own, ChooseStart<kLocation>(args, current, &WorldPosition), local);
        // x, y and z may stay in the table, since ReadGoal ignores them once the location key is
        // present. Without this write they would be taken as the goal, which is where the object
        // already stands.
        SetArg<kLocation>(args, BoxArg(current));
    }
    LaunchKind<kPosition, kGoal>(target, args);
}

// Both position operations use PreparePositionOffset, which reads the amounts at the first run and
// adds them to the position found then.
void TweenRunner::TweenPositionOffset(GameObject* target, TweenArgs* tweenArgs) { LaunchKind<kPosition, kOffset>(target, NormalizeArgs(tweenArgs)); }
void TweenRunner::TweenPositionRelative(GameObject* target, TweenArgs* tweenArgs) { LaunchKind<kPosition, kRelative>(target, NormalizeArgs(tweenArgs)); }
// A move by zero over no time takes the same way through the code as a real one but leaves the
// object where it is.
void TweenRunner::WarmUp(GameObject* target) { TweenPositionRelative(target, Vector3 { 0.0f, 0.0f, 0.0f }, 0.0f); }

void TweenRunner::TweenScaleTo(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    SnapshotTransformGoal<kScale>(args);
    LaunchKind<kScale, kGoal>(target, args);
}

void TweenRunner::TweenScaleFrom(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    Transform* own = target->get_transform();
    const Vector3 current = own->get_localScale();
    // The start scale shows at once rather than at the runner's first step.
    own->set_localScale(ChooseStart<kScale>(args, current, &LocalScale));
    SetArg<kScale>(args, BoxArg(current));
    LaunchKind<kScale, kGoal>(target, args);
}

// Offset adds the amount and relative multiplies by it: a scale of 2 with an amount of 3 ends at 5
// or at 6.
void TweenRunner::TweenScaleOffset(GameObject* target, TweenArgs* tweenArgs) { LaunchKind<kScale, kOffset>(target, NormalizeArgs(tweenArgs)); }
void TweenRunner::TweenScaleRelative(GameObject* target, TweenArgs* tweenArgs) { LaunchKind<kScale, kRelative>(target, NormalizeArgs(tweenArgs)); }

void TweenRunner::TweenRotationTo(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    SnapshotTransformGoal<kAngles>(args);
    LaunchKind<kRotation, kGoal>(target, args);
}

void TweenRunner::TweenRotationFrom(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    const bool local = ReadLocal(args);
    Transform* own = target->get_transform();
    // `current` also fills the components the caller left out of `start`, so it must be read in
    // the space the start is written in.
    const Vector3 current = local ? own->get_localEulerAngles() : own->get_eulerAngles();
    const Vector3 start = ChooseStart<kAngles>(args, current, &WorldAngles);
    if (local)
        own->set_localEulerAngles(start);
    else
        own->set_eulerAngles(start);
    SetArg<kAngles>(args, BoxArg(current));
    LaunchKind<kRotation, kGoal>(target, args);
}

// Offset amounts are degrees and relative amounts whole turns: 0.5 adds half a degree in the first
// and 180 degrees in the second.
void TweenRunner::TweenRotationOffset(GameObject* target, TweenArgs* tweenArgs) { LaunchKind<kRotation, kOffset>(target, NormalizeArgs(tweenArgs)); }
void TweenRunner::TweenRotationRelative(GameObject* target, TweenArgs* tweenArgs) { LaunchKind<kRotation, kRelative>(target, NormalizeArgs(tweenArgs)); }

void TweenRunner::TweenFacingTo(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    // The look-at key itself stays in the table; PrepareFacing turns toward it at the first run.
    if (Transform* lookAt = ExactTransform(ArgValue<kLookAt>(args)))
    {
        SetArg<kLocation>(args, BoxArg(lookAt->get_position()));
        SetArg<kAngles>(args, BoxArg(lookAt->get_eulerAngles()));
    }
    LaunchKind<kFacing, kGoal>(target, args);
}

void TweenRunner::TweenFacingFrom(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    Transform* own = target->get_transform();
    // TurnTowardLookAt turns the object itself, so the angles to come back to must be saved first.
    const Vector3 before = own->get_eulerAngles();
    // A null look-at raises here, before the object has been turned.
    Vaxo::CheckNotNull(ArgValue<kLookAt>(args));
    TurnTowardLookAt(own, args);
    if (HasArg<kAxis>(args))
        own->set_eulerAngles(RestrictToAxis(args, before, own->get_eulerAngles()));
    // The way back is a plain rotation to known angles, hence the rotation family. The look-at key
    // left in the table does not disturb it, because LateUpdate follows that key only for
    // position, shake and punch.
    SetArg<kAngles>(args, BoxArg(before));
    LaunchKind<kRotation, kGoal>(target, args);
}

void TweenRunner::TweenColourTo(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    StartOnChildren(target, args, static_cast<void (*)(GameObject*, TweenArgs*)>(&TweenColourTo));
    UseLinearWhenNoEasing(args);
    LaunchKind<kColour, kGoal>(target, args);
}

void TweenRunner::TweenColourFrom(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    // This must come before the changes below. Later clones would carry the parent's old colour as
    // their goal and lack the amount or opacity removed here.
    StartOnChildren(target, args, static_cast<void (*)(GameObject*, TweenArgs*)>(&TweenColourFrom));
    UseLinearWhenNoEasing(args);
    const Color before = ReadColourSource(target);
    Color start = ColourFromArgs(args, before);
    // Amount wins over opacity, and the key used is removed because PrepareColour would also write
    // it into the goal's alpha. An object with alpha 1 and opacity 0 starts at 0 and returns to 1;
    // with the key left in, its goal would be 0 as well.
    if (HasArg<kAmount>(args))
    {
        start.a = ReadArg<float, kAmount>(args);
        args->Remove(Key<kAmount>());
    }
    else if (HasArg<kOpacity>(args))
    {
        start.a = ReadArg<float, kOpacity>(args);
        args->Remove(Key<kOpacity>());
    }
    WriteColourSource(target, start);
    SetArg<kColour>(args, BoxArg(before));
    LaunchKind<kColour, kGoal>(target, args);
}

// The colour routines read the opacity key themselves, so a colour given in the same table takes
// effect here too.
void TweenRunner::TweenOpacityTo(GameObject* target, TweenArgs* tweenArgs) { TweenColourTo(target, tweenArgs); }
void TweenRunner::TweenOpacityFrom(GameObject* target, TweenArgs* tweenArgs) { TweenColourFrom(target, tweenArgs); }

void TweenRunner::TweenSoundTo(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    UseLinearWhenNoEasing(args);
    LaunchKind<kSound, kGoal>(target, args);
}

void TweenRunner::TweenSoundFrom(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    QuorlEngine::AudioSource* source = SoundSourceOf(target, args);
    if (!QuorlEngine::Object::op_Implicit(source))
    {
        QuorlEngine::Debug::LogError(TweenMessages::kSoundFromWithoutSource);
        return;
    }
    // Both values are read before either is set, since they become the goals. A property whose key
    // is missing starts and ends at the same value and so holds still.
    const float beforeVolume = source->get_volume(), beforePitch = source->get_pitch();
    const float startVolume = ReadArgOr<float, kVolume>(args, beforeVolume);
    const float startPitch = ReadArgOr<float, kPitch>(args, beforePitch);
    source->set_volume(startVolume);
    source->set_pitch(startPitch);
    SetArg<kVolume>(args, BoxArg(beforeVolume));
    SetArg<kPitch>(args, BoxArg(beforePitch));
    UseLinearWhenNoEasing(args);
    LaunchKind<kSound, kGoal>(target, args);
}

// No operation is needed, because FindKind settles this family before it looks at one.
void TweenRunner::TweenOneShot(GameObject* target, TweenArgs* tweenArgs) { LaunchFamily<kOneShot>(target, NormalizeArgs(tweenArgs)); }

// The location, scale and angles keys serve as operation names here, not as goals; the strength
// comes from the amount or from x, y and z.
void TweenRunner::TweenShakeLocation(GameObject* target, TweenArgs* tweenArgs) { LaunchKind<kShake, kLocation>(target, NormalizeArgs(tweenArgs)); }
void TweenRunner::TweenShakeScale(GameObject* target, TweenArgs* tweenArgs) { LaunchKind<kShake, kScale>(target, NormalizeArgs(tweenArgs)); }
void TweenRunner::TweenShakeAngles(GameObject* target, TweenArgs* tweenArgs) { LaunchKind<kShake, kAngles>(target, NormalizeArgs(tweenArgs)); }
void TweenRunner::TweenPunchLocation(GameObject* target, TweenArgs* tweenArgs) { LaunchPunch<kPunch, kLocation>(target, tweenArgs); }
void TweenRunner::TweenPunchAngles(GameObject* target, TweenArgs* tweenArgs) { LaunchPunch<kPunch, kAngles>(target, tweenArgs); }
void TweenRunner::TweenPunchScale(GameObject* target, TweenArgs* tweenArgs) { LaunchPunch<kPunch, kScale>(target, tweenArgs); }

void TweenRunner::TweenValue(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    // The prepare routines for values read origin and goal without a fallback, so a table lacking
    // either is turned away here and no runner is attached.
    if (!HasArg<kUpdateCallback>(args) || !HasArg<kOrigin>(args) || !HasArg<kGoal>(args))
    {
        QuorlEngine::Debug::LogError(TweenMessages::kValueWithoutKeys);
        return;
    }
    SetArg<kFamily>(args, Key<kValue>());
    VObject* origin = ArgValue<kOrigin>(args);
    // The origin's boxed type alone picks the operation and must match exactly: a boxed integer is
    // not a float and ends in the error below. The goal's type is not tested here, but the prepare
    // routine reads it as the same type.
    VString* operation = IsBoxed<Vector2>(origin) ? Key<kVector2>()
                         : IsBoxed<Vector3>(origin) ? Key<kVector3>()
                         : IsBoxed<Rect>(origin)    ? Key<kRectangle>()
                         : IsBoxed<float>(origin)   ? Key<kScalar>()
                         : IsBoxed<Color>(origin)   ? Key<kColour>()
                                                    : nullptr;
    if (operation == nullptr)
    {
        QuorlEngine::Debug::LogError(TweenMessages::kValueOfUnknownType);
        return;
    }
    SetArg<kOperation>(args, operation);
    UseLinearWhenNoEasing(args);
    AttachRunner(target, args);
}
}
