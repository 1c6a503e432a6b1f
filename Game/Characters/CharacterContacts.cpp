/*
 * Turns sprite contacts into hits and hits into knock-outs. OnContactBody sorts a contact by the
 * kind of the other sprite; HitCharacter and HitObstacle then set the hit level and clip through
 * ReactToHit, add a push and stamp the time. HitKind, PlayHitSound and the knock-out voice and
 * taunt later read that stored level, hitter and time. The velocity is held twice, in the sprite
 * record and in motion->current, and the code here changes both together.
 */
#include <algorithm>
#include <string>

#include "Game/Characters/ArenaTarget.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/HitDirection.h"
#include "Game/Core/ICharacter.h"
#include "Game/Characters/RoamingActor.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Util/YawMath.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;
using HitDirection::ClipName;
using HitDirection::DirectionOf;
using HitDirection::LevelOf;

constexpr float kMinimumImpulse = 0.075f;
constexpr float kPushAgainstDriverWhileDriving = 2.0f;
constexpr float kPushAgainstDriver = 2.5f;
constexpr float kStillSpeed = 0.02f;
constexpr float kHitFadeSeconds = 0.1f;
constexpr float kHitEffectRise = 1.25f;
constexpr float kHitEffectSeconds = 0.4f;
constexpr float kPuffRise = 0.4f;
constexpr float kPuffSeconds = 0.5f;
constexpr int32_t kStrongHitMode = 12;
constexpr float kRecentHitSeconds = 3.0f;
constexpr float kVeryRecentHitSeconds = 1.0f;
constexpr int32_t kTauntOdds = 30;
constexpr int32_t kTauntLevel = 3;
constexpr float kCharacterClipVolume = 0.35f;
constexpr float kEliminateEffectSeconds = 0.9f;
// Channel 14 carries the taunts and the achievement texts.
constexpr int32_t kTauntChannel = 14;
constexpr int32_t kNeverHit = 0;
constexpr int32_t kLightHit = 1;
constexpr int32_t kStrongHit = 2;
constexpr int32_t kStrongHitLevel = 3;
constexpr float kHitSoundInterval = 1.0f;

// A missing or too short flag array counts as off. Only the upper bound is tested, so the index
// must not be negative.
bool ModifierOn(int32_t index)
{
    VArrayOf<bool>* flags = Vaxo::Static<&GameState::modifierEnabled>();
    return flags != nullptr && index < flags->length && Vaxo::ArrayAt<bool>(flags, index);
}

void PlayRandomClip(int32_t index, float volume)
{
    VList<QuorlEngine::AudioClip*>* clips = Vaxo::Static<&GameState::characterRandomClips>();
    if (clips != nullptr && index < clips->get_Count())
        GameAudio::PlayClip(clips->get_Item(index), volume);
}
}

// Adds the same change to both velocities instead of copying one over the other, so a difference
// between them survives. With friction 2 and a frame step of 0.02, a velocity of 1 along x becomes
// 0.96.
Vector3 Character::SlideAgainstFriction(SpriteRecord& sprite)
{
    MotionRecord& current = motion->current;
    const Vector3 change = -current.velocity.get_normalized() * (current.Friction() * GameTuning::frameStep);
    sprite.velocity = sprite.velocity + change;
    current.velocity = current.velocity + change;
    return current.velocity;
}

void Character::OnContactBody(SpriteContact* contact, int32_t role)
{
    // A frozen character takes no push, level or hitter from a contact, so what it stored from its
    // last hit stays as it was.
    if (frozen)
        return;
    const int32_t otherKind = layer->Record(contact->otherSprite).kind;
    if (otherKind == kSpriteKind)
        HitCharacter(*contact, role);
    else if (otherKind == kTargetKind)
        HitObstacle(*contact, role);
}

