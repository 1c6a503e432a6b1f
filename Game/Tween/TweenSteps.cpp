/*
 * Moves position, scale, rotation, facing, colour or sound one smoothed step per call. Each step
 * reads the present value, works out the goal from the table, damps between the two and writes the
 * result back, so the object itself carries the progress from frame to frame. Position steps can
 * call the facing step on the same table, and LateUpdate calls it for running tweens that have a
 * look-at. For objects with a Rigidbody, position and rotation steps use the transform only to
 * work out the world result and then hand it to the body.
 */
#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenMessages.h"
#include "Game/Tween/TweenRunner.h"
#include "Game/Tween/TweenSources.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/Quaternion.h"

// The damped step forms: every call moves a property one critically damped step (velocity 0,
// no speed limit, the frame's delta time) toward its target, so calling one each frame follows a
// target, even a moving one. Nothing is launched or kept between calls.
namespace Game
{
namespace
{
using namespace TweenKeys;
using QuorlEngine::Color;
using QuorlEngine::GameObject;
using QuorlEngine::Mathf;
using QuorlEngine::Transform;
using QuorlEngine::Vector3;

// The part of the whole duration a turn gets when no look duration is given: a duration of 2
// counts as 0.3 for facing.
constexpr float kLookDurationShare = 0.15f;

// A given duration is scaled by the factor, while the default is used as it stands, so the default
// is already a smoothing time and not a duration.
float SmoothingTime(TweenArgs* args)
{
    return HasArg<kDuration>(args) ? ReadArg<float, kDuration>(args) * TweenDefaults::stepTimeFactor : TweenDefaults::stepTime;
}

// The look duration wins over the general one. When StepPositionToward passes its own table on,
// the shorter share lets the turn settle sooner than the move.
float FacingSmoothingTime(TweenArgs* args)
{
    if (HasArg<kLookDuration>(args))
        return ReadArg<float, kLookDuration>(args) * TweenDefaults::stepTimeFactor;
    if (HasArg<kDuration>(args))
        return ReadArg<float, kDuration>(args) * kLookDurationShare * TweenDefaults::stepTimeFactor;
    return TweenDefaults::stepTime;
}

float Damped(float current, float goal, float time)
{
    float velocity = 0.0f;
    return Mathf::SmoothDampFrame(current, goal, &velocity, time);
}

// Euler angles need the angle form, which treats its values as directions on a circle; Damped
// would take 350 and 10 as 340 apart.
float DampedAngle(float current, float goal, float time)
{
    float velocity = 0.0f;
    return Mathf::SmoothDampAngleFrame(current, goal, &velocity, time);
}

Vector3 DampedVector(Vector3 current, Vector3 goal, float time)
{
    return { Damped(current.x, goal.x, time), Damped(current.y, goal.y, time), Damped(current.z, goal.z, time) };
}

Vector3 DampedAngles(Vector3 current, Vector3 goal, float time)
{
    return { DampedAngle(current.x, goal.x, time), DampedAngle(current.y, goal.y, time), DampedAngle(current.z, goal.z, time) };
}

// The goal under the key (exactly a Transform through `fromTransform`, exactly a Vector3), else
// `goal` with x, y and z replacing its components when `axes` says so.
template<const char* K>
Vector3 StepGoal(TweenArgs* args, Vector3 goal, Vector3 (*fromTransform)(Transform*), bool axes)
{
    // x, y and z do not count once the key is present, even when its value has a type that cannot
    // be used; then the passed goal stands.
    if (HasArg<K>(args))
    {
        VObject* value = ArgValue<K>(args);
        if (Transform* transform = ExactTransform(value))
            return fromTransform(transform);
        return IsBoxed<Vector3>(value) ? UnboxExactly<Vector3>(value) : goal;
    }
    if (!axes)
        return goal;
    return Vector3 { ReadArgOr<float, kX>(args, goal.x), ReadArgOr<float, kY>(args, goal.y), ReadArgOr<float, kZ>(args, goal.z) };
}

// Turns a body that tests false into a plain null, so callers can test the pointer directly.
QuorlEngine::Rigidbody* BodyOf(GameObject* target)
{
    QuorlEngine::Rigidbody* body = target->GetComponent<QuorlEngine::Rigidbody>();
    return QuorlEngine::Object::op_Implicit(body) ? body : nullptr;
}



// Writes a stepped position; with a Rigidbody the transform stays at `before` and the body
// carries out the move in the physics step.
void WriteSteppedPosition(GameObject* target, Transform* own, Vector3 before, Vector3 next, bool local)
{
    if (local)
        own->set_localPosition(next);
    else
        own->set_position(next);
    if (QuorlEngine::Rigidbody* body = BodyOf(target))
    {
        // Reading the world position back turns a local step into the world position MovePosition
        // is given. `before` must therefore be a world position read before the step was written.
        const Vector3 after = own->get_position();
        own->set_position(before);
        body->MovePosition(after);
    }
}
}

void TweenRunner::StepPositionToward(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    Transform* own = target->get_transform();
    // Kept in world space even for a local step, because WriteSteppedPosition restores it with
    // set_position.
    const Vector3 before = own->get_position();
    const float time = SmoothingTime(args);
    const bool local = ReadArgOr<bool, kLocal>(args, TweenDefaults::local);
    const Vector3 current = local ? own->get_localPosition() : before;
    const Vector3 next = DampedVector(current, StepGoal<kLocation>(args, current, &WorldPosition, true), time);
    // Orienting replaces a look-at given by the caller with the position about to be taken.
    if (ReadArgOr<bool, kOrient>(args, false))
        SetArg<kLookAt>(args, BoxArg(next));
    // The facing step runs before the new position is written; afterwards the object would already
    // stand on the point it is to look at when orienting.
    if (HasArg<kLookAt>(args))
        StepFacingToward(target, args);
    WriteSteppedPosition(target, own, before, next, local);
}

// The shorthand's table would hold only the goal and the duration: the same step without one.
void TweenRunner::StepPositionToward(GameObject* target, Vector3 location, float time)
{
    Vaxo::CheckNotNull(target);
    Transform* own = target->get_transform();
    const Vector3 before = own->get_position();
    const bool local = TweenDefaults::local;
    const Vector3 current = local ? own->get_localPosition() : before;
    // Scales the time just as SmoothingTime does for a duration, so both forms move alike. There
    // is no table, so this form never turns the object.
    WriteSteppedPosition(target, own, before, DampedVector(current, location, time * TweenDefaults::stepTimeFactor), local);
}

void TweenRunner::StepScaleToward(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    Transform* own = target->get_transform();
    const Vector3 current = own->get_localScale();
    // Components missing from the table have their current value as goal and so stay where they
    // are.
    own->set_localScale(DampedVector(current, StepGoal<kScale>(args, current, &LocalScale, true), SmoothingTime(args)));
}

void TweenRunner::StepScaleToward(GameObject* target, Vector3 scale, float time)
{
    Vaxo::CheckNotNull(target);
    Transform* own = target->get_transform();
    own->set_localScale(DampedVector(own->get_localScale(), scale, time * TweenDefaults::stepTimeFactor));
}

void TweenRunner::StepRotationToward(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    Transform* own = target->get_transform();
    const Vector3 before = own->get_eulerAngles();
    const float time = SmoothingTime(args);
    const bool local = ReadArgOr<bool, kLocal>(args, TweenDefaults::local);
    const Vector3 current = local ? own->get_localEulerAngles() : before;
    // Without an angles key the goal is zero angles, not the current ones, and x, y and z are not
    // read.
    const Vector3 next = DampedAngles(current, StepGoal<kAngles>(args, Vector3::get_zero(), &WorldAngles, false), time);
    if (local)
        own->set_localEulerAngles(next);
    else
        own->set_eulerAngles(next);
    if (QuorlEngine::Rigidbody* body = BodyOf(target))
    {
        // As with positions, the world angles are read back and the transform restored, so that
        // the body makes the turn.
        const Vector3 after = own->get_eulerAngles();
        own->set_eulerAngles(before);
        body->MoveRotation(QuorlEngine::Quaternion::Euler(after.x, after.y, after.z));
    }
}

void TweenRunner::StepFacingToward(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    Transform* own = target->get_transform();
    const float time = FacingSmoothingTime(args);
    const Vector3 start = own->get_eulerAngles();
    // Tested before the object is touched, so a table without a look-at leaves its angles alone.
    if (!HasArg<kLookAt>(args))
    {
        QuorlEngine::Debug::LogError(TweenMessages::kFacingStepWithoutLookAt);
        return;
    }
    // The object is turned fully for a moment only to learn the goal angles, then put back. With 0
    // to 90 degrees to go, it ends this call somewhere between the two.
    TurnTowardLookAt(own, args);
    const Vector3 goal = own->get_eulerAngles();
    own->set_eulerAngles(start);
    const Vector3 next = DampedAngles(start, goal, time);
    own->set_eulerAngles(next);
    // The restriction works on the stepped angles and compares them with the start, so it must
    // come after the damping.
    if (HasArg<kAxis>(args))
        own->set_eulerAngles(RestrictToAxis(args, start, next));
}

void TweenRunner::StepColourToward(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    if (ReadArgOr<bool, kChildren>(args, true))
    {
        Transform* own = target->get_transform();
        // The children share this table without a clone, as the step stores no colours in it. Each
        // call reads its own object's colour as the starting point, and the recursion covers the
        // whole subtree.
        for (int32_t i = 0; i < own->get_childCount(); ++i)
            StepColourToward(own->GetChild(i)->get_gameObject(), args);
    }
    const float time = SmoothingTime(args);
    const Color current = ReadColourSource(target);
    const Color goal = ColourFromArgs(args, current);
    WriteColourSource(target, Color { Damped(current.r, goal.r, time), Damped(current.g, goal.g, time), Damped(current.b, goal.b, time),
                                      Damped(current.a, goal.a, time) });
}

void TweenRunner::StepOpacityToward(GameObject* target, TweenArgs* tweenArgs)
{
    Vaxo::CheckNotNull(tweenArgs);
    // Without `opacity` the alpha is null, which the colour step refuses before writing anything.
    VObject* opacity = ArgValue<kOpacity>(tweenArgs);
    Vaxo::CheckNotNull(opacity);
    // Written into the table that was passed in, replacing an alpha already there, before the
    // colour step reads it.
    SetArg<kAlpha>(tweenArgs, opacity);
    StepColourToward(target, tweenArgs);
}

void TweenRunner::StepSoundToward(GameObject* target, TweenArgs* tweenArgs)
{
    TweenArgs* args = NormalizeArgs(tweenArgs);
    Vaxo::CheckNotNull(target);
    const float time = SmoothingTime(args);
    QuorlEngine::AudioSource* source = SoundSourceOf(target, args);
    // Ends before anything is written when there is no source to change.
    if (!QuorlEngine::Object::op_Implicit(source))
    {
        QuorlEngine::Debug::LogError(TweenMessages::kSoundStepWithoutSource);
        return;
    }
    const float volume = source->get_volume(), pitch = source->get_pitch();
    source->set_volume(DampedAngle(volume, ReadArgOr<float, kVolume>(args, volume), time));
    source->set_pitch(DampedAngle(pitch, ReadArgOr<float, kPitch>(args, pitch), time));
}

// Turns the object after the frame's ordinary updates, so the look direction is taken from the
// position the tween has just reached. Rotation and facing tweens are left out because they write
// the angles themselves, and a second writer would work against them.
void TweenRunner::LateUpdate()
{
    if (args == nullptr || (resolvedKeys & kHasLookAt) == 0 || !running)
        return;
    if (Vaxo::StringEquals(family, Key<kPosition>()) || Vaxo::StringEquals(family, Key<kShake>()) || Vaxo::StringEquals(family, Key<kPunch>()))
        StepFacingToward(get_gameObject(), args);
}
}
