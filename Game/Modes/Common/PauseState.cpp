/*
 * Runs the paused screen entirely on messages, since its per-frame step is empty. Enter builds the
 * choices and starts listening, OnMessage turns the first matching text into a choice, and Quit or
 * Resume queues a delayed command on channel 4. Exit then takes the screen down. The handled flag
 * links these steps: Enter clears it and the first choice sets it.
 */
#include "Game/Modes/Common/PauseState.h"

#include <type_traits>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Core/ModeClips.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PlayerSlots.h"
#include "Game/Modes/Common/ResultsMarkers.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kPauseCueChannel = 12;
constexpr int32_t kPauseWorldChannel = 13;
constexpr int32_t kPauseCommandChannel = 4;
constexpr int32_t kPauseCameraMode = 5;
constexpr float kPauseQuitDelay = 0.5f;
constexpr float kPauseResumeDelay = 1.5f;
constexpr float kPauseShrinkDelay = 0.3f;

// Case numbers for the text match in OnMessage; they start at 0 because a negative result there
// means no match.
enum PauseChoice : int32_t
{
    kPauseExit,
    kPauseContinue,
};
}

template<class Family>
PauseStateOf<Family>* PauseStateOf<Family>::New()
{
    return Vaxo::New<PauseStateOf>();
}

template<class Family>
void PauseStateOf<Family>::Enter(VObject* /*owner*/)
{
    const float edge = GameTuning::screenEdgeX;
    // Both markers carry the same text, so a tap on either edge arrives as the same exit choice.
    leftMarker = NewEdgeMarker(GameText<ExitMarkerText>(), Vector3 {0.0f, 0.0f, -90.0f}, Vector3 {-edge, 0.0f, 0.0f});
    rightMarker = NewEdgeMarker(GameText<ExitMarkerText>(), Vector3 {0.0f, 0.0f, 90.0f}, Vector3 {edge, 0.0f, 0.0f});
    continueButton = ButtonWidget::New(nullptr, Vaxo::Static<&GameState::screenSprites>(), 0, Vaxo::Static<&GameState::round>());
    continueButton->Show();
    MessageDispatcher::AddListener(this, kModeStateChannel);
    // The players' models hold their pose while the game is paused.
    ForEachPresentPlayer([](ICharacter* player) { player->StopAnimation(); });
    if (Vaxo::Static<&GameState::cameraRig>() != nullptr)
        Vaxo::Static<&GameState::cameraRig>()->mode = kPauseCameraMode;
    // Cleared on every entry, or a state object entered again would ignore all choices after its
    // first pause.
    handled = false;
    backKeyAction = BindBackKeyToMarker(leftMarker);
    TraceChoiceScreen(Family::kNamespace, PauseScreenLogText);
}

template<class Family>
void PauseStateOf<Family>::Exit()
{
    // The camera mode is not put back here; the playing state sets its own when it is entered.
    TakeDownChoiceScreen(this, backKeyAction, leftMarker, rightMarker, continueButton);
}

template<class Family>
void PauseStateOf<Family>::OnMessage(int32_t slot)
{
    if (handled)
        return;
    const int32_t choice = TextCase<When<kPauseExit, ExitMarkerText>, When<kPauseContinue, ButtonClickText>>(choiceCases, Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot).text);
    if (choice < 0)
        return;
    // Set only after a text has matched, so unrelated messages on the channel don't use up the
    // choice. Without it, an exit tapped during the 1.5 s resume delay would queue a second
    // command.
    handled = true;
    ShrinkChoices(backKeyAction, leftMarker, rightMarker, kPauseShrinkDelay);
    if (choice == kPauseExit)
        Quit();
    else
        Resume();
}

template<class Family>
void PauseStateOf<Family>::Quit()
{
    MessageDispatcher::Send(kPauseCueChannel, GameText<ResultsCueText1>());
    MessageDispatcher::Send(kPauseCueChannel, GameText<ResultsCueText2>());
    MessageDispatcher::Send(kPauseWorldChannel, GameText<ResultsOpenText>());
    GameState::FadeOutScene();
    // ShrinkChoices is given only the two markers, so the continue button is hidden separately.
    if (continueButton->isShown)
        continueButton->Hide();
    MessageDispatcher::SendDelayed(kPauseCommandChannel, GameText<ModeQuitText>(), -1, -1.0f, Vector3 {}, kPauseQuitDelay);
    GameState::SlideOutPanels();
    // Mode 11's corner game goes on under its visitor; the other families stop it.
    if constexpr (!std::is_same_v<Family, Mode11::Family>)
        if (Vaxo::Static<&GameState::worldObject>() != nullptr)
            Vaxo::Static<&GameState::worldObject>()->StopCornerGame();
}

// Leaves the game state's paused flag set: the playing state's Enter reads it to tell a return
// from a new game, and its Resume clears it.
template<class Family>
void PauseStateOf<Family>::Resume()
{
    GameAudio::PlayClip(ModeClips::Confirm(), 1.0f);
    MessageDispatcher::SendDelayed(kPauseCommandChannel, GameText<ResumeText>(), -1, -1.0f, Vector3 {}, kPauseResumeDelay);
}

template<class Family>
void PauseStateOf<Family>::Register(const char* image)
{
    using S = PauseStateOf<Family>;
    Vaxo::Class<S>(image, Family::kNamespace, "PauseState")
        .template Implements<IActorState>()
        .template Implements<IMessageListener>()
        VAXO_FIELDS(S, leftMarker, rightMarker, continueButton, handled, backKeyAction)
        .template StaticField<&S::choiceCases>("choiceCases", kVFieldAttrPrivate)
        VAXO_METHODS(S, New, Enter, Execute, Exit, OnMessage, Quit, Resume);
}

// The member bodies live in this source file, so each mode family's version has to be instantiated
// here for other files to link against it.
#define INSTANTIATE_PAUSE_STATE(Family) template struct PauseStateOf<Family>;
QUORL_FOR_EACH_MODE_FAMILY(INSTANTIATE_PAUSE_STATE)
}
