/*
 * Reports a finished ranking as at most two bus messages: first place carries the player index
 * itself, second place a score looked up through the index.
 */
#include "Game/Modes/Common/AchievementEvents.h"

#include "Game/Core/ICharacter.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
constexpr int32_t kAchievementEventChannel = 14;
}

void AchievementEvents::ReportRanking(VList<int32_t>* ranking)
{
    if (ranking->get_Count() < 1)
        return;
    MessageDispatcher::SendInt(kAchievementEventChannel, GameText<FirstPlaceText>(), ranking->get_Item(0));
    if (ranking->get_Count() < 2)
        return;
    // With a ranking of {2, 0} the message above carries 2 and this one carries player 0's score.
    MessageDispatcher::SendInt(kAchievementEventChannel, GameText<SecondPlaceScoreText>(), GameState::PlayerAt(ranking->get_Item(1))->GetScore());
}

void RegisterAchievementEventsClass(const char* image)
{
    Vaxo::Class<AchievementEvents>(image, "Game", "AchievementEvents").Method<&AchievementEvents::ReportRanking>("ReportRanking");
}
}
