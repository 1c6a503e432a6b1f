/*
 * Follows a stage from its start to the running game: what the start sets at once, what the two
 * delayed steps build and enter, and what each tick does while the game is paused or running. A
 * driver object owns one stage and passes frames through it in the order engine frame, message
 * bus, early tick, tick. The fixture gives the static metrics and tuning known values before each
 * test and puts the earlier ones back afterwards, since the stage reads and writes them directly.
 * The expected times are all derived from the stage's step delay and the length of one test frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CoreWorld.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/ResourceRegistry.h"
#include "Game/Stage.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Transform.h"

namespace coretests
{
namespace
{
using Game::GameState;
using Game::GameTuning;
using Game::QuadBatch;
using Game::ScreenMetrics;
using Game::Stage;

// Stands in for the game's start-up object: it makes the stage in its awake, starts it in its
// start and drives each frame as the start-up object's update (the bus, then the early tick) and
// late update (the tick) do. Everything the stage made is taken down when the driver goes.
class StageDriver
{
public:
    StageDriver() : stage(Stage::New())
    {
        stage->Start();
        // Origin for the step delays, read right after the start with no frame in between.
        startTime = QuorlEngine::Time::get_time();
    }

    // Tests that loop over cases make a driver inside the loop body, so each stage is gone before
    // the next case writes its values and starts another.
    ~StageDriver() { TakeDownStage(stage); }

    void Frame()
    {
        // The engine frame comes first, so that the bus and both ticks see the new time.
        StepFrames(1);
        Game::MessageDispatcher::Update();
        stage->EarlyTick();
        stage->Tick();
    }

    // Frames until the condition holds (at most two seconds of them); the engine time it held at.
    template<class Condition>
    float FramesUntil(Condition condition)
    {
        // The condition is tried before each frame, so one that already holds costs no frame. If
        // it never holds, the expectation below records the failure and the caller still gets a
        // time back.
        for (int frame = 0; frame < 120 && !condition(); ++frame)
            Frame();
        EXPECT_TRUE(condition());
        return QuorlEngine::Time::get_time();
    }

    // Before the scene is built both the game state and the current screen are null and would
    // compare equal, so the null check is what keeps this false until the real entry.
    bool Entered() { return stage->gameState != nullptr && stage->screens->Current() == reinterpret_cast<VObject*>(stage->gameState); }

    Stage* stage;
    float startTime = 0.0f;
};

// Screen metrics of a measured 1024 x 768 screen with plenty of memory, a pace of 1 and the clock
// standing still as in a fresh launch until the game state is built.
class GameCoreStageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScreenMetrics::memoryMB = 1024;
        ScreenMetrics::halfHeight = 384.0f;
        ScreenMetrics::virtualWidth = 1024.0f;
        ScreenMetrics::buttonBaseScale = 1.0f;
        GameTuning::lowMemoryDevice = false;
        // With both factors at 1 the frame step depends on elapsed time alone, which the frame
        // step checks rely on.
        GameTuning::paceFactor = 1.0f;
        GameTuning::slowMotionFactor = 1.0f;
        GameState::paused = true;
        // The core world holds none of the game's assets: the game state is shown without its
        // loading state, which the start-up suites run on the game's bundle.
        Vaxo::EnsureClassConstructed(VClassOf<GameState>::Get());
        // Read only after the class is constructed, so that the value kept for the tear-down is
        // the one the class set up, and the null written next is not overwritten by that
        // construction.
        loadingState = GameState::flowStateA;
        GameState::flowStateA = nullptr;
    }

    // Runs after the test body, when its driver has already taken the stage down, so no stage is
    // left to see the values change back.
    void TearDown() override
    {
        GameState::flowStateA = loadingState;
        saved.Restore();
        SetScreenSize(kScreenWidth, kScreenHeight);
    }

    // Built along with the fixture, before SetUp runs, so it holds the values from before SetUp
    // wrote its own.
    const StageWrittenValues saved;
    Game::ResourceRegistry* loadingState = nullptr;
};

void ExpectBatch(QuadBatch* batch, int32_t capacity, int32_t textureSide, bool flat, QuorlEngine::Component* camera, int32_t layer)
{
    // A failed assertion returns from this helper only; the test that called it goes on with its
    // next check.
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->capacity, capacity);
    EXPECT_EQ(batch->textureWidth, textureSide);
    EXPECT_EQ(batch->textureHeight, textureSide);
    EXPECT_EQ(batch->flat, flat);
    EXPECT_FALSE(batch->isStatic);
    EXPECT_TRUE(batch->hasTweens);
    EXPECT_EQ(batch->camera, camera);
    EXPECT_EQ(batch->meshObject->get_layer(), layer);
}

// A stage started while the game of an earlier stage still runs (its clock not paused, as a later
// level of the same program finds it) ticks before its scene is built without reaching for the
// overlay and world batches it has not made yet; its clock stands until then.
TEST_F(GameCoreStageTest, AStageStartedWhileAnEarlierGameRunsWaitsForItsSceneBeforeItsClockRuns)
{
    // Overrides the pause that SetUp set, so the tick below runs with the game's clock released
    // but no scene yet.
    GameState::paused = false;
    StageDriver driver;
    ASSERT_EQ(driver.stage->overlayBatch, nullptr);
    const float clock = GameState::elapsedTime;
    // An exception from the tick is turned into a test failure that carries its description.
    try
    {
        driver.stage->Tick();
    }
    catch (const VaxoExceptionWrapper& failure)
    {
        FAIL() << Vaxo::DescribeException(failure.GetException());
    }
    // Compared exactly, as the clock must not move at all before the scene exists.
    EXPECT_EQ(GameState::elapsedTime, clock);
    driver.FramesUntil([&driver] { return driver.Entered(); });
}

struct ScreenCase
{
    int width;
    int height;
    bool wide;
    const char* screenMaterial;
    const char* backdropMaterial;
};

TEST_F(GameCoreStageTest, TheStartSetsTheScreenTuningAndTakesTheMaterialsByScreenHeight)
{
    // The heights 481 and 480 at the same width pin the change of materials to a single row of
    // pixels. The wide flag does not follow width alone: 1024 x 768 (ratio 1.33) is not wide,
    // while 720 x 480 (1.5) is.
    const ScreenCase cases[] = {
        {1024, 768, false, Content::Materials::kScreenHigh, Content::Materials::kBackdropHigh},
        {1136, 640, true, Content::Materials::kScreenHigh, Content::Materials::kBackdropHigh},
        {720, 481, true, Content::Materials::kScreenHigh, Content::Materials::kBackdropHigh},
        {640, 480, false, Content::Materials::kScreenLow, Content::Materials::kBackdropLow},
        {720, 480, true, Content::Materials::kScreenLow, Content::Materials::kBackdropLow},
    };
    for (const ScreenCase& screen : cases)
    {
        SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
        SetScreenSize(screen.width, screen.height);
        ScreenMetrics::virtualWidth = static_cast<float>(screen.width);
        ScreenMetrics::virtualHeight = static_cast<float>(screen.height);
        // Set to a value the start does not use, so that the 70 expected below has to be written
        // anew for every case and cannot be left over from the one before.
        GameTuning::touchRadius = GameTuning::touchRadiusLarge = 1.0f;
        StageDriver driver;
        EXPECT_EQ(GameTuning::wideScreen, screen.wide);
        EXPECT_EQ(GameTuning::touchRadius, 70.0f);
        EXPECT_EQ(GameTuning::touchRadiusLarge, 70.0f);
        // Half the screen less a scaled margin: 1024 x 768 gives 512 and 384, each less 60 times
        // the layout scale.
        EXPECT_EQ(GameTuning::screenEdgeX, screen.width * 0.5f - 60.0f * GameTuning::layoutScale);
        EXPECT_EQ(GameTuning::screenEdgeY, screen.height * 0.5f - 60.0f * GameTuning::layoutScale);
        EXPECT_EQ(Utf8(driver.stage->screenMaterialPath), screen.screenMaterial);
        EXPECT_EQ(Utf8(driver.stage->backdropMaterialPath), screen.backdropMaterial);
        EXPECT_FALSE(GameTuning::lowMemoryDevice);
    }
}

TEST_F(GameCoreStageTest, OnlyADeviceBelow160MegabytesCountsAsLowOnMemory)
{
    for (const auto& [memory, low] : {std::pair {159, true}, std::pair {160, false}})
    {
        SCOPED_TRACE(memory);
        // Cleared for each case, so the flag found at 159 can only come from this stage's start.
        // The limit itself, 160, does not count as low.
        GameTuning::lowMemoryDevice = false;
        ScreenMetrics::memoryMB = memory;
        StageDriver driver;
        EXPECT_EQ(GameTuning::lowMemoryDevice, low);
    }
}

TEST_F(GameCoreStageTest, TheStageCameraDrawsTheScreenLayerInFrontAndTheFirstTwoBatchesOnIt)
{
    // Differs from the 384 of SetUp, which shows that the camera takes its size from the metrics
    // as they stand at the start.
    ScreenMetrics::halfHeight = 341.5f;
    StageDriver driver;
    QuorlEngine::Camera* camera = Stage::stageCamera;
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Utf8(camera->get_gameObject()->get_name()), Content::Objects::kStageCamera);
    EXPECT_TRUE(camera->get_orthographic());
    EXPECT_EQ(camera->get_orthographicSize(), 341.5f);
    EXPECT_EQ(camera->get_depth(), 1.0f);
    // 256 is 1 shifted left by 8: the camera draws layer 8 alone, the layer both batches below are
    // on.
    EXPECT_EQ(camera->get_cullingMask(), 256);
    EXPECT_EQ(camera->get_nearClipPlane(), 1.0f);
    EXPECT_EQ(camera->get_farClipPlane(), 500.0f);
    EXPECT_EQ(static_cast<int>(camera->get_clearFlags()), 3);
    const QuorlEngine::Vector3 position = camera->get_transform()->get_position();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, -250.0f);
    EXPECT_NEAR(ScreenMetrics::unitDistance, 0.79998779296875f, 1e-7f);
    auto* stageCamera = reinterpret_cast<QuorlEngine::Component*>(camera);
    ExpectBatch(driver.stage->screenBatch, 200, 1024, true, stageCamera, 8);
    ExpectBatch(driver.stage->backdropBatch, 10, 2560, true, stageCamera, 8);
    // The overlay and world batches belong to the later scene step, so they must still be null
    // here.
    EXPECT_EQ(driver.stage->overlayBatch, nullptr);
    EXPECT_EQ(driver.stage->worldBatch, nullptr);
}

struct FrameCase
{
    int32_t index;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Indices left out, such as 9 or 18 to 27, are expected to be empty frames with every number zero.
const FrameCase kStageFrames[] = {
    {0, 223, 1, 220, 220},      {1, 223, 223, 220, 220},    {2, 1, 1, 220, 220},        {3, 1, 223, 220, 220},     {4, 152, 444, 150, 150},
    {5, 0, 444, 150, 150},      {6, 122, 596, 120, 120},    {7, 0, 596, 120, 120},      {8, 445, 246, 90, 90},     {10, 144, 718, 70, 70},
    {11, 72, 718, 70, 70},      {12, 0, 718, 70, 70},       {13, 461, 449, 150, 150},   {14, 304, 444, 150, 150},  {15, 482, 0, 130, 125},
    {16, 444, 338, 90, 90},     {17, 536, 338, 90, 90},     {28, 6, 802, 90, 90},       {31, 0, 0, 128, 128},      {32, 130, 0, 128, 106},
    {33, 130, 108, 44, 75},     {34, 176, 108, 66, 75},     {35, 130, 185, 62, 93},     {36, 194, 185, 79, 80},    {40, 512, 512, 512, 512},
    {41, 1024, 0, 512, 512},    {42, 1536, 0, 512, 512},    {43, 1024, 512, 512, 512},  {44, 1536, 512, 512, 512}, {45, 0, 1024, 512, 512},
    {46, 512, 1024, 512, 512},  {47, 0, 1536, 512, 512},    {48, 512, 1536, 512, 512},  {49, 1024, 1024, 512, 512}, {50, 1536, 1024, 512, 512},
    {51, 1024, 1536, 512, 512}, {60, 291, 705, 648, 312},   {61, 2048, 2048, 512, 512}, {62, 0, 2048, 512, 512},   {63, 512, 2048, 512, 512},
    {66, 1536, 2048, 512, 512}, {67, 1024, 2048, 512, 512}, {68, 644, 261, 104, 104},   {69, 1536, 1536, 512, 512}, {70, 2048, 0, 512, 512},
    {71, 0, 0, 512, 512},
};

void ExpectFrameTableOfTheStage()
{
    ASSERT_EQ(std::size(kStageFrames), 46u);
    // Goes through every index of the real table and not just the listed ones, so a frame that
    // appears where none is expected fails too.
    for (int32_t index = 0; index < Game::FrameTable::kFrameCount; ++index)
    {
        FrameCase expected {index, 0, 0, 0, 0};
        for (const FrameCase& listed : kStageFrames)
            if (listed.index == index)
                expected = listed;
        const Game::QuadFrame frame = Game::FrameTable::GetFrame(index);
        SCOPED_TRACE(index);
        EXPECT_EQ(frame.x, expected.x);
        EXPECT_EQ(frame.y, expected.y);
        EXPECT_EQ(frame.width, expected.width);
        EXPECT_EQ(frame.height, expected.height);
        EXPECT_FALSE(frame.flipX);
        EXPECT_FALSE(frame.flipY);
    }
    // The index list must hold 32, 33, 34, 35 and 36 in that order.
    VArrayOf<int32_t>* list = Game::FrameTable::GetFrameIndexList();
    ASSERT_EQ(list->length, 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Vaxo::ArrayAt<int32_t>(list, i), 32 + i);
}

TEST_F(GameCoreStageTest, TheSceneIsBuilt0Point2SecondsAfterTheStartAndTheGameStateEntered0Point2SecondsLater)
{
    StageDriver driver;
    EXPECT_EQ(driver.stage->gameState, nullptr);
    const float builtAt = driver.FramesUntil([&] { return driver.stage->gameState != nullptr; });
    // The lower bound gives way only by the time resolution. The upper one allows two frames, as a
    // step can only happen on a frame: about 0.2 + 0.033 seconds here, and 0.4 + 0.05 with three
    // frames for the entry.
    EXPECT_GE(builtAt - driver.startTime, Stage::kStepDelay - kTimeResolution);
    EXPECT_LT(builtAt - driver.startTime, Stage::kStepDelay + 2 * kFrameSeconds);
    // Building and entering are separate steps: the game state exists by now, but no screen is
    // current yet.
    EXPECT_EQ(driver.stage->screens->Current(), nullptr);
    const float enteredAt = driver.FramesUntil([&] { return driver.Entered(); });
    EXPECT_GE(enteredAt - driver.startTime, 2 * Stage::kStepDelay - kTimeResolution);
    EXPECT_LT(enteredAt - driver.startTime, 2 * Stage::kStepDelay + 3 * kFrameSeconds);

    auto* stageCamera = reinterpret_cast<QuorlEngine::Component*>(Stage::stageCamera);
    // The world batch belongs to the main camera and layer 9, which the stage camera's mask leaves
    // out; the overlay goes to the stage camera on layer 8.
    ExpectBatch(driver.stage->worldBatch, 20, 512, false, reinterpret_cast<QuorlEngine::Component*>(QuorlEngine::Camera::get_main()), 9);
    ExpectBatch(driver.stage->overlayBatch, 50, 512, true, stageCamera, 8);
    EXPECT_EQ(driver.stage->worldBatch->quadScale, 0.01f);
    EXPECT_EQ(driver.stage->overlayBatch->quadScale, ScreenMetrics::buttonBaseScale);
    EXPECT_EQ(Utf8(driver.stage->worldBatch->materialPath), Content::Materials::kOverlayWorld);
    EXPECT_EQ(Utf8(driver.stage->overlayBatch->materialPath), Content::Materials::kOverlayWorld);
    // A quarter turn about y and back leaves the world batch unturned.
    const QuorlEngine::Quaternion rotation = driver.stage->worldBatch->meshObject->get_transform()->get_rotation();
    // The absolute value is taken because a quaternion and its negative describe the same
    // rotation; w near 1 or -1 means no turn.
    EXPECT_NEAR(std::fabs(rotation.w), 1.0f, 1e-5f);
    EXPECT_EQ(GameState::screenBatch, driver.stage->screenBatch);
    EXPECT_EQ(GameState::worldBatch, driver.stage->worldBatch);
    // SetUp left the game paused, so the steps themselves must have released it.
    EXPECT_FALSE(GameState::paused);
    ExpectFrameTableOfTheStage();
}

TEST_F(GameCoreStageTest, AStepMessageOfAnyOtherTextDoesNothing)
{
    StageDriver driver;
    // Covers an unknown text, an empty one, a null one and a text the game uses for another
    // message, all sent on the step channel.
    for (VString* text : {Text("SomethingElse"), Text(""), static_cast<VString*>(nullptr), Game::GameText<Game::AppPausedText>()})
        Game::MessageDispatcher::Send(Stage::kStepChannel, text);
    EXPECT_EQ(driver.stage->gameState, nullptr);
    EXPECT_EQ(driver.stage->screens->Current(), nullptr);
    // The real steps still come in their time.
    driver.FramesUntil([&] { return driver.Entered(); });
}

// At a pace and slow motion of 1 the frame step is the engine time since `before` (as the single
// precision difference of the two times) in thirtieths of a second: half a step for a frame.
void ExpectOneFrameStepSince(float before)
{
    const float now = QuorlEngine::Time::get_time();
    // Exact equality holds only if the sum is done as written, in single precision with the
    // subtraction first. A frame of a sixtieth of a second gives about 0.5.
    EXPECT_EQ(GameTuning::frameStep, (now - before) * 30.0f);
    EXPECT_NEAR(GameTuning::frameStep, kFrameSeconds * 30.0, 0.01);
}

TEST_F(GameCoreStageTest, TheFirstTickMeasuresFromTimeZero)
{
    StageDriver driver;
    // Ticks without a frame from the driver, so the stage has no earlier time to measure from and
    // the step spans all engine time so far: 2 seconds would give 60. The frame after it measures
    // from the time stored here.
    driver.stage->Tick();
    const float now = QuorlEngine::Time::get_time();
    EXPECT_GT(now, 0.0f);
    EXPECT_FLOAT_EQ(GameTuning::frameStep, now * 30.0f);
    EXPECT_EQ(driver.stage->lastTime, now);
    driver.Frame();
    ExpectOneFrameStepSince(now);
}

// One quad of a batch changes colour every frame, so each mesh update that runs uploads colours.
struct ChangingQuad
{
    QuadBatch* batch;
    Game::QuadId quad;
    int32_t uploads = 0;

    explicit ChangingQuad(QuadBatch* owner) : batch(owner), quad(owner->AddQuadFromTemplate(Game::QuadFrame::Of(0, 0, 8, 8), {})) {}
    // Frames 0, 1 and 2 get 0.25, 0.75 and 0.25, so neighbouring frames in a run always differ.
    void Change(int frame) { batch->SetAlpha(quad, frame % 2 == 0 ? 0.25f : 0.75f); }
    // Whether the batch's mesh was updated since the last look.
    bool Updated()
    {
        // Looking also moves the remembered count forward, so a second call with no upload in
        // between returns false.
        const bool updated = batch->colorUploads != uploads;
        uploads = batch->colorUploads;
        return updated;
    }
};

TEST_F(GameCoreStageTest, WhilePausedOnlyTheFrameStepTheBackdropAndTheScreenGoOn)
{
    StageDriver driver;
    driver.FramesUntil([&] { return driver.Entered(); });
    driver.Frame();
    // Made only after the game state is entered, because the overlay and world batches do not
    // exist before that.
    ChangingQuad screen(driver.stage->screenBatch), backdrop(driver.stage->backdropBatch), overlay(driver.stage->overlayBatch),
        world(driver.stage->worldBatch);
    ChangingQuad* quads[] = {&screen, &backdrop, &overlay, &world};
    for (bool paused : {true, false})
    {
        SCOPED_TRACE(paused ? "paused" : "running");
        GameState::paused = paused;
        // A pending screen change waits for the switcher's late step.
        driver.stage->screens->SetNext(reinterpret_cast<VObject*>(driver.stage->gameState));
        const float clock = GameState::elapsedTime;
        for (int frame = 0; frame < 3; ++frame)
        {
            for (ChangingQuad* quad : quads)
            {
                // Called for its side effect: it drops uploads counted so far, so what is seen
                // after the frame comes from that frame.
                quad->Updated();
                quad->Change(frame);
            }
            // A step no measured time can give, so the check after the frame proves the tick wrote
            // a new one, even while paused.
            GameTuning::frameStep = -1.0f;
            // Must be read before the frame moves the time on; it equals the time the previous
            // tick stored.
            const float before = QuorlEngine::Time::get_time();
            driver.Frame();
            ExpectOneFrameStepSince(before);
            EXPECT_TRUE(screen.Updated());
            EXPECT_TRUE(backdrop.Updated());
            EXPECT_EQ(overlay.Updated(), !paused);
            EXPECT_EQ(world.Updated(), !paused);
        }
        if (paused)
            EXPECT_EQ(GameState::elapsedTime, clock);
        else
            EXPECT_NEAR(GameState::elapsedTime - clock, 3 * kFrameSeconds, 1e-4);
        // The requested screen stays pending through all the paused frames and is taken up once
        // the game runs.
        EXPECT_EQ(driver.stage->screens->pending == nullptr, !paused);
    }
}
}
}
