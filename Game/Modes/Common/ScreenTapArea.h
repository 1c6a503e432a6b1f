#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteObject.h"

// An invisible touch area as wide as the screen that posts its command on the director's channel
// when a touch ends inside it after beginning there, or at once when its creator triggers it.
namespace Game
{
struct ScreenTapArea : SpriteObject
{
    static constexpr int32_t kSpriteKind = 9;

    VString* command;

    static ScreenTapArea* New(VObject* owner, SpriteLayer* layer, VString* command);
    void Init(VObject* creator, SpriteLayer* onLayer, VString* commandText);
    void Build();
    void OnTouchBody(int32_t touchEvent, bool beganInside, int32_t touchIndex);
    void Trigger();
};

void RegisterScreenTapAreaClass(const char* image);
}
