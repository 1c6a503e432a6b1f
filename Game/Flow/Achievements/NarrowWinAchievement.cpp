/*
 * Gathers the two best scores from two separate messages and tests the margin after each, so it
 * does not matter which arrives first. The values are static because they must last from one
 * message to the next whichever copy receives them.
 */
#include "Game/Flow/Achievements/NarrowWinAchievement.h"

#include "Game/Flow/Bus/IMessageListener.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void NarrowWinAchievement::OnMessage(int32_t slot)
{
    const Message& message = MessageIn(slot);
    switch (TextCase<When<kFirstPlace, FirstPlaceText>, When<kSecondPlaceScore, SecondPlaceScoreText>, When<kReset, AchievementResetText>>(
        cases, message.text))
    {
        case kFirstPlace:
        {
            ICharacter* winner = PlayerInSlot(message.intArg);
            if (winner == nullptr)
                return;
            if (IsHuman(winner))
                firstValue = winner->GetScore();
            CheckMargin();
            break;
        }
        case kSecondPlaceScore:
            // This message carries the score itself in its number, whereas first place carries a
            // slot whose player is asked for the score.
            secondValue = message.intArg;
            CheckMargin();
            break;
        case kReset: firstValue = secondValue = 0; break;
        default: break;
    }
}

void NarrowWinAchievement::CheckMargin()
{
    // The match is exact in raw values: 54000 against 53000 completes, 54001 against 53000 does
    // not. After a reset both are 0, and 0 is not 1000.
    if (firstValue == secondValue + kOneShownPoint)
        Complete();
}

void RegisterNarrowWinAchievementClass(const char* image)
{
    using A = NarrowWinAchievement;
    Vaxo::Class<A, BusAchievement>(image, "Game", "NarrowWinAchievement")
        .Implements<IMessageListener>()
        VAXO_STATIC_FIELDS(A, firstValue, secondValue, cases)
        .Method<&A::OnMessage>("OnMessage");
}
}
