#pragma once
#include <cstdint>

#include "Game/Tween/EasingCurves.h"
#include "Game/Tween/PathSpline.h"
#include "Game/Tween/TweenArgs.h"
#include "Game/Tween/TweenEnums.h"
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/Transform.h"

// The tween engine's runner: one script component per running tween, on the animated object.
// It reads its argument table when it wakes, waits out its delay, prepares its targets and
// applier at its first run, steps once per frame (per physics step with a Rigidbody), sends its
// callbacks by message name, loops, and releases itself. The registry holds every launched
// tween's table; the static operations stop, pause, resume and count tweens through it.
namespace Game
{
// The per-kind step of a runner, bound to it.
struct ApplyFunction : VDelegate
{
    using Signature = void();
};

struct TweenRunner : QuorlEngine::MonoBehaviour
{
    using GameObject = QuorlEngine::GameObject;
    using Transform = QuorlEngine::Transform;
    using Vector2 = QuorlEngine::Vector2;
    using Vector3 = QuorlEngine::Vector3;
    using Color = QuorlEngine::Color;
    using Rect = QuorlEngine::Rect;

    VString* id;
    VString* family;
    VString* operation;
    EasingCurve easing;
    float duration;
    float delay;
    LoopMode loopMode;
    bool running;
    bool paused;
    VString* name;
    float elapsed;
    float progress;
    float delayStartTime;
    bool useLocalSpace;
    bool restarting;
    bool reversed;
    bool pausedDuringDelay;
    bool usePhysicsStep;
    TweenArgs* args;
    QuorlEngine::Space space;
    EasingFunction* easingFunction;
    ApplyFunction* applier;
    QuorlEngine::AudioSource* audioSource;
    VArrayOf<Vector3>* vectorTargets;
    VArrayOf<Vector2>* vector2Targets;
    VArrayOf<VArrayOf<Color>*>* colorTargets;
    VArrayOf<float>* floatTargets;
    VArrayOf<Rect>* rectTargets;
    PathSpline* pathSpline;
    Vector3 positionBeforeUpdate;
    Vector3 positionAfterUpdate;
    ColorPropertyName colorProperty;
    float previousRealTime;
    bool unscaledTime;
    // Which of the keys that steps ask about the table holds (`ResolvedKey` bits): read when the
    // runner reads its table and when its run prepares, so a step tests a bit per frame instead of
    // looking keys up.
    int32_t resolvedKeys;
    // The easing type SelectEasing made a delegate for, and that delegate: while `easingFunction`
    // is still that delegate, easing calls the type's curve without going through the delegate.
    int32_t selectedEasing;
    EasingFunction* selectedEasingFunction;
    // Likewise the applier delegate the preparation made and its kind (an index into the kind
    // table): while `applier` is still that delegate, a step calls the kind's applier directly.
    ApplyFunction* preparedApplier;
    int32_t preparedKind;
    // The object's transform, asked for once: an object keeps its transform for life, and a step
    // would otherwise ask the engine for it through the component every frame.
    Transform* ownTransform;

    enum ResolvedKey : int32_t
    {
        kHasStartCallback = 1,
        kHasUpdateCallback = 2,
        kHasCompleteCallback = 4,
        kHasLookAt = 8,
    };

    // Every launched tween's table, newest first.
    static inline VSystemArrayList* registry = nullptr;
    static inline GameObject* fadeScreen = nullptr;

    // Launching and the argument table.
    static TweenRunner* AttachRunner(GameObject* target, TweenArgs* tweenArgs);
    static TweenArgs* MakeArgs(VArrayOf<VObject*>* pairs);
    static TweenArgs* NormalizeArgs(TweenArgs* tweenArgs);
    static VString* MakeTweenId();

    // Engine messages and routines.
    void Awake();
    VIterator Start();
    VIterator DelayRoutine();
    VIterator RestartRoutine();
    void Update();
    void FixedUpdate();
    // Turns a moving, shaking or punched object toward its `lookat`.
    void LateUpdate();
    void OnEnable();

    // Life cycle.
    void ReadArgs();
    void SelectEasing();
    void BeginRun();
    void ResolveConflicts();
    void Step();
    void AdvanceTime();
    void Complete();
    void Loop();
    void Release();
    // Runs the applier: the prepared kind's own step while `applier` is still its delegate.
    void Apply();
    void SendCallback(VString* callbackKey);
    // SendCallback for a callback whose key the table had when the runner resolved its keys.
    void SendResolvedCallback(ResolvedKey callback, VString* callbackKey);
    void ResolveKeys();
    void RestartDelay();
    void PauseRunner();
    bool MatchesKind(VString* selector);

