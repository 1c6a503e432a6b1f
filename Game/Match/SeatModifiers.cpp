/*
 * Passes the number of joined players to the tuning, only when the modifier is enabled.
 */
#include "Game/Match/SeatModifiers.h"

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"

namespace Game
{
void PlayerCountModifier::Apply(bool enabled)
{
    if (enabled)
        GameTuning::ApplyJoinedPlayerMass(Vaxo::Static<&GameState::joinedPlayers>()->get_Count());
}
}
