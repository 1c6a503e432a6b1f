/*
 * Advances the flow machine and the menu, then the screen sprites and fonts, and last the players'
 * bubbles. The flow questions all start from the machine's current state and, except for the mode
 * flag, which goes by the mode number, compare or cast that object. The functions named as actions
 * each handle one player and have the shape that ForEachPlayer calls through a delegate. Slow
 * motion works on a factor shared through GameTuning, so its begin and end belong together.
 */
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PauseState.h"
#include "Game/Modes/Mode11/ModeFlags.h"
#include "Game/Modes/Mode12/ModeFlags.h"
#include "Game/Modes/Mode13/ModeFlags.h"
#include "Game/Modes/Mode14/ModeFlags.h"
#include "Game/Modes/Mode15/ModeFlags.h"
#include "Game/Modes/ModeDefault/ModeFlags.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoVirtual.h"

// The game state's early step, the questions about which flow state runs, and the small player
// and timing helpers the flow and the mode scenes use around rounds.
namespace Game
{
namespace
{
constexpr float kSlowMotion = 0.6f;

VObject* CurrentFlowState() { return GameState::flowMachine->get_CurrentState(); }

// Whether the scene is the family's director, and then whether its own machine came from the
// family's pause (the phase its director makes second).
template<class Family>
bool TestPreviousPhase(VObject* scene, bool& isPaused)
{
    // False means that the scene belongs to another family and leaves isPaused untouched, so the
    // caller can go on to the next one.
    if (Vaxo::IsInstance(scene, VClassOf<ModeDirectorOf<Family>>::Get()) == nullptr)
        return false;
    VObject* previous = static_cast<ModeDirectorOf<Family>*>(scene)->stateMachine->get_PreviousState();
    // A machine with no previous state counts as not paused.
    isPaused = previous != nullptr && Vaxo::IsInstance(previous, VClassOf<PauseStateOf<Family>>::Get()) != nullptr;
    return true;
}
}

void GameState::Step()
{
    // The flow machine goes first, so the rest of the step works with the state it has settled on.
    flowMachine->Update();
    RunMenu(kMenuGameStepPhase);
    screenSprites->Update();
    panelFont->Update();
    uiFont->Update();
    modeFont->Update();
    // A hold stops just the bubbles, as the updates above have already run. Focus 4 is the common
    // layer and has no player to show one for.
    if (stepHold || focusPlayer == 4)
        return;
    if (elapsedTime > nextPeriodicTime)
    {
        if (!GameTuning::lowMemoryDevice && mode != 5)
            ShowPlayerBubble(focusPlayer, false);
        // Counted from now rather than from the missed due time, so a long frame brings one bubble
        // and not a burst: at 10.0 with an interval of 0.8 the next is due after 10.8. The timer
        // also restarts when the bubble itself was skipped.
        nextPeriodicTime = elapsedTime + periodicInterval;
    }
    if (lastPlayer != -1 && lastPlayer != 4 && mode != 5)
    {
        ShowPlayerBubble(lastPlayer, true);
        // -1 means that nobody is waiting, so the bubble is shown once for each time lastPlayer is
        // set.
        lastPlayer = -1;
    }
}

bool GameState::IsInModeScene()
{
    VObject* current = CurrentFlowState();
    if (current == nullptr)
        return false;
    // Compared by identity. A scene not yet made is null and cannot match, since current is known
    // not to be null here.
    for (VObject* scene : {defaultModeScene, modeScene11, modeScene12, modeScene13, modeScene14, modeScene15})
        if (current == scene)
            return true;
    return false;
}

// The lobby, once it is a flow state of the game, answers false here too.
bool GameState::IsInOtherFlowState() { return !IsInModeScene() && CurrentFlowState() != reinterpret_cast<VObject*>(lobbyState); }

bool GameState::PreviousPhaseIsSecond()
{
    VObject* current = CurrentFlowState();
    if (current == nullptr)
        return false;
    bool isPaused = false;
    // The chain stops at the first family that recognises the scene; a scene that none of the five
    // recognises answers false.
    const bool isTested = TestPreviousPhase<ModeDefault::Family>(current, isPaused) || TestPreviousPhase<Mode11::Family>(current, isPaused) ||
                          TestPreviousPhase<Mode12::Family>(current, isPaused) || TestPreviousPhase<Mode13::Family>(current, isPaused) ||
                          TestPreviousPhase<Mode14::Family>(current, isPaused);
    return isTested && isPaused;
}

bool GameState::IsModeFlagSet()
{
    switch (mode)
    {
    case 11: return Mode11::ModeFlags::modeFlag;
    case 12: return Mode12::ModeFlags::modeFlag;
    case 13: return Mode13::ModeFlags::modeFlag;
    case 14: return Mode14::ModeFlags::modeFlag;
    case 15: return Mode15::ModeFlags::modeFlag;
    default: return ModeDefault::ModeFlags::modeFlag;
    }
}

bool GameState::IsNotMode12Or13() { return mode != 12 && mode != 13; }

// Leaves the current flow state as a screen leaves the game state: the machine keeps the state as
// current, so entering the game state again resumes where it stood.
void GameState::ExitCurrentFlowState()
{
    if (VObject* current = CurrentFlowState())
        Vaxo::Via<IActorState>(current)->Exit();
    // Runs even when there was no current state to exit.
    MessageDispatcher::RemoveListener(reinterpret_cast<VObject*>(messageRelay));
}

void GameState::ForEachPlayer(PlayerAction* action)
{
    // The bound is the player count, not the array's length: with a count of 2, only slots 0 and 1
    // reach the action.
    for (int32_t slot = 0; slot < GameTuning::playerCount; ++slot)
        Vaxo::InvokeDelegate<void>(action, Vaxo::ArrayAt<ICharacter*>(players, slot));
}

void GameState::UnmarkPanelAction(ICharacter* player)
{
    if (PlayerPanel* panel = PlayerPanel::CastFrom(player->GetPanel()))
        panel->SetMarkAVisible(false);
}

void GameState::MarkPanelAction(ICharacter* player)
{
    if (PlayerPanel* panel = PlayerPanel::CastFrom(player->GetPanel()))
        panel->SetMarkAVisible(true);
}

void GameState::ReturnToJoinPageAction(ICharacter* player)
{
    // The score is cleared even for a player without a panel.
    player->SetScore(0);
    PlayerPanel* panel = PlayerPanel::CastFrom(player->GetPanel());
    if (panel == nullptr)
        return;
    panel->StopAllTweens();
    panel->SetPage(0, false);
    // The panel passes through page 0 before page 1, and is armed only if the change to page 1
    // reports success.
    if (panel->SetPage(1, true))
        panel->Arm();
}

void GameState::ShowFirstPageAction(ICharacter* player)
{
    if (PlayerPanel* panel = PlayerPanel::CastFrom(player->GetPanel()))
        panel->SetPage(0, true);
}

void GameState::RestorePanelAction(ICharacter* player)
{
    PlayerPanel* panel = PlayerPanel::CastFrom(player->GetPanel());
    if (panel == nullptr)
        return;
    panel->StopAllTweens();
    panel->ResetLayout();
}

void GameState::BeginSlowMotion()
{
    // Begin and end must alternate: a second begin before the end would save 0.6 itself as the
    // speed to return to.
    savedSpeedFactor = GameTuning::slowMotionFactor;
    GameTuning::slowMotionFactor = kSlowMotion;
}

void GameState::EndSlowMotion()
{
    // Zero stands for nothing saved, so an end without a begin leaves the factor alone.
    if (savedSpeedFactor != 0.0f)
        GameTuning::slowMotionFactor = savedSpeedFactor;
}

float GameState::LerpOverTime(float from, float to, float start, float duration)
{
    const float t = (elapsedTime - start) / duration;
    // From 0 to 10, starting at 2 and lasting 4, time 3 gives t = 0.25 and the result 2.5. Outside
    // the span, before the start as well as after the end, the answer is the target. A duration of
    // zero gives an infinite t or no number at all, which fails the test and also yields the
    // target.
    return t >= 0.0f && t <= 1.0f ? from + (to - from) * t : to;
}

int32_t GameState::CompareByScore(ICharacter* a, ICharacter* b)
{
    const int32_t left = a->GetScore();
    const int32_t right = b->GetScore();
    // Orders lower scores first and equal ones as 0. Comparing instead of subtracting keeps
    // extreme scores from overflowing.
    return left > right ? 1 : (left < right ? -1 : 0);
}

bool GameState::HasPositiveScore(ICharacter* player) { return player->GetScore() > 0; }

int32_t GameState::ScoreOf(ICharacter* player) { return player->GetScore(); }
}
