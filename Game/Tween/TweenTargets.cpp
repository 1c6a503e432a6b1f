/*
 * Picks the routines for a tween and fills the arrays its applier reads. PrepareTargets finds the
 * row for the family and operation, runs its prepare routine and, if that succeeds, stores the
 * applier; Apply then runs it on each step. The prepare routines put the start in slot 0 and the
 * goal, or for shakes and punches the strength, in slot 1, except for paths, which hold curve
 * points, and one-shots, which need no targets. A rate in the table turns the distance into a
 * duration for the kinds that measure one.
 */
#include <cmath>
#include <iterator>
#include <string>

#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenMessages.h"
#include "Game/Tween/TweenRunner.h"
#include "Game/Tween/TweenSources.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Renderer.h"

// What a tween animates between: the start and end values of its kind, read from the object and
// the argument table once, at the first run, and the kind's applier.
namespace Game
{
namespace
{
using namespace TweenKeys;
using QuorlEngine::Color;
using QuorlEngine::Rect;
using QuorlEngine::Transform;
using QuorlEngine::Vector2;
using QuorlEngine::Vector3;

using Prepare = bool (TweenRunner::*)();
using BindApplier = VDelegate* (*)(VClass*, VObject*);

// One way to animate. `applier` and `apply` lead to the same method: the first makes a delegate
// for the runner's field, the second allows a direct call without the delegate.
struct KindEntry
{
    const char* family;
    const char* operation;
    Prepare prepare;
    BindApplier applier;
    TweenRunner::ApplyStep apply;
};

// Building both forms from one name keeps the delegate and the direct call of a row from pointing
// at different methods.
#define QUORL_TWEEN_KIND(family, operation, prepare, apply) \
    KindEntry { family, operation, &TweenRunner::prepare, &Vaxo::Bind<&TweenRunner::apply>, &TweenRunner::apply }
// The kinds a family and operation name; the path and one-shot kinds last, found by other means.
const KindEntry kKinds[] = {
    QUORL_TWEEN_KIND(kValue, kScalar, PrepareValueScalar, ApplyValueScalar),
    QUORL_TWEEN_KIND(kValue, kVector2, PrepareValueVector2, ApplyValueVector2),
    QUORL_TWEEN_KIND(kValue, kVector3, PrepareValueVector3, ApplyValueVector3),
    QUORL_TWEEN_KIND(kValue, kColour, PrepareValueColour, ApplyValueColour),
    QUORL_TWEEN_KIND(kValue, kRectangle, PrepareValueRectangle, ApplyValueRectangle),
    QUORL_TWEEN_KIND(kColour, kGoal, PrepareColour, ApplyColour),
    QUORL_TWEEN_KIND(kSound, kGoal, PrepareSound, ApplySound),
    QUORL_TWEEN_KIND(kPosition, kGoal, PreparePositionGoal, ApplyPositionGoal),
    QUORL_TWEEN_KIND(kPosition, kRelative, PreparePositionOffset, ApplyPositionOffset),
    QUORL_TWEEN_KIND(kPosition, kOffset, PreparePositionOffset, ApplyPositionOffset),
    QUORL_TWEEN_KIND(kScale, kGoal, PrepareScaleGoal, ApplyScale),
    QUORL_TWEEN_KIND(kScale, kRelative, PrepareScaleRelative, ApplyScale),
    QUORL_TWEEN_KIND(kScale, kOffset, PrepareScaleOffset, ApplyScale),
    QUORL_TWEEN_KIND(kRotation, kGoal, PrepareRotationGoal, ApplyRotationGoal),
    QUORL_TWEEN_KIND(kRotation, kOffset, PrepareRotationOffset, ApplyRotationOffset),
    QUORL_TWEEN_KIND(kRotation, kRelative, PrepareRotationRelative, ApplyRotationOffset),
    QUORL_TWEEN_KIND(kShake, kLocation, PrepareShakeLocation, ApplyShakeLocation),
    QUORL_TWEEN_KIND(kShake, kScale, PrepareShakeScale, ApplyShakeScale),
    QUORL_TWEEN_KIND(kShake, kAngles, PrepareShakeAngles, ApplyShakeAngles),
    QUORL_TWEEN_KIND(kPunch, kLocation, PreparePunchLocation, ApplyPunchLocation),
    QUORL_TWEEN_KIND(kPunch, kAngles, PreparePunchAngles, ApplyPunchAngles),
    QUORL_TWEEN_KIND(kPunch, kScale, PreparePunchScale, ApplyPunchScale),
    QUORL_TWEEN_KIND(kFacing, kGoal, PrepareFacing, ApplyFacing),
    QUORL_TWEEN_KIND(kPosition, kGoal, PreparePositionPath, ApplyPositionPath),
    QUORL_TWEEN_KIND(kOneShot, nullptr, PrepareOneShot, ApplyOneShot),
};
#undef QUORL_TWEEN_KIND
// The two references below rely on the path row being second to last and the one-shot row last, so
// new rows must go above them.
constexpr int32_t kKindCount = static_cast<int32_t>(std::size(kKinds));
const KindEntry& kPositionPath = kKinds[kKindCount - 2];
const KindEntry& kOneShotKind = kKinds[kKindCount - 1];

// Returns null when the pair names no kind. One-shots are settled first because they carry no
// operation. The path test comes before the scan because the path row has the same family and
// operation as the plain position goal, which the scan would return instead.
const KindEntry* FindKind(VString* family, VString* operation, TweenArgs* args)
{
    if (family == nullptr)
        return nullptr;
    const std::string familyText = Vaxo::StringToUtf8(family);
    if (familyText == kOneShot)
        return &kOneShotKind;
    if (operation == nullptr)
        return nullptr;
    const std::string operationText = Vaxo::StringToUtf8(operation);
    if (familyText == kPosition && operationText == kGoal && HasArg<kPath>(args))
        return &kPositionPath;
    // The scan stops before the last two rows; the one-shot row has a null operation, which must
    // not be compared with a string.
    for (int32_t i = 0; i < kKindCount - 2; ++i)
        if (familyText == kKinds[i].family && operationText == kKinds[i].operation)
            return &kKinds[i];
    return nullptr;
}


// How x, y and z (or the whole amount) change a vector.
enum class Combine
{
    // Used for goals and for shake and punch strengths; Add serves offsets and added rotations,
    // Multiply relative scales.
    Replace,
    Add,
    Multiply,
};

float Combined(float value, float amount, Combine how)
{
    switch (how)
    {
        case Combine::Replace: return amount;
        case Combine::Add: return value + amount;
        case Combine::Multiply: return value * amount;
    }
    return value;
}

Vector3 CombinedVector(Vector3 value, Vector3 amount, Combine how)
{
    return { Combined(value.x, amount.x, how), Combined(value.y, amount.y, how), Combined(value.z, amount.z, how) };
}

// x, y and z, each when present, combined into single components (scaled: turns to degrees).
Vector3 CombineAxes(TweenArgs* args, Vector3 value, Combine how, float scale = 1.0f)
{
    // An absent axis keeps its value: adding y = 5 to (1, 2, 3) gives (1, 7, 3). With a scale of
    // 360, x = 0.25 adds 90 degrees.
    if (HasArg<kX>(args))
        value.x = Combined(value.x, ReadArg<float, kX>(args) * scale, how);
    if (HasArg<kY>(args))
        value.y = Combined(value.y, ReadArg<float, kY>(args) * scale, how);
    if (HasArg<kZ>(args))
        value.z = Combined(value.z, ReadArg<float, kZ>(args) * scale, how);
    return value;
}

// The amount under `amount` combined whole, else x, y and z.
Vector3 CombineAmount(TweenArgs* args, Vector3 value, Combine how, float scale = 1.0f)
{
    // A whole amount makes x, y and z irrelevant, even where one of its components is zero.
    if (HasArg<kAmount>(args))
        return CombinedVector(value, ReadArg<Vector3, kAmount>(args) * scale, how);
    return CombineAxes(args, value, how, scale);
}

// A key that takes a Transform (read through `fromTransform`) or a Vector3; the main key replaces
// the goal whole, else x, y and z replace its components; any other value leaves it.
template<const char* K>
Vector3 ReadGoal(TweenArgs* args, Vector3 goal, Vector3 (*fromTransform)(Transform*))
{
    // Starting from the current state, x = 5 turns (1, 2, 3) into (5, 2, 3), so the other axes do
    // not move.
    if (!HasArg<K>(args))
        return CombineAxes(args, goal, Combine::Replace);
    VObject* value = ArgValue<K>(args);
    if (IsBoxed<Vector3>(value))
        return UnboxExactly<Vector3>(value);
    if (Transform* transform = ExactTransform(value))
        return fromTransform(transform);
    return goal;
}

Vector3 WorldPositionOf(Transform* transform) { return transform->get_position(); }
Vector3 LocalScaleOf(Transform* transform) { return transform->get_localScale(); }
Vector3 WorldAnglesOf(Transform* transform) { return transform->get_eulerAngles(); }

template<class T>
VArrayOf<T>* NewTargets(int32_t count)
{
    return Vaxo::NewArrayOf<T>(count);
}

// Start and end begin equal, so a goal that changes only some channels keeps the rest. Slot 2 is
// not filled here.
VArrayOf<Color>* NewColourRow(Color start)
{
    VArrayOf<Color>* row = Vaxo::NewArrayOf<Color>(3);
    Vaxo::ArrayAt<Color>(row, 0) = start;
    Vaxo::ArrayAt<Color>(row, 1) = start;
    return row;
}
}

void TweenRunner::PrepareTargets()
{
    // Found through the runner's own family and operation fields; the table is consulted only to
    // tell a path from a plain position goal.
    const KindEntry* kind = FindKind(family, operation, args);
    if (kind == nullptr)
    {
        // Stepping without an applier would fail every frame and never end.
        QuorlEngine::Debug::LogError(TweenMessages::kNoApplier, this);
        Release();
        return;
    }
    // A routine that refuses its arguments has said why and released the runner.
    if (!(this->*kind->prepare)())
        return;
    // Stored only after the prepare routine has succeeded, so the applier never runs on targets
    // that were refused. The second copy lets Apply notice when the field has since been given
    // another delegate.
    applier = preparedApplier = static_cast<ApplyFunction*>(kind->applier(VClassOf<ApplyFunction>::Get(), this));
    // The row is kept as an index; the subtraction is valid because FindKind returns only pointers
    // into kKinds.
    preparedKind = static_cast<int32_t>(kind - kKinds);
}

void TweenRunner::Apply()
{
    // While the field still holds the prepared delegate, the method is called directly through the
    // table. Any other delegate goes through the invoke below, so replacing the applier takes
    // effect.
    if (applier == preparedApplier && applier != nullptr)
    {
        // Read into a local first: g++ 12's bounds check of a member-function call made straight
        // through an array element tests a wrong index and stops sanitized builds on every step.
        const ApplyStep step = kKinds[preparedKind].apply;
        (this->*step)();
    }
    else
        Vaxo::InvokeDelegate<void>(applier);
}

void TweenRunner::NewVectorTargets(int32_t count) { vectorTargets = NewTargets<Vector3>(count); }

// A rate overrides the duration: a distance of 10 at a rate of 4 gives 2.5. The unit is that of
// the distance, so rotations count degrees. Callers must fill their targets first, since the
// distance is measured between them.
void TweenRunner::RateToDuration(float distance)
{
    if (HasArg<kRate>(args))
        duration = distance / ReadArg<float, kRate>(args);
}

// Goes the short way round the circle, and its result may leave 0 to 360. From 350 to 10 the
// difference is -340, so at t = 1 it gives 350 + 20 = 370; from 10 to 350 it gives 10 - 20 = -10.
// Differences of up to 180 either way are interpolated as they are.
float TweenRunner::ShortestAngleLerp(float start, float end, float t)
{
    if (end - start < -180.0f)
        return start + (360.0f - start + end) * t;
    if (end - start > 180.0f)
        return start - (360.0f - end + start) * t;
    return start + (end - start) * t;
}

bool TweenRunner::PrepareValueScalar()
{
    floatTargets = NewTargets<float>(3);
    Vaxo::ArrayAt<float>(floatTargets, 0) = ReadArg<float, kOrigin>(args);
    Vaxo::ArrayAt<float>(floatTargets, 1) = ReadArg<float, kGoal>(args);
    // The absolute value keeps the duration positive for a falling value: from 10 to 2 at a rate
    // of 4 takes 2.
    RateToDuration(std::fabs(Vaxo::ArrayAt<float>(floatTargets, 0) - Vaxo::ArrayAt<float>(floatTargets, 1)));
    return true;
}

bool TweenRunner::PrepareValueVector2()
{
    vector2Targets = NewTargets<Vector2>(3);
    const Vector2 origin = ReadArg<Vector2, kOrigin>(args), goal = ReadArg<Vector2, kGoal>(args);
    Vaxo::ArrayAt<Vector2>(vector2Targets, 0) = origin;
    Vaxo::ArrayAt<Vector2>(vector2Targets, 1) = goal;
    // The points are lifted to three dimensions with z = 0 to use the vector distance, which
    // leaves the length unchanged.
    RateToDuration(std::fabs(Vector3::Distance(Vector3 { origin.x, origin.y, 0.0f }, Vector3 { goal.x, goal.y, 0.0f })));
    return true;
}

bool TweenRunner::PrepareValueVector3()
{
    NewVectorTargets(3);
    VectorSlot(0) = ReadArg<Vector3, kOrigin>(args);
    VectorSlot(1) = ReadArg<Vector3, kGoal>(args);
    RateToDuration(std::fabs(Vector3::Distance(VectorSlot(0), VectorSlot(1))));
    return true;
}

// A single row in the same layout PrepareColour uses. No distance is taken between colours, so a
// rate has no effect here.
bool TweenRunner::PrepareValueColour()
{
    colorTargets = NewTargets<VArrayOf<Color>*>(1);
    VArrayOf<Color>* row = NewColourRow(ReadArg<Color, kOrigin>(args));
    Vaxo::ArrayAt<Color>(row, 1) = ReadArg<Color, kGoal>(args);
    Vaxo::ArrayAt<VArrayOf<Color>*>(colorTargets, 0) = row;
    return true;
}

// Rectangles have no distance either, and the duration stays as it was.
bool TweenRunner::PrepareValueRectangle()
{
    rectTargets = NewTargets<Rect>(3);
    Vaxo::ArrayAt<Rect>(rectTargets, 0) = ReadArg<Rect, kOrigin>(args);
    Vaxo::ArrayAt<Rect>(rectTargets, 1) = ReadArg<Rect, kGoal>(args);
    return true;
}

bool TweenRunner::PrepareColour()
{
    // A renderer gives a row per material; every other colour source one row.
    if (QuorlEngine::Renderer* renderer = MaterialRowsSource(get_gameObject()))
    {
        // Fetched once, so the number of rows and the colours read into them come from the same
        // array.
        VArrayOf<QuorlEngine::Material*>* materials = renderer->get_materials();
        colorTargets = NewTargets<VArrayOf<Color>*>(Vaxo::ArrayLengthOrZero(materials));
        for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(materials); ++i)
            Vaxo::ArrayAt<VArrayOf<Color>*>(colorTargets, i) =
                NewColourRow(Vaxo::ArrayAt<QuorlEngine::Material*>(materials, i)->GetColor(ColorPropertyText(colorProperty)));
    }
    else
    {
        colorTargets = NewTargets<VArrayOf<Color>*>(1);
        Vaxo::ArrayAt<VArrayOf<Color>*>(colorTargets, 0) = NewColourRow(ReadColourSource(get_gameObject()));
    }
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(colorTargets); ++i)
    {
        // A reference into the row, so the changes below land in the stored goal. Each row starts
        // from its own material's colour, so materials of different colours keep what the table
        // does not name.
        Color& end = Vaxo::ArrayAt<Color>(Vaxo::ArrayAt<VArrayOf<Color>*>(colorTargets, i), 1);
        end = ColourFromArgs(args, end);
        // Amount comes before opacity, as in TweenColourFrom, and either overrides the alpha found
        // by ColourFromArgs.
        if (HasArg<kAmount>(args))
            end.a = ReadArg<float, kAmount>(args);
        else if (HasArg<kOpacity>(args))
            end.a = ReadArg<float, kOpacity>(args);
    }
    return true;
}

