/*
 * Native tween types become known to the script runtime by name through the declarations built
 * here. One entry function registers the enumerations, curves, defaults, path spline and delegate,
 * then opens a single builder for the runner and passes it by reference to helpers that add one
 * group of fields or methods apiece. The strings are the names the runtime sees, while the
 * template arguments pick the native members, so the two may differ and the compiler does not
 * compare them. Overloads share a string and are told apart by signature. A new native method or
 * overload gets no entry by itself; it has to be added to a list.
 */
#include "Game/Tween/TweenClasses.h"

#include "Game/Tween/EasingCurves.h"
#include "Game/Tween/PathSpline.h"
#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenEnums.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
using R = TweenRunner;
using QuorlEngine::Color;
using QuorlEngine::GameObject;
using QuorlEngine::Transform;
using QuorlEngine::Vector3;

// ReadArgs falls back on several of these fields when a table lacks the key. They are static, so
// one value serves all runners, and a change reaches a runner only when it next reads its
// arguments; fields already copied keep the old value. ReadArgs casts colorProperty, easing and
// space to their enumerations, so a number stored there has to be one that the enumeration
// defines.
void RegisterTweenDefaultsClass(const char* image)
{
    // Both macro lines extend this one class declaration, and only static fields are declared for
    // it.
    Vaxo::Class<TweenDefaults>(image, "Game", "TweenDefaults")
        VAXO_STATIC_FIELDS(TweenDefaults, duration, delay, colorProperty, easing, local, space, color, stepTimeFactor)
        VAXO_STATIC_FIELDS(TweenDefaults, stepTime, fadeDepth, pathLookAhead, realTime, up);
}

// The runner's fields in declaration order (the stored order of script fields).
void DeclareRunnerFields(Vaxo::ClassBuilder<R>& runner)
{
    // Because order counts, a field put in the middle shifts those after it: one added between
    // duration and delay would move delay from sixth place to seventh. Do not sort or regroup the
    // names for looks. The macros continue the chain begun by id, so their sequence is part of the
    // order too. registry and fadeScreen are static, shared by the runners and no part of a single
    // runner's data, which is why they use the other macro. The text fields id, family, operation
    // and name are filled from the argument table by ReadArgs.
    runner.Field<&R::id>("id")
        VAXO_FIELDS(R, family, operation, easing, duration, delay, loopMode, running, paused, name, elapsed, progress)
        VAXO_FIELDS(R, delayStartTime, useLocalSpace, restarting, reversed, pausedDuringDelay, usePhysicsStep, args)
        VAXO_FIELDS(R, space, easingFunction, applier, audioSource, vectorTargets, vector2Targets, colorTargets)
        VAXO_FIELDS(R, floatTargets, rectTargets, pathSpline, positionBeforeUpdate, positionAfterUpdate, colorProperty)
        VAXO_FIELDS(R, previousRealTime, unscaledTime, resolvedKeys, selectedEasing, selectedEasingFunction)
        VAXO_FIELDS(R, preparedApplier, preparedKind, ownTransform)
        VAXO_STATIC_FIELDS(R, registry, fadeScreen);
}

// DelayRoutine is also looked up by its text: PauseRunner stops the delay coroutine through
// kDelayRoutineName in TweenControl.cpp, so a rename must be made in both places. The macro takes
// bare names with no signature, which suits members that have a single form. If MakeArgs gained a
// second overload, its name alone would no longer pick a function, and it would need entries with
// a cast like the starters below. MakeArgsFrom is a free function that packs its items into an
// array for MakeArgs, so it has no entry of its own.
void DeclareRunnerLifeCycle(Vaxo::ClassBuilder<R>& runner)
{
    // Awake, Start, Update, FixedUpdate, LateUpdate and OnEnable are messages: declared as the
    // runner defines them.
    runner.Method<&R::AttachRunner>("AttachRunner")
        VAXO_METHODS(R, MakeArgs, NormalizeArgs, MakeTweenId, DelayRoutine, RestartRoutine, Release);
}

