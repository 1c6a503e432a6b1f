/*
 * Decides everything from the first-place message and the game state at that moment, and keeps
 * nothing between messages, so it needs no reset case.
 */
#include "Game/Flow/Achievements/SoloModeWinAchievement.h"

#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void SoloModeWinAchievement::OnMessage(int32_t slot)
{
    const Message& message = MessageIn(slot);
    // The text test stands first because the message's number is read as a winner's slot only for
    // this text.
    if (IsText<FirstPlaceText>(cases, message.text) && IsSoloWin(message.intArg) && Vaxo::Static<&GameState::mode>() == requiredMode)
        Complete();
}

void RegisterSoloModeWinAchievementClass(const char* image)
{
    using A = SoloModeWinAchievement;
    Vaxo::Class<A, BusAchievement>(image, "Game", "SoloModeWinAchievement")
        .Implements<IMessageListener>()
        SOLO_MODE_WIN_ACHIEVEMENT_STORED_FIELDS(VAXO_FIELDS)
        .StaticField<&A::cases>("cases")
        .Method<&A::OnMessage>("OnMessage");
}
}
