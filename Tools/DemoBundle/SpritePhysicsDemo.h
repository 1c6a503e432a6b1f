#pragma once
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// A body of the physics demo, owned by the demo: logs each contact it gets with the demo's step and
// then heads back out the way it came.
struct DemoPhysicsBody : Game::SpriteObject
{
    VString* label;
    QuorlEngine::Vector3 outwards;
    float speed;

    void OnContactBody(Game::SpriteContact* contact, int32_t role);
};

// A world layer with four bodies on a ring of radius 6 moving inwards, the east and west pair
// faster than the north and south pair, so each pair meets alone: steps the layer's physics each
// frame by the game's frame step and says every 20 steps whether all bodies stand apart.
struct SpritePhysicsDemo : QuorlEngine::MonoBehaviour
{
    Game::SpriteLayer* layer;
    int32_t steps;

    void Start();
    void Update();
};

void RegisterSpritePhysicsDemo(const char* image);
}
