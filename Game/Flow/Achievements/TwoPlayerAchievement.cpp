/*
 * Counts the people among the players when first place is announced and completes if the count
 * equals the target.
 */
#include "Game/Flow/Achievements/TwoPlayerAchievement.h"

#include "Game/Flow/Bus/IMessageListener.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void TwoPlayerAchievement::OnMessage(int32_t slot)
{
    // The winner's slot is not read, so a computer player may win: two people and two computer
    // players complete it, three people do not.
    if (IsText<FirstPlaceText>(cases, MessageIn(slot).text) && HumanCount() == target)
        Complete();
}

void RegisterTwoPlayerAchievementClass(const char* image)
{
    using A = TwoPlayerAchievement;
    Vaxo::Class<A, BusAchievement>(image, "Game", "TwoPlayerAchievement")
        .Implements<IMessageListener>()
        .Field<&A::target>("target")
        .StaticField<&A::cases>("cases")
        .Method<&A::OnMessage>("OnMessage");
}
}
