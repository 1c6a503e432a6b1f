/*
 * Checks the winner's score as soon as first place is announced. The score is kept in a static, so
 * it is shared by all copies of the achievement and outlives each of them until the reset message.
 */
#include "Game/Flow/Achievements/HighScoreWinAchievement.h"

#include "Game/Flow/Bus/IMessageListener.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void HighScoreWinAchievement::OnMessage(int32_t slot)
{
    const Message& message = MessageIn(slot);
    switch (TextCase<When<kFirstPlace, FirstPlaceText>, When<kReset, AchievementResetText>>(cases, message.text))
    {
        case kFirstPlace:
        {
            ICharacter* winner = PlayerInSlot(message.intArg);
            // Also covers a null winner, so GetScore below has a player to ask.
            if (!IsHuman(winner))
                return;
            bestValue = winner->GetScore();
            // The bound itself is not enough: 99999 does nothing, 100000 completes.
            if (bestValue > kHighestPlainValue)
                Complete();
            break;
        }
        case kReset: bestValue = 0; break;
        default: break;
    }
}

void RegisterHighScoreWinAchievementClass(const char* image)
{
    using A = HighScoreWinAchievement;
    Vaxo::Class<A, BusAchievement>(image, "Game", "HighScoreWinAchievement")
        .Implements<IMessageListener>()
        VAXO_STATIC_FIELDS(A, bestValue, cases)
        .Method<&A::OnMessage>("OnMessage");
}
}
