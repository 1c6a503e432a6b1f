/*
 * Runs one timed moment at a time through the static instance. A start raises the burst, begins
 * slow motion, sets the due time on the game clock and sends the players into their reaction
 * state; the sprite update then watches the clock and calls Finish, which undoes all this. Both
 * starts return at once until Init has published the instance. The effect point is static and
 * shared with the reaction, so it is written before any player changes state.
 */
#include "Game/Flow/Arena/EffectPlacer.h"

#include "Game/Core/ICharacter.h"
#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr Vector3 kBurstLift {0.0f, 1.25f, 0.0f};
constexpr float kCentralBurstSeconds = 1.0f;
constexpr float kPlayerBurstSeconds = 0.9f;
constexpr float kShakeSeconds = 0.7f;

ICharacter* PlayerAt(int32_t slot) { return Vaxo::ArrayAt<ICharacter*>(Vaxo::Static<&GameState::players>(), slot); }

// Every player but the one skipped (-1: none) reacts to the moment.
void ReactAllBut(int32_t skipped)
{
    // The player array may not exist yet, and single slots may be empty; both cases are passed
    // over.
    if (Vaxo::Static<&GameState::players>() == nullptr)
        return;
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(Vaxo::Static<&GameState::players>()); ++slot)
        if (slot != skipped && PlayerAt(slot) != nullptr)
            PlayerAt(slot)->ChangeStateByIndex(EffectPlacer::kReaction);
}

// The players still being blasted when the moment ends steer again: in play the blast carries a
// character past the arena's edge within a few updates, but one whose arena state is not running
// would otherwise drift away from the spot for ever.
void ReleaseReactions()
{
    if (Vaxo::Static<&GameState::players>() == nullptr)
        return;
    // The state is compared first, so a player who has already moved on to another state is not
    // pulled back to steering.
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(Vaxo::Static<&GameState::players>()); ++slot)
        if (ICharacter* player = PlayerAt(slot); player != nullptr && player->GetStateIndex() == EffectPlacer::kReaction)
            player->ChangeStateByIndex(EffectPlacer::kSteerStateIndex);
}

// The burst above a spot; a low-memory device goes without it.
void Burst(Vector3 at, float lifetime)
{
    if (!GameTuning::lowMemoryDevice)
        EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::flowEffectPrefab>(), at + kBurstLift, lifetime);
}

// A start during a running moment overwrites due, so the moment is prolonged rather than queued.
// Begun at clock 12.0, it is over on the first update at or after 12.5.
void BeginMoment()
{
    EffectPlacer::instance->active = true;
    GameState::PulseCentrePiece();
    GameState::BeginSlowMotion();
    EffectPlacer::instance->due = Vaxo::Static<&GameState::elapsedTime>() + EffectPlacer::kMomentSeconds;
}
}

EffectPlacer* EffectPlacer::New(VObject* owner)
{
    auto* placer = Vaxo::New<EffectPlacer>();
    placer->Init(owner);
    return placer;
}

// The layer has to be set before the sprite is created on it, and the behaviour needs the sprite's
// id. The placer initialised last is the one the static functions work on.
void EffectPlacer::Init(VObject* creator)
{
    SpriteObject::Init(creator);
    SetLayer(Vaxo::Static<&GameState::worldSprites>());
    spriteId = layer->CreateSprite(kSpriteKind, false, Vector3 {0.0f, 0.0f, 0.0f});
    layer->SetBehaviour(spriteId, this);
    instance = this;
}

// Before the game state's start has made the placer there is no field to stage a moment on.
void EffectPlacer::StartCentral()
{
    if (instance == nullptr)
        return;
    Burst(Vector3 {0.0f, 0.0f, 0.0f}, kCentralBurstSeconds);
    BeginMoment();
    if (Vaxo::Static<&GameState::cameraRig>() != nullptr)
        Vaxo::Static<&GameState::cameraRig>()->Shake(kShakeSeconds);
    effectPoint = {0.0f, 0.0f, 0.0f};
    // -1 matches no slot, so at the centre every existing player reacts.
    ReactAllBut(-1);
}

void EffectPlacer::StartAtPlayer(int32_t player)
{
    if (instance == nullptr)
        return;
    const Vector3 at = PlayerAt(player)->GetPosition();
    Burst(at, kPlayerBurstSeconds);
    BeginMoment();
    if (WorldObject* prop = Vaxo::Static<&GameState::worldObject>(); prop != nullptr)
    {
        // The effect point keeps the prop's place from before the move. With the prop at x 0 and
        // the player at x 4, the prop goes to x 2 while the blast still starts from 0; the height
        // passed on is ignored by SetGroundPosition.
        effectPoint = prop->GetPosition();
        const Vector3 halfway = effectPoint + (at - effectPoint) * 0.5f;
        prop->SetGroundPosition(halfway.x, halfway.y, halfway.z);
    }
    ReactAllBut(player);
}

// Slow motion is ended even without an instance. Players already in the reaction state are left in
// it, unlike in Finish.
void EffectPlacer::Reset()
{
    if (instance != nullptr)
        instance->active = false;
    GameState::EndSlowMotion();
}

void EffectPlacer::Finish()
{
    active = false;
    if (GameState::IsMode5())
        MessageDispatcher::Send(WorldObject::kCommandChannel, GameText<WorldObjectBeginWaitingText>());
    MessageDispatcher::Send(kEndChannel, GameText<EffectMomentOverText>());
    GameState::EndSlowMotion();
    ReleaseReactions();
}

void EffectPlacer::OnSpriteUpdateBody()
{
    // While the mode flag is clear the moment stays open past its due time and finishes on the
    // first update after the flag is set.
    if (active && GameState::IsModeFlagSet() && Vaxo::Static<&GameState::elapsedTime>() >= due)
        Finish();
}

void RegisterEffectPlacer(const char* image)
{
    using T = EffectPlacer;
    Vaxo::Class<T, SpriteObject>(image, "Game", "EffectPlacer")
        VAXO_FIELDS(T, active, due)
        VAXO_STATIC_FIELDS(T, instance, effectPoint)
        VAXO_METHODS(T, Init, GetEffectPoint, SetEffectPoint, StartCentral, StartAtPlayer, Reset, Finish)
        .Override<&T::OnSpriteUpdateBody>("OnSpriteUpdate");
}
}