bool TweenRunner::PrepareSound()
{
    // A source named in the table wins over the object's own component.
    QuorlEngine::AudioSource* source = HasArg<kSource>(args) ? ReadRefArg<QuorlEngine::AudioSource, kSource>(args) : GetComponent<QuorlEngine::AudioSource>();
    if (!QuorlEngine::Object::op_Implicit(source))
    {
        QuorlEngine::Debug::LogError(TweenMessages::kSoundWithoutSource, this);
        Release();
        return false;
    }
    vector2Targets = NewTargets<Vector2>(3);
    // Volume travels as x and pitch as y, so one vector array serves both. A missing key makes the
    // goal equal the start, and that property does not change.
    const Vector2 start { source->get_volume(), source->get_pitch() };
    Vaxo::ArrayAt<Vector2>(vector2Targets, 0) = start;
    Vaxo::ArrayAt<Vector2>(vector2Targets, 1) =
        Vector2 { ReadArgOr<float, kVolume>(args, start.x), ReadArgOr<float, kPitch>(args, start.y) };
    audioSource = source;
    return true;
}

bool TweenRunner::PrepareOneShot()
{
    QuorlEngine::AudioSource* source = HasArg<kSource>(args) ? ReadRefArg<QuorlEngine::AudioSource, kSource>(args) : GetComponent<QuorlEngine::AudioSource>();
    QuorlEngine::AudioClip* clip = ReadRefArg<QuorlEngine::AudioClip, kClip>(args);
    // Tested before the source, so a refused one-shot does not leave a new AudioSource on the
    // object.
    if (!QuorlEngine::Object::op_Implicit(clip))
    {
        // Without a clip there is nothing to play and no length to wait.
        QuorlEngine::Debug::LogError(TweenMessages::kOneShotWithoutClip, this);
        Release();
        return false;
    }
    if (!QuorlEngine::Object::op_Implicit(source))
    {
        source = get_gameObject()->AddComponent<QuorlEngine::AudioSource>();
        // Turned off so that the added component does not start playing by itself.
        source->set_playOnAwake(false);
    }
    source->set_clip(clip);
    if (HasArg<kPitch>(args))
        source->set_pitch(ReadArg<float, kPitch>(args));
    if (HasArg<kVolume>(args))
        source->set_volume(ReadArg<float, kVolume>(args));
    // The pitch must be set before this line, because it changes how long the clip lasts: 4
    // seconds at pitch 2 play in 2. A duration from the table is replaced.
    duration = clip->get_length() / source->get_pitch();
    audioSource = source;
    return true;
}

