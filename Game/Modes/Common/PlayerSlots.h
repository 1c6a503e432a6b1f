#pragma once
#include "Game/Core/ICharacter.h"
#include "Game/Core/GameState.h"
#include "Platform/Vaxo/VaxoArray.h"

namespace Game
{
// The player in the slot; null for an empty slot or one out of range.
inline ICharacter* PlayerInSlot(int32_t slot)
{
    VArrayOf<ICharacter*>* players = Vaxo::Static<&GameState::players>();
    if (players == nullptr || slot < 0 || slot >= players->length)
        return nullptr;
    return Vaxo::ArrayAt<ICharacter*>(players, slot);
}

// Calls `act` with every player the game state's slots hold, in slot order; empty slots are skipped.
template<class Act>
void ForEachPresentPlayer(Act act)
{
    VArrayOf<ICharacter*>* players = Vaxo::Static<&GameState::players>();
    if (players == nullptr)
        return;
    for (int32_t slot = 0; slot < players->length; ++slot)
        if (ICharacter* player = Vaxo::ArrayAt<ICharacter*>(players, slot); player != nullptr)
            act(player);
}

// The results begin: every player still on the arena stops where it stands (the in-play operation
// with 0), so nobody falls out of the arena while the places are revealed.
inline void TakePlayersOutOfPlay()
{
    ForEachPresentPlayer([](ICharacter* player) {
        constexpr int32_t kOutOfPlay = 0;
        if (player->IsSpawned())
            player->Stun(kOutOfPlay);
    });
}
}
