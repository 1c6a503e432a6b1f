/*
 * Enter keeps the character it is given, and a later Execute makes that character's playState the
 * global state.
 */
#include "Game/Characters/CharacterResetState.h"

#include "Game/Characters/Character.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
CharacterResetState* CharacterResetState::New() { return Vaxo::New<CharacterResetState>(); }

// An owner of another class becomes null here, not the invalid cast that OwnerAsCharacter raises,
// and Execute then leaves the state machine alone.
void CharacterResetState::Enter(VObject* ownerObject) { owner = static_cast<Character*>(Vaxo::IsInstance(ownerObject, VClassOf<Character>::Get())); }

void CharacterResetState::Execute()
{
    if (owner != nullptr)
        owner->stateMachine->ChangeGlobalState(owner->playState);
}

void RegisterCharacterResetState(const char* image)
{
    using S = CharacterResetState;
    Vaxo::Class<S>(image, "Game", "CharacterResetState")
        .Implements<IActorState>()
        .Field<&S::owner>("owner")
        VAXO_METHODS(S, Enter, Execute, Exit);
}
}
