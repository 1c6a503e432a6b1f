/*
 * Carries out one step of a tween, with one Apply method per kind, from arrays that already hold
 * its start and end. In the eased kinds index 0 is the start, 1 the end and 2 the current value;
 * shakes and punches keep their amount in 1 and their offset in 2. Kinds that move by differences
 * remember the last applied value in slot 3. Position and rotation kinds, except ApplyFacing, run
 * between BeginPhysicsStep and EndPhysicsStep, which pass the result to the Rigidbody when physics
 * stepping is on. Several curves miss their end slightly, so goal kinds write the stored end at
 * progress 1.
 */
#include <cmath>

#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenRunner.h"
#include "Game/Tween/TweenSources.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"

// The per-kind steps: the runner's progress turned into the kind's current value and written to
// the object (directly, or through its Rigidbody), an audio source, a colour holder, or the
// argument table for the update callback.
namespace Game
{
namespace
{
using namespace TweenKeys;
using QuorlEngine::Color;
using QuorlEngine::Quaternion;
using QuorlEngine::Rect;
using QuorlEngine::Transform;
using QuorlEngine::Vector2;
using QuorlEngine::Vector3;

constexpr float kPunchPeriod = 0.3f;
constexpr float kTwoPi = 6.2831855f;

// Saves the object's world angles and turns it to its start angles while a translation in self
// space runs, so that it follows the axes it had when the look update turns it.
class StartOrientation
{
public:
    // Does nothing without a look-at argument. Otherwise the turn lasts as long as this object's
    // scope, so callers put the move in an inner block and the saved angles are back before
    // EndPhysicsStep runs.
    StartOrientation(Transform* transform, TweenArgs* args, Vector3 startAngles) : m_Transform(transform), m_Active(HasArg<kLookAt>(args))
    {
        if (!m_Active)
            return;
        m_Saved = transform->get_eulerAngles();
        transform->set_eulerAngles(startAngles);
    }
    ~StartOrientation()
    {
        if (m_Active)
            m_Transform->set_eulerAngles(m_Saved);
    }
    StartOrientation(const StartOrientation&) = delete;
    StartOrientation& operator=(const StartOrientation&) = delete;

private:
    Transform* m_Transform;
    bool m_Active;
    Vector3 m_Saved {};
};
}

EasingCurves::Curve TweenRunner::DirectCurve() const
{
    // The plain function stands in for the delegate only while the runner still holds the delegate
    // it selected by number. If another one has been set, the result is null and EaseWith invokes
    // that delegate instead.
    return easingFunction == selectedEasingFunction && easingFunction != nullptr ? EasingCurves::CurveOf(selectedEasing) : nullptr;
}

float TweenRunner::EaseWith(EasingCurves::Curve curve, float start, float end, float t)
{
    return curve != nullptr ? curve(start, end, t) : Vaxo::InvokeDelegate<float>(easingFunction, start, end, t);
}

float TweenRunner::Ease(float start, float end, float t) { return EaseWith(DirectCurve(), start, end, t); }

void TweenRunner::EaseVector(int32_t start, int32_t end, int32_t current)
{
    const Vector3 from = VectorSlot(start), to = VectorSlot(end);
    // Looked up once for the three components. The result is stored as the curve gives it,
    // overshoot included; callers choose the exact end themselves.
    const EasingCurves::Curve curve = DirectCurve();
    const float t = progress;
    VectorSlot(current) = Vector3 { EaseWith(curve, from.x, to.x, t), EaseWith(curve, from.y, to.y, t), EaseWith(curve, from.z, to.z, t) };
}

// A row holds start, end and current colour in that order. The eased colour is stored in the row
// and returned, without switching to the exact end.
QuorlEngine::Color TweenRunner::EaseColourRow(VArrayOf<Color>* row)
{
    const Color from = Vaxo::ArrayAt<Color>(row, 0), to = Vaxo::ArrayAt<Color>(row, 1);
    return Vaxo::ArrayAt<Color>(row, 2) = Color { Ease(from.r, to.r, progress), Ease(from.g, to.g, progress), Ease(from.b, to.b, progress),
                                                  Ease(from.a, to.a, progress) };
}

QuorlEngine::Vector2 TweenRunner::EaseVector2Targets()
{
    const Vector2 from = Vaxo::ArrayAt<Vector2>(vector2Targets, 0), to = Vaxo::ArrayAt<Vector2>(vector2Targets, 1);
    Vaxo::ArrayAt<Vector2>(vector2Targets, 2) = Vector2 { Ease(from.x, to.x, progress), Ease(from.y, to.y, progress) };
    // Slot 2 keeps the eased value while the caller gets the exact end. With ExpoOut from 0 to 100
    // the slot holds about 99.9 at progress 1, but 100 is returned.
    return progress == 1.0f ? to : Vaxo::ArrayAt<Vector2>(vector2Targets, 2);
}

TweenRunner::Vector3 TweenRunner::ReadPosition() { return useLocalSpace ? OwnTransform()->get_localPosition() : OwnTransform()->get_position(); }

void TweenRunner::WritePosition(Vector3 position)
{
    if (useLocalSpace)
        OwnTransform()->set_localPosition(position);
    else
        OwnTransform()->set_position(position);
}

TweenRunner::Vector3 TweenRunner::ReadAngles() { return useLocalSpace ? OwnTransform()->get_localEulerAngles() : OwnTransform()->get_eulerAngles(); }

void TweenRunner::WriteAngles(Vector3 angles)
{
    if (useLocalSpace)
        OwnTransform()->set_localRotation(Quaternion::Euler(angles));
    else
        OwnTransform()->set_rotation(Quaternion::Euler(angles));
}

QuorlEngine::Rigidbody* TweenRunner::PhysicsBody() { return GetComponent<QuorlEngine::Rigidbody>(); }

// The positions around a step matter only to the body that carries out a physics step's move.
void TweenRunner::BeginPhysicsStep(bool angles)
{
    // Holds world angles or a world position depending on the flag, so EndPhysicsStep must be
    // called with the same flag.
    if (usePhysicsStep)
        positionBeforeUpdate = angles ? OwnTransform()->get_eulerAngles() : OwnTransform()->get_position();
}

void TweenRunner::EndPhysicsStep(bool angles)
{
    if (!usePhysicsStep)
        return;
    Transform* own = OwnTransform();
    // The step has already been written to the transform; its result is read here, before the
    // lines below put the old pose back.
    positionAfterUpdate = angles ? own->get_eulerAngles() : own->get_position();
    // The body carries out the move in the physics step; the transform stays where it was.
    QuorlEngine::Rigidbody* body = PhysicsBody();
    if (angles)
    {
        own->set_eulerAngles(positionBeforeUpdate);
        if (QuorlEngine::Object::op_Implicit(body))
            body->MoveRotation(Quaternion::Euler(positionAfterUpdate));
    }
    else
    {
        own->set_position(positionBeforeUpdate);
        if (QuorlEngine::Object::op_Implicit(body))
            body->MovePosition(positionAfterUpdate);
    }
}

void TweenRunner::ApplyValueScalar()
{
    // A reference into the array, so the assignment below also stores the eased value for later
    // readers of slot 2.
    float& current = Vaxo::ArrayAt<float>(floatTargets, 2);
    current = Ease(Vaxo::ArrayAt<float>(floatTargets, 0), Vaxo::ArrayAt<float>(floatTargets, 1), progress);
    SetArg<kUpdateCallbackParam>(args, BoxArg(progress == 1.0f ? Vaxo::ArrayAt<float>(floatTargets, 1) : current));
}

void TweenRunner::ApplyValueVector2()
{
    SetArg<kUpdateCallbackParam>(args, BoxArg(EaseVector2Targets()));
}

void TweenRunner::ApplyValueVector3()
{
    EaseVector(0, 1, 2);
    SetArg<kUpdateCallbackParam>(args, BoxArg(progress == 1.0f ? VectorSlot(1) : VectorSlot(2)));
}

void TweenRunner::ApplyValueColour()
{
    VArrayOf<Color>* row = Vaxo::ArrayAt<VArrayOf<Color>*>(colorTargets, 0);
    const Color current = EaseColourRow(row);
    SetArg<kUpdateCallbackParam>(args, BoxArg(progress == 1.0f ? Vaxo::ArrayAt<Color>(row, 1) : current));
}

void TweenRunner::ApplyValueRectangle()
{
    const Rect from = Vaxo::ArrayAt<Rect>(rectTargets, 0), to = Vaxo::ArrayAt<Rect>(rectTargets, 1);
    Rect& current = Vaxo::ArrayAt<Rect>(rectTargets, 2);
    current = Rect { Ease(from.x, to.x, progress), Ease(from.y, to.y, progress), Ease(from.width, to.width, progress), Ease(from.height, to.height, progress) };
    SetArg<kUpdateCallbackParam>(args, BoxArg(progress == 1.0f ? to : current));
}

void TweenRunner::ApplyColour()
{
    // One row per colour to drive: row i belongs to material i, or row 0 alone to a single colour
    // source.
    const int32_t rows = Vaxo::ArrayLengthOrZero(colorTargets);
    for (int32_t i = 0; i < rows; ++i)
        EaseColourRow(Vaxo::ArrayAt<VArrayOf<Color>*>(colorTargets, i));
    // At the end the exact end colours, whatever the curve gives at 1.
    const int32_t written = progress == 1.0f ? 1 : 2;
    auto rowColour = [this, written](int32_t i) { return Vaxo::ArrayAt<Color>(Vaxo::ArrayAt<VArrayOf<Color>*>(colorTargets, i), written); };
    if (QuorlEngine::Renderer* renderer = MaterialRowsSource(get_gameObject()))
    {
        VArrayOf<QuorlEngine::Material*>* materials = renderer->get_materials();
        // The renderer may have more or fewer materials than there are rows; the smaller count
        // keeps both indexes in range.
        const int32_t count = rows < Vaxo::ArrayLengthOrZero(materials) ? rows : Vaxo::ArrayLengthOrZero(materials);
        for (int32_t i = 0; i < count; ++i)
            Vaxo::ArrayAt<QuorlEngine::Material*>(materials, i)->SetColor(ColorPropertyText(colorProperty), rowColour(i));
    }
    else if (rows > 0)
        WriteColourSource(get_gameObject(), rowColour(0));
}

void TweenRunner::ApplySound()
{
    const Vector2 written = EaseVector2Targets();
    // The pair carries volume in x and pitch in y.
    audioSource->set_volume(written.x);
    audioSource->set_pitch(written.y);
}

void TweenRunner::ApplyPositionPath()
{
    BeginPhysicsStep(false);
    auto clamp01 = [](float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); };
    // The eased value is the fraction of the path. Curves such as BackOut pass 1 on the way (about
    // 1.09 at progress 0.5), and without the clamp the spline would be extended beyond its last
    // section.
    WritePosition(pathSpline->PointAt(clamp01(Ease(0.0f, 1.0f, progress))));
    if (ReadArgOr<bool, kOrient>(args, false))
    {
        const float ahead = ReadArgOr<float, kAheadFraction>(args, TweenDefaults::pathLookAhead);
        // The look-ahead is added to progress before easing, so the distance looked ahead follows
        // the curve's speed. With QuadIn, progress 0.5 and 0.05 ahead, the object is at 0.25 of
        // the path and the point at about 0.30. Near the end the target stays on the last point.
        const float aheadProgress = progress + ahead < 1.0f ? progress + ahead : 1.0f;
        SetArg<kLookAt>(args, BoxArg(pathSpline->PointAt(clamp01(Ease(0.0f, 1.0f, aheadProgress)))));
        // Raised together with the argument, since this target is made during the run; the turn
        // itself is not done here.
        resolvedKeys |= kHasLookAt;
    }
    EndPhysicsStep(false);
}

