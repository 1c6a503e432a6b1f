/*
 * Completes the achievement when a bus message carries the ring-out text; other texts are ignored,
 * and each match calls Complete without a first-time check of its own.
 */
#include "Game/Modes/Common/RingOutAchievement.h"

#include "Game/Flow/Bus/IMessageListener.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RingOutAchievement::OnMessage(int32_t slot)
{
    if (IsText<RingOutText>(cases, MessageIn(slot).text))
        Complete();
}

void RegisterRingOutAchievementClass(const char* image)
{
    using A = RingOutAchievement;
    Vaxo::Class<A, BusAchievement>(image, "Game", "RingOutAchievement")
        .Implements<IMessageListener>()
        .StaticField<&A::cases>("cases")
        .Method<&A::OnMessage>("OnMessage");
}
}