// The contact comes by value, so raising its impulse below stays local and the caller's record
// keeps the measured one.
void Character::HitCharacter(SpriteContact contact, int32_t role)
{
    VObject* behaviour = layer->Record(contact.otherSprite).behaviour;
    ICharacter* other = Vaxo::AsInterface<ICharacter>(behaviour);
    if (other == nullptr)
        Vaxo::RaiseNullReferenceException();
    // ReactToHit runs before the impulse is raised to its minimum, so the hit level reflects the
    // measured impulse. Direction 0 means no clip fits, and the last direction is kept.
    const int32_t direction = ReactToHit(contact, HitReference());
    if (direction != 0)
        lastDirectionClip = direction;
    // Role 2 alone plays the sound and starts the recoil of both sides, so a contact handled in
    // another role adds its push without repeating either.
    if (role == 2)
        GameAudio::PlayThemedSound(std::max(other->GetHitLevel(), hitLevel));
    contact.impulse = std::max(kMinimumImpulse, contact.impulse);
    float factor = 1.0f;
    // The push grows only when the other side is driving: an impulse of 0.03 is first raised to
    // 0.075, then gives 0.15 if this character drives too, 0.1875 if it does not, and stays 0.075
    // against one that is not driving.
    if (other->GetStateIndex() == kDriveIndex)
        factor = stateMachine->get_CurrentState() == driveState && driveState != nullptr ? kPushAgainstDriverWhileDriving : kPushAgainstDriver;
    AddPush(contact.normal * (contact.impulse * factor));
    lastHitBy = other->GetPlayerIndex();
    lastHitTime = Vaxo::Static<&GameState::elapsedTime>();
    if (!GameTuning::lowMemoryDevice)
        SpawnHitEffect(Vaxo::Static<&GameState::mode>() == kStrongHitMode && hitLevel > 1 ? Vaxo::Static<&GameState::characterEffectPrefabC>() : Vaxo::Static<&GameState::characterEffectPrefabB>());
    if (role == 2)
    {
        stateMachine->ChangeState(recoilState);
        other->ChangeStateByIndex(kRecoilIndex);
    }
}

// Unlike a character hit, this leaves lastHitBy and lastDirectionClip alone while renewing
// lastHitTime, so the last character to touch this one stays on record after it bumps into an
// obstacle.
void Character::HitObstacle(SpriteContact contact, int32_t role)
{
    auto* target = static_cast<ArenaTarget*>(Vaxo::CastClass(layer->Record(contact.otherSprite).behaviour, VClassOf<ArenaTarget>::Get()));
    if (target == nullptr)
        Vaxo::RaiseNullReferenceException();
    ReactToHit(contact, motion->current.velocity);
    if (role == 2)
        GameAudio::PlayThemedSound(std::max(target->hitLevel, hitLevel));
    contact.impulse = std::max(kMinimumImpulse, contact.impulse);
    AddPush(contact.normal * contact.impulse);
    lastHitTime = Vaxo::Static<&GameState::elapsedTime>();
    if (!GameTuning::lowMemoryDevice)
        SpawnHitEffect(Vaxo::Static<&GameState::characterEffectPrefabB>());
    if (role == 2)
    {
        stateMachine->ChangeState(recoilState);
        target->ChangeStateByIndex(kRecoilIndex);
    }
}

// Sets hitLevel even when there is no direction or no model; only the clip depends on those two.
int32_t Character::ReactToHit(const SpriteContact& contact, Vector3 ref)
{
    hitLevel = LevelOf(contact.impulse);
    const int32_t direction = DirectionOf(ref, contact.normal);
    if (direction != 0 && model != nullptr)
        CrossFade(ClipName(direction), kHitFadeSeconds);
    return direction;
}

// Gives the direction a hit is judged against. Above a speed of 0.02 that is the velocity; a
// nearly still character has no useful direction of motion, so its facing is used. Without a model
// there is no facing to read, and the velocity is returned however small.
Vector3 Character::HitReference()
{
    const Vector3 velocity = motion->current.velocity;
    if (velocity.get_magnitude() >= kStillSpeed || model == nullptr)
        return velocity;
    QuorlEngine::Transform* transform = model->get_transform();
    const Vector3 forward = transform->get_rotation() * Vector3::get_forward();
    const Vector3 turned = YawMath::RotateAboutUp(transform->get_eulerAngles().get_normalized().y, forward);
    return turned.get_sqrMagnitude() == 0.0f ? forward : turned;
}

// Adds to the velocity rather than setting it, so several pushes in one update sum up.
void Character::AddPush(Vector3 push)
{
    SpriteRecord& sprite = layer->Record(spriteId);
    sprite.velocity = sprite.velocity + push;
    motion->current.velocity = motion->current.velocity + push;
}

