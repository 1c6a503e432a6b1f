/*
 * Works across two messages: the game's start takes a snapshot of the people who wear the mark,
 * and first place looks the winner up in it. A mark gained or lost in between changes nothing.
 * Both the snapshot and the winner belong to the object, so one created after the start has no
 * candidates until the next start message.
 */
#include "Game/Flow/Achievements/MarkedWinAchievement.h"

#include <vector>

#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
// Slot 0 is a real winner, so "none yet" has to be -1.
void MarkedWinAchievement::Init() { winnerIndex = -1; }

// A null array counts as empty, so the lookup is false before any snapshot and after a reset.
bool MarkedWinAchievement::Contains(VArrayOf<int32_t>* values, int32_t value)
{
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(values); ++i)
        if (Vaxo::ArrayAt<int32_t>(values, i) == value)
            return true;
    return false;
}

VArrayOf<int32_t>* MarkedWinAchievement::MarkedPeople()
{
    // Collected in a vector first because the script array needs its length when it is created.
    std::vector<int32_t> marked;
    for (int32_t slot = 0; slot < Vaxo::ArrayLengthOrZero(Vaxo::Static<&GameState::players>()); ++slot)
    {
        ICharacter* player = GameState::PlayerAt(slot);
        if (IsHuman(player) && player->IsEnlarged())
            marked.push_back(player->GetPlayerIndex());
    }
    VArrayOf<int32_t>* indices = Vaxo::NewArrayOf<int32_t>(static_cast<int32_t>(marked.size()));
    for (size_t i = 0; i < marked.size(); ++i)
        Vaxo::ArrayAt<int32_t>(indices, static_cast<int32_t>(i)) = marked[i];
    return indices;
}

void MarkedWinAchievement::OnMessage(int32_t slot)
{
    const Message& message = MessageIn(slot);
    switch (TextCase<When<kGameStarted, GameStartedText>, When<kFirstPlace, FirstPlaceText>, When<kReset, AchievementResetText>>(cases, message.text))
    {
        case kGameStarted: candidates = MarkedPeople(); break;
        case kFirstPlace:
            if (IsHuman(PlayerInSlot(message.intArg)))
                winnerIndex = message.intArg;
            // The candidates are player indices while winnerIndex is a slot number, so the match
            // relies on the two being equal for a player: with candidates 0 and 2, a win in slot 2
            // completes.
            if (winnerIndex != -1 && Contains(candidates, winnerIndex))
                Complete();
            break;
        case kReset:
            candidates = nullptr;
            winnerIndex = -1;
            break;
        default: break;
    }
}

void RegisterMarkedWinAchievementClass(const char* image)
{
    using A = MarkedWinAchievement;
    Vaxo::Class<A, BusAchievement>(image, "Game", "MarkedWinAchievement")
        .Implements<IMessageListener>()
        VAXO_FIELDS(A, candidates, winnerIndex)
        .StaticField<&A::cases>("cases")
        .Constructor<&A::Init>()
        .Method<&A::OnMessage>("OnMessage");
}
}
