/*
 * Runs a character's frame in the arena: it drags the velocity, builds charge and watches for the
 * edge. Enter stores the owner and its motion, which Execute uses untested, so Enter must come
 * first. On leaving the arena, points are settled from the last hit before the ring-out starts.
 */
#include "Game/Characters/CharacterArenaState.h"

#include "Game/Characters/Character.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
using namespace CharacterStates;

CharacterArenaState* CharacterArenaState::New() { return Vaxo::New<CharacterArenaState>(); }

void CharacterArenaState::Enter(VObject* ownerObject)
{
    owner = OwnerAsCharacter(ownerObject);
    body = owner->motion;
    inStartWindow = true;
    startWindowEnd = Now() + kStartWindowSeconds;
    // SetVisible also cross-fades a clip, so it is called only when the character is really
    // hidden.
    if (!owner->IsVisible())
        owner->SetVisible(true);
}

// Inline in the Execute that runs it every frame.
inline void CharacterArenaState::DampAndCharge()
{
    if (owner->spriteId < 0)
        return;
    SpriteRecord& sprite = SpriteOf(owner);
    // A frozen character gains no charge, and both velocities are cleared so that neither keeps it
    // moving.
    if (owner->frozen)
    {
        sprite.velocity = Vector3 {};
        body->current.velocity = Vector3 {};
        return;
    }
    body->current.AddCharge();
    // The same factor goes to both velocities to keep sprite and motion together. A drag of 2 with
    // a step of 0.02 keeps 0.96; a product above 1 would reverse the motion.
    const float kept = 1.0f - GameTuning::dragFactor * Step();
    sprite.velocity = sprite.velocity * kept;
    body->current.velocity = body->current.velocity * kept;
}

void CharacterArenaState::Execute()
{
    if (inStartWindow && Now() >= startWindowEnd)
        inStartWindow = false;
    if (owner->IsOutOfArena())
    {
        if (Vaxo::Static<&GameState::mode>() == kPointsMode && GameState::IsModeFlagSet())
            SettleRingOut();
        owner->StartRingOut();
    }
    DampAndCharge();
}

void CharacterArenaState::SettleRingOut()
{
    const int32_t faller = owner->GetPlayerIndex();
    const float now = Now();
    // An old hit counts only if it was strong; otherwise the faller pays even though lastHitBy
    // still names someone.
    if (now - owner->lastHitTime > kPushCreditSeconds && owner->HitKind(now, owner->lastHitTime) != kStrongHitKind)
        TakeFromFaller(faller);
    else if (owner->lastHitBy == -1)
        TakeFromFaller(faller);
    else if (CreditsPusher(owner, CharacterInSlot(owner->lastHitBy)))
        GiveToPusher(owner->lastHitBy);
    else
        TakeFromFaller(faller);
}

// A player who joined by a tap and is pushed out by a computer seat loses the points itself: the
// computer earns nothing from it.
bool CharacterArenaState::CreditsPusher(Character* faller, Character* pusher)
{
    return faller->GetSeatState() != kTappedSeat || pusher->GetSeatState() == kTappedSeat;
}

void CharacterArenaState::TakeFromFaller(int32_t slot)
{
    // A score below the amount is left alone and the score time stays unchanged; a score equal to
    // it still pays.
    if (GameState::PlayerAt(slot)->GetScore() < kRingOutAmount)
        return;
    GameState::ApplyPlayerAmount(-kRingOutAmount, slot);
    GameState::lastScoreTime = Now();
}

void CharacterArenaState::GiveToPusher(int32_t slot)
{
    GameState::ApplyPlayerAmount(kRingOutAmount, slot);
    GameState::lastScoreTime = Now();
    // Played on the pusher, not on the character that fell.
    CharacterInSlot(slot)->PlayHitSound();
}

void RegisterCharacterArenaState(const char* image)
{
    using S = CharacterArenaState;
    Vaxo::Class<S>(image, "Game", "CharacterArenaState")
        .Implements<IActorState>()
        VAXO_FIELDS(S, owner, body, startWindowEnd, inStartWindow)
        VAXO_METHODS(S, Enter, Execute, Exit, get_InStartWindow, set_InStartWindow, CreditsPusher, TakeFromFaller)
        VAXO_METHODS(S, GiveToPusher);
}
}