    // Starters: the full forms take the object and a table, the shorthand forms positional values.
    static void TweenPositionTo(GameObject* target, TweenArgs* tweenArgs);
    static void TweenPositionTo(GameObject* target, Vector3 location, float time);
    static void TweenPositionFrom(GameObject* target, TweenArgs* tweenArgs);
    static void TweenPositionFrom(GameObject* target, Vector3 location, float time);
    static void TweenPositionOffset(GameObject* target, TweenArgs* tweenArgs);
    static void TweenPositionOffset(GameObject* target, Vector3 amount, float time);
    static void TweenPositionRelative(GameObject* target, TweenArgs* tweenArgs);
    static void TweenPositionRelative(GameObject* target, Vector3 amount, float time);
    static void WarmUp(GameObject* target);
    static void TweenScaleTo(GameObject* target, TweenArgs* tweenArgs);
    static void TweenScaleTo(GameObject* target, Vector3 scale, float time);
    static void TweenScaleFrom(GameObject* target, TweenArgs* tweenArgs);
    static void TweenScaleFrom(GameObject* target, Vector3 scale, float time);
    static void TweenScaleOffset(GameObject* target, TweenArgs* tweenArgs);
    static void TweenScaleOffset(GameObject* target, Vector3 amount, float time);
    static void TweenScaleRelative(GameObject* target, TweenArgs* tweenArgs);
    static void TweenScaleRelative(GameObject* target, Vector3 amount, float time);
    static void TweenRotationTo(GameObject* target, TweenArgs* tweenArgs);
    static void TweenRotationTo(GameObject* target, Vector3 angles, float time);
    static void TweenRotationFrom(GameObject* target, TweenArgs* tweenArgs);
    static void TweenRotationFrom(GameObject* target, Vector3 angles, float time);
    static void TweenRotationOffset(GameObject* target, TweenArgs* tweenArgs);
    static void TweenRotationOffset(GameObject* target, Vector3 amount, float time);
    static void TweenRotationRelative(GameObject* target, TweenArgs* tweenArgs);
    static void TweenRotationRelative(GameObject* target, Vector3 amount, float time);
    static void TweenFacingTo(GameObject* target, TweenArgs* tweenArgs);
    static void TweenFacingTo(GameObject* target, Vector3 point, float time);
    static void TweenFacingFrom(GameObject* target, TweenArgs* tweenArgs);
    static void TweenFacingFrom(GameObject* target, Vector3 point, float time);
    static void TweenColourTo(GameObject* target, TweenArgs* tweenArgs);
    static void TweenColourTo(GameObject* target, Color colour, float time);
    static void TweenColourFrom(GameObject* target, TweenArgs* tweenArgs);
    static void TweenColourFrom(GameObject* target, Color colour, float time);
    static void TweenOpacityTo(GameObject* target, TweenArgs* tweenArgs);
    static void TweenOpacityTo(GameObject* target, float opacity, float time);
    static void TweenOpacityFrom(GameObject* target, TweenArgs* tweenArgs);
    static void TweenOpacityFrom(GameObject* target, float opacity, float time);
    static void TweenSoundTo(GameObject* target, TweenArgs* tweenArgs);
    static void TweenSoundTo(GameObject* target, float volume, float pitch, float time);
    static void TweenSoundFrom(GameObject* target, TweenArgs* tweenArgs);
    static void TweenSoundFrom(GameObject* target, float volume, float pitch, float time);
    static void TweenOneShot(GameObject* target, TweenArgs* tweenArgs);
    static void TweenOneShot(GameObject* target, QuorlEngine::AudioClip* clip, float wait);
    static void TweenShakeLocation(GameObject* target, TweenArgs* tweenArgs);
    static void TweenShakeLocation(GameObject* target, Vector3 amount, float time);
    static void TweenShakeScale(GameObject* target, TweenArgs* tweenArgs);
    static void TweenShakeScale(GameObject* target, Vector3 amount, float time);
    static void TweenShakeAngles(GameObject* target, TweenArgs* tweenArgs);
    static void TweenShakeAngles(GameObject* target, Vector3 amount, float time);
    static void TweenPunchLocation(GameObject* target, TweenArgs* tweenArgs);
    static void TweenPunchLocation(GameObject* target, Vector3 amount, float time);
    static void TweenPunchAngles(GameObject* target, TweenArgs* tweenArgs);
    static void TweenPunchAngles(GameObject* target, Vector3 amount, float time);
    static void TweenPunchScale(GameObject* target, TweenArgs* tweenArgs);
    static void TweenPunchScale(GameObject* target, Vector3 amount, float time);
    static void TweenValue(GameObject* target, TweenArgs* tweenArgs);
    // The camera fade: a colour tween of the fade screen; an error and nothing else without one.
    static void TweenCameraFadeTo(TweenArgs* tweenArgs);
    static void TweenCameraFadeTo(float amount, float time);
    static void TweenCameraFadeFrom(TweenArgs* tweenArgs);
    static void TweenCameraFadeFrom(float amount, float time);

