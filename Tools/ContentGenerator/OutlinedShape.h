#pragma once
#include <functional>

#include "Tools/ContentGenerator/AtlasCanvas.h"

// A picture's shape within its bounding box, given by its signed distance in pixels from the
// shape's edge (negative inside): the dark outline on the edge, inside it the body's colour at
// each pixel.
namespace OutlinedShape
{
using Distance = std::function<float(float x, float y)>;
using Body = std::function<Rgba(float x, float y)>;

void Paint(AtlasCanvas& canvas, float left, float top, float right, float bottom, float outlineWidth, const Distance& distance, const Body& body);
}