void TweenRunner::ApplyPositionGoal()
{
    BeginPhysicsStep(false);
    EaseVector(0, 1, 2);
    WritePosition(progress == 1.0f ? VectorSlot(1) : VectorSlot(2));
    EndPhysicsStep(false);
}

void TweenRunner::ApplyPositionOffset()
{
    BeginPhysicsStep(false);
    {
        StartOrientation orientation(OwnTransform(), args, VectorSlot(4));
        EaseVector(0, 1, 2);
        // Moves by the change since the last step, so movement from elsewhere is kept. With a
        // linear offset from 0 to 10, going from progress 0.2 to 0.3 moves 3 - 2 = 1.
        OwnTransform()->Translate(VectorSlot(2) - VectorSlot(3), space);
        // Must follow the move: updated earlier, the difference would be zero and the object would
        // stand still.
        VectorSlot(3) = VectorSlot(2);
    }
    EndPhysicsStep(false);
}

void TweenRunner::ApplyScale()
{
    EaseVector(0, 1, 2);
    OwnTransform()->set_localScale(progress == 1.0f ? VectorSlot(1) : VectorSlot(2));
}

void TweenRunner::ApplyRotationGoal()
{
    BeginPhysicsStep(true);
    EaseVector(0, 1, 2);
    WriteAngles(progress == 1.0f ? VectorSlot(1) : VectorSlot(2));
    EndPhysicsStep(true);
}

