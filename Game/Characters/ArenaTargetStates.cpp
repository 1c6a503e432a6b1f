/*
 * Drives the arena target through its round as a set of states for its state machine. Enter takes
 * the owner and, in the timed states, stamps a start or deadline from the game clock; Execute then
 * compares the clock with it and moves on through the owner's stateMachine. The intro leads to
 * spin, recoil leads to spin or idle depending on who holds the focus, and a finished bounce leads
 * to idle. The play state watches for the target leaving the arena and settles the credit on its
 * way out. CreateArenaTargetStates has to fill the target's state fields before these transitions
 * can use them.
 */
#include "Game/Characters/ArenaTargetStates.h"

#include "Game/Characters/ArenaTarget.h"
#include "Game/Core/ICharacter.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Modes/Mode11/ModeFlags.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kTargetAnnounceChannel = 3;
// TargetSpinState::Enter negates the speed before using it, so with this seed the first spin turns
// at -4, the second at +4, and so on.
constexpr float kTargetSpinSpeed = 4.0f;

float TargetClock() { return Vaxo::Static<&GameState::elapsedTime>(); }

// The owner as the target these states serve: any other owner is a set-up error.
ArenaTarget* TargetOf(VObject* owner) { return static_cast<ArenaTarget*>(Vaxo::CastClass(owner, VClassOf<ArenaTarget>::Get())); }

// The owner when it is a target, else null.
ArenaTarget* TargetOrNull(VObject* owner) { return static_cast<ArenaTarget*>(Vaxo::IsInstance(owner, VClassOf<ArenaTarget>::Get())); }

// Looks up a clip on the model's Animation component, so the target must already have its model.
// The null check is made here because callers set wrap mode or speed on the result straight away.
QuorlEngine::AnimationState* TargetClip(ArenaTarget* target, VString* clip)
{
    QuorlEngine::AnimationState* state = target->model->GetComponent<QuorlEngine::Animation>()->get_Item(clip);
    Vaxo::CheckNotNull(state);
    return state;
}

template<class S>
S* NewTargetState()
{
    auto* state = Vaxo::New<S>();
    return state;
}

}

void TargetPlayState::Enter(VObject* target)
{
    owner = TargetOf(target);
    // Being outside the arena is tolerated until this moment. Entered at clock 10, the state
    // knocks the target out from 11.8 on.
    deadline = TargetClock() + kGraceSeconds;
}

void TargetPlayState::Execute()
{
    // The drag is applied once per call as a factor, without measuring elapsed time. If the
    // product of the three values were 0.02, each call would keep 98 percent of the velocity.
    owner->Velocity() = owner->Velocity() * (1.0f - GameTuning::dragFactor * Mode11::ModeFlags::dragMultiplier * GameTuning::frameStep);
    // Both tests must hold in the same call: a target that strays out during the grace time and is
    // back by the deadline stays in play.
    if (owner->IsOutOfArena() && TargetClock() >= deadline)
        owner->KnockOut();
}

// Runs however the state is left, so the crediting isn't tied to KnockOut itself. Low-memory
// devices skip the PropsCleared event.
void TargetPlayState::Exit()
{
    if (GameState::IsModeFlagSet())
        Credit();
    if (!GameTuning::lowMemoryDevice)
        QuorlEngine::RaiseEvent(ArenaTarget::PropsCleared);
}

void TargetPlayState::Credit()
{
    // With -1 no player holds the focus, so a recoil that ends afterwards goes to idle unless the
    // focus has been given again.
    Vaxo::Static<&GameState::focusPlayer>() = -1;
    GameState::StartMusicLayers();
    const int32_t hitter = owner->lastHitBy;
    // The range test comes before the array access. A negative hitter, one past the end, or a
    // missing player array (length 0) all give a null player and so the unscored message.
    ICharacter* player = hitter >= 0 && hitter < Vaxo::ArrayLengthOrZero(Vaxo::Static<&GameState::players>()) ? Vaxo::ArrayAt<ICharacter*>(Vaxo::Static<&GameState::players>(), hitter) : nullptr;
    // The last hit counts for less than 3 seconds: a hit at 20.0 earns credit at 22.9 but not at
    // 23.0. A hitter who is knocked out too gets none.
    if (player != nullptr && TargetClock() < owner->lastHitTime + kCreditSeconds && !player->IsKnockedOut())
        MessageDispatcher::SendInt(kTargetAnnounceChannel, GameText<CarrierPushedText>(), hitter);
    else
        MessageDispatcher::Send(kTargetAnnounceChannel, GameText<TargetOutUnscoredText>());
}

