#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Demo
{
// The gallery's on-screen texts (captions, report panels) in the demo font, whose widest run of
// ordinary text measures under 9 pixels a character (8.1 on average).
constexpr float kGalleryCharacterWidth = 9.0f;

// How many characters of gallery text fit in `width` pixels (at least 1).
size_t GalleryCharactersIn(float width);

// The text with each of its lines broken at spaces into lines of at most `most` characters (a word
// longer than that stands alone on its line). Breaks already in the text stay.
std::string BreakLines(std::string_view text, size_t most);
}