// The starters, each full form (object, table) beside its shorthand form.
void DeclareRunnerStarters(Vaxo::ClassBuilder<R>& runner)
{
    // Each cast picks one overload, since the bare name would be ambiguous. The cast types are
    // plain function pointers, which fit static members only; a starter turned into an instance
    // method would stop compiling here. The shorthand forms differ by what is animated: a Vector3
    // and a float for position, scale, rotation, facing, shake and punch, a Color and a float for
    // colour, two floats for opacity and three for sound. The camera fades take no object in
    // either form. AddFadeScreen has three forms, from two parameters down to none. WarmUp and
    // TweenValue have one form, hence the macro at the end.
    runner
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenPositionTo)>("TweenPositionTo")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenPositionTo)>("TweenPositionTo")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenPositionFrom)>("TweenPositionFrom")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenPositionFrom)>("TweenPositionFrom")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenPositionOffset)>("TweenPositionOffset")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenPositionOffset)>("TweenPositionOffset")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenPositionRelative)>("TweenPositionRelative")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenPositionRelative)>("TweenPositionRelative")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenScaleTo)>("TweenScaleTo")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenScaleTo)>("TweenScaleTo")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenScaleFrom)>("TweenScaleFrom")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenScaleFrom)>("TweenScaleFrom")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenScaleOffset)>("TweenScaleOffset")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenScaleOffset)>("TweenScaleOffset")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenScaleRelative)>("TweenScaleRelative")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenScaleRelative)>("TweenScaleRelative")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenRotationTo)>("TweenRotationTo")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenRotationTo)>("TweenRotationTo")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenRotationFrom)>("TweenRotationFrom")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenRotationFrom)>("TweenRotationFrom")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenRotationOffset)>("TweenRotationOffset")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenRotationOffset)>("TweenRotationOffset")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenRotationRelative)>("TweenRotationRelative")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenRotationRelative)>("TweenRotationRelative")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenFacingTo)>("TweenFacingTo")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenFacingTo)>("TweenFacingTo")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenFacingFrom)>("TweenFacingFrom")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenFacingFrom)>("TweenFacingFrom")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenShakeLocation)>("TweenShakeLocation")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenShakeLocation)>("TweenShakeLocation")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenShakeScale)>("TweenShakeScale")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenShakeScale)>("TweenShakeScale")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenShakeAngles)>("TweenShakeAngles")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenShakeAngles)>("TweenShakeAngles")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenPunchLocation)>("TweenPunchLocation")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenPunchLocation)>("TweenPunchLocation")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenPunchAngles)>("TweenPunchAngles")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenPunchAngles)>("TweenPunchAngles")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenPunchScale)>("TweenPunchScale")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::TweenPunchScale)>("TweenPunchScale")
        .Method<static_cast<void (*)(TweenArgs*)>(&R::TweenCameraFadeTo)>("TweenCameraFadeTo")
        .Method<static_cast<void (*)(float, float)>(&R::TweenCameraFadeTo)>("TweenCameraFadeTo")
        .Method<static_cast<void (*)(TweenArgs*)>(&R::TweenCameraFadeFrom)>("TweenCameraFadeFrom")
        .Method<static_cast<void (*)(float, float)>(&R::TweenCameraFadeFrom)>("TweenCameraFadeFrom")
        .Method<&R::MakeSolidTexture>("MakeSolidTexture")
        .Method<static_cast<GameObject* (*)(QuorlEngine::Texture*, int32_t)>(&R::AddFadeScreen)>("AddFadeScreen")
        .Method<static_cast<GameObject* (*)(QuorlEngine::Texture*)>(&R::AddFadeScreen)>("AddFadeScreen")
        .Method<static_cast<GameObject* (*)()>(&R::AddFadeScreen)>("AddFadeScreen")
        VAXO_METHODS(R, SwapFadeTexture, SetFadeScreenDepth, RemoveFadeScreen)
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenColourTo)>("TweenColourTo")
        .Method<static_cast<void (*)(GameObject*, Color, float)>(&R::TweenColourTo)>("TweenColourTo")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenColourFrom)>("TweenColourFrom")
        .Method<static_cast<void (*)(GameObject*, Color, float)>(&R::TweenColourFrom)>("TweenColourFrom")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenOpacityTo)>("TweenOpacityTo")
        .Method<static_cast<void (*)(GameObject*, float, float)>(&R::TweenOpacityTo)>("TweenOpacityTo")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenOpacityFrom)>("TweenOpacityFrom")
        .Method<static_cast<void (*)(GameObject*, float, float)>(&R::TweenOpacityFrom)>("TweenOpacityFrom")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenSoundTo)>("TweenSoundTo")
        .Method<static_cast<void (*)(GameObject*, float, float, float)>(&R::TweenSoundTo)>("TweenSoundTo")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenSoundFrom)>("TweenSoundFrom")
        .Method<static_cast<void (*)(GameObject*, float, float, float)>(&R::TweenSoundFrom)>("TweenSoundFrom")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::TweenOneShot)>("TweenOneShot")
        .Method<static_cast<void (*)(GameObject*, QuorlEngine::AudioClip*, float)>(&R::TweenOneShot)>("TweenOneShot")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::StepPositionToward)>("StepPositionToward")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::StepPositionToward)>("StepPositionToward")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::StepScaleToward)>("StepScaleToward")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::StepScaleToward)>("StepScaleToward")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::StepRotationToward)>("StepRotationToward")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::StepRotationToward)>("StepRotationToward")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::StepFacingToward)>("StepFacingToward")
        .Method<static_cast<void (*)(GameObject*, Vector3, float)>(&R::StepFacingToward)>("StepFacingToward")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::StepColourToward)>("StepColourToward")
        .Method<static_cast<void (*)(GameObject*, Color, float)>(&R::StepColourToward)>("StepColourToward")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::StepOpacityToward)>("StepOpacityToward")
        .Method<static_cast<void (*)(GameObject*, float, float)>(&R::StepOpacityToward)>("StepOpacityToward")
        .Method<static_cast<void (*)(GameObject*, TweenArgs*)>(&R::StepSoundToward)>("StepSoundToward")
        .Method<static_cast<void (*)(GameObject*, float, float, float)>(&R::StepSoundToward)>("StepSoundToward")
        VAXO_METHODS(R, WarmUp, TweenValue);
}

