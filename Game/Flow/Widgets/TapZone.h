#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteObject.h"

// An invisible touch area on a sprite layer that posts its name on message 5 when a touch begins
// on it after a quiet spell of 2 s: every touch event on the zone (a start, a move on or off, an
// end) restarts the spell, so a burst of touches or a held finger posts once.
namespace Game
{
struct TapZone : SpriteObject
{
    static constexpr int32_t kSpriteKind = 12;
    static constexpr int32_t kTapMessage = 5;
    static constexpr float kTouchSize = 300.0f;
    static constexpr float kQuietSeconds = 2.0f;

    VString* name;
    float lastTouchTime;

    static TapZone* New(VObject* owner, SpriteLayer* layer, VString* name);
    void Init(VObject* creator, SpriteLayer* onLayer, VString* zoneName);
    void Build();
    void OnTouchBody(int32_t touchEvent, bool beganInside, int32_t touchIndex);
};

void RegisterTapZone(const char* image);
}
