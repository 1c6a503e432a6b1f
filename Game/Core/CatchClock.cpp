/*
 * Keeps one start time on the game's elapsed clock: a put-down sets it, and the next catch logs
 * the difference and clears it, so a second catch in a row logs nothing.
 */
#include "Game/Core/CatchClock.h"

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"

namespace Game::CatchClock
{
namespace
{
// Negative while the object has not been put down since the last catch.
float freeSince = -1.0f;
}

void MarkFree()
{
    freeSince = Vaxo::Static<&GameState::elapsedTime>();
    QuorlEngine::Debug::Log(GameText<WorldObjectPutDownLogText>());
}

void LogCatch(int32_t slot)
{
    if (freeSince < 0.0f)
        return;
    // Put down at 12.5 and caught at 15.0 logs 2.5.
    const float seconds = Vaxo::Static<&GameState::elapsedTime>() - freeSince;
    freeSince = -1.0f;
    QuorlEngine::Debug::Log(Vaxo::Format(GameText<WorldObjectCaughtLogFormatText>(), slot, seconds));
}
}