void TweenRunner::ApplyRotationOffset()
{
    BeginPhysicsStep(true);
    EaseVector(0, 1, 2);
    // Only the change since the last step is turned, as in ApplyPositionOffset, with slot 3 as the
    // memory.
    OwnTransform()->Rotate(VectorSlot(2) - VectorSlot(3), space);
    VectorSlot(3) = VectorSlot(2);
    EndPhysicsStep(true);
}

void TweenRunner::ApplyFacing()
{
    EaseVector(0, 1, 2);
    // Writes the eased angles at progress 1 too, and goes straight to the transform without a
    // physics step.
    WriteAngles(VectorSlot(2));
}

void TweenRunner::DrawShakeOffset()
{
    // The random range shrinks to nothing: an amount of 2 gives offsets within 0.5 either way at
    // progress 0.75 and exactly 0 at 1, so a shake ends on its base value.
    const float fade = 1.0f - progress;
    const Vector3 amount = VectorSlot(1);
    Vector3& offset = VectorSlot(2);
    offset.x = QuorlEngine::Random::Range(-amount.x * fade, amount.x * fade);
    offset.y = QuorlEngine::Random::Range(-amount.y * fade, amount.y * fade);
    offset.z = QuorlEngine::Random::Range(-amount.z * fade, amount.z * fade);
}

