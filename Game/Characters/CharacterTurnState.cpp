/*
 * Each Execute applies friction, derives a turn rate from the time since the turn began, writes
 * the new heading and then checks whether to hand over to driveState. Angles are read from the
 * motion record but written to the sprite's record. MayTurn guards the heading alone: friction and
 * the change to driveState go ahead without it.
 */
#include "Game/Characters/CharacterTurnState.h"

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Characters/CharacterArenaState.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
using namespace CharacterStates;

namespace
{
// CanTurn, compiled into the Execute that asks it every frame.
[[gnu::always_inline]] inline bool MayTurn(CharacterTurnState& state)
{
    // The cheap identity test first: the class test only matters for the play state.
    VObject* global = state.owner->stateMachine->get_GlobalState();
    // The null test matters when playState is null too, since the two would then compare equal.
    if (global != state.owner->playState || global == nullptr)
        return false;
    if (global != state.knownArenaState)
    {
        // Only a success is remembered, so the cast below is reached only by an object that passed
        // this test now or earlier.
        if (Vaxo::IsInstance(global, VClassOf<CharacterArenaState>::Get()) == nullptr)
            return false;
        state.knownArenaState = global;
    }
    return !static_cast<CharacterArenaState*>(global)->inStartWindow;
}
}

CharacterTurnState* CharacterTurnState::New() { return Vaxo::New<CharacterTurnState>(); }

void CharacterTurnState::Enter(VObject* ownerObject)
{
    owner = OwnerAsCharacter(ownerObject);
    body = owner->motion;
    model = owner->get_Model();
    // Both names are made on the first entry and shared by the turn states of all characters.
    static VString* const carrierClip = KeptClipName(Content::Character::kTurnCarrierClip);
    static VString* const turnClip = KeptClipName(Content::Character::kTurnClip);
    // The clip is chosen on entry only; a change of focus during the turn does not switch it.
    CrossFadeIfAnimated(owner, owner->GetPlayerIndex() == Vaxo::Static<&GameState::focusPlayer>() ? carrierClip : turnClip, kFadeSeconds);
}

void CharacterTurnState::Execute()
{
    if (owner->IsInputBlocked() || owner->frozen)
        return;
    // The friction and the turn act on the same record: nothing between them moves the sprite.
    SpriteRecord& sprite = SpriteOf(owner);
    owner->ApplyFrictionOn(sprite);
    // Enter does not set turnStartTime, so the rate follows the start recorded on the character,
    // not the moment this state was entered.
    float rate = body->current.SteerRate(Now() - owner->turnStartTime);
    // A direction of 0 turns the same way as a positive one.
    if (owner->steerDirection < 0)
        rate = -rate;
    if (MayTurn(*this))
    {
        Vector3 rotation = body->current.rotation;
        // The sum is not wrapped here: 359 plus a turn of 2 is passed on as 361.
        // ComputerPlayer::Update folds the heading it reads for itself.
        rotation.y += rate * Step();
        owner->layer->SetRecordRotation(sprite, rotation);
    }
    if (owner->IsControlHeld())
        owner->stateMachine->ChangeState(owner->driveState);
}

bool CharacterTurnState::CanTurn() { return MayTurn(*this); }

void RegisterCharacterTurnState(const char* image)
{
    using S = CharacterTurnState;
    Vaxo::Class<S>(image, "Game", "CharacterTurnState")
        .Implements<IActorState>()
        VAXO_FIELDS(S, owner, body, model, knownArenaState)
        VAXO_METHODS(S, Enter, Execute, Exit, CanTurn);
}
}
