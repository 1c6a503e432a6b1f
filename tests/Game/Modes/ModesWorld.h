#pragma once
#include "Game/Sprites/SpriteLayer.h"

// The game modes' test world: the game's script world, and a stand-in for the game state's
// scene handler of message 9, which frees the expired effect's sprite in the layer it is given.
namespace modestests
{
constexpr const char* kTestImage = "GameModesTests.dll";
constexpr double kStepSeconds = 0.05;

struct ExpiryHandler : VObject
{
    Game::SpriteLayer* layer;
    void OnMessage(int32_t slot);
};

// A layer seen through an orthographic camera, its expiries handled by a new stand-in; the
// stand-in leaves the bus at the end of the test (ResetWorld).
Game::SpriteLayer* NewLayerWithExpiry(int32_t capacity);
// One frame of kStepSeconds, then the bus delivers what has fallen due, as the game's start-up does.
void StepFrame();
void ResetWorld();
}