void Character::SpawnHitEffect(GameObject* prefab)
{
    EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), prefab, motion->current.position + Vector3::get_up() * kHitEffectRise, kHitEffectSeconds);
}

void Character::SpawnPuff()
{
    const Vector3 at = model != nullptr ? model->get_transform()->get_position() : motion->current.position;
    EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), RoamingActor::PuffPrefab(), at + Vector3::get_up() * kPuffRise, kPuffSeconds);
}

void Character::StartRingOut()
{
    OnKnockedOut();
    MessageDispatcher::Send(kTauntChannel, GameText<RingOutText>());
}

// An obstacle touch sets the time but no hitter, and still counts as a hit here: both the hitter
// and the time must be unset for kNeverHit. Level 3 and up is strong.
int32_t Character::HitKind(float /*now*/, float hitTime)
{
    if (lastHitBy == -1 && hitTime == 0.0f)
        return kNeverHit;
    return hitLevel >= kStrongHitLevel ? kStrongHit : kLightHit;
}

// Limits the sound to one per second for this character: played at 10.0, it is dropped until 11.0,
// when it may play again.
void Character::PlayHitSound()
{
    const float now = Vaxo::Static<&GameState::elapsedTime>();
    if (now < nextHitSoundTime)
        return;
    nextHitSoundTime = now + kHitSoundInterval;
    GameAudio::PlayThemedSound(hitLevel);
}

// The voice must be chosen before the state changes, because PlayKnockOutVoice looks for
// recoilState as the current state and the switch to bounceState would hide it.
void Character::OnKnockedOut()
{
    if (ModifierOn(1))
    {
        PlayKnockOutVoice();
        TauntWhenHitterEnlarged();
    }
    stateMachine->ChangeGlobalState(knockedOutState);
    stateMachine->ChangeState(bounceState);
}

// A fresh hit plays clip 0 or 1 in turn, at half volume unless this is the focused player;
// otherwise clip 2 or 3 is drawn. Fresh means within 1 s of any touch, or within 3 s while still
// recoiling after a character has hit it: 2 s after the hit, a character out of recoil gets the
// second pair.
void Character::PlayKnockOutVoice()
{
    const float now = Vaxo::Static<&GameState::elapsedTime>();
    const bool recoilingFromHit = lastHitBy != -1 && now <= lastHitTime + kRecentHitSeconds && recoilState != nullptr &&
                                  stateMachine->get_CurrentState() == recoilState;
    if (recoilingFromHit || now <= lastHitTime + kVeryRecentHitSeconds)
    {
        PlayRandomClip(voiceToggle, Vaxo::Static<&GameState::focusPlayer>() == type ? 1.0f : 0.5f);
        voiceToggle = 1 - voiceToggle;
        return;
    }
    PlayRandomClip(QuorlEngine::Random::RangeInt(2, 4), 1.0f);
}

void Character::TauntWhenHitterEnlarged()
{
    // The draw comes last, so it is made only for a hit of level 3 or more by a known player, and
    // then passes once in 30.
    if (lastHitBy < 0 || hitLevel < kTauntLevel || QuorlEngine::Random::RangeInt(0, kTauntOdds) != 0)
        return;
    VArrayOf<ICharacter*>* players = Vaxo::Static<&GameState::players>();
    if (players == nullptr || lastHitBy >= players->length)
        return;
    ICharacter* hitter = Vaxo::ArrayAt<ICharacter*>(players, lastHitBy);
    if (hitter == nullptr || !hitter->IsEnlarged())
        return;
    GameAudio::PlayClip(Vaxo::Static<&GameState::characterClip>(), kCharacterClipVolume);
    MessageDispatcher::Send(kTauntChannel, GameText<CharacterTauntText>());
}

// Goes straight to the knocked-out states without OnKnockedOut, so no voice, taunt or ring-out
// text is sent. The effect takes its place from the motion record, which does not need the hidden
// model.
void Character::Eliminate()
{
    GameAudio::PlayClip(Vaxo::Static<&GameState::characterClip>(), kCharacterClipVolume);
    stateMachine->ChangeGlobalState(knockedOutState);
    stateMachine->ChangeState(bounceState);
    SetVisible(false);
    EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::effectPrefab>(), motion->current.position, kEliminateEffectSeconds);
}
}