    // The camera fade screen: one full-screen GUI texture, transparent grey until a fade tweens it.
    static QuorlEngine::Texture2D* MakeSolidTexture(Color colour);
    static GameObject* AddFadeScreen(QuorlEngine::Texture* texture, int32_t depth);
    static GameObject* AddFadeScreen(QuorlEngine::Texture* texture);
    static GameObject* AddFadeScreen();
    static void SwapFadeTexture(QuorlEngine::Texture* texture);
    static void SetFadeScreenDepth(int32_t depth);
    static void RemoveFadeScreen();

    // Damped steps: each call moves a property one smoothing step toward its target.
    static void StepPositionToward(GameObject* target, TweenArgs* tweenArgs);
    static void StepPositionToward(GameObject* target, Vector3 location, float time);
    static void StepScaleToward(GameObject* target, TweenArgs* tweenArgs);
    static void StepScaleToward(GameObject* target, Vector3 scale, float time);
    static void StepRotationToward(GameObject* target, TweenArgs* tweenArgs);
    static void StepRotationToward(GameObject* target, Vector3 angles, float time);
    static void StepFacingToward(GameObject* target, TweenArgs* tweenArgs);
    static void StepFacingToward(GameObject* target, Vector3 point, float time);
    static void StepColourToward(GameObject* target, TweenArgs* tweenArgs);
    static void StepColourToward(GameObject* target, Color colour, float time);
    static void StepOpacityToward(GameObject* target, TweenArgs* tweenArgs);
    static void StepOpacityToward(GameObject* target, float opacity, float time);
    static void StepSoundToward(GameObject* target, TweenArgs* tweenArgs);
    static void StepSoundToward(GameObject* target, float volume, float pitch, float time);

    // Stop, pause, resume and count.
    static void Stop();
    static void Stop(GameObject* target);
    static void Stop(GameObject* target, bool includeChildren);
    static void Stop(VString* selector);
    static void Stop(GameObject* target, VString* selector);
    static void Stop(GameObject* target, VString* selector, bool includeChildren);
    static void StopNamed(VString* tweenName);
    static void StopNamed(GameObject* target, VString* tweenName);
    static void StopNamed(GameObject* target, VString* tweenName, bool includeChildren);
    static void Pause();
    static void Pause(GameObject* target);
    static void Pause(GameObject* target, bool includeChildren);
    static void Pause(VString* selector);
    static void Pause(GameObject* target, VString* selector);
    static void Pause(GameObject* target, VString* selector, bool includeChildren);
    static void Resume();
    static void Resume(GameObject* target);
    static void Resume(GameObject* target, bool includeChildren);
    static void Resume(VString* selector);
    static void Resume(GameObject* target, VString* selector);
    static void Resume(GameObject* target, VString* selector, bool includeChildren);
    static int32_t Count();
    static int32_t Count(VString* selector);
    static int32_t Count(GameObject* target);
    static int32_t Count(GameObject* target, VString* selector);