bool TweenRunner::PrepareFacing()
{
    Transform* own = OwnTransform();
    NewVectorTargets(3);
    VectorSlot(0) = own->get_eulerAngles();
    if (!HasArg<kLookAt>(args))
    {
        QuorlEngine::Debug::LogError(TweenMessages::kFacingWithoutLookAt, this);
        Release();
    }
    else
        TurnTowardLookAt(own, args);
    // The object has been turned only to read the goal angles; the next line puts it back, so
    // nothing shows before the tween's steps.
    VectorSlot(1) = own->get_eulerAngles();
    own->set_eulerAngles(VectorSlot(0));
    if (HasArg<kAxis>(args))
        VectorSlot(1) = RestrictToAxis(args, VectorSlot(0), VectorSlot(1));
    // Unwraps the goal so that plain interpolation takes the short way: a start of 350 and a goal
    // of 10 become 350 and 370. It follows the axis restriction so that the final angles are the
    // ones unwrapped.
    VectorSlot(1) = Vector3 { ShortestAngleLerp(VectorSlot(0).x, VectorSlot(1).x, 1.0f), ShortestAngleLerp(VectorSlot(0).y, VectorSlot(1).y, 1.0f),
                              ShortestAngleLerp(VectorSlot(0).z, VectorSlot(1).z, 1.0f) };
    RateToDuration(std::fabs(Vector3::Distance(VectorSlot(0), VectorSlot(1))));
    return true;
}

