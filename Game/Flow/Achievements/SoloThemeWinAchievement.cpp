/*
 * Decides the win from the first-place message alone, comparing the theme current at that moment
 * with the one the achievement asks for; nothing is remembered between messages.
 */
#include "Game/Flow/Achievements/SoloThemeWinAchievement.h"

#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Core/GameTheme.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void SoloThemeWinAchievement::OnMessage(int32_t slot)
{
    const Message& message = MessageIn(slot);
    // The text test comes first, so the number is taken as a slot only when it names a winner.
    if (IsText<FirstPlaceText>(cases, message.text) && IsSoloWin(message.intArg) && GameTheme::get_Current() == requiredTheme)
        Complete();
}

void RegisterSoloThemeWinAchievementClass(const char* image)
{
    using A = SoloThemeWinAchievement;
    Vaxo::Class<A, BusAchievement>(image, "Game", "SoloThemeWinAchievement")
        .Implements<IMessageListener>()
        SOLO_THEME_WIN_ACHIEVEMENT_STORED_FIELDS(VAXO_FIELDS)
        .StaticField<&A::cases>("cases")
        .Method<&A::OnMessage>("OnMessage");
}
}
