#pragma once
#include <string>

#include "Game/Sprites/SpriteLayer.h"

// What the flow widgets' tests share: a sprite layer of their own, seen through an orthographic
// camera, and the bus messages of a channel as the journal of flowtests writes them.
namespace widgettests
{
// The sprite layer's touch event kinds.
namespace touch
{
constexpr int kPress = 0, kReleaseInside = 1, kReleaseOutside = 2, kEnter = 3, kExit = 4, kDrag = 5;
}

// Its tweens step a fixed kTweenStep each update.
constexpr float kTweenStep = 0.05f;
Game::SpriteLayer* NewLayer(int32_t capacity);
// Updates the layer until its tweens have run the seconds.
void UpdateLayerFor(Game::SpriteLayer* layer, float seconds);
// Listens on the channel; its messages go to the journal tagged with the channel number.
void RecordChannel(int32_t channel);
// The journal's entries that hold the text.
int CountInJournal(const std::string& text);
}
