/*
 * Builds a GameState from four quad batches and a screen camera, then checks what the constructor
 * leaves in its static fields: fonts, sprite layers, tween pools, the flow machine and the command
 * relay. SetUp makes the camera and the batches, Build runs the constructor, and TearDown destroys
 * the batches and then what the constructor made. Values that are class-wide, such as gravity or
 * the slow motion factor, are saved and put back by the test that changes them. The last test
 * works without the fixture, because it needs a scene that has no screen camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreWorld.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Startup/IGameScreen.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Transform.h"

namespace coretests
{
namespace
{
using Game::BitmapFont;
using Game::GameState;
using Game::QuadBatch;
using Game::SpriteLayer;
using QuorlEngine::Camera;

// Takes a plain function pointer, so a lambda passed here cannot capture anything. The result is
// empty when the action returned normally.
std::string RaisedMessage(void (*action)())
{
    try
    {
        action();
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        return Vaxo::DescribeException(raised.GetException());
    }
    return "";
}

QuadBatch* TestBatch(Camera* camera) { return QuadBatch::New(nullptr, camera, Content::Layers::kScreen, 4, 64, 64, false, true); }

// A game state built on a scene with the screen camera, and everything it made taken down after
// the test so that the next one finds one screen camera and one relay on the bus.
class GameCoreStateConstructionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name matters: the constructor looks the screen camera up by it and fails when no
        // such object exists.
        QuorlEngine::GameObject* cameraObject = NewObject(Content::Objects::kStageCamera);
        screenCamera = cameraObject->AddComponent<Camera>();
        // The loop variable is a reference to the pointer, so the new batches land in the static
        // array and not in a copy.
        for (QuadBatch*& batch : s_Batches)
            batch = TestBatch(screenCamera);
    }

    void TearDown() override
    {
        for (QuadBatch* batch : s_Batches)
            batch->Destroy();
        // The state stays null when a test never built one or when the constructor raised, and
        // then there is no finished scene to take down.
        if (state != nullptr)
            TakeDownGameStateScene();
    }

    GameState* Build()
    {
        state = GameState::New(s_Batches[0], s_Batches[1], s_Batches[2], s_Batches[3]);
        return state;
    }

    // The test's batches, where the collector sees them until the game state holds them.
    static inline QuadBatch* s_Batches[4] = {};
    // The root is the address of the array, so batches written into it by a later SetUp are
    // covered without registering again.
    static inline const Vaxo::StaticRoot kBatchesRoot {&s_Batches};
    Camera* screenCamera = nullptr;
    GameState* state = nullptr;
};

TEST_F(GameCoreStateConstructionTest, TheClockRunsOnlyOnceTheConstructorHasRun)
{
    // An earlier build in this process has already cleared the flag, so the static values are set
    // afresh before the check.
    GameState::StaticInit();
    EXPECT_TRUE(GameState::paused);
    Build();
    EXPECT_FALSE(GameState::paused);
}

TEST_F(GameCoreStateConstructionTest, TheStageBatchesAreKeptInTheirRoles)
{
    Build();
    EXPECT_EQ(GameState::screenBatch, s_Batches[0]);
    // The second argument is the overlay and the third the backdrop; swapping them would compile,
    // as the four share one type.
    EXPECT_EQ(GameState::overlayBatch, s_Batches[1]);
    EXPECT_EQ(GameState::backdropBatch, s_Batches[2]);
    EXPECT_EQ(GameState::worldBatch, s_Batches[3]);
    EXPECT_EQ(Utf8(state->get_Name()), Game::GameStateNameText);
}

TEST_F(GameCoreStateConstructionTest, TheThreeFontsAreFlatInFrontOfTheScreenCamera)
{
    Build();
    const struct
    {
        BitmapFont* font;
        // The mode font and the panel font read the same glyph file, so the check after the loop
        // makes sure that they are still two separate objects.
        const char* glyphFile;
    } fonts[] = {{GameState::uiFont, Content::Fonts::kInterface}, {GameState::modeFont, Content::Fonts::kPanel}, {GameState::panelFont, Content::Fonts::kPanel}};
    for (const auto& expected : fonts)
    {
        SCOPED_TRACE(expected.glyphFile);
        ASSERT_NE(expected.font, nullptr);
        QuadBatch* batch = expected.font->quadBatch;
        EXPECT_TRUE(batch->flat);
        EXPECT_EQ(batch->capacity, 500);
        EXPECT_EQ(batch->camera, reinterpret_cast<QuorlEngine::Component*>(screenCamera));
        EXPECT_EQ(batch->meshObject->get_layer(), Content::Layers::kScreen);
        EXPECT_EQ(Utf8(batch->materialPath), std::string(expected.glyphFile) + Content::Fonts::kMaterialSuffix);
        const QuorlEngine::Vector3 position = batch->meshObject->get_transform()->get_position();
        EXPECT_EQ(position.x, 0.0f);
        EXPECT_EQ(position.y, 0.0f);
        EXPECT_EQ(position.z, -10.0f);
    }
    EXPECT_NE(GameState::modeFont, GameState::panelFont);
}

TEST_F(GameCoreStateConstructionTest, TheWorldAndScreenSpriteLayersUseTheirCamerasAndLayers)
{
    Build();
    const struct
    {
        SpriteLayer* layer;
        int32_t capacity;
        Camera* camera;
        int32_t gameObjectLayer;
    } layers[] = {{GameState::worldSprites, 100, Camera::get_main(), Content::Layers::kWorld},
                  {GameState::screenSprites, 40, screenCamera, Content::Layers::kScreen}};
    // With no main camera, a world layer holding a null camera would match the table, so the test
    // stops here instead.
    ASSERT_NE(Camera::get_main(), nullptr);
    for (const auto& expected : layers)
    {
        SCOPED_TRACE(expected.capacity);
        ASSERT_NE(expected.layer, nullptr);
        EXPECT_EQ(expected.layer->capacity, expected.capacity);
        EXPECT_EQ(expected.layer->camera, expected.camera);
        EXPECT_EQ(expected.layer->gameObjectLayer, expected.gameObjectLayer);
    }
}

TEST_F(GameCoreStateConstructionTest, EachPlayerSlotGetsAPoolOfFiveTweensOfItsOwn)
{
    Build();
    // The length is settled before the loop reads slots 0 to 3.
    ASSERT_EQ(GameState::tweenPools->length, 4);
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        Game::Vector3TweenPool* pool = Vaxo::ArrayAt<Game::Vector3TweenPool*>(GameState::tweenPools, slot);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->capacity, 5);
        // Each pool is compared with the ones before it: slot 3 against 0, 1 and 2, which makes
        // six pairs over the four slots.
        for (int32_t other = 0; other < slot; ++other)
            EXPECT_NE(pool, Vaxo::ArrayAt<Game::Vector3TweenPool*>(GameState::tweenPools, other));
    }
}

TEST_F(GameCoreStateConstructionTest, TheSpritesFallStraightDown)
{
    const QuorlEngine::Vector3 launch = Game::SpritePhysics::gravity;
    // Three values unlike the expected ones, so the test passes only if the build writes every
    // component, the two zeros included.
    Game::SpritePhysics::SetGravity(1.0f, 2.0f, 3.0f);
    Build();
    EXPECT_EQ(Game::SpritePhysics::gravity.x, 0.0f);
    EXPECT_EQ(Game::SpritePhysics::gravity.y, -0.005f);
    EXPECT_EQ(Game::SpritePhysics::gravity.z, 0.0f);
    Game::SpritePhysics::gravity = launch;
}

TEST_F(GameCoreStateConstructionTest, TheSlowMotionFactorOfTheBuildIsKept)
{
    const float launchFactor = Game::GameTuning::slowMotionFactor;
    // The factor is set before the build, because the constructor copies the value it finds at
    // that moment.
    Game::GameTuning::slowMotionFactor = 0.6f;
    Build();
    EXPECT_EQ(GameState::savedSpeedFactor, 0.6f);
    Game::GameTuning::slowMotionFactor = launchFactor;
}

// The flow machine belongs to the game state, and entering the screen leaves whatever state was
// current (the loading state comes with the resource registry).
// The core world holds none of the game's assets: the loading state is entered and its load stops
// at the character model, which the world does not have.
TEST_F(GameCoreStateConstructionTest, EnteringTheScreenEntersTheLoadingState)
{
    // Static because the lambda below becomes a plain function pointer and can reach the state
    // only without a capture.
    static GameState* s_Entered;
    s_Entered = Build();
    ASSERT_NE(GameState::flowMachine, nullptr);
    EXPECT_EQ(GameState::flowMachine->owner, reinterpret_cast<VObject*>(state));
    const std::string raised = RaisedMessage([] { Vaxo::Via<Game::IGameScreen>(s_Entered)->Enter(); });
    EXPECT_NE(raised.find("the character model has no Animation"), std::string::npos) << raised;
    // The machine names the loading state although entering it raised, so a state becomes current
    // before its own Enter has finished.
    EXPECT_EQ(GameState::flowMachine->get_CurrentState(), reinterpret_cast<VObject*>(GameState::flowStateA));
    EXPECT_EQ(Utf8(Vaxo::Via<Game::IGameScreen>(state)->get_Name()), Game::GameStateNameText);
    // Leaves the machine without a current state, so the half-entered loading state does not stay
    // behind for later tests.
    GameState::flowMachine->SetCurrentState(nullptr);
}

// The relay listens on the command channel from the build on: a command message raises its event.
TEST_F(GameCoreStateConstructionTest, TheCommandRelayHearsCommandsFromTheBuildOn)
{
    int raised = 0;
    // The closure refers to the local counter while the event is class-wide, so the callback has
    // to be removed before the test returns.
    auto* callback = static_cast<Game::ServiceCallback*>(Vaxo::Closure<Game::ServiceCallback>([&raised] { ++raised; }));
    Game::CommandEventRelay::add_CommandReceived(callback);
    Game::MessageDispatcher::Send(Game::CommandEventRelay::kCommandChannel, Text(Game::RestartText));
    // No relay is listening yet. This also relies on earlier tests having removed theirs, since a
    // leftover relay would already raise the event here.
    EXPECT_EQ(raised, 0);
    Build();
    Game::MessageDispatcher::Send(Game::CommandEventRelay::kCommandChannel, Text(Game::RestartText));
    Game::MessageDispatcher::Send(Game::CommandEventRelay::kCommandChannel, Text("SomethingElse"));
    // Three messages were sent: the first came before the relay existed and the last carries
    // another text, which leaves one.
    EXPECT_EQ(raised, 1);
    Game::CommandEventRelay::remove_CommandReceived(callback);
}

TEST(GameCoreStateSceneTest, AScreenWithoutTheScreenCameraFailsNamingIt)
{
    // A camera left over from another test would let the constructor get past the lookup, so its
    // absence is checked first.
    ASSERT_EQ(QuorlEngine::GameObject::Find(Text(Content::Objects::kStageCamera)), nullptr);
    const std::string message = RaisedMessage([] { GameState::New(nullptr, nullptr, nullptr, nullptr); });
    EXPECT_NE(message.find("NullReferenceException"), std::string::npos) << message;
    // The batches passed are null too, so the exception type alone would not tell the cause; the
    // object's name in the message does.
    EXPECT_NE(message.find(Content::Objects::kStageCamera), std::string::npos) << message;
}
}
}
