/*
 * Ties one sprite, its model and its physics body to a state machine that decides how the target
 * behaves. Init runs once per object and builds the machine; Spawn then creates the sprite and
 * starts the states, and can follow again after Despawn or Reset. Between those, sprite updates
 * drive the machine, while contacts change the velocity, note who hit last and may force a recoil.
 * A spriteId of -1 means there is no sprite, and the model pointer is null from the same moment.
 * The closing function describes the class to the Vaxo runtime.
 */
#include "Game/Characters/ArenaTarget.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "Game/Characters/ArenaTargetStates.h"
#include "Game/Characters/HitDirection.h"
#include "Game/Core/ICharacter.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Util/YawMath.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Sprites/FrameTable.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr Vector3 kTargetMarkerOffset {0.0f, 0.2f, 0.5f};
constexpr Vector3 kTargetMarkerTurn {90.0f, 0.0f, 0.0f};

VString* TargetText(const char* text) { return Vaxo::NewStringUtf8(text); }

// The numbers that OnMessage switches on; each is paired there with its cue text.
enum TargetCue : int32_t
{
    kTargetPauseCue,
    kTargetResumeCue,
    kTargetResetCue,
};

}

ArenaTarget* ArenaTarget::New(VObject* owner, SpriteLayer* layer)
{
    auto* target = Vaxo::New<ArenaTarget>();
    target->Init(owner, layer);
    return target;
}

void ArenaTarget::Init(VObject* creator, SpriteLayer* onLayer)
{
    // -1 stands for no quad here and for no player in lastHitBy, since 0 could be a real index.
    markerQuad = -1;
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    stateMachine = ActorStateMachine::New(this);
    CreateArenaTargetStates(this);
    lastHitBy = -1;
    // Listening starts last, so a cue can only reach a target whose machine and states have been
    // set up.
    MessageDispatcher::AddListener(this, kCueChannel);
}

VString* ArenaTarget::LayerChannelName() { return GameText<Layer5ChannelName>(); }

void ArenaTarget::Spawn()
{
    // Hits from an earlier round are dropped, so nobody is credited for them in this one.
    ClearHits();
    spriteId = layer->CreateSprite(kSpriteKind, true, Vector3 {});
    SpriteRecord& sprite = layer->Record(spriteId);
    sprite.velocity = Vector3 {};
    layer->SetMass(spriteId, GameTuning::magnitudeA);
    // The prefab is static and shared by all targets, so it is loaded only when there is no usable
    // one yet.
    if (!QuorlEngine::Object::op_Implicit(targetPrefab))
        targetPrefab = QuorlEngine::Resources::Load<GameObject>(TargetText(Content::Target::kPrefab));
    // The model has to be attached before the lines below, because Part and SetBrightness both
    // reach the parts through it.
    model = layer->AttachModel(spriteId, targetPrefab, GameText<ArenaTargetModelName>(), kModelScale);
    for (const char* hidden : {Content::Target::kRingPart, Content::Target::kCrestPart})
        Part(hidden)->get_gameObject()->GetComponent<QuorlEngine::Renderer>()->set_enabled(false);
    layer->SetBehaviour(spriteId, this);
    layer->SetPosition(spriteId, Vector3 {});
    layer->AddCircle(spriteId, Vector3 {}, kBodyRadius);
    layer->SetBodyType(spriteId, 0);
    // The machine starts only when sprite, model and body are complete, as the states work on
    // them.
    stateMachine->ChangeGlobalState(playState);
    stateMachine->ChangeState(introState);
    SetBrightness(1.0f);
}

void ArenaTarget::Despawn()
{
    if (spriteId == -1)
        return;
    // Read before ReleaseSprite, which sets the model to null; the vanish effect below needs the
    // place where it stood.
    const Vector3 lastPosition = ModelPosition();
    ClearHits();
    markerQuad = -1;
    ReleaseSprite();
    if (!GameTuning::lowMemoryDevice)
        EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::effectPrefab>(), lastPosition, kVanishSeconds);
}

void ArenaTarget::ClearHits()
{
    lastHitBy = -1;
    lastHitTime = 0.0f;
    hitLevel = 0;
}

