/*
 * Keeps the tween engine's error texts as inline constants, so that files which include them share
 * one definition and one wording. The texts name argument keys and function names literally, so a
 * renamed key has to be changed here as well.
 */
#pragma once

// The tween engine's log lines, each worded once.
namespace Game::TweenMessages
{
// Keys and values alternate, as in the fade starters' lists, so three items would leave the last
// key without a value.
inline constexpr char kOddPairList[] = "Tween: MakeArgs needs key and value pairs, but got an odd number of items; no table was made.";
// SendCallback logs this when the value under the callback key is null or not a string, then
// destroys the runner.
inline constexpr char kCallbackNotText[] = "Tween: a callback must name a message (a string); the tween was stopped.";
// Awake logs this when there is still no table after ReadArgs.
inline constexpr char kNoTable[] = "Tween: a TweenRunner was added without a registered argument table; use the starters. It was removed.";
inline constexpr char kNoApplier[] = "Tween: nothing to animate for this kind or its arguments; the tween was released.";
// BeginRun logs this once for the whole program, though it replaces the curve each time. The
// number and name must match the curve it installs there.
inline constexpr char kNoCurve[] = "Tween: the easing value selects no curve; easing 16 (ExpoOut) is used.";
inline constexpr char kSoundWithoutSource[] = "Tween: a sound tween needs an AudioSource on its object or under 'source'; the tween was released.";
inline constexpr char kFacingWithoutLookAt[] = "Tween: a facing tween needs 'lookat' (a Transform or a Vector3); the tween was released.";
// Two points are the fewest that make a curve: they give four control points, while a single point
// gives three and stands still.
inline constexpr char kShortPath[] = "Tween: a path tween needs at least two points under 'path'; the tween was released.";
inline constexpr char kOneShotWithoutClip[] = "Tween: a one-shot sound needs an AudioClip under 'clip'; the tween was released.";
inline constexpr char kValueWithoutKeys[] = "TweenValue: a value tween needs 'updatecallback', 'origin' and 'goal' (an update callback, a start value and an end value); nothing was started.";
inline constexpr char kValueOfUnknownType[] = "TweenValue: 'origin' must be a float, Vector2, Vector3, Color or Rect; nothing was started.";
inline constexpr char kSoundFromWithoutSource[] = "TweenSoundFrom: a sound tween needs an AudioSource on its object or under 'source'; nothing was started.";
inline constexpr char kFacingStepWithoutLookAt[] = "StepFacingToward: a facing step needs 'lookat' (a Transform or a Vector3) to turn toward; nothing was turned.";
inline constexpr char kSoundStepWithoutSource[] = "StepSoundToward: a sound step needs an AudioSource on its object or under 'source'; nothing was changed.";
// Shared by the four fade starters through FadeScreenOrError, so it names their common prefix and
// not one overload.
inline constexpr char kNoFadeScreen[] = "TweenCameraFade: the camera fade screen must be added first (TweenRunner.AddFadeScreen); nothing was started.";
// DrawLine logs this once for each line it is asked for: three points drawn as segments give two
// of these errors.
inline constexpr char kEditorDrawing[] = "Tween: editor drawing is not available in the player; use the gizmo forms.";
inline constexpr char kUnreadableColorProperty[] = "Tween: 'colorproperty' names no colour property; the default is used.";
inline constexpr char kUnreadableLoopMode[] = "Tween: 'loopmode' names no loop mode; the tween does not loop.";
inline constexpr char kUnreadableEasing[] = "Tween: 'easing' names no easing curve; the default is used.";
inline constexpr char kUnreadableSpace[] = "Tween: 'space' names no space; the default is used.";
}
