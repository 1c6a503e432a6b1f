/*
 * Exercises a demo scene's animated objects and logs what comes of it. Each component keeps its
 * state in its own members and works apart from the others: some set triggers and read transforms
 * back on chosen frames, some report as game time passes, and some run a single exercise in Start.
 * StateLogger's callbacks share one helper, which gives their lines a common form. Members such as
 * lastReportStep, heardIK and turned hold back callbacks that come again and again. Where the
 * animation module may be absent, PlayableProbe runs inside UseOptionalModule, while SunTurner and
 * AnimationLister return early on a null component.
 */
#include "Tools/DemoBundle/DemoScripts.h"
#include "Tools/DemoBundle/OptionalModuleUse.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <string>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoEnvironment.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Experimental/Director/Playable.h"
#include "ScriptingAPI/Graphics.h"
#include "ScriptingAPI/Handheld.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/TextAsset.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/WWW.h"
#include "ScriptingAPI/iOS/ADBannerView.h"
#include "ScriptingAPI/iOS/ADInterstitialAd.h"
#include "ScriptingAPI/iOS/LocalNotification.h"
#include "ScriptingAPI/iOS/NotificationServices.h"

using namespace Vaxo::Literals;

// The trigger goes out on one exact frame, so no flag is needed to keep it from repeating. A
// component that first updates after kTriggerFrame does not set it at all.
void Demo::SunTurner::Update()
{
    QuorlEngine::Animator* animator = GetComponent<QuorlEngine::Animator>();
    // A build without the animation module skips the Animator when it loads the scene.
    if (QuorlEngine::Time::get_frameCount() != kTriggerFrame || animator == nullptr)
        return;
    animator->SetTrigger(u"Turn"_vs);
    // The strings from StringToUtf8 are temporaries that live until the end of the full
    // expression, so the c_str() pointer stays valid while FormatString reads it. Storing that
    // pointer in a variable first would leave it dangling.
    LogString(FormatString("SunTurner: set the trigger 'Turn' of %s", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str()));
}

// Takes two samples, one at kReportBeforeFrame and one at kReportAfterFrame, so the two log lines
// can be compared to see the turn. The rotation is local, so a turning parent would not show in
// it.
void Demo::SunTurner::LateUpdate()
{
    const int32_t frame = QuorlEngine::Time::get_frameCount();
    if (frame != kReportBeforeFrame && frame != kReportAfterFrame)
        return;
    const QuorlEngine::Quaternion rotation = get_transform()->get_localRotation();
    LogString(FormatString("SunTurner: %s rotation (%.3f, %.3f, %.3f, %.3f) at frame %d", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           rotation.x, rotation.y, rotation.z, rotation.w, frame));
}

void Demo::BobReporter::LateUpdate()
{
    // Steps of game time that are no fraction of the clip's 2 s period, so that the reports fall
    // at other points of the clip at any frame rate: a fixed number of frames is a whole number of
    // periods at some frame time (25 frames at 80 ms, which a loaded machine ran), and every report
    // would then fall at the clip's start.
    constexpr float kReportEverySeconds = 0.7f;
    // The cast cuts the quotient down to a whole step: at 1.5 s, 1.5 / 0.7 is 2.14, which gives
    // step 2.
    const int32_t step = static_cast<int32_t>(QuorlEngine::Time::get_time() / kReportEverySeconds);
    // Any change of step gives one report, whatever its size. A long frame from 0.6 s to 2.2 s
    // goes from step 0 to step 3 and logs a single line for the position it ended on.
    if (step == lastReportStep)
        return;
    lastReportStep = step;
    const QuorlEngine::Vector3 position = get_transform()->get_localPosition();
    LogString(FormatString("BobReporter: %s at (%.3f, %.3f, %.3f), time %.3f", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           position.x, position.y, position.z, QuorlEngine::Time::get_time()));
}

// Works apart from the stepped reports: it neither reads nor changes lastReportStep, so a top
// reached between two of them still gets its own line.
void Demo::BobReporter::OnBobTop()
{
    LogString(FormatString("BobReporter: %s reached the top at time %.3f", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           QuorlEngine::Time::get_time()));
}

