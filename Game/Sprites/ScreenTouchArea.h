#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteObject.h"

// A sprite covering the whole screen whose touch area consumes what it receives: a press anywhere
// posts message 4 with the target's text on the message bus, at most once every 2 s of game time,
// so a tap can wake or advance a screen without repeated triggers.
namespace Game
{
struct ScreenTouchArea : SpriteObject
{
    static constexpr int32_t kSpriteKind = 12;
    static constexpr int32_t kPressMessage = 4;
    static constexpr float kMinimumInterval = 2.0f;

    VString* target;
    float lastSendTime;

    static ScreenTouchArea* New(VObject* owner, SpriteLayer* layer, VString* target);
    void Init(VObject* creator, SpriteLayer* onLayer, VString* receiver);
    void Setup();
    void OnTouchBody(int32_t touchEvent, bool pressed, int32_t touchIndex);
};

void RegisterScreenTouchArea(const char* image);
}
