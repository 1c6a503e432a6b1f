/*
 * Builds and takes down the arena the match tests share, and describes the classes of their test
 * image. A global environment, added during static initialization, passes the image registration
 * and the level text to its base. After that, SetUp fills class-wide GameState and GameTuning
 * fields before a test, and TearDown destroys or clears what was put there. These fields outlive a
 * test, so a screen, mode scene or world object that a test adds has to be released in TearDown
 * too, or the next test would start with it.
 */
#include "MatchWorld.h"

#include "Game/Characters/CharacterOperations.h"
#include "Game/Content/ContentNames.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Time.h"
#include "TestSupport/GameScriptWorld.h"

namespace matchtests
{
namespace
{
struct StandInScene : VObject
{
    void Enter(VObject* /*owner*/) {}
    void Execute() {}
    void Exit() {}
};

// A main camera at the origin looking down the z axis, as the game's arena camera starts.
constexpr const char* kLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Main Camera", "m_Tag": 5, "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}, {"first": 20, "second": {"m_FileID": 0, "m_PathID": 3}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
    {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1}}
]}
)";

class MatchWorldEnvironment : public scriptworld::GameScriptWorldEnvironment
{
public:
    MatchWorldEnvironment() : GameScriptWorldEnvironment("MatchBundle", "Game_Core_Match_tests", kTestImage, &RegisterMatchTestsImage) {}

protected:
    // The level text travels with the game's assemblies, which is how Camera::get_main in
    // BuildArena finds a camera to give the sprite layer and the overlay.
    scriptworld::BundleFiles Files() override { return scriptworld::DemoBundleWith(scriptworld::GameAssemblies(kTestImage), kLevel); }
};

// Initializing this constant is what registers the environment. Googletest takes ownership of the
// pointer, so nothing here may delete it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new MatchWorldEnvironment);
}

// The message arrives as an index into the dispatcher's shared array. A message with another text
// leaves both fields untouched, and a matching one overwrites them, so just the latest removal can
// be read back.
void BubbleRemovals::OnMessage(int32_t slot)
{
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
    if (!Vaxo::StringEquals(message.text, Game::GameText<Game::RemoveBubbleText>()))
        return;
    removedQuad = message.intArg;
    deliveredAt = QuorlEngine::Time::get_time();
}

void StepFrames(int count) { scriptworld::StepPlayerFrames(count, kFrameSeconds); }

// FinishImage comes last, after the player and both classes of this image have been described.
void RegisterMatchTestsImage()
{
    standin::RegisterStandInPlayer(kTestImage);
    Vaxo::Class<StandInScene>(kTestImage, "", "StandInScene")
        .Implements<Game::IActorState>()
        .Method<&StandInScene::Enter>("Enter")
        .Method<&StandInScene::Execute>("Execute")
        .Method<&StandInScene::Exit>("Exit");
    Vaxo::Class<BubbleRemovals>(kTestImage, "", "BubbleRemovals").Implements<Game::IMessageListener>().Method<&BubbleRemovals::OnMessage>("OnMessage");
    Vaxo::FinishImage(kTestImage);
}
}

namespace matchtests
{
namespace
{
using Game::GameState;
using Game::GameTuning;

constexpr int32_t kOverlayCapacity = 64;
constexpr int32_t kWorldSprites = 32;
constexpr int32_t kWorldLayer = 0;
constexpr int32_t kFontCapacity = 50;
}

// Gives a new object on each call, so two scenes differ by pointer. The scene checks compare
// pointers and depend on that.
VObject* NewStandInScene() { return Vaxo::NewObject(VClassOf<StandInScene>::Get()); }

void MatchTest::SetUp()
{
    // FAIL in SetUp is fatal, so googletest skips the test body instead of running it on a
    // half-built arena.
    try
    {
        BuildArena();
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        FAIL() << Vaxo::DescribeException(raised.GetException());
    }
}

void MatchTest::BuildArena()
{
    // Runs the class's static constructor now, so that its initial values can't land on top of the
    // fields assigned below.
    Vaxo::EnsureClassConstructed(VClassOf<GameState>::Get());
    // The journal outlives a test, and entries left from an earlier one would break the checks
    // that compare it from index 0.
    Journal().clear();
    GameTuning::ResetDefaults();
    // Tests change these three fields, so each arena starts them at known values.
    GameTuning::lowMemoryDevice = false;
    GameTuning::paceFactor = 1.0f;
    GameTuning::slowMotionFactor = 1.0f;
    GameState::mode = 1;
    GameState::elapsedTime = 0.0f;
    GameState::paused = false;
    GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(4);
    // The array index and the player's own number are the same, which lets a journal line such as
    // "2 Freeze" be traced back to slot 2.
    for (int32_t slot = 0; slot < 4; ++slot)
        Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot) = Vaxo::AsInterface<Game::ICharacter>(StandInPlayer::New(slot));
    GameState::joinedPlayers = Vaxo::NewList<int32_t>();
    GameState::confirmedPlayers = Vaxo::NewList<int32_t>();
    QuorlEngine::Camera* camera = QuorlEngine::Camera::get_main();
    GameState::worldSprites = Game::SpriteLayer::New(kWorldSprites, camera, kWorldLayer);
    GameState::overlayBatch = Game::QuadBatch::New(nullptr, camera, kWorldLayer, kOverlayCapacity, 64, 64, false, true);
    // The machine starts with no current state, so the flow queries find no mode scene until
    // EnterModeScene sets one.
    GameState::flowMachine = Game::ActorStateMachine::New(nullptr);
    GameState::cameraRig = Game::CameraRig::New();
    GameState::CreateModifiers();
    // Leaves just slot 0, the base pace modifier, switched on. With slot 1 on as well, a match
    // reset could end at pace 1.0 instead of 0.7.
    for (int32_t index = 0; index < 4; ++index)
        Vaxo::ArrayAt<bool>(GameState::modifierEnabled, index) = index == 0;
}

