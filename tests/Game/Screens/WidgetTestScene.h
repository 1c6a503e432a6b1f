#pragma once
#include <string>
#include <vector>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"

// The widgets' test scene: a screen layer seen through an orthographic camera on a 1024 x 768
// screen, a quad batch, a recorder of the bus channels the widgets talk on, and frames of 1/60 s
// in which the game clock runs unless the game state is paused. Touches are injected at a
// sprite's centre or beside it.
namespace widgettests
{
constexpr const char* kTestImage = "GameScreensTests.dll";
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Pixels from a widget's centre that are outside its touch circle.
constexpr float kOutside = 120.0f;

// The touch phases.
constexpr int32_t kBegan = 0, kMoved = 1, kEnded = 3;

struct BusRecord
{
    int32_t channel;
    std::string text;
    int32_t intArg;
    float floatArg;
    // The engine time at delivery.
    float time;
};

std::vector<BusRecord>& Delivered();
// What the recorder heard on channels 3, 4 and 5 (the commands), in delivery order.
std::vector<BusRecord> Commands();

struct BusRecorder : VObject
{
    void OnMessage(int32_t slot);
    static BusRecorder* New();
};

void RegisterScreensTestsImage();

class WidgetScene
{
public:
    WidgetScene();
    ~WidgetScene();

    Game::SpriteLayer* layer;
    Game::QuadBatch* batch;

    static Game::QuadFrame Frame() { return Game::QuadFrame::Of(0, 0, 32, 32); }
    // One frame: this frame's touches, the layer's update, the bus's deliveries, then the clocks.
    void Step();
    void StepFor(double seconds);
    // A finger at the sprite's centre, or `offset` pixels to its right, in the phase; then one frame.
    void Touch(Game::SpriteId id, int32_t phase, float offset = 0.0f);
    // A press and a release at the sprite's centre in consecutive frames.
    void Tap(Game::SpriteId id);
    float ScaleOf(Game::SpriteId id) { return layer->Record(id).scale; }

private:
    BusRecorder* recorder;
};
}
