#pragma once
#include "Tools/ContentGenerator/AtlasTables.h"
#include "Tools/ContentGenerator/RgbaImage.h"

class LabelRenderer;

// The share of its frame's half-width an option's round icon fills: the on ring under it, a frame
// of the same size, shows round it.
constexpr float kIconRadius = 0.84f;

// Draws every frame of the atlas for its role: a shape filling its rectangle with a gradient, a
// soft inner shadow and gloss, the dark outline on its edge and the role's icon or label. Frames
// sharing pixels with an earlier frame leave those pixels to it.
RgbaImage PaintAtlas(const AtlasLayout& layout, LabelRenderer& labels);

// The part of a frame its art is painted in: a frame that runs past the atlas's edge keeps its
// shape inside the atlas, one row or column short of the edge. A texture's sampler repeats the
// edge beyond the texture, so the shape's outline shows and nothing is smeared past it.
AtlasFrame PaintedPart(const AtlasFrame& frame, int atlasSize);
