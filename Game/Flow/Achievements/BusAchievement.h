#pragma once
#include <cstdint>

#include "Game/Core/ICharacter.h"
#include "Game/Components/GameAchievement.h"
#include "Game/Flow/Bus/Message.h"

// An achievement that listens on the bus's achievement channel, where the game modes announce a
// game's start, its ranking and the characters' ring-outs. It registers in its start step and
// unregisters when it is destroyed: the achievement centre destroys and re-creates every
// achievement object on each sign-in, and the bus keeps plain references to its listeners.
// Each derived class reads the messages it knows and ignores the rest.
namespace Game
{
struct BusAchievement : GameAchievement
{
    static constexpr int32_t kChannel = 14;

    void Start();
    void Register();
    void OnDestroy();

    static const Message& MessageIn(int32_t slot);
    // The player in a slot of the game state; null for a slot out of range or empty.
    static ICharacter* PlayerInSlot(int32_t slot);
    // Whether a person (not the computer) plays the slot's character.
    static bool IsHuman(ICharacter* player);
    static int32_t HumanCount();
    // Whether the winner in the slot is the one person among the players.
    static bool IsSoloWin(int32_t winnerSlot);
};

void RegisterBusAchievementClass(const char* image);
}