// Unlike the states that use TargetOf, this one accepts an owner that isn't a target: the tumble
// is drawn, and the rest of Enter and Execute does nothing.
void TargetKnockedOutState::Enter(VObject* target)
{
    owner = TargetOrNull(target);
    const float x = QuorlEngine::Random::Range(-kTumbleRange, kTumbleRange);
    const float y = QuorlEngine::Random::Range(-kTumbleRange, kTumbleRange);
    // The turn is drawn once and reused by each Execute, so the tumble is steady: up to 5 degrees
    // per call about x and about y, none about z.
    tumble = Vector3 {x, y, 0.0f};
    if (owner == nullptr)
        return;
    // The push points from the origin through the target. At (3, 0, 4) the length is 5, the
    // direction (0.6, 0, 0.8) and the added velocity (0.03, 0, 0.04). At the origin there is no
    // direction, so the push is skipped.
    const Vector3 position = owner->layer->Record(owner->spriteId).position;
    if (position.get_sqrMagnitude() > 0.0f)
        owner->Velocity() = owner->Velocity() + position.get_normalized() * kOutwardPush;
    owner->PlayKnockOutSound();
}

void TargetKnockedOutState::Execute()
{
    if (owner != nullptr && owner->HasModel())
        owner->model->get_transform()->Rotate(tumble);
}

void TargetBounceState::Enter(VObject* target)
{
    owner = TargetOf(target);
    start = TargetClock();
    done = false;
}

void TargetBounceState::Execute()
{
    // Once the release has been handled, later calls must not release the sprite or raise the
    // event again.
    if (done)
        return;
    if (!GameState::IsModeFlagSet())
    {
        owner->ReleaseSprite();
        done = true;
    }
    // The time alone isn't enough. Entered at 10, the release is due after 11.5, but it waits for
    // the first call that also finds the mode's scene showing and the game not paused.
    if (TargetClock() > start + kReleaseSeconds && GameState::IsInModeScene() && !Vaxo::Static<&GameState::paused>())
    {
        owner->ReleaseSprite();
        owner->stateMachine->ChangeState(owner->idleState);
        ArenaTarget::RaiseTargetOut();
        done = true;
    }
}

void TargetIdleState::Enter(VObject* target) { owner = TargetOrNull(target); }

void TargetIdleState::Execute()
{
    if (owner == nullptr || !owner->HasModel())
        return;
    // A clip that is still running is left to finish; the idle clip fades in only once nothing
    // plays.
    if (!owner->model->GetComponent<QuorlEngine::Animation>()->get_isPlaying())
        owner->CrossFade(ArenaTarget::IdleClip());
}

// The fade-out started here is undone by Exit with the same duration, so the two must stay paired.
void TargetRecoilState::Enter(VObject* target)
{
    owner = TargetOf(target);
    start = TargetClock();
    GameState::BeginLayerFadeOut(kFadeSeconds);
    owner->PlayRecoilSound();
}

void TargetRecoilState::Execute()
{
    // The hold is stretched by the frame step: a holdTime of 1 with a frameStep of 0.5 holds for 2
    // seconds. Focus value 4 sends the target back to spinning, any other value to idle.
    if (TargetClock() > start + GameTuning::holdTime / GameTuning::frameStep)
        owner->stateMachine->ChangeState(Vaxo::Static<&GameState::focusPlayer>() == 4 ? owner->spinState : owner->idleState);
}

void TargetRecoilState::Exit() { GameState::BeginLayerFadeIn(kFadeSeconds); }

void TargetSpinState::Enter(VObject* target)
{
    owner = TargetOf(target);
    // The sign flips on each entry and is kept in the state object between entries, which is why
    // the target keeps one spin state instead of making a new one.
    spinSpeed = -spinSpeed;
    rotation = Vector3 {0.0f, spinSpeed, 0.0f};
    // Looping is set before the cross-fade, so the clip doesn't run out while the target spins.
    TargetClip(owner, ArenaTarget::SpinClip())->set_wrapMode(ArenaTarget::kWrapLoop);
    owner->CrossFade(ArenaTarget::SpinClip());
    DrawNextPropTime();
}

void TargetSpinState::Execute()
{
    owner->model->get_transform()->Rotate(rotation);
    if (TargetClock() < nextPropTime)
        return;
    QuorlEngine::RaiseEvent(ArenaTarget::PropWanted);
    DrawNextPropTime();
}

// The next gap is measured from now, not from the missed deadline, so a late call raises one event
// and not a burst. Gaps lie between 0.8 and 1.35 seconds.
void TargetSpinState::DrawNextPropTime() { nextPropTime = TargetClock() + QuorlEngine::Random::Range(kPropGapMin, kPropGapMax); }

void TargetIntroState::Enter(VObject* target)
{
    owner = TargetOf(target);
    QuorlEngine::AnimationState* intro = TargetClip(owner, ArenaTarget::IntroClip());
    // The end comes from the clip's own length: a 2 second clip entered at 10 gives 12.
    deadline = TargetClock() + intro->get_length();
    intro->set_speed(GameTuning::frameStep);
    intro->set_wrapMode(ArenaTarget::kWrapOnce);
    owner->model->GetComponent<QuorlEngine::Animation>()->Play(ArenaTarget::IntroClip());
    // Listening starts last, when the owner is set and the clip is known to exist, because a pause
    // message uses both.
    MessageDispatcher::AddListener(this, kActionChannel);
}