// The functions behind these entries are in TweenControl.cpp. Stop, Pause and Resume have six
// forms apiece: three reaches (everything, one object, one object with a children flag), with or
// without a selector, so 3 x 2 = 6. StopNamed has the three reaches but always needs a name. Count
// has four forms, because it offers no children flag. An overload added there can be called by
// name from scripts only after its signature is listed here.
void DeclareRunnerControl(Vaxo::ClassBuilder<R>& runner)
{
    // Check the string against the function when editing these lines. Stop, StopNamed, Pause and
    // Resume share signatures, so a pointer to Pause under the string for Resume would still
    // compile and only show when a script calls it. The same holds for the single text parameter:
    // for Stop it is a selector matched against the start of the kind, for StopNamed a complete
    // tween name.
    runner.Method<static_cast<void (*)()>(&R::Stop)>("Stop")
        .Method<static_cast<void (*)(GameObject*)>(&R::Stop)>("Stop")
        .Method<static_cast<void (*)(GameObject*, bool)>(&R::Stop)>("Stop")
        .Method<static_cast<void (*)(VString*)>(&R::Stop)>("Stop")
        .Method<static_cast<void (*)(GameObject*, VString*)>(&R::Stop)>("Stop")
        .Method<static_cast<void (*)(GameObject*, VString*, bool)>(&R::Stop)>("Stop")
        .Method<static_cast<void (*)(VString*)>(&R::StopNamed)>("StopNamed")
        .Method<static_cast<void (*)(GameObject*, VString*)>(&R::StopNamed)>("StopNamed")
        .Method<static_cast<void (*)(GameObject*, VString*, bool)>(&R::StopNamed)>("StopNamed")
        .Method<static_cast<void (*)()>(&R::Pause)>("Pause")
        .Method<static_cast<void (*)(GameObject*)>(&R::Pause)>("Pause")
        .Method<static_cast<void (*)(GameObject*, bool)>(&R::Pause)>("Pause")
        .Method<static_cast<void (*)(VString*)>(&R::Pause)>("Pause")
        .Method<static_cast<void (*)(GameObject*, VString*)>(&R::Pause)>("Pause")
        .Method<static_cast<void (*)(GameObject*, VString*, bool)>(&R::Pause)>("Pause")
        .Method<static_cast<void (*)()>(&R::Resume)>("Resume")
        .Method<static_cast<void (*)(GameObject*)>(&R::Resume)>("Resume")
        .Method<static_cast<void (*)(GameObject*, bool)>(&R::Resume)>("Resume")
        .Method<static_cast<void (*)(VString*)>(&R::Resume)>("Resume")
        .Method<static_cast<void (*)(GameObject*, VString*)>(&R::Resume)>("Resume")
        .Method<static_cast<void (*)(GameObject*, VString*, bool)>(&R::Resume)>("Resume")
        .Method<static_cast<int32_t (*)()>(&R::Count)>("Count")
        .Method<static_cast<int32_t (*)(VString*)>(&R::Count)>("Count")
        .Method<static_cast<int32_t (*)(GameObject*)>(&R::Count)>("Count")
        .Method<static_cast<int32_t (*)(GameObject*, VString*)>(&R::Count)>("Count");
}

