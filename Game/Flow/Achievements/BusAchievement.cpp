/*
 * Ties an achievement's life to its place in the message dispatcher and answers what derived
 * classes ask about a message. A derived OnMessage gets a slot number, reads the message through
 * MessageIn, and may pass the message's number to PlayerInSlot or IsSoloWin, which look at the
 * game state's players at that moment.
 */
#include "Game/Flow/Achievements/BusAchievement.h"

#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void BusAchievement::Start() { Register(); }

void BusAchievement::Register() { MessageDispatcher::AddListener(this, kChannel); }

void BusAchievement::OnDestroy() { MessageDispatcher::RemoveListener(this); }

// Gives a reference into the dispatcher's own array, not a copy.
const Message& BusAchievement::MessageIn(int32_t slot) { return Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot); }

ICharacter* BusAchievement::PlayerInSlot(int32_t slot)
{
    // A null players array counts as length zero, so every slot then gives null, which IsHuman
    // takes as not a person.
    return slot >= 0 && slot < Vaxo::ArrayLengthOrZero(Vaxo::Static<&GameState::players>()) ? GameState::PlayerAt(slot) : nullptr;
}

// The character's second operation tells a person's slot from the computer's.
bool BusAchievement::IsHuman(ICharacter* player) { return player != nullptr && player->IsPanelPageTwoOrFour(); }

int32_t BusAchievement::HumanCount()
{
    int32_t humans = 0;
    for (int32_t slot = 0; slot < Vaxo::ArrayLengthOrZero(Vaxo::Static<&GameState::players>()); ++slot)
        humans += IsHuman(GameState::PlayerAt(slot)) ? 1 : 0;
    return humans;
}

// Both tests are needed: with one person and three computer players the count is 1 even when a
// computer player wins.
bool BusAchievement::IsSoloWin(int32_t winnerSlot) { return HumanCount() == 1 && IsHuman(PlayerInSlot(winnerSlot)); }

void RegisterBusAchievementClass(const char* image)
{
    using A = BusAchievement;
    Vaxo::Class<A, GameAchievement>(image, "Game", "BusAchievement")
        VAXO_METHODS(A, Register, PlayerInSlot, IsHuman, HumanCount, IsSoloWin);
}
}