void TargetIntroState::Execute()
{
    if (TargetClock() >= deadline)
        owner->stateMachine->ChangeState(owner->spinState);
}

// Listening ends first, so later pause and resume messages no longer reach this state. The rest
// announces the target as ready for play; only the appear effect is left out on low-memory
// devices.
void TargetIntroState::Exit()
{
    MessageDispatcher::RemoveListener(this);
    if (!GameTuning::lowMemoryDevice)
        EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::flowEffectPrefab>(), owner->ModelPosition(), ArenaTarget::kAppearSeconds);
    EffectPlacer::StartCentral();
    owner->AddMarker();
    GameAudio::PlayClip(Vaxo::Static<&GameState::startClip>(), 1.0f);
    MessageDispatcher::Send(kTargetAnnounceChannel, GameText<TargetReadyText>());
}

void TargetIntroState::OnMessage(int32_t slot)
{
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    enum Action : int32_t
    {
        kPause,
        kResume,
    };
    // The message text is matched against the two known actions through the table kept in
    // actionCases; other texts on the channel are ignored.
    switch (TextCase<When<kPause, IntroPauseActionText>, When<kResume, IntroResumeActionText>>(actionCases, message.text))
    {
        case kPause: PauseClip(); break;
        case kResume: ResumeClip(); break;
        default: break;
    }
}

void TargetIntroState::PauseClip()
{
    QuorlEngine::AnimationState* intro = TargetClip(owner, ArenaTarget::IntroClip());
    // The speed is saved before it is zeroed, so ResumeClip can bring back what the clip was
    // running at.
    savedSpeed = intro->get_speed();
    intro->set_speed(0.0f);
}

void TargetIntroState::ResumeClip() { TargetClip(owner, ArenaTarget::IntroClip())->set_speed(savedSpeed); }

void CreateArenaTargetStates(ArenaTarget* target)
{
    target->playState = NewTargetState<TargetPlayState>();
    target->knockedOutState = NewTargetState<TargetKnockedOutState>();
    target->bounceState = NewTargetState<TargetBounceState>();
    target->idleState = NewTargetState<TargetIdleState>();
    target->recoilState = NewTargetState<TargetRecoilState>();
    auto* spin = NewTargetState<TargetSpinState>();
    // Enter only negates this value, so without a seed other than zero the target would never
    // turn.
    spin->spinSpeed = kTargetSpinSpeed;
    target->spinState = spin;
    target->introState = NewTargetState<TargetIntroState>();
}

void RegisterArenaTargetStates(const char* image)
{
    Vaxo::Class<TargetPlayState>(image, "Game", "TargetPlayState")
        .Implements<IActorState>()
        VAXO_FIELDS(TargetPlayState, owner, deadline)
        VAXO_METHODS(TargetPlayState, Enter, Execute, Exit, Credit);
    Vaxo::Class<TargetKnockedOutState>(image, "Game", "TargetKnockedOutState")
        .Implements<IActorState>()
        VAXO_FIELDS(TargetKnockedOutState, owner, tumble)
        VAXO_METHODS(TargetKnockedOutState, Enter, Execute, Exit);
    Vaxo::Class<TargetBounceState>(image, "Game", "TargetBounceState")
        .Implements<IActorState>()
        VAXO_FIELDS(TargetBounceState, owner, start, done)
        VAXO_METHODS(TargetBounceState, Enter, Execute, Exit);
    Vaxo::Class<TargetIdleState>(image, "Game", "TargetIdleState")
        .Implements<IActorState>()
        .Field<&TargetIdleState::owner>("owner")
        VAXO_METHODS(TargetIdleState, Enter, Execute, Exit);
    Vaxo::Class<TargetRecoilState>(image, "Game", "TargetRecoilState")
        .Implements<IActorState>()
        VAXO_FIELDS(TargetRecoilState, owner, start)
        VAXO_METHODS(TargetRecoilState, Enter, Execute, Exit);
    Vaxo::Class<TargetSpinState>(image, "Game", "TargetSpinState")
        .Implements<IActorState>()
        VAXO_FIELDS(TargetSpinState, owner, spinSpeed, rotation, nextPropTime)
        VAXO_METHODS(TargetSpinState, Enter, Execute, Exit);
    // This state also implements IMessageListener, since Enter hands it to the dispatcher as a
    // listener.
    Vaxo::Class<TargetIntroState>(image, "Game", "TargetIntroState")
        .Implements<IActorState>()
        .Field<&TargetIntroState::owner>("owner")
        .Implements<IMessageListener>()
        VAXO_FIELDS(TargetIntroState, deadline, savedSpeed)
        .StaticField<&TargetIntroState::actionCases>("actionCases", kVFieldAttrPrivate)
        VAXO_METHODS(TargetIntroState, Enter, Execute, Exit, OnMessage, PauseClip, ResumeClip);
    RegisterArenaTarget(image);
}
}
