#include "Tools/DemoBundle/ArenaTargetDemo.h"

#include "Game/Characters/ArenaTargetStates.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Modes/Common/ModeSetup.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Modes/Mode11/ModeFlags.h"
#include "Game/Sprites/QuadBatch.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Resources.h"
#include "Tools/DemoBundle/ArenaDemo.h"
#include "Tools/DemoBundle/ComputerPlayerDemo.h"
#include "Tools/DemoBundle/DemoMatchAssets.h"
#include "Tools/DemoBundle/StageDemo.h"

using namespace Vaxo::Literals;

namespace
{
using Game::GameState;
using QuorlEngine::Vector3;

constexpr int32_t kTargetMode = 11;
constexpr int32_t kSlots = 4;
// The game state's channel, which carries the knock-out's message.
constexpr int32_t kGameStateChannel = 3;
// A small arena, which two of the character's pushes leave the target beyond (the target is heavy,
// and each push moves it some 1.4 units before the drag stops it). Player 0 starts this far left
// of the target, close behind it, and drives along +x, out through the arena's edge.
constexpr float kArenaSize = 2.75f;
constexpr float kStartDistance = 1.6f;
constexpr float kFacingTarget = 90.0f;

void Log(VString* text) { QuorlEngine::Debug::Log(text); }

// The other three slots hold stand-ins away from the target's way out.
void FillOtherSlots(Game::Character* first)
{
    GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(kSlots);
    Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, 0) = Vaxo::AsInterface<Game::ICharacter>(first);
    for (int32_t slot = 1; slot < kSlots; ++slot)
        Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot) =
            Vaxo::AsInterface<Game::ICharacter>(Demo::DemoMarker::New(slot, Vector3 {-kStartDistance, 0.0f, -kStartDistance}, 0.0f));
}
}

void Demo::ArenaTargetDemo::SetUpRound()
{
    // Every sound of the round, the target's own and the character's, is the fuse's tick of the
    // demo's resources.
    QuorlEngine::AudioClip* tick = QuorlEngine::Resources::Load<QuorlEngine::AudioClip>(Vaxo::NewStringUtf8(Content::Audio::kTickClip));
    FillMissingMatchAssets(tick);
    SoundEveryPlayerClipAs(tick);
    GameState::modeClipD = GameState::modeClipE = GameState::startClip = GameState::joinClip = tick;
    // The match's base pace, as a match of the game sets it.
    GameState::CreateModifiers();
    Vaxo::ArrayAt<bool>(GameState::modifierEnabled, 0) = true;
    GameState::mode = kTargetMode;
    GameState::modeSetup->ApplyModeTuning();
    // The demo's bundle has no sprite atlas: the world's ground markers and the overlay's player
    // bubbles would draw as plain squares over the models, so their batches stay hidden.
    for (Game::QuadBatch* batch : {GameState::worldBatch, GameState::overlayBatch})
        batch->meshRenderer->set_enabled(false);
    GameState::joinedPlayers = Vaxo::NewList<int32_t>();
    GameState::joinedPlayers->Add(0);
    Game::GameTuning::arenaSize = kArenaSize;
    Game::Mode11::ModeFlags::modeFlag = true;
    scene = Vaxo::New<ArenaDemoScene>();
    GameState::defaultModeScene = scene;
    GameState::flowMachine->SetCurrentState(scene);
    character = Game::Character::New(nullptr, GameState::worldSprites, 0);
    FillOtherSlots(character);
    Game::MessageDispatcher::AddListener(this, kGameStateChannel);
    targetOut = Vaxo::Bind<VAction<>, &ArenaTargetDemo::OnTargetOut>(this);
    Game::ArenaTarget::add_TargetOut(targetOut);
    target = Game::ArenaTarget::New(nullptr, GameState::worldSprites);
    target->Spawn();
    Log(Vaxo::Format(u"ArenaTargetDemo: the target plays its intro in the arena's middle (arena {0}, mass {1})"_vs, Game::GameTuning::arenaSize,
                     Game::GameTuning::magnitudeA));
}

