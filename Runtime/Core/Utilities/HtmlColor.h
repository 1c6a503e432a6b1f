#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"

// Reads an HTML colour: one of 22 names (ASCII case ignored), or "#RGB", "#RGBA", "#RRGGBB",
// "#RRGGBBAA". The colour starts as opaque white; without alpha digits it stays opaque. Answers
// false (colour as far as it was filled) for any other text.
bool ParseHtmlColor(const char* text, ColorRGBA32& color);