bool TweenRunner::PreparePositionPath()
{
    VArrayOf<Vector3>* points = PathPointsOf(ArgValue<kPath>(args));
    const int32_t n = Vaxo::ArrayLengthOrZero(points);
    if (n < 2)
    {
        // A curve needs two points; with fewer its control points would be read outside the path.
        QuorlEngine::Debug::LogError(TweenMessages::kShortPath, this);
        Release();
        return false;
    }
    const Vector3 current = OwnTransform()->get_position();
    // The current position becomes an extra first point unless the object already stands on the
    // first one or the table turns this off. An equal point would give a segment of no length.
    const bool fromCurrent = current != Vaxo::ArrayAt<Vector3>(points, 0) && ReadArgOr<bool, kPathFromCurrent>(args, true);
    const int32_t first = fromCurrent ? 2 : 1;
    // Room for the points, the optional current position and one control point at each end. Three
    // points starting from the current position need 6 slots: 1 is the position, 2 to 4 the
    // points, 0 and 5 the controls.
    NewVectorTargets(n + first + 1);
    if (fromCurrent)
        VectorSlot(1) = current;
    for (int32_t i = 0; i < n; ++i)
        VectorSlot(first + i) = Vaxo::ArrayAt<Vector3>(points, i);
    const int32_t last = Vaxo::ArrayLengthOrZero(vectorTargets) - 1;
    // Each end control mirrors the neighbouring point through the end point: with slot 1 at x = 0
    // and slot 2 at x = 3, slot 0 goes to x = -3. The points must all be in place by now.
    VectorSlot(0) = VectorSlot(1) + (VectorSlot(1) - VectorSlot(2));
    VectorSlot(last) = VectorSlot(last - 1) + (VectorSlot(last - 1) - VectorSlot(last - 2));
    // A closed path takes its controls from the other end instead, so the curve runs smoothly
    // through the point where it meets itself.
    if (VectorSlot(1) == VectorSlot(last - 1))
    {
        VectorSlot(0) = VectorSlot(last - 2);
        VectorSlot(last) = VectorSlot(2);
    }
    // Built only now, when the end controls have their final values.
    pathSpline = PathSpline::New(vectorTargets);
    // Uses the length measured along the path, not the straight distance between its ends.
    if (HasArg<kRate>(args))
        duration = MeasurePath(vectorTargets) / ReadArg<float, kRate>(args);
    return true;
}