// A path may come as an array of positions or an array of transforms, and the two aliases keep the
// casts for both readable. They already include the pointer, so none is added in the signatures.
// PlaceOnPath doubles the choice, as the object to be placed may be a GameObject or a Transform: 2
// x 2 = 4 entries. A drawing name has four as well, either array with or without a Color.
void DeclareRunnerPaths(Vaxo::ClassBuilder<R>& runner)
{
    using Points = VArrayOf<Vector3>*;
    using Transforms = VArrayOf<Transform*>*;
    // The names ending in Gizmos are bound to the functions without that ending:
    // DrawLineSegmentsGizmos runs DrawLineSegments, and DrawSmoothPathGizmos runs DrawSmoothPath.
    // A change to either body therefore shows under both names. The names ending in Editor have
    // functions of their own. Six drawing names with four forms give 24 entries.
    // BuildPathControlPoints and InterpolatePath need no cast, having one form, and the Approach
    // methods tell their value types apart by name, so the macro can list them.
    runner.Method<&R::BuildPathControlPoints>("BuildPathControlPoints")
        .Method<&R::InterpolatePath>("InterpolatePath")
        .Method<static_cast<float (*)(Points)>(&R::MeasurePath)>("MeasurePath")
        .Method<static_cast<float (*)(Transforms)>(&R::MeasurePath)>("MeasurePath")
        .Method<static_cast<Vector3 (*)(Points, float)>(&R::PathPointAt)>("PathPointAt")
        .Method<static_cast<Vector3 (*)(Transforms, float)>(&R::PathPointAt)>("PathPointAt")
        .Method<static_cast<void (*)(GameObject*, Points, float)>(&R::PlaceOnPath)>("PlaceOnPath")
        .Method<static_cast<void (*)(GameObject*, Transforms, float)>(&R::PlaceOnPath)>("PlaceOnPath")
        .Method<static_cast<void (*)(Transform*, Points, float)>(&R::PlaceOnPath)>("PlaceOnPath")
        .Method<static_cast<void (*)(Transform*, Transforms, float)>(&R::PlaceOnPath)>("PlaceOnPath")
        .Method<static_cast<void (*)(Points)>(&R::DrawLineSegments)>("DrawLineSegments")
        .Method<static_cast<void (*)(Points, Color)>(&R::DrawLineSegments)>("DrawLineSegments")
        .Method<static_cast<void (*)(Transforms)>(&R::DrawLineSegments)>("DrawLineSegments")
        .Method<static_cast<void (*)(Transforms, Color)>(&R::DrawLineSegments)>("DrawLineSegments")
        .Method<static_cast<void (*)(Points)>(&R::DrawLineSegments)>("DrawLineSegmentsGizmos")
        .Method<static_cast<void (*)(Points, Color)>(&R::DrawLineSegments)>("DrawLineSegmentsGizmos")
        .Method<static_cast<void (*)(Transforms)>(&R::DrawLineSegments)>("DrawLineSegmentsGizmos")
        .Method<static_cast<void (*)(Transforms, Color)>(&R::DrawLineSegments)>("DrawLineSegmentsGizmos")
        .Method<static_cast<void (*)(Points)>(&R::DrawLineSegmentsEditor)>("DrawLineSegmentsEditor")
        .Method<static_cast<void (*)(Points, Color)>(&R::DrawLineSegmentsEditor)>("DrawLineSegmentsEditor")
        .Method<static_cast<void (*)(Transforms)>(&R::DrawLineSegmentsEditor)>("DrawLineSegmentsEditor")
        .Method<static_cast<void (*)(Transforms, Color)>(&R::DrawLineSegmentsEditor)>("DrawLineSegmentsEditor")
        .Method<static_cast<void (*)(Points)>(&R::DrawSmoothPath)>("DrawSmoothPath")
        .Method<static_cast<void (*)(Points, Color)>(&R::DrawSmoothPath)>("DrawSmoothPath")
        .Method<static_cast<void (*)(Transforms)>(&R::DrawSmoothPath)>("DrawSmoothPath")
        .Method<static_cast<void (*)(Transforms, Color)>(&R::DrawSmoothPath)>("DrawSmoothPath")
        .Method<static_cast<void (*)(Points)>(&R::DrawSmoothPath)>("DrawSmoothPathGizmos")
        .Method<static_cast<void (*)(Points, Color)>(&R::DrawSmoothPath)>("DrawSmoothPathGizmos")
        .Method<static_cast<void (*)(Transforms)>(&R::DrawSmoothPath)>("DrawSmoothPathGizmos")
        .Method<static_cast<void (*)(Transforms, Color)>(&R::DrawSmoothPath)>("DrawSmoothPathGizmos")
        .Method<static_cast<void (*)(Points)>(&R::DrawSmoothPathEditor)>("DrawSmoothPathEditor")
        .Method<static_cast<void (*)(Points, Color)>(&R::DrawSmoothPathEditor)>("DrawSmoothPathEditor")
        .Method<static_cast<void (*)(Transforms)>(&R::DrawSmoothPathEditor)>("DrawSmoothPathEditor")
        .Method<static_cast<void (*)(Transforms, Color)>(&R::DrawSmoothPathEditor)>("DrawSmoothPathEditor")
        VAXO_METHODS(R, ApproachFloat, ApproachVector2, ApproachVector3, ApproachRect);
}