// The round starts when the target is ready: player 0 comes in and holds its button down.
void Demo::ArenaTargetDemo::EnterPlayer()
{
    character->SpawnAt(Vector3 {-kStartDistance, 0.0f, 0.0f}, kFacingTarget);
    Game::PlayerPanel::Of(character->panel)->TouchPress();
    Log(Vaxo::Format(u"ArenaTargetDemo: the target is ready; player 0 comes in at ({0}, 0) facing it and holds its button down"_vs, -kStartDistance));
}

void Demo::ArenaTargetDemo::LogMoments()
{
    Game::ActorStateMachine* machine = target->stateMachine;
    if (!spinLogged && machine->get_CurrentState() == target->spinState)
    {
        spinLogged = true;
        Log(Vaxo::Format(u"ArenaTargetDemo: the target spins at {0} degrees a frame"_vs, static_cast<Game::TargetSpinState*>(target->spinState)->spinSpeed));
    }
    if (!contactLogged && target->lastHitBy >= 0)
    {
        contactLogged = true;
        Log(Vaxo::Format(u"ArenaTargetDemo: player {0} hits the target: level {1}"_vs, target->lastHitBy, target->hitLevel));
    }
    if (!tumbleLogged && machine->get_GlobalState() == target->knockedOutState)
    {
        tumbleLogged = true;
        Log(u"ArenaTargetDemo: the target tumbles away, knocked out"_vs);
    }
}

void Demo::ArenaTargetDemo::Update()
{
    if (target == nullptr)
    {
        if (StageDemo::ShowsGameState())
            SetUpRound();
        return;
    }
    GameState::UpdateWorld();
    LogMoments();
}

void Demo::ArenaTargetDemo::OnMessage(int32_t slot)
{
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
    if (Vaxo::StringEquals(message.text, Game::GameText<Game::TargetReadyText>()))
    {
        EnterPlayer();
        return;
    }
    const bool credited = Vaxo::StringEquals(message.text, Game::GameText<Game::CarrierPushedText>());
    if (!credited && !Vaxo::StringEquals(message.text, Game::GameText<Game::TargetOutUnscoredText>()))
        return;
    // The target's play state sends it as it leaves the arena, at the knock-out.
    const Vector3 at = target->ModelPosition();
    Log(Vaxo::Format(u"ArenaTargetDemo: the target is knocked out at ({0:F2}, {1:F2}), past the arena's edge at {2}"_vs, at.x, at.z, Game::GameTuning::arenaSize));
    if (credited)
        Log(Vaxo::Format(u"ArenaTargetDemo: the knock-out is credited to slot {0}"_vs, message.intArg));
    else
        Log(u"ArenaTargetDemo: the knock-out is credited to nobody"_vs);
}

// The round is over: player 0 lets go of its button.
void Demo::ArenaTargetDemo::OnTargetOut()
{
    Game::PlayerPanel::Of(character->panel)->TouchRelease();
    Log(u"ArenaTargetDemo: the target has left the round; player 0 lets go of its button"_vs);
}

// The level goes: the round's listeners leave the bus and the game of the mode ends, so a later
// level's stage starts on no game.
void Demo::ArenaTargetDemo::OnDestroy()
{
    Game::MessageDispatcher::RemoveListener(this);
    if (target == nullptr)
        return;
    Game::ArenaTarget::remove_TargetOut(targetOut);
    Game::MessageDispatcher::RemoveListener(target);
    Game::MessageDispatcher::RemoveListener(character);
    Game::Mode11::ModeFlags::modeFlag = false;
    GameState::mode = 0;
    GameState::players = nullptr;
    GameState::joinedPlayers = nullptr;
    GameState::paused = true;
}

void Demo::RegisterArenaTargetDemo(const char* image)
{
    using D = ArenaTargetDemo;
    Vaxo::Class<D, QuorlEngine::MonoBehaviour>(image, "Demo", "ArenaTargetDemo")
        .Implements<Game::IMessageListener>()
        .Field<&D::target>("target", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::character>("character", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::scene>("scene", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::targetOut>("targetOut", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::spinLogged>("spinLogged", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::contactLogged>("contactLogged", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::tumbleLogged>("tumbleLogged", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&D::OnMessage>("OnMessage")
        .Method<&D::OnTargetOut>("OnTargetOut");
}
