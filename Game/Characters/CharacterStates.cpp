#include "Game/Characters/Character.h"

#include "Game/Characters/CharacterArenaState.h"
#include "Game/Characters/CharacterBlastState.h"
#include "Game/Characters/CharacterDashState.h"
#include "Game/Characters/CharacterFallState.h"
#include "Game/Characters/CharacterIdleState.h"
#include "Game/Characters/CharacterKnockState.h"
#include "Game/Characters/CharacterResetState.h"
#include "Game/Characters/CharacterRingOutState.h"
#include "Game/Characters/CharacterStunState.h"
#include "Game/Characters/CharacterTurnState.h"

// Each state includes the character it drives; the character makes its states here, apart from its
// own source, so that neither includes the other.
namespace Game
{
// The states under the character's own names: the control states take their state index (the
// kind the game selects them by), the arena states the global roles.
void Character::CreateStates()
{
    driveState = CharacterDashState::New();
    steerState = CharacterTurnState::New();
    recoilState = CharacterStunState::New();
    stunState = CharacterIdleState::New();
    bounceState = CharacterFallState::New();
    playState = CharacterArenaState::New();
    knockedOutState = CharacterRingOutState::New();
    stunGlobalState = CharacterResetState::New();
    waitState = CharacterBlastState::New();
    celebrateState = CharacterKnockState::New();
}
}