// Needs a live sprite, since the quad is attached to spriteId. The returned id is the handle
// through which the batch turns and scales the quad.
void ArenaTarget::AddMarker()
{
    QuadBatch* batch = Vaxo::Static<&GameState::worldBatch>();
    markerQuad = layer->AddColoredQuad(spriteId, batch, FrameTable::GetFrame(kMarkerFrame), kTargetMarkerOffset);
    batch->SetRotation(markerQuad, kTargetMarkerTurn);
    batch->SetScale(markerQuad, kMarkerScale);
}

// One value goes to all three colour channels with alpha fixed at 1, so the parts darken evenly
// and stay opaque. The ring and crest are coloured even while their renderers are off.
void ArenaTarget::SetBrightness(float brightness)
{
    for (const char* part : {Content::Target::kBodyPart, Content::Target::kRingPart, Content::Target::kCrestPart})
        layer->SetColorAndMaterial(spriteId, Part(part)->get_gameObject(), brightness, brightness, brightness, 1.0f);
}

void ArenaTarget::OnSpriteUpdateBody() { stateMachine->Update(); }

void ArenaTarget::OnContactBody(SpriteContact* contact, int32_t role)
{
    // Only characters count; contacts with other kinds of sprite have no effect here. The contact
    // is passed on by value, so the handler works on its own copy.
    if (layer->Record(contact->otherSprite).kind == kCharacterKind)
        OnCharacterContact(*contact, role);
}

void ArenaTarget::OnCharacterContact(SpriteContact contact, int32_t role)
{
    ICharacter* other = Vaxo::AsInterface<ICharacter>(layer->Record(contact.otherSprite).behaviour);
    if (other == nullptr)
        Vaxo::RaiseNullReferenceException();
    // The level comes from the raw impulse, not from the one raised to the minimum push below.
    hitLevel = HitDirection::LevelOf(contact.impulse);
    // The direction is judged before the velocity changes, so it is relative to how the target
    // moved before the hit. Direction 0 has no clip to play.
    if (const int32_t direction = HitDirection::DirectionOf(HitReference(), contact.normal); direction != 0)
        model->GetComponent<QuorlEngine::Animation>()->CrossFade(HitDirection::ClipName(direction), kClipFadeSeconds);
    // A weak touch still moves the target: an impulse of 0.05 is raised to 0.075, and against a
    // character in the drive state it becomes 0.075 * 2.5 = 0.1875 along the contact normal.
    const float impulse = std::max(kMinimumPush, contact.impulse);
    const float factor = other->GetStateIndex() == kDriveIndex ? kPushAgainstDriver : 1.0f;
    Velocity() = Velocity() + contact.normal * (impulse * factor);
    // Player and time are stored together, so that a later knock-out can tell whether the last hit
    // is recent enough to credit.
    lastHitBy = other->GetPlayerIndex();
    lastHitTime = Vaxo::Static<&GameState::elapsedTime>();
    if (!GameTuning::lowMemoryDevice)
        EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::characterEffectPrefabB>(), ModelPosition() + Vector3::get_up() * kHitEffectRise,
                          kHitEffectSeconds);
    // Only role 2 sends both sides into recoil. The push, the effect and the hit record above
    // apply to either role. The other's state was read earlier, so this change cannot alter the
    // push factor.
    if (role == 2)
    {
        stateMachine->ChangeState(recoilState);
        other->ChangeStateByIndex(kRecoilIndex);
    }
    Vaxo::Static<&GameState::lastPlayer>() = other->GetPlayerIndex();
}

// Gives the direction a hit is compared with: the way the target moves or, below a speed of 0.02,
// the way its model faces. A zero turned vector falls back to the plain forward direction.
Vector3 ArenaTarget::HitReference()
{
    const Vector3 velocity = Velocity();
    if (velocity.get_magnitude() >= kStillSpeed)
        return velocity;
    QuorlEngine::Transform* transform = model->get_transform();
    const Vector3 forward = transform->get_rotation() * Vector3::get_forward();
    const Vector3 turned = YawMath::RotateAboutUp(transform->get_eulerAngles().get_normalized().y, forward);
    return turned.get_sqrMagnitude() == 0.0f ? forward : turned;
}

bool ArenaTarget::IsOutOfArena()
{
    const float edge = GameTuning::arenaSize;
    // Compares squared lengths and so needs no square root. The distance is taken from the origin,
    // where Spawn places the target. With an arena size of 5, a target at (3, 0, 4) gives 25
    // against 25 and is still inside. While a tween runs on the sprite it does not count as out.
    return ModelPosition().get_sqrMagnitude() > edge * edge && layer->Record(spriteId).tweenCount == 0;
}

