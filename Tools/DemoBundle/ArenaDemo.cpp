/*
 * Builds a match on the shared game state the first time an update finds that state ready, then
 * only counts frames to pass the burst from player to player. The scene field doubles as the mark
 * that the set-up has run. The set-up works through GameState's static members, so its order
 * matters: players come before the camera that frames them, and the mode number before the tuning
 * that depends on it.
 */
#include "Tools/DemoBundle/ArenaDemo.h"

#include <cmath>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Modes/Common/ModeSetup.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Core/GameTheme.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "Tools/DemoBundle/ComputerPlayerDemo.h"
#include "Tools/DemoBundle/StageDemo.h"

using namespace Vaxo::Literals;

namespace
{
using Game::GameState;
using Game::GameTuning;
using QuorlEngine::Vector3;

constexpr int32_t kSlots = 4;
constexpr int32_t kBurstFrames = 45;
constexpr float kCorner = 2.2f;

// Even slots lie left and odd ones right, the first two at positive z: slot 0 is at (-2.2, 0, 2.2)
// and slot 3 at (2.2, 0, -2.2).
Vector3 CornerOf(int32_t slot) { return {slot % 2 == 0 ? -kCorner : kCorner, 0.0f, slot < 2 ? kCorner : -kCorner}; }

// Keeps each player that already holds a slot and puts a marker only in the null ones, so it can
// run after another demo has placed its own.
void FillEmptySlots()
{
    if (GameState::players == nullptr)
        GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(kSlots);
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        Game::ICharacter*& player = Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot);
        if (player == nullptr)
            player = Vaxo::AsInterface<Game::ICharacter>(Demo::DemoMarker::New(slot, CornerOf(slot), 0.0f));
        // Checked apart from the player, since a slot filled earlier may not be in the joined list
        // yet, and one that is must not be listed twice.
        if (!GameState::joinedPlayers->Contains(slot))
            GameState::joinedPlayers->Add(slot);
    }
}

void LogTuning()
{
    QuorlEngine::Debug::Log(Vaxo::Format(u"ArenaDemo: mode {0} tuned: rounds of {1} s, pace {2}, drag {3}, end delay {4}, arena {5}, texture pair {6}"_vs,
                                         GameState::mode, GameState::roundSeconds, GameTuning::paceFactor, GameTuning::dragFactor,
                                         GameTuning::endDelay, GameTuning::arenaSize, Game::ArenaTexturePair(GameState::mode, Game::GameTheme::get_Current())));
}
}

void Demo::ArenaDemo::SetUpMatch()
{
    FillEmptySlots();
    GameState::cameraRig = Game::CameraRig::New();
    rigCamera = get_gameObject()->AddComponent<QuorlEngine::Camera>();
    // The camera serves the rig's framing only; disabled, it draws nothing over the level's view.
    rigCamera->set_enabled(false);
    GameState::cameraRig->camera = rigCamera;
    GameState::CreateModifiers();
    Vaxo::ArrayAt<bool>(GameState::modifierEnabled, 0) = true;
    // The reset forgets the focus; the computer player demo chases the player it focused.
    const int32_t focus = GameState::focusPlayer >= 0 ? GameState::focusPlayer : 0;
    GameState::mode = 1;
    GameState::modeSetup->ApplyModeTuning();
    GameState::focusPlayer = focus;
    LogTuning();
    scene = Vaxo::New<ArenaDemoScene>();
    GameState::defaultModeScene = scene;
    // The same scene object is both the mode's default scene and the current state, and its empty
    // methods leave the match as it was set up here.
    GameState::flowMachine->SetCurrentState(scene);
    GameState::bubbleAlpha = 0.9f;
    GameState::cameraRig->mode = 7;
    const Vector3 target = GameState::cameraRig->FrameAllPlayers();
    QuorlEngine::Debug::Log(Vaxo::Format(u"ArenaDemo: the camera frames the four players from ({0:F2}, {1:F2}, {2:F2})"_vs, target.x, target.y, target.z));
}

void Demo::ArenaDemo::Update()
{
    // Once the scene exists the stage is no longer asked, so a running match goes on even if the
    // stage's answer changes.
    if (!HasCommandLineArg("arena-demo") || (scene == nullptr && !StageDemo::ShowsGameState()))
        return;
    if (scene == nullptr)
        SetUpMatch();
    // The count starts in the set-up's own frame. Frame 45 names slot 1, frame 90 slot 2, frame
    // 135 slot 3 and frame 180 slot 0 again.
    if (++frames % kBurstFrames == 0)
        GameState::lastPlayer = (frames / kBurstFrames) % kSlots;
}

void Demo::RegisterArenaDemo(const char* image)
{
    Vaxo::Class<ArenaDemoScene>(image, "Demo", "ArenaDemoScene")
        .Implements<Game::IActorState>()
        .Method<&ArenaDemoScene::Enter>("Enter")
        .Method<&ArenaDemoScene::Execute>("Execute")
        .Method<&ArenaDemoScene::Exit>("Exit");
    Vaxo::Class<ArenaDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "ArenaDemo")
        .Field<&ArenaDemo::rigCamera>("rigCamera", kVFieldAttrPrivate)
        .Field<&ArenaDemo::scene>("scene", kVFieldAttrPrivate)
        .Field<&ArenaDemo::frames>("frames", kVFieldAttrPrivate)
        .NonSerialized();
}