bool TweenRunner::PreparePositionGoal()
{
    Transform* own = OwnTransform();
    NewVectorTargets(3);
    // The goal starts as a copy of the start, so axes the table does not name stay still.
    VectorSlot(0) = VectorSlot(1) = useLocalSpace ? own->get_localPosition() : own->get_position();
    VectorSlot(1) = ReadGoal<kLocation>(args, VectorSlot(1), &WorldPositionOf);
    // Needs the finished goal; written as the look-at, it makes the object face the way it is
    // going.
    if (ReadArgOr<bool, kOrient>(args, false))
        SetArg<kLookAt>(args, BoxArg(VectorSlot(1)));
    RateToDuration(std::fabs(Vector3::Distance(VectorSlot(0), VectorSlot(1))));
    return true;
}

bool TweenRunner::PreparePositionOffset()
{
    Transform* own = OwnTransform();
    // Five slots because the starting position is kept again in slot 3 and the starting angles in
    // slot 4, apart from the start and goal pair.
    NewVectorTargets(5);
    VectorSlot(4) = own->get_eulerAngles();
    VectorSlot(0) = VectorSlot(1) = VectorSlot(3) = own->get_position();
    VectorSlot(1) = CombineAmount(args, VectorSlot(1), Combine::Add);
    if (ReadArgOr<bool, kOrient>(args, false))
        SetArg<kLookAt>(args, BoxArg(VectorSlot(1)));
    RateToDuration(std::fabs(Vector3::Distance(VectorSlot(0), VectorSlot(1))));
    return true;
}

