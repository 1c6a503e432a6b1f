#pragma once
#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/AtlasCanvas.h"

class LabelRenderer;

// The lobby's information card shows three pictures over its body, one above each of the game's
// three labels (bump, dash, win), which the game lays out under the card.
namespace InfoCardArt
{
// Horizontal distance in atlas pixels between the card's centre and the outer pictures' centres:
// the outer labels' distance in layout units, in the card's own pixels.
constexpr float kPictureSpacing = Content::InfoCard::kLabelSpacing / Content::InfoCard::kCardScale;

// Centre x of picture 0 (left), 1 or 2 within the frame, in atlas pixels.
float PictureCentreX(const AtlasFrame& frame, int picture);
void PaintPictures(AtlasCanvas& canvas, LabelRenderer& labels);
}