void Demo::PlayableProbe::Start()
{
    using QuorlEngine::Experimental::Director::GenericMixerPlayable;
    using QuorlEngine::Experimental::Director::Playable;
    using QuorlEngine::Experimental::Director::Playables;
    // The whole exercise is one callable, so the first call that finds the module left out
    // abandons the rest and only the skip line is logged.
    UseOptionalModule("PlayableProbe", this, [] {
        Playable mixer = GenericMixerPlayable::op_Implicit(GenericMixerPlayable::Create());
        Playable first = GenericMixerPlayable::op_Implicit(GenericMixerPlayable::Create());
        Playable second = GenericMixerPlayable::op_Implicit(GenericMixerPlayable::Create());
        // A port of -1 names no particular one. The lines below rely on the order of these two
        // calls: first is taken to sit at input 0 and second at input 1.
        Playables::Connect(first, mixer, -1, -1);
        Playables::Connect(second, mixer, -1, -1);
        mixer.SetInputWeight(0, 0.25f);
        mixer.SetInputWeight(1, 0.75f);
        LogString(FormatString("PlayableProbe: a mixer of %d inputs weighted %g and %g", mixer.get_inputCount(), mixer.GetInputWeight(0),
                               mixer.GetInputWeight(1))
                      .c_str());
        // This copy names the same playable as first. Destroying through the copy and then asking
        // first shows whether other handles notice, and GetInput(0) shows what the mixer's port
        // still holds, so the mixer itself has to be destroyed last.
        Playable destroyed = first;
        destroyed.Destroy();
        LogString(FormatString("PlayableProbe: input 0 destroyed, its handle is %s and the port holds %s", first.IsValid() ? "valid" : "stale",
                               mixer.GetInput(0).IsValid() ? "a playable" : "nothing")
                      .c_str());
        mixer.Destroy();
    });
}

void Demo::WalkerReporter::LateUpdate()
{
    const int32_t frame = QuorlEngine::Time::get_frameCount();
    if (!IsReportFrame(frame))
        return;
    // The paths start at this object's own transform and spell out each level, so renaming or
    // reparenting a bone breaks the lookup. If one of the three is not found, the whole report is
    // dropped.
    QuorlEngine::Transform* hips = get_transform()->Find(u"Hips"_vs);
    QuorlEngine::Transform* leftArm = get_transform()->Find(u"Hips/Spine/LeftUpperArm"_vs);
    QuorlEngine::Transform* rightArm = get_transform()->Find(u"Hips/Spine/RightUpperArm"_vs);
    if (hips == nullptr || leftArm == nullptr || rightArm == nullptr)
        return;
    const QuorlEngine::Vector3 p = hips->get_localPosition();
    const QuorlEngine::Quaternion l = leftArm->get_localRotation();
    const QuorlEngine::Quaternion r = rightArm->get_localRotation();
    LogString(FormatString("WalkerReporter: frame %d hips at (%.3f, %.3f, %.3f), left arm (%.3f, %.3f, %.3f, %.3f), right arm (%.3f, %.3f, %.3f, %.3f)",
                           frame, p.x, p.y, p.z, l.x, l.y, l.z, l.w, r.x, r.y, r.z, r.w));
}

// Logs only the first call, whichever layer it comes for; heardIK silences later layers and
// frames.
void Demo::WalkerReporter::OnAnimatorIK(int32_t layer)
{
    if (heardIK)
        return;
    heardIK = true;
    LogString(FormatString("WalkerReporter: OnAnimatorIK for layer %d at frame %d", layer, QuorlEngine::Time::get_frameCount()));
}