bool TweenRunner::PrepareScaleGoal()
{
    NewVectorTargets(3);
    VectorSlot(0) = VectorSlot(1) = OwnTransform()->get_localScale();
    VectorSlot(1) = ReadGoal<kScale>(args, VectorSlot(1), &LocalScaleOf);
    RateToDuration(std::fabs(Vector3::Distance(VectorSlot(0), VectorSlot(1))));
    return true;
}

bool TweenRunner::PrepareScaleRelative()
{
    NewVectorTargets(3);
    VectorSlot(0) = VectorSlot(1) = OwnTransform()->get_localScale();
    // Multiplies, so 1 means no change: a scale of (2, 2, 2) with x = 1.5 ends at (3, 2, 2).
    VectorSlot(1) = CombineAmount(args, VectorSlot(1), Combine::Multiply);
    RateToDuration(std::fabs(Vector3::Distance(VectorSlot(0), VectorSlot(1))));
    return true;
}

bool TweenRunner::PrepareScaleOffset()
{
    NewVectorTargets(3);
    VectorSlot(0) = VectorSlot(1) = OwnTransform()->get_localScale();
    // Adds, so 0 means no change: the same x = 1.5 on (2, 2, 2) ends at (3.5, 2, 2).
    VectorSlot(1) = CombineAmount(args, VectorSlot(1), Combine::Add);
    RateToDuration(std::fabs(Vector3::Distance(VectorSlot(0), VectorSlot(1))));
    return true;
}

