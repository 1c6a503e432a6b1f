#pragma once
#include "Tools/ContentGenerator/AtlasCanvas.h"

class LabelRenderer;

// The main menu's mode tiles: each game entry's frame carries a picture of what the mode is about
// over a small arena, and the mode's name on a plate along its foot, so a player picks a mode
// knowing what it plays.
namespace ModeTileArt
{
// The mode's name of a tile's menu frame; empty for frames that are no mode's tile.
std::u32string NameOf(int colorTableEntry);
// Paints the picture and the name over the frame's body; nothing for other frames.
void Paint(AtlasCanvas& canvas, LabelRenderer& labels);
}