void TweenRunner::ApplyShakeLocation()
{
    // The physics step of a shake works on the world position whatever space it writes.
    BeginPhysicsStep(false);
    {
        // The start angles are in slot 3 here, not 4, because a shake keeps no last applied value.
        StartOrientation orientation(OwnTransform(), args, VectorSlot(3));
        WritePosition(VectorSlot(0));
        DrawShakeOffset();
        // The offset is added to the stored base and not to the present position, so shakes do not
        // add up from step to step.
        WritePosition(VectorSlot(0) + VectorSlot(2));
    }
    EndPhysicsStep(false);
}

void TweenRunner::ApplyShakeScale()
{
    OwnTransform()->set_localScale(VectorSlot(0));
    DrawShakeOffset();
    OwnTransform()->set_localScale(VectorSlot(0) + VectorSlot(2));
}

void TweenRunner::ApplyShakeAngles()
{
    BeginPhysicsStep(true);
    // Rotate below is relative, so the base angles must be restored first or the random turns
    // would pile up.
    OwnTransform()->set_eulerAngles(VectorSlot(0));
    DrawShakeOffset();
    OwnTransform()->Rotate(VectorSlot(2), space);
    EndPhysicsStep(true);
}

float TweenRunner::PunchCurve(float amplitude, float t)
{
    // At t = 1 the formula still leaves a trace of the swing; the exact 0 lets a punch finish with
    // no offset.
    if (t == 0.0f || t == 1.0f)
        return 0.0f;
    // A sine that fades by half every tenth of the run. For amplitude 1 the first peak, at t =
    // 0.075, is about 0.59 and the following dip, at t = 0.225, about -0.21.
    return amplitude * std::exp2(-10.0f * t) * std::sin(t * kTwoPi / kPunchPeriod);
}

void TweenRunner::DrawPunchOffset()
{
    const Vector3 amount = VectorSlot(1);
    Vector3& offset = VectorSlot(2);
    // Each axis swings first towards the sign of its amount. An amount of 0 writes nothing, so
    // that component of slot 2 keeps the value it had.
    auto punch = [this](float component, float& written) {
        if (component > 0.0f)
            written = PunchCurve(component, progress);
        else if (component < 0.0f)
            written = -PunchCurve(-component, progress);
    };
    punch(amount.x, offset.x);
    punch(amount.y, offset.y);
    punch(amount.z, offset.z);
}

void TweenRunner::ApplyPunchLocation()
{
    BeginPhysicsStep(false);
    {
        StartOrientation orientation(OwnTransform(), args, VectorSlot(4));
        DrawPunchOffset();
        // Applies the change of the offset. On the last step the punched components of slot 2 are
        // 0, so the move takes back what slot 3 says is still applied.
        OwnTransform()->Translate(VectorSlot(2) - VectorSlot(3), space);
        VectorSlot(3) = VectorSlot(2);
    }
    EndPhysicsStep(false);
}

void TweenRunner::ApplyPunchAngles()
{
    BeginPhysicsStep(true);
    DrawPunchOffset();
    OwnTransform()->Rotate(VectorSlot(2) - VectorSlot(3), space);
    VectorSlot(3) = VectorSlot(2);
    EndPhysicsStep(true);
}

void TweenRunner::ApplyPunchScale()
{
    DrawPunchOffset();
    // Scale is set from the base in slot 0 each time, so no last applied value is needed.
    OwnTransform()->set_localScale(VectorSlot(0) + VectorSlot(2));
}
}
