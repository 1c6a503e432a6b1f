#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/ScreenThreeTile.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "MenuScene.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Time.h"

namespace
{
using flowtests::FlowLogCapture;
using flowtests::MenuScene;
using Game::SceneRoot;

std::string PathOf(Game::QuadBatch* batch) { return Vaxo::StringToUtf8(batch->materialPath); }

TEST(GameMenuSceneRoot, TheDevicesMemoryChoosesTheMainTextureAndTheSet)
{
    const struct
    {
        int32_t memoryMB;
        const char* main;
        const char* batchA;
    } cases[] = {
        {159, "materials/menuMainC", "materials/menuSetYBatchA"},
        {160, "materials/menuMainB", "materials/menuSetYBatchA"},
        {199, "materials/menuMainB", "materials/menuSetYBatchA"},
        {200, "materials/menuMainA", "materials/menuSetXBatchA"},
    };
    for (const auto& c : cases)
    {
        MenuScene scene;
        Game::ScreenMetrics::memoryMB = c.memoryMB;
        scene.root->Init();
        EXPECT_EQ(PathOf(scene.root->mainBatch), c.main) << c.memoryMB;
        EXPECT_EQ(PathOf(scene.root->batchA), c.batchA) << c.memoryMB;
        EXPECT_EQ(PathOf(scene.root->batchC).back(), 'C') << c.memoryMB;
    }
}

// The in-process player's camera keeps the aspect of its 960 x 640 view (1.5), below the 1.59 past
// which the pictures widen: on a screen whose virtual width is not 1024 they keep their frame size.
TEST(GameMenuSceneRoot, UpToAnAspectOfOnePointFiveNineTheBackdropAndFloorKeepTheirFrameSize)
{
    MenuScene scene(1136, 640);
    ASSERT_LE(scene.root->camera->get_aspect(), 1.59f);
    ASSERT_GT(std::fabs(Game::ScreenMetrics::virtualWidth - 1024.0f), 1.0f);
    scene.root->Init();
    const Game::QuadRecord& backdrop = scene.root->batchA->Record(scene.root->backdropQuad);
    const Game::QuadRecord& floor = scene.root->batchB->Record(scene.root->floorQuad);
    EXPECT_FLOAT_EQ(backdrop.width, 1024.0f);
    EXPECT_FLOAT_EQ(backdrop.height, 768.0f);
    EXPECT_FLOAT_EQ(floor.width, 1024.0f);
    EXPECT_FLOAT_EQ(floor.height, 455.0f);
}

TEST(GameMenuSceneRoot, ModeEntriesAreOneFiveAndElevenToSixteen)
{
    for (int32_t entry = -1; entry <= 18; ++entry)
    {
        const bool expected = entry == 1 || entry == 5 || (entry >= 11 && entry <= 16);
        EXPECT_EQ(SceneRoot::IsModeEntry(entry), expected) << entry;
    }
}

struct Heard
{
    std::string text;
    float time;
};

std::vector<Heard>& HeardOnThree()
{
    static std::vector<Heard> heard;
    return heard;
}

void ListenOnThree()
{
    HeardOnThree().clear();
    auto* listener = flowtests::NewListener(1, [](const std::string&, int32_t slot) {
        const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
        HeardOnThree().push_back({Vaxo::StringToUtf8(message.text), QuorlEngine::Time::get_time()});
    });
    Game::MessageDispatcher::AddListener(listener, 3);
}

TEST(GameMenuSceneRoot, LeavingForTheStartPostsTheTwoTextsLateAndShutsTheMenuDown)
{
    MenuScene scene;
    scene.root->Init();
    Game::GameState::mode = 12;
    ListenOnThree();
    const float left = QuorlEngine::Time::get_time();
    scene.root->OpenModeEntry(0);
    EXPECT_FALSE(scene.root->initialised);
    EXPECT_EQ(Game::GameState::mode, 0);
    EXPECT_EQ(scene.root->spriteLayer, nullptr);
    scene.StepFor(0.6);
    ASSERT_EQ(HeardOnThree().size(), 2u);
    EXPECT_EQ(HeardOnThree()[0].text, Game::GameBackText);
    EXPECT_NEAR(HeardOnThree()[0].time - left, 0.35f, 0.02f);
    EXPECT_EQ(HeardOnThree()[1].text, Game::MenuLeftText);
    EXPECT_NEAR(HeardOnThree()[1].time - left, 0.4f, 0.02f);
}

TEST(GameMenuSceneRoot, AModeEntrySetsTheModeAndPostsTheWayBack)
{
    MenuScene scene;
    scene.root->Init();
    ListenOnThree();
    scene.root->OpenModeEntry(12);
    EXPECT_EQ(Game::GameState::mode, 12);
    EXPECT_FALSE(scene.root->initialised);
    scene.StepFor(0.5);
    ASSERT_EQ(HeardOnThree().size(), 1u);
    EXPECT_EQ(HeardOnThree()[0].text, Game::GameBackText);
}

TEST(GameMenuSceneRoot, AnEntryThatIsNoModeLeavesTheMenuUp)
{
    MenuScene scene;
    scene.root->Init();
    ListenOnThree();
    scene.root->OpenModeEntry(7);
    EXPECT_TRUE(scene.root->initialised);
    scene.StepFor(0.5);
    EXPECT_TRUE(HeardOnThree().empty());
}

// A first launch starts entry 15 before the menu was ever brought up.
TEST(GameMenuSceneRoot, AModeEntryBeforeTheMenuWasUpPostsTheWayBackAndRaisesNothing)
{
    MenuScene scene;
    ListenOnThree();
    FlowLogCapture log;
    scene.root->OpenModeEntry(15);
    EXPECT_EQ(Game::GameState::mode, 15);
    scene.StepFor(0.5);
    ASSERT_EQ(HeardOnThree().size(), 1u);
    EXPECT_EQ(HeardOnThree()[0].text, Game::GameBackText);
    EXPECT_EQ(log.CountOfType(kLogTypeException), 0);
    EXPECT_EQ(log.CountOfType(kLogTypeError), 0);
}

TEST(GameMenuSceneRoot, AfterShutdownChannelThreeNoLongerReachesTheRootUntilTheNextInit)
{
    MenuScene scene;
    scene.root->Init();
    scene.root->Shutdown();
    {
        FlowLogCapture log;
        MenuScene::Post("NoSuchMenuAction");
        EXPECT_EQ(log.CountContaining(Game::MenuActionErrorPrefixText), 0);
    }
    scene.root->Init();
    FlowLogCapture log;
    MenuScene::Post("NoSuchMenuAction");
    EXPECT_EQ(log.CountContaining(Game::MenuActionErrorPrefixText), 1);
}

TEST(GameMenuSceneRoot, TheMusicFadeEndsAtExactlyOneAndStaysThere)
{
    MenuScene scene;
    scene.root->Init();
    const bool suppressed = Game::GameState::musicSuppressed;
    Game::GameState::musicSuppressed = false;
    scene.root->musicVolume = 0.0f;
    float highest = 0.0f;
    int steps = 0;
    for (; steps < 200 && scene.root->musicVolume < 1.0f; ++steps)
    {
        scene.root->LateUpdate();
        highest = std::max(highest, scene.root->musicVolume);
    }
    EXPECT_EQ(scene.root->musicVolume, 1.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_NEAR(steps, 100, 1);
    scene.root->LateUpdate();
    EXPECT_EQ(scene.root->musicVolume, 1.0f);
    Game::GameState::musicSuppressed = suppressed;
}

TEST(GameMenuSceneRoot, TheMainMenuParksTheFourButtonsOffScreenOnTheButtonBatch)
{
    MenuScene scene;
    scene.root->Init();
    EXPECT_TRUE(scene.root->buttonsIn);
    EXPECT_EQ(scene.root->buttonD, nullptr);
    const Game::MenuTile* buttons[] = {scene.root->buttonA, scene.root->buttonB, scene.root->buttonC, scene.root->buttonE};
    const char* texts[] = {Game::LinkText, Game::ScreenFourText, Game::ComposedLinkText, Game::AchievementsText};
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(buttons[i], nullptr) << i;
        EXPECT_EQ(Vaxo::StringToUtf8(buttons[i]->name), texts[i]);
        EXPECT_EQ(buttons[i]->batch, scene.root->batchB);
        EXPECT_TRUE(flowtests::Near(scene.Sprite(buttons[i]->spriteId).position, QuorlEngine::Vector3 {0.0f, -1000.0f, 0.0f})) << i;
    }
    EXPECT_EQ(scene.root->buttonB->owner, nullptr);
    EXPECT_EQ(scene.root->buttonA->owner, scene.root);
}
}

