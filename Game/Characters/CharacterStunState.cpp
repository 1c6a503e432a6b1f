/*
 * Enter stamps the game clock and Execute measures the hold against it, touching nothing else
 * until it hands the character to steerState.
 */
#include "Game/Characters/CharacterStunState.h"

#include "Game/Characters/Character.h"
#include "Game/Core/GameTuning.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
using namespace CharacterStates;

CharacterStunState* CharacterStunState::New() { return Vaxo::New<CharacterStunState>(); }

void CharacterStunState::Enter(VObject* ownerObject)
{
    owner = OwnerAsCharacter(ownerObject);
    enterTime = Now();
}

void CharacterStunState::Execute()
{
    // Blocked input defers the change but does not restart the hold: enterTime stays, so a hold
    // that ran out meanwhile ends on the first unblocked update.
    if (owner->IsInputBlocked())
        return;
    // The hold time is tuned in steps of the game's reference rate.
    if (Now() > enterTime + GameTuning::holdTime / Step())
        owner->stateMachine->ChangeState(owner->steerState);
}

void RegisterCharacterStunState(const char* image)
{
    using S = CharacterStunState;
    Vaxo::Class<S>(image, "Game", "CharacterStunState")
        .Implements<IActorState>()
        VAXO_FIELDS(S, owner, enterTime)
        VAXO_METHODS(S, Enter, Execute, Exit);
}
}
