#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"

// The mode states' test scene: the game state's screen layer, batch and font and its world layer
// (whose effect expiries are handled), a recorder of the bus channels the modes talk on, and
// frames of 1/20 s in which the game clock runs unless the game state is paused.
namespace modestests
{
constexpr double kSceneFrameSeconds = 0.05;

struct HeardMessage
{
    int32_t channel;
    std::string text;
    int32_t intArg;
    QuorlEngine::Vector3 vectorArg;
    // Engine seconds since the scene was made, at delivery.
    float time;
};

struct BusRecorder : VObject
{
    void OnMessage(int32_t slot);
};

class ModeScene
{
public:
    ModeScene();
    ~ModeScene();

    // One frame: the bus's deliveries, the layers' updates, then the clocks.
    void Step();
    void StepFor(double seconds);
    // What was heard on channel `channel` (every channel the recorder listens on when -1).
    std::vector<HeardMessage> Heard(int32_t channel = -1) const;
    std::vector<HeardMessage> HeardText(const char* text) const;

    Game::SpriteLayer* screen;
    Game::SpriteLayer* world;
    float startTime;

private:
    BusRecorder* recorder;
    // The game objects there were before the scene: whatever else remains when it ends (its
    // batches, its layers' scratch meshes, the world object's announcer) goes with it, so no
    // test renders the objects of the ones before it.
    std::unordered_set<int32_t> before;
};

void RegisterModeSceneClasses(const char* image);
}
