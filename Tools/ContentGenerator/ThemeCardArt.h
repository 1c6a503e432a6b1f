#pragma once
#include "Tools/ContentGenerator/AtlasCanvas.h"

// The theme list's cards (frames 81 to 84, one per theme 0 to 3) show how the theme dresses the
// players: four characters in a row along the card, each in its skin, with the drifting flakes of
// the themes that have them. The cards overlap a third of each other on the list, so the row keeps
// to the middle third across the card.
namespace ThemeCardArt
{
constexpr int kFirstCardEntry = 81;
constexpr int kCardCount = 4;
constexpr int kCharacterCount = 4;

// The centre of character i (0 to 3) on the card's frame, in atlas pixels, and its radius.
float CharacterCentreX(const AtlasFrame& frame, int character);
float CharacterCentreY(const AtlasFrame& frame);
float CharacterRadius(const AtlasFrame& frame);

void Paint(AtlasCanvas& canvas, int theme);
}
