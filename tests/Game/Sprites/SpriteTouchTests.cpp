/*
 * Checks how a sprite layer turns finger touches into touch callbacks: their order over several
 * frames, sharing between overlapping sprites, the edges of touch areas, and scaling by depth and
 * screen width. A scene places recording sprites, and its frames refill the shared touch list
 * before running one layer update. The rows recorded for a sprite are then compared with the
 * expected ones. Calls are cleared after the setup and before the frames, because the list
 * outlives the scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/TouchInput.h"
#include "ScriptingAPI/Transform.h"
#include "SpriteTestBehaviour.h"

namespace
{
using Game::SpriteLayer;
using Game::TouchInput;
using QuorlEngine::Vector3;
using spritetests::Calls;
using spritetests::TouchesOf;
using Rows = std::vector<std::vector<int>>;

using spritetests::kBegan;
using spritetests::kEnded;
using spritetests::kMoved;
using spritetests::kStill;
constexpr float kRadius = 20.0f;

// One finger of a frame, placed at an offset in pixels from the sprite's screen point.
struct Finger
{
    int id;
    int phase;
    float dx;
};

struct TouchScene
{
    SpriteLayer* layer = spritetests::NewLayer(4);
    Vector3 screen;

    int AddButton(bool consumes, float depth)
    {
        const int id = layer->AllocSprite(9);
        layer->SetBehaviour(id, spritetests::RecordingSprite::New());
        layer->SetTouchCircle(id, consumes, kRadius);
        layer->SetDepth(id, depth);
        // Finger offsets count from the sprite added last. A test that moves its sprite, or adds
        // one without this method, has to set the point again.
        screen = layer->camera->WorldToScreenPoint(layer->Record(id).position);
        return id;
    }

    void Frame(const std::vector<Finger>& fingers)
    {
        // Drops the fingers of the frame before, so an empty list stands for a finger that
        // vanished without an ended phase.
        TouchInput::touchCount = 0;
        for (const Finger& f : fingers)
            TouchInput::AddTouch(f.id, f.phase, screen.x + f.dx, screen.y, 0.0f, 0.0f);
        layer->Update();
    }
};

struct TouchSequence
{
    const char* name;
    std::vector<std::vector<Finger>> frames;
    Rows events;
};

TEST(GameSpritesTouch, EachFingerSequenceGivesItsEvents)
{
    // Offsets are compared with the radius of 20: 5 is inside, 100 outside, and 20 exactly on the
    // circle, which counts as outside.
    const float in = 5.0f, out = 100.0f, edge = kRadius;
    // Rows read (event, pressed, index). In the first sequence the press gives 0, the moves give
    // 5, with a 4 for leaving and a 3 for entering again, and the release gives 1. Released
    // outside, a pressed sprite gets no 1 at all. A finger that never pressed the sprite reports
    // pressed as 0, and one that is gone has no index left, hence the -1.
    const TouchSequence sequences[] = {
        {"press, drag, exit, enter, release inside",
         {{{0, kBegan, 0}}, {{0, kMoved, in}}, {{0, kMoved, out}}, {{0, kMoved, in}}, {{0, kEnded, in}}},
         {{0, 1, 0}, {5, 1, 0}, {4, 1, 0}, {5, 1, 0}, {3, 1, 0}, {5, 1, 0}, {1, 1, 0}}},
        {"release outside", {{{0, kBegan, 0}}, {{0, kStill, 0}}, {{0, kEnded, out}}}, {{0, 1, 0}, {2, 1, 0}}},
        {"a second finger is ignored", {{{0, kBegan, 0}}, {{0, kStill, 0}, {1, kBegan, in}}, {{0, kStill, 0}, {1, kEnded, in}}}, {{0, 1, 0}}},
        {"a release on a sprite never pressed", {{{3, kEnded, in}}}, {{1, 0, 0}}},
        {"a press exactly on the circle is outside", {{{0, kBegan, edge}}}, {}},
        {"an untracked finger enters, and leaves with index -1", {{{2, kMoved, in}}, {}}, {{3, 0, 0}, {4, 0, -1}}},
    };
    for (const TouchSequence& sequence : sequences)
    {
        TouchScene scene;
        const int button = scene.AddButton(true, 0.0f);
        // Sprite ids can repeat between scenes, since a scene has its own layer, so rows left from
        // the last sequence would be counted for this button.
        Calls().clear();
        for (const auto& frame : sequence.frames)
            scene.Frame(frame);
        EXPECT_EQ(TouchesOf(button), sequence.events) << sequence.name;
    }
}

TEST(GameSpritesTouch, AConsumingSpriteAboveTakesTheTouchAloneAndANonConsumingOneShares)
{
    for (const bool consumes : {true, false})
    {
        TouchScene scene;
        const int lower = scene.AddButton(true, 0.0f);
        // Both sprites lie under the same screen point and differ in depth, so the one at depth 1
        // is offered the touch first.
        const int upper = scene.AddButton(consumes, 1.0f);
        Calls().clear();
        scene.Frame({{0, kBegan, 0}});
        EXPECT_EQ(TouchesOf(upper), (Rows {{0, 1, 0}})) << consumes;
        // If the upper sprite consumes, the lower one gets no row; if not, both get the same
        // press.
        const Rows shared = consumes ? Rows {} : Rows {{0, 1, 0}};
        EXPECT_EQ(TouchesOf(lower), shared) << consumes;
        EXPECT_EQ(TouchInput::At(0).consumed, true) << "the lower one consumes in any case";
    }
}

TEST(GameSpritesTouch, ATouchableSpriteWithoutBehaviourNeitherHandlesNorConsumes)
{
    TouchScene scene;
    const int bare = scene.layer->AllocSprite(9);
    scene.layer->SetTouchCircle(bare, true, kRadius);
    // The point is set by hand because AddButton would also attach a behaviour, the very thing
    // this sprite must lack.
    scene.screen = scene.layer->camera->WorldToScreenPoint(scene.layer->Record(bare).position);
    scene.Frame({{0, kBegan, 0}});
    EXPECT_FALSE(scene.layer->Record(bare).pressed);
    EXPECT_FALSE(TouchInput::At(0).consumed);
}

TEST(GameSpritesTouch, APerspectiveCameraGrowsTheAreaWithDepth)
{
    TouchScene scene;
    scene.layer->camera->set_orthographic(false);
    const int button = scene.AddButton(true, 0.0f);
    scene.layer->SetPosition(button, Vector3 {0.0f, 0.0f, 10.0f});
    scene.screen = scene.layer->camera->WorldToScreenPoint(Vector3 {0.0f, 0.0f, 10.0f});
    ASSERT_NEAR(scene.screen.z, 20.0f, 1e-3f);
    Calls().clear();
    // The finger is 20 x 10 = 200 pixels away, far outside the plain radius of 20, so the press
    // lands only if the area has grown more than tenfold at depth 20.
    scene.Frame({{0, kBegan, kRadius * 10.0f}});
    EXPECT_EQ(TouchesOf(button), (Rows {{0, 1, 0}}));
}

TEST(GameSpritesTouch, RectanglesAreCentredAndTheirEdgesOutside)
{
    TouchScene scene;
    const int button = scene.AddButton(true, 0.0f);
    scene.layer->SetTouchRect(button, true, 40.0f, 10.0f);
    Calls().clear();
    // A width of 40 reaches 20 to either side of the centre. The press at 20 is on the edge and
    // gives nothing; the one at 19.5 gives the single expected row.
    scene.Frame({{0, kBegan, 20.0f}});
    scene.Frame({{0, kBegan, 19.5f}});
    EXPECT_EQ(TouchesOf(button), (Rows {{0, 1, 0}}));
}
}

namespace
{
TEST(GameSpritesTouch, AreasGrowByTheLayoutScaleOnScreensWiderThan1024)
{
    Game::SpriteLayer* layer = spritetests::NewLayer(1);
    const int id = layer->AllocSprite(9);
    const float savedScale = Game::ScreenMetrics::scale;
    // On a screen 1024 wide this scale is not applied, so the radius of 40 below is stored as it
    // is.
    Game::ScreenMetrics::scale = 2.0f;
    layer->SetTouchCircle(id, false, 40.0f);
    EXPECT_EQ(layer->Record(id).touchRadius, 40.0f) << "1024 wide";
    spritetests::ReportScreen(2048, 1536);
    // The same 40 on a screen 2048 wide is stored as 40 x 2 = 80, and the rectangle's height of 20
    // as 40.
    layer->SetTouchCircle(id, false, 40.0f);
    EXPECT_EQ(layer->Record(id).touchRadius, 80.0f);
    layer->SetTouchRect(id, true, 10.0f, 20.0f);
    EXPECT_EQ(layer->Record(id).touchSize.y, 40.0f);
    // Screen size and scale are shared by the whole process and must be put back for later tests.
    // The checks above are EXPECT, not ASSERT, so a failed one still lets the test get here.
    spritetests::ReportScreen(spritetests::kScreenWidth, spritetests::kScreenHeight);
    Game::ScreenMetrics::scale = savedScale;
}
}
