/*
 * Holds the steps that both result screens share. Their Enter calls OpenResultsScreen,
 * TakePlayersToResults, PlayResultsMusic and FinishOpeningResults in that order, passing on the
 * world object the first one returned, with their own set-up in between. LeaveResultsScreen comes
 * later and only schedules the command; the widgets stay until the screen's Exit.
 */
#include "Game/Modes/Common/ResultsScreen.h"

#include "Game/Content/GameTexts.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Modes/Common/PlayerSlots.h"
#include "Game/Modes/Common/ResultsMarkers.h"

namespace Game
{
namespace
{
constexpr int32_t kWorldChannel = 13;
constexpr int32_t kCommandChannel = 4;
constexpr float kLeaveDelay = 0.5f;
constexpr float kShrinkDelay = 0.3f;
}

WorldObject* OpenResultsScreen(VObject* screen, int32_t channel)
{
    WorldObject* worldObject = Vaxo::Static<&GameState::worldObject>();
    if (worldObject != nullptr)
        worldObject->pickable = false;
    MessageDispatcher::Send(kWorldChannel, GameText<ResultsOpenText>());
    MessageDispatcher::AddListener(screen, channel);
    return worldObject;
}

void TakePlayersToResults(WorldObject* worldObject)
{
    GameState::RestoreJoinedPanels();
    TakePlayersOutOfPlay();
    if (worldObject != nullptr)
        worldObject->Hide();
}

void PlayResultsMusic(bool secondJingle, QuorlEngine::AudioClip* music, int32_t channel, float cueDelay)
{
    GameState::PlayResultsJingle(false, secondJingle);
    GameAudio::PlayOnChannel(GameText<MusicChannelName>(), music, true, 1.0f);
    // The screens answer this cue by stopping the channel named by LoopChannelName, not the one
    // the music was started on above.
    if (!Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::modifierEnabled>(), 1))
        MessageDispatcher::SendDelayed(channel, GameText<MusicCueText>(), 0, 0.0f, QuorlEngine::Vector3 {}, cueDelay);
    GameState::SilencePlayerSources();
}

void FinishOpeningResults(WorldObject* worldObject, const char* family, const char* role)
{
    if (worldObject != nullptr)
        worldObject->StopCornerGame();
    TraceChoiceScreen(family, role);
}

// The markers wait 0.3 s and shrink for 0.1 s, so they are gone at 0.4 s, before the command goes
// out at 0.5 s. The caller has to ignore further choices during that time.
void LeaveResultsScreen(ServiceCallback*& backKeyAction, ActionButton* leftMarker, ActionButton* rightMarker, ButtonWidget* button,
                        VString* command)
{
    ShrinkChoices(backKeyAction, leftMarker, rightMarker, kShrinkDelay);
    GameState::FadeOutScene();
    if (button->isShown)
        button->Hide();
    MessageDispatcher::SendDelayed(kCommandChannel, command, -1, -1.0f, QuorlEngine::Vector3 {}, kLeaveDelay);
}
}
