/*
 * Runs a fuse prop through three ticking stages. Start loads the shared clip, keeps the transform
 * and the animation state, then starts the first tick coroutine and the stage timer. The timer
 * calls StageTwo and then StageThree, and both hand their new rate to Tick, which replaces the
 * running coroutine. Scaling runs apart from the stages, in Update, from the base scale that Start
 * took.
 */
#include "Game/Components/FuseTicker.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/YieldInstructions.h"

namespace Game
{
namespace
{
template<auto Stage>
TimerCallback* StageCallback(FuseTicker* fuse)
{
    return Vaxo::Bind<TimerCallback, Stage>(fuse);
}
}

void FuseTicker::Start()
{
    if (!QuorlEngine::Object::op_Implicit(tickClip))
        tickClip = QuorlEngine::CheckedCast<QuorlEngine::AudioClip>(QuorlEngine::Resources::Load(Vaxo::NewStringUtf8(Content::Audio::kTickClip)));
    cachedTransform = get_transform();
    // Taken before ApplyScale has changed the transform, since that method multiplies from this
    // value.
    baseScale = cachedTransform->get_localScale();
    QuorlEngine::Animation* animation = get_gameObject()->GetComponent<QuorlEngine::Animation>();
    Vaxo::CheckNotNull(animation);
    fuseAnimation = animation->get_Item(Vaxo::NewStringUtf8(Content::Prefabs::kFuseClip));
    Vaxo::CheckNotNull(fuseAnimation);
    fuseAnimation->set_speed(1.0f);
    stageTimer = CountdownTimer::Create();
    GameAudio::PlayClipPitched(tickClip, kTickPitch);
    // The loop waits before its first tick, so the tick at time zero is played separately. Stage
    // one then ticks at 0.6, 1.2 and 1.8 s.
    StartCoroutine(TickLoop(kStageOneInterval, kTickPitch));
    stageTimer->StartCountdown(StageCallback<&FuseTicker::StageTwo>(this), false, kStageSeconds);
}

void FuseTicker::StageTwo()
{
    fuseAnimation->set_speed(kStageTwoSpeed);
    // Tick restarts the wait: a stage entered at 2.0 s ticks first at 2.4 s.
    Tick(kStageTwoInterval);
    stageTimer->StartCountdown(StageCallback<&FuseTicker::StageThree>(this), false, kStageSeconds);
}

void FuseTicker::StageThree()
{
    fuseAnimation->set_speed(kStageThreeSpeed);
    Tick(kStageThreeInterval);
    stageTimer->Stop();
}

void FuseTicker::ApplyScale()
{
    // Multiplying the base and not the current scale keeps the factor from building up over the
    // frames: base 2 with factor 1.5 stays at 3.
    cachedTransform->set_localScale(QuorlEngine::Vector3 {baseScale.x * scaleFactor, baseScale.y * scaleFactor, baseScale.z * scaleFactor});
}

void FuseTicker::OnDestroy()
{
    // The timer sits on another game object, which does not go with the fuse; there is none if
    // Start never ran.
    if (QuorlEngine::Object::op_Implicit(stageTimer))
        QuorlEngine::Object::Destroy(stageTimer->get_gameObject());
}

// A tick every interval, the first one interval after the start, until the coroutines stop.
VIterator FuseTicker::TickLoop(float interval, float pitch)
{
    for (;;)
    {
        co_yield QuorlEngine::WaitForSeconds::New(interval);
        GameAudio::PlayClipPitched(tickClip, pitch);
    }
}

// The ticking at a new rate: the loop of the stage before ends.
void FuseTicker::Tick(float interval)
{
    StopAllCoroutines();
    StartCoroutine(TickLoop(interval, kTickPitch));
}

void RegisterFuseTickerClass(const char* image)
{
    using F = FuseTicker;
    Vaxo::Class<F, QuorlEngine::MonoBehaviour>(image, "Game", "FuseTicker")
        .Field<&F::scaleFactor>("scaleFactor")
        .Field<&F::baseScale>("baseScale", kVFieldAttrPrivate)
        .Field<&F::cachedTransform>("cachedTransform", kVFieldAttrPrivate)
        .Field<&F::fuseAnimation>("fuseAnimation", kVFieldAttrPrivate)
        .Field<&F::stageTimer>("stageTimer", kVFieldAttrPrivate)
        .StaticField<&F::tickClip>("tickClip", kVFieldAttrPrivate)
        VAXO_METHODS(F, Start, StageTwo, StageThree, Update, ApplyScale, OnDestroy, TickLoop);
}
}