void ArenaTarget::KnockOut()
{
    // The global state is replaced as well, so the play state's checks no longer run while the
    // target bounces away.
    stateMachine->ChangeGlobalState(knockedOutState);
    stateMachine->ChangeState(bounceState);
}

void ArenaTarget::ChangeStateByIndex(int32_t index)
{
    // The indices match those used for characters, such as 2 for recoil. An index without a
    // counterpart here, such as 4, leaves the state as it is.
    switch (index)
    {
        case 3: stateMachine->ChangeState(bounceState); break;
        case 2: stateMachine->ChangeState(recoilState); break;
        case 0: stateMachine->ChangeState(idleState); break;
        default: break;
    }
}

void ArenaTarget::ReleaseSprite()
{
    // A second call does nothing, so the sprite is not freed twice. Afterwards Part, CrossFade,
    // ModelPosition and Velocity must not be used until the next Spawn.
    if (spriteId == -1)
        return;
    layer->FreeSprite(spriteId);
    spriteId = -1;
    model = nullptr;
}

bool ArenaTarget::HasModel() { return QuorlEngine::Object::op_Implicit(model) && QuorlEngine::Object::op_Implicit(model); }

void ArenaTarget::StopAnimation()
{
    // A pause cue can arrive while no sprite exists, so the model is checked first.
    if (HasModel())
        model->GetComponent<QuorlEngine::Animation>()->Stop();
}

void ArenaTarget::ResumeSpinAnimation()
{
    // Only the spin is taken up again; in another state the stopped clip stays stopped.
    if (!HasModel() || stateMachine->get_CurrentState() != spinState)
        return;
    auto* animation = model->GetComponent<QuorlEngine::Animation>();
    // Looping is set before the fade starts, so the spin does not end after one pass.
    animation->get_Item(SpinClip())->set_wrapMode(ArenaTarget::kWrapLoop);
    animation->CrossFade(SpinClip(), kClipFadeSeconds);
}

void ArenaTarget::PlayRecoilSound() { GameAudio::PlayClipPitched(Vaxo::Static<&GameState::modeClipD>(), 1.0f); }

void ArenaTarget::PlayKnockOutSound() { GameAudio::PlayClipPitched(Vaxo::Static<&GameState::modeClipE>(), 1.0f); }

void ArenaTarget::OnMessage(int32_t slot)
{
    // The slot is an index into the dispatcher's shared message array, and the text found there
    // selects the cue. Unmatched texts fall to the default case.
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    switch (TextCase<When<kTargetPauseCue, TargetPauseCueText>,
                     When<kTargetResumeCue, TargetResumeCueText>,
                     When<kTargetResetCue, TargetResetCueText>>(cueCases, message.text))
    {
        case kTargetPauseCue: Pause(); break;
        case kTargetResumeCue: Resume(); break;
        case kTargetResetCue: Reset(); break;
        default: break;
    }
}

void ArenaTarget::Pause() { StopAnimation(); }

void ArenaTarget::Resume() { ResumeSpinAnimation(); }

void ArenaTarget::Reset()
{
    if (spriteId == -1)
        return;
    // As in Despawn, the position is taken while the model still exists.
    const Vector3 lastPosition = ModelPosition();
    // Tweens are stopped while spriteId still names the sprite; after the release there would be
    // no id to stop them by.
    layer->StopTweens(spriteId);
    ReleaseSprite();
    // Both states are emptied, so no phase stays active without a sprite. Spawn sets them again,
    // and it also clears the hit record, which is left alone here.
    stateMachine->SetGlobalState(nullptr);
    stateMachine->ChangeState(nullptr);
    if (!GameTuning::lowMemoryDevice)
        EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::flowEffectPrefab>(), lastPosition, kAppearSeconds);
}

// The events are static, so a handler hears every target and stays attached until it is removed.
void ArenaTarget::add_TargetOut(VAction<>* callback) { QuorlEngine::AddEventHandler(TargetOut, callback); }

void ArenaTarget::remove_TargetOut(VAction<>* callback) { QuorlEngine::RemoveEventHandler(TargetOut, callback); }

void ArenaTarget::RaiseTargetOut() { QuorlEngine::RaiseEvent(TargetOut); }

void ArenaTarget::add_PropWanted(VAction<>* callback) { QuorlEngine::AddEventHandler(PropWanted, callback); }