void Demo::AnimationLister::Start()
{
    auto* animation = static_cast<QuorlEngine::Animation*>(GetComponent(u"Animation"_vs));
    // A build without the animation module skips the component when it loads the scene.
    if (animation == nullptr)
    {
        LogString("AnimationLister: its object has no Animation component");
        return;
    }
    // reinterpret_cast checks nothing, so this holds only as long as GetEnumerator returns an
    // AnimationStateEnumerator.
    auto* states = reinterpret_cast<QuorlEngine::AnimationStateEnumerator*>(animation->GetEnumerator());
    std::string names;
    VString* first = nullptr;
    while (states->MoveNext())
    {
        VString* name = static_cast<QuorlEngine::AnimationState*>(states->get_Current())->get_name();
        // The separator depends on whether a name is already there: states A and B build up as 'A'
        // and then 'A', 'B'.
        names += (names.empty() ? "'" : ", '") + Vaxo::StringToUtf8(name) + "'";
        // Keeps the first state enumerated, which is the one played below; a null here after the
        // loop means there were no states.
        first = first != nullptr ? first : name;
    }
    if (first == nullptr)
    {
        LogString("AnimationLister: the animation has no states");
        return;
    }
    // Play comes before Blend, so the state is already playing when its weight is sent towards
    // 0.5. IsPlaying is asked straight afterwards, in the same call.
    animation->Play(first);
    animation->Blend(first, 0.5f);
    LogString(FormatString("AnimationLister: %d state(s) %s; '%s' %s", animation->GetStateCount(), names.c_str(), Vaxo::StringToUtf8(first).c_str(),
                           animation->IsPlaying(first) ? "plays, blending to half weight" : "does not play")
                  .c_str());
}

namespace
{
// The demo controller's two states, as a state info names them.
const char* StateLoggerStateName(const QuorlEngine::AnimatorStateInfo& info)
{
    // IsName only answers yes or no, so the candidates are tried in turn. A state added to the
    // controller is logged as unknown until its name is added here.
    for (const char* name : { "Idle", "Turn" })
        if (info.IsName(Vaxo::NewStringUtf8(name)))
            return name;
    return "an unknown state";
}

// Names both the logger and the animator's object, so lines from several loggers or characters can
// be told apart.
void StateLoggerReport(Demo::StateLogger& logger, const char* message, QuorlEngine::Animator* animator, const QuorlEngine::AnimatorStateInfo& info,
                       int32_t layer)
{
    LogString(FormatString("StateLogger: %s heard %s of %s on layer %d of %s at frame %d", Vaxo::StringToUtf8(logger.get_name()).c_str(), message,
                           StateLoggerStateName(info), layer, Vaxo::StringToUtf8(animator->get_gameObject()->get_name()).c_str(),
                           QuorlEngine::Time::get_frameCount()));
}
}

void Demo::StateLogger::OnStateEnter(QuorlEngine::Animator* animator, QuorlEngine::AnimatorStateInfo info, int32_t layer)
{
    StateLoggerReport(*this, "OnStateEnter", animator, info, layer);
}

// May be called on many frames but acts once. The frame test is a lower bound, not an equality: if
// the state is not Idle at kTurnFrame, the trigger waits for the first later update in Idle.
void Demo::StateLogger::OnStateUpdate(QuorlEngine::Animator* animator, QuorlEngine::AnimatorStateInfo info, int32_t layer)
{
    if (turned || QuorlEngine::Time::get_frameCount() < kTurnFrame || !info.IsName(u"Idle"_vs))
        return;
    // Set before the trigger, so later updates that still find Idle do not set it again.
    turned = true;
    animator->SetTrigger(u"Turn"_vs);
    StateLoggerReport(*this, "OnStateUpdate and set the trigger 'Turn'", animator, info, layer);
}

// Reports on each exit, whichever state is left. The object's position is in world space and that
// of the Hips is local, so root motion shows in the first and not in the second.
void Demo::StateLogger::OnStateExit(QuorlEngine::Animator* animator, QuorlEngine::AnimatorStateInfo info, int32_t layer)
{
    StateLoggerReport(*this, "OnStateExit", animator, info, layer);
    // The walk clip moves the Hips, the avatar's root-motion bone: the motion carries the object
    // and the Hips keep their place under it.
    QuorlEngine::Transform* transform = animator->get_transform();
    // Without a Hips child the line still appears, with zeros for the Hips position.
    QuorlEngine::Transform* hips = transform->Find(u"Hips"_vs);
    const QuorlEngine::Vector3 position = transform->get_position();
    const QuorlEngine::Vector3 hipsPosition = hips != nullptr ? hips->get_localPosition() : QuorlEngine::Vector3 {};
    LogString(FormatString("StateLogger: root motion carried %s to (%.3f, %.3f, %.3f), its Hips at (%.3f, %.3f, %.3f) under it",
                           Vaxo::StringToUtf8(animator->get_gameObject()->get_name()).c_str(), position.x, position.y, position.z, hipsPosition.x,
                           hipsPosition.y, hipsPosition.z));
}