bool TweenRunner::PrepareRotationGoal()
{
    Transform* own = OwnTransform();
    NewVectorTargets(3);
    VectorSlot(0) = VectorSlot(1) = useLocalSpace ? own->get_localEulerAngles() : own->get_eulerAngles();
    VectorSlot(1) = ReadGoal<kAngles>(args, VectorSlot(1), &WorldAnglesOf);
    // Must come before the duration is worked out: from 350 to 10 the rate then covers 20 degrees
    // instead of 340.
    VectorSlot(1) = Vector3 { ShortestAngleLerp(VectorSlot(0).x, VectorSlot(1).x, 1.0f), ShortestAngleLerp(VectorSlot(0).y, VectorSlot(1).y, 1.0f),
                              ShortestAngleLerp(VectorSlot(0).z, VectorSlot(1).z, 1.0f) };
    RateToDuration(std::fabs(Vector3::Distance(VectorSlot(0), VectorSlot(1))));
    return true;
}

// The goal is deliberately not shortened to the nearest equal angle, so several turns survive: 10
// degrees plus 2 turns ends at 730, and a rate counts all 720 degrees.
bool TweenRunner::PrepareRotationAdded(float unitsPerAmount)
{
    NewVectorTargets(4);
    VectorSlot(0) = VectorSlot(1) = VectorSlot(3) = OwnTransform()->get_eulerAngles();
    VectorSlot(1) = CombineAmount(args, VectorSlot(1), Combine::Add, unitsPerAmount);
    RateToDuration(std::fabs(Vector3::Distance(VectorSlot(0), VectorSlot(1))));
    return true;
}

// Amounts are already degrees: 90 adds a quarter turn.
bool TweenRunner::PrepareRotationOffset() { return PrepareRotationAdded(1.0f); }
// Amounts count whole turns.
bool TweenRunner::PrepareRotationRelative() { return PrepareRotationAdded(360.0f); }

bool TweenRunner::PrepareShakeLocation()
{
    NewVectorTargets(4);
    VectorSlot(3) = OwnTransform()->get_eulerAngles();
    VectorSlot(0) = OwnTransform()->get_position();
    // Slot 1 holds a strength per axis rather than a place to reach. It starts from zero, so axes
    // not named do not shake. No distance exists, so a rate is not read.
    VectorSlot(1) = CombineAmount(args, Vector3::get_zero(), Combine::Replace);
    return true;
}

bool TweenRunner::PrepareShakeScale()
{
    NewVectorTargets(3);
    VectorSlot(0) = OwnTransform()->get_localScale();
    // Without an amount, x = 0.5 alone gives a strength of (0.5, 0, 0).
    VectorSlot(1) = CombineAmount(args, Vector3::get_zero(), Combine::Replace);
    return true;
}

bool TweenRunner::PrepareShakeAngles()
{
    NewVectorTargets(3);
    // World angles are the base, whatever space the table asks for.
    VectorSlot(0) = OwnTransform()->get_eulerAngles();
    VectorSlot(1) = CombineAmount(args, Vector3::get_zero(), Combine::Replace);
    return true;
}

bool TweenRunner::PreparePunchLocation()
{
    // Slot 4 takes the starting angles, so the array must have at least five slots.
    NewVectorTargets(5);
    VectorSlot(4) = OwnTransform()->get_eulerAngles();
    VectorSlot(0) = OwnTransform()->get_position();
    VectorSlot(1) = CombineAmount(args, Vector3::get_zero(), Combine::Replace);
    return true;
}

bool TweenRunner::PreparePunchAngles()
{
    // One slot more than the scale punch; only the start and the strength are filled here.
    NewVectorTargets(4);
    VectorSlot(0) = OwnTransform()->get_eulerAngles();
    VectorSlot(1) = CombineAmount(args, Vector3::get_zero(), Combine::Replace);
    return true;
}

bool TweenRunner::PreparePunchScale()
{
    NewVectorTargets(3);
    VectorSlot(0) = OwnTransform()->get_localScale();
    // The strength replaces zero rather than the current scale, so an amount of zero means no
    // punch at all.
    VectorSlot(1) = CombineAmount(args, Vector3::get_zero(), Combine::Replace);
    return true;
}
}