// The appliers are methods so that the runner's delegate can be bound to them.
void DeclareRunnerAppliers(Vaxo::ClassBuilder<R>& runner)
{
    // A new applier has to be added here before a delegate can be bound to it. The value appliers
    // are separated by name and not by signature, one for a scalar, others for vectors, a colour
    // and a rectangle, so no casts are needed. PunchCurve and ShortestAngleLerp are listed with
    // them although they lack the Apply prefix.
    runner.Method<&R::ApplyValueScalar>("ApplyValueScalar")
        VAXO_METHODS(R, ApplyValueVector2, ApplyValueVector3, ApplyValueColour, ApplyValueRectangle, ApplyColour)
        VAXO_METHODS(R, ApplySound, ApplyOneShot, ApplyPositionPath, ApplyPositionGoal, ApplyPositionOffset, ApplyScale)
        VAXO_METHODS(R, ApplyRotationGoal, ApplyRotationOffset, ApplyFacing, ApplyShakeLocation, ApplyShakeScale)
        VAXO_METHODS(R, ApplyShakeAngles, ApplyPunchLocation, ApplyPunchAngles, ApplyPunchScale, PunchCurve)
        VAXO_METHODS(R, ShortestAngleLerp);
}
}

// One image name is passed through to each registration, so the tween types land in the same
// image, and those declared directly here also share the Game namespace.
void RegisterTweenClasses(const char* image)
{
    // The types that the runner builds on are registered first and the runner last, so they are
    // already declared when its fields and methods are. Put a new enumeration or helper class
    // above the runner as well.
    RegisterTweenEnums(image);
    RegisterEasingCurves(image);
    RegisterTweenDefaultsClass(image);
    RegisterPathSpline(image);
    // The appliers listed at the end are bound through this delegate class, so it is registered
    // ahead of the runner.
    Vaxo::Delegate<ApplyFunction>(image, "Game", "ApplyFunction");
    // The MonoBehaviour base makes the runner a component, which GetComponents, set_enabled and
    // the coroutine calls in TweenControl.cpp depend on. The builder is kept in a local so that
    // the helpers can extend this one declaration through a reference.
    auto runner = Vaxo::Class<TweenRunner, QuorlEngine::MonoBehaviour>(image, "Game", "TweenRunner");
    // This helper alone adds fields; the five after it add methods.
    DeclareRunnerFields(runner);
    DeclareRunnerLifeCycle(runner);
    DeclareRunnerStarters(runner);
    DeclareRunnerControl(runner);
    DeclareRunnerPaths(runner);
    DeclareRunnerAppliers(runner);
}
}
