#pragma once
#include <string>

#include "Game/Sprites/SpriteLayer.h"

// What the flow widgets' tests share: a sprite layer of their own, seen through an orthographic
// camera, and the bus messages of a channel as the journal of flowtests writes them.
namespace widgettests
{
Game::SpriteLayer* NewLayer(int32_t capacity);
// Listens on the channel; its messages go to the journal tagged with the channel number.
void RecordChannel(int32_t channel);
// The journal's entries that hold the text.
int CountInJournal(const std::string& text);
}