    // Paths and approaches.
    static VArrayOf<Vector3>* BuildPathControlPoints(VArrayOf<Vector3>* points);
    static Vector3 InterpolatePath(VArrayOf<Vector3>* controlPoints, float t);
    static float MeasurePath(VArrayOf<Vector3>* points);
    static float MeasurePath(VArrayOf<Transform*>* points);
    static Vector3 PathPointAt(VArrayOf<Vector3>* points, float t);
    static Vector3 PathPointAt(VArrayOf<Transform*>* points, float t);
    static void PlaceOnPath(GameObject* target, VArrayOf<Vector3>* points, float t);
    static void PlaceOnPath(GameObject* target, VArrayOf<Transform*>* points, float t);
    static void PlaceOnPath(Transform* target, VArrayOf<Vector3>* points, float t);
    static void PlaceOnPath(Transform* target, VArrayOf<Transform*>* points, float t);
    static void DrawLineSegments(VArrayOf<Vector3>* points);
    static void DrawLineSegments(VArrayOf<Vector3>* points, Color color);
    static void DrawLineSegments(VArrayOf<Transform*>* points);
    static void DrawLineSegments(VArrayOf<Transform*>* points, Color color);
    static void DrawLineSegmentsEditor(VArrayOf<Vector3>* points);
    static void DrawLineSegmentsEditor(VArrayOf<Vector3>* points, Color color);
    static void DrawLineSegmentsEditor(VArrayOf<Transform*>* points);
    static void DrawLineSegmentsEditor(VArrayOf<Transform*>* points, Color color);
    static void DrawSmoothPath(VArrayOf<Vector3>* points);
    static void DrawSmoothPath(VArrayOf<Vector3>* points, Color color);
    static void DrawSmoothPath(VArrayOf<Transform*>* points);
    static void DrawSmoothPath(VArrayOf<Transform*>* points, Color color);
    static void DrawSmoothPathEditor(VArrayOf<Vector3>* points);
    static void DrawSmoothPathEditor(VArrayOf<Vector3>* points, Color color);
    static void DrawSmoothPathEditor(VArrayOf<Transform*>* points);
    static void DrawSmoothPathEditor(VArrayOf<Transform*>* points, Color color);
    static float ApproachFloat(float current, float target, float speed);
    static Vector2 ApproachVector2(Vector2 current, Vector2 target, float speed);
    static Vector3 ApproachVector3(Vector3 current, Vector3 target, float speed);
    static Rect ApproachRect(Rect current, Rect target, float speed);

    // Target preparation, once per tween at its first run: each routine fills the target arrays
    // of its kind and answers whether the kind's applier can run (false: released, no applier).
    void PrepareTargets();
    bool PrepareValueScalar();
    bool PrepareValueVector2();
    bool PrepareValueVector3();
    bool PrepareValueColour();
    bool PrepareValueRectangle();
    bool PrepareColour();
    bool PrepareSound();
    bool PreparePositionPath();
    bool PreparePositionGoal();
    bool PreparePositionOffset();
    bool PrepareScaleGoal();
    bool PrepareScaleRelative();
    bool PrepareScaleOffset();
    bool PrepareRotationGoal();
    bool PrepareRotationOffset();
    bool PrepareRotationRelative();
    bool PrepareShakeLocation();
    bool PrepareShakeScale();
    bool PrepareShakeAngles();
    bool PreparePunchLocation();
    bool PreparePunchAngles();
    bool PreparePunchScale();
    bool PrepareFacing();
    bool PrepareOneShot();
    static float ShortestAngleLerp(float start, float end, float t);

    // Appliers, one per kind, called through `applier`.
    using ApplyStep = void (TweenRunner::*)();
    void ApplyValueScalar();
    void ApplyValueVector2();
    void ApplyValueVector3();
    void ApplyValueColour();
    void ApplyValueRectangle();
    void ApplyColour();
    void ApplySound();
    void ApplyOneShot() {}
    void ApplyPositionPath();
    void ApplyPositionGoal();
    void ApplyPositionOffset();
    void ApplyScale();
    void ApplyRotationGoal();
    void ApplyRotationOffset();
    void ApplyFacing();
    void ApplyShakeLocation();
    void ApplyShakeScale();
    void ApplyShakeAngles();
    void ApplyPunchLocation();
    void ApplyPunchAngles();
    void ApplyPunchScale();
    static float PunchCurve(float amplitude, float t);

private:
    float Ease(float start, float end, float t);
    // The selected easing's curve while `easingFunction` is still its delegate, else null; easing
    // with a null curve goes through the delegate.
    EasingCurves::Curve DirectCurve() const;
    float EaseWith(EasingCurves::Curve curve, float start, float end, float t);
    void EaseVector(int32_t start, int32_t end, int32_t current);
    // Eases slot 2 from slots 0 and 1; answers the value to write (slot 1 at the end).
    Vector2 EaseVector2Targets();
    Color EaseColourRow(VArrayOf<Color>* row);
    Vector3& VectorSlot(int32_t slot) { return VArrayElements<Vector3>(vectorTargets)[slot]; }
    Transform* OwnTransform() { return QuorlEngine::Object::op_Implicit(ownTransform) ? ownTransform : ownTransform = get_transform(); }
    Vector3 ReadPosition();
    void WritePosition(Vector3 position);
    Vector3 ReadAngles();
    void WriteAngles(Vector3 angles);
    void BeginPhysicsStep(bool angles);
    void EndPhysicsStep(bool angles);
    void DrawShakeOffset();
    void DrawPunchOffset();
    void RateToDuration(float distance);
    void NewVectorTargets(int32_t count);
    bool PrepareRotationAdded(float unitsPerAmount);
    QuorlEngine::Rigidbody* PhysicsBody();
};

}