namespace
{
// With the bus trace on, the chosen texture set is named once, as a run's log shows it.
TEST(GameMenuSceneRoot, WithTheBusTraceOnTheChosenTextureSetIsLoggedOnce)
{
    const bool tracing = Game::MessageDispatcher::traceDeliveries;
    MenuScene scene;
    Game::ScreenMetrics::memoryMB = 150;
    Game::MessageDispatcher::traceDeliveries = true;
    FlowLogCapture log;
    scene.root->Init();
    Game::MessageDispatcher::traceDeliveries = tracing;
    EXPECT_EQ(log.CountContaining(std::string(Game::MenuTextureSetLogText) + "main C, set Y"), 1);
    EXPECT_EQ(log.CountContaining(Game::MenuTextureSetLogText), 1);
}

TEST(GameMenuSceneRoot, TheScreenThreeTileOpensScreenThreeOnATapOnly)
{
    MenuScene scene;
    scene.root->Init();
    auto* pager = static_cast<Game::SpriteObject*>(Vaxo::NewObject(VClassOf<Game::SpriteObject>::Get()));
    Vaxo::RunDefaultConstructor(pager);
    pager->Init(scene.root);
    flowtests::Keep(pager);
    Game::ScreenThreeTile* tile = Game::ScreenThreeTile::New(pager);
    flowtests::Keep(tile);
    EXPECT_TRUE(flowtests::Near(scene.Sprite(tile->sprite).position, Game::MenuLayout::Vector(98)));
    EXPECT_FLOAT_EQ(tile->GetTouchSize().x, Game::ColorTable::ScaledWidth(46));
    tile->OnTouch(0, true);
    tile->OnTouch(2, true);
    EXPECT_NE(scene.root->states->get_CurrentState(), scene.root->screen3);
    tile->OnTouch(1, true);
    EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->screen3);
}
}
