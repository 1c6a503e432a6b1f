#pragma once
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// A button of the sprite demo: logs every touch event it receives with its label.
struct DemoSpriteButton : Game::SpriteObject
{
    VString* label;

    void OnTouchBody(int32_t touchEvent, bool pressed, int32_t touchIndex);
};

// A screen layer with two overlapping 200 x 100 buttons on the main camera's view, the right one
// above the left and consuming its touches: reads the touches and updates the layer each frame.
struct SpriteTouchDemo : QuorlEngine::MonoBehaviour
{
    Game::SpriteLayer* layer;

    void Start();
    void Update();
};

void RegisterSpriteTouchDemo(const char* image);
}