void ArenaTarget::remove_PropWanted(VAction<>* callback) { QuorlEngine::RemoveEventHandler(PropWanted, callback); }

void ArenaTarget::add_PropsCleared(VAction<>* callback) { QuorlEngine::AddEventHandler(PropsCleared, callback); }

void ArenaTarget::remove_PropsCleared(VAction<>* callback) { QuorlEngine::RemoveEventHandler(PropsCleared, callback); }

VString* ArenaTarget::ToString()
{
    VObject* current = stateMachine->get_CurrentState();
    // Stays "none" when the machine is empty or its current state is not in the table. The play
    // and knocked-out states are absent because they serve as global states.
    const char* state = "none";
    const std::pair<VObject*, const char*> named[] = {{bounceState, "bounce"}, {idleState, "idle"}, {recoilState, "recoil"},
                                                      {spinState, "spin"}, {introState, "intro"}};
    for (const auto& [candidate, name] : named)
        if (current != nullptr && current == candidate)
            state = name;
    char text[96];
    std::snprintf(text, sizeof(text), "ArenaTarget state=%s focus=%d", state, Vaxo::Static<&GameState::focusPlayer>());
    return Vaxo::NewStringUtf8(text);
}

QuorlEngine::Transform* ArenaTarget::Part(const char* name)
{
    QuorlEngine::Transform* part = model->get_transform()->Find(TargetText(name));
    // A missing part raises an exception that names it, instead of failing later on a null
    // transform.
    if (!QuorlEngine::Object::op_Implicit(part))
        Vaxo::RaiseCoreException("NullReferenceException", "the arena target's model has no part named %s", name);
    return part;
}

VString* ArenaTarget::IntroClip()
{
    // The string is made on the first call and reused after that. KeptForever holds on to it for
    // the runtime, as only a C++ static refers to it here.
    static VString* const name = Vaxo::KeptForever(TargetText(Content::Target::kIntroClip));
    return name;
}

VString* ArenaTarget::SpinClip()
{
    static VString* const name = Vaxo::KeptForever(TargetText(Content::Target::kSpinClip));
    return name;
}

VString* ArenaTarget::IdleClip()
{
    static VString* const name = Vaxo::KeptForever(TargetText(Content::Target::kIdleClip));
    return name;
}

void ArenaTarget::CrossFade(VString* clip) { model->GetComponent<QuorlEngine::Animation>()->CrossFade(clip, kClipFadeSeconds); }

Vector3 ArenaTarget::ModelPosition() { return model->get_transform()->get_position(); }

// Returns a reference into the layer's record, so assigning to it moves the sprite. It needs a
// live spriteId and should be fetched anew rather than kept.
Vector3& ArenaTarget::Velocity() { return layer->Record(spriteId).velocity; }

void RegisterArenaTarget(const char* image)
{
    using T = ArenaTarget;
    // The runtime knows only what is listed here, so a new field or method that it should see
    // needs an entry too. The two Body methods are registered under the names OnSpriteUpdate and
    // OnContact, which is how they take the place of the base's versions.
    Vaxo::Class<T, SpriteObject>(image, "Game", "ArenaTarget")
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, model, markerQuad, stateMachine, playState, knockedOutState, bounceState, idleState, recoilState)
        VAXO_FIELDS(T, spinState, introState, hitLevel, lastHitBy, lastHitTime)
        .StaticField<&T::targetPrefab>("targetPrefab")
        .StaticField<&T::cueCases>("cueCases", kVFieldAttrPrivate)
        VAXO_STATIC_FIELDS(T, TargetOut, PropWanted, PropsCleared)
        VAXO_METHODS(T, New, Init, LayerChannelName, Spawn, Despawn, AddMarker, SetBrightness)
        .Override<&T::OnSpriteUpdateBody>("OnSpriteUpdate")
        .Override<&T::OnContactBody>("OnContact")
        VAXO_METHODS(T, OnCharacterContact, IsOutOfArena, KnockOut, ChangeStateByIndex, ReleaseSprite, StopAnimation)
        VAXO_METHODS(T, ResumeSpinAnimation, PlayRecoilSound, PlayKnockOutSound, OnMessage, Pause, Resume, Reset)
        VAXO_METHODS(T, add_TargetOut, remove_TargetOut, RaiseTargetOut, add_PropWanted, remove_PropWanted)
        VAXO_METHODS(T, add_PropsCleared, remove_PropsCleared)
        .Override<&T::ToString>("ToString");
}
}
