/*
 * Moves a target along an arc and has the right hand and gaze follow it through the animator's IK.
 * Update places the target from the accumulated time, OnAnimatorIK reads its world position back
 * and hands it to the solver, and LateUpdate measures what distance is left. The steps share
 * nothing but the "Reach Target" child, looked up anew each time, so without that child none of
 * them moves, aims or measures anything.
 */
#include "Tools/DemoBundle/HandReacher.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Transform.h"

using namespace Vaxo::Literals;

namespace
{
using QuorlEngine::Vector3;

// The target swings up and down on an arc about the figure's right shoulder (in the figure's
// space, a little in front of it), nearly at arm's length: the arm points at it.
constexpr Vector3 kShoulder { 0.2f, 1.5f, 0.12f };
constexpr float kReach = 0.46f;
// Radians above and below the shoulder's level.
constexpr float kSwing = 0.7f;
constexpr float kTwoPi = 6.2831855f;

QuorlEngine::Transform* TargetOf(QuorlEngine::Component& reacher)
{
    return reacher.get_transform()->Find(u"Reach Target"_vs);
}
}

void Demo::HandReacher::Update()
{
    elapsed += QuorlEngine::Time::get_deltaTime();
    QuorlEngine::Transform* target = TargetOf(*this);
    // A period of zero would divide by zero below, so the target then stays where the scene put
    // it.
    if (target == nullptr || period <= 0.0f)
        return;
    const float angle = kSwing * QuorlEngine::Mathf::Sin(kTwoPi * elapsed / period);
    // A quarter of the way through a period the sine is 1 and the angle 0.7, which puts the target
    // near x 0.55, y 1.80; z never changes.
    target->set_localPosition({kShoulder.x + kReach * QuorlEngine::Mathf::Cos(angle), kShoulder.y + kReach * QuorlEngine::Mathf::Sin(angle),
                               kShoulder.z});
}

void Demo::HandReacher::OnAnimatorIK(int32_t layer)
{
    QuorlEngine::Transform* target = TargetOf(*this);
    if (target == nullptr)
        return;
    QuorlEngine::Animator* animator = GetComponent<QuorlEngine::Animator>();
    // The goals are given in world space, while Update sets the target's position in the figure's
    // local space.
    const Vector3 at = target->get_position();
    animator->SetIKPositionWeight(QuorlEngine::AvatarIKGoal::RightHand, 1.0f);
    animator->SetIKPosition(QuorlEngine::AvatarIKGoal::RightHand, at);
    animator->SetLookAtWeight(1.0f, 0.2f, 1.0f);
    animator->SetLookAtPosition(at);
    // The goals above are set again on every pass; only the log line is limited to the first.
    if (heardIK)
        return;
    heardIK = true;
    QuorlEngine::Debug::Log(Vaxo::Format(u"HandReacher: OnAnimatorIK for layer {0} sends the right hand to the target"_vs, layer));
}

void Demo::HandReacher::LateUpdate()
{
    const int32_t frame = QuorlEngine::Time::get_frameCount();
    QuorlEngine::Transform* target = TargetOf(*this);
    QuorlEngine::Transform* hand = get_transform()->Find(u"Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand"_vs);
    // Two fixed frames keep the log short and give two samples at different points of the swing.
    if ((frame != 60 && frame != 120) || target == nullptr || hand == nullptr)
        return;
    const Vector3 t = target->get_position(), h = hand->get_position();
    const Vector3 apart { h.x - t.x, h.y - t.y, h.z - t.z };
    QuorlEngine::Debug::Log(Vaxo::Format(u"HandReacher: frame {0} the right hand is {1:F3} from the target"_vs, frame, apart.get_magnitude()));
}

void Demo::RegisterHandReacher(const char* image)
{
    Vaxo::Class<HandReacher, QuorlEngine::MonoBehaviour>(image, "Demo", "HandReacher")
        .Field<&HandReacher::period>("period")
        .Field<&HandReacher::elapsed>("elapsed", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&HandReacher::heardIK>("heardIK", kVFieldAttrPrivate)
        .NonSerialized();
}
