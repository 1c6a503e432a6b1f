#pragma once
#include "Game/Sprites/SpriteObject.h"

// Calls a visitor into a game of the visitor mode every 12 to 16 s of play: the behaviour of a
// sprite of its own (no model) that, while a game of the mode is played, no visit is under way
// and the visitor is not on the arena, posts the visitor text on channel 5 once its time has come.
// Between games and while paused it keeps its time, so the call comes at the first playing frame
// after it. Its owner is the director of the visit.
namespace Game
{
struct VisitorTimer : SpriteObject
{
    static constexpr int32_t kSpriteKind = 4;
    static constexpr int32_t kCallChannel = 5;
    static constexpr float kGapMin = 12.0f;
    static constexpr float kGapMax = 16.0f;

    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) float nextVisitTime;

    static VisitorTimer* New(VObject* owner, SpriteLayer* layer);
    void Init(VObject* creator, SpriteLayer* onLayer);
    void Reschedule();
    void OnSpriteUpdateBody();
};

void RegisterVisitorTimer(const char* image);
}
