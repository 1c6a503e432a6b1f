#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"

class Font;
class TextMeshGenerator;

// Draws a laid-out text with its origin at the offset, through the clip-text material (cut at the
// current clip rectangle), in the device's projection; the view and world matrices are put back.
void DrawGUIText(const TextMeshGenerator& generator, Font& font, const Vector2f& offset, const ColorRGBAf& color);