void MatchTest::TearDown()
{
    GameState::worldSprites->Destroy();
    GameState::overlayBatch->Destroy();
    // A non-null sprite layer is the mark that BuildScreen ran. It makes the three fonts in the
    // same call, so this one check covers them too.
    if (GameState::screenSprites != nullptr)
    {
        GameState::screenSprites->Destroy();
        for (Game::BitmapFont** font : {&GameState::panelFont, &GameState::uiFont, &GameState::modeFont})
            (*font)->Destroy();
    }
    GameState::screenSprites = nullptr;
    // Clears the fields whether or not the test entered a mode scene, so that a later test can't
    // match against a scene from this one.
    for (VObject** scene : {&GameState::defaultModeScene, &GameState::modeScene11, &GameState::modeScene12, &GameState::modeScene13,
                            &GameState::modeScene14, &GameState::modeScene15})
        *scene = nullptr;
    GameState::cameraRig = nullptr;
    // The listener is removed while the field still points to the object, so this has to come
    // before the field is cleared.
    if (GameState::worldObject != nullptr)
        Game::MessageDispatcher::RemoveListener(GameState::worldObject);
    GameState::worldObject = nullptr;
    GameState::worldBatch = nullptr;
    // A message still waiting on channel 9 could otherwise be delivered during a later test.
    Game::MessageDispatcher::CancelPending(9);
    StepFrames(1);
}

Game::WorldObject* MatchTest::PlaceWorldObject(float x, float z)
{
    GameState::worldBatch = Game::QuadBatch::New(nullptr, nullptr, kWorldLayer, 32, 64, 64, false, false);
    GameState::worldObject = Game::WorldObject::New(nullptr, GameState::worldSprites);
    GameState::worldObject->SetGroundPosition(x, 0.0f, z);
    return GameState::worldObject;
}

// Undoes the interface conversion of BuildArena. It holds while the slot contains a StandInPlayer,
// and slot must be 0 to 3.
StandInPlayer* MatchTest::Player(int32_t slot)
{
    return reinterpret_cast<StandInPlayer*>(Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot));
}

// Appends in the given order and doesn't empty the list first, so calls add up. Tests that go
// through several groups of players clear the list between them.
void MatchTest::Join(std::initializer_list<int32_t> slots)
{
    for (int32_t slot : slots)
        GameState::joinedPlayers->Add(slot);
}

void MatchTest::EnterModeScene()
{
    for (VObject** scene : {&GameState::defaultModeScene, &GameState::modeScene11, &GameState::modeScene12, &GameState::modeScene13,
                            &GameState::modeScene14, &GameState::modeScene15})
        *scene = NewStandInScene();
    GameState::flowMachine->SetCurrentState(GameState::defaultModeScene);
}

void MatchTest::BuildScreen()
{
    QuorlEngine::Camera* camera = QuorlEngine::Camera::get_main();
    GameState::screenSprites = Game::SpriteLayer::New(kWorldSprites, camera, kWorldLayer);
    // The panel and mode fonts are built from the same content name but are two separate objects,
    // so TearDown destroys each one.
    GameState::panelFont = Game::BitmapFont::New(Vaxo::NewStringUtf8(Content::Fonts::kPanel), kFontCapacity, camera, kWorldLayer, false);
    GameState::uiFont = Game::BitmapFont::New(Vaxo::NewStringUtf8(Content::Fonts::kInterface), kFontCapacity, camera, kWorldLayer, false);
    GameState::modeFont = Game::BitmapFont::New(Vaxo::NewStringUtf8(Content::Fonts::kPanel), kFontCapacity, camera, kWorldLayer, false);
}
}
