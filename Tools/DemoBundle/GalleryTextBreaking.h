#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Demo
{
// The gallery's on-screen texts (captions, report panels) in the demo font at its own 16-pixel size,
// whose widest run of ordinary text measures under 9 pixels a character (8.1 on average); at other
// sizes the characters measure in proportion.
constexpr float kGalleryCharacterWidth = 9.0f;
constexpr float kGalleryFontSize = 16.0f;

// How many characters of gallery text at `fontSize` fit in `width` pixels (at least 1).
size_t GalleryCharactersIn(float width, float fontSize = kGalleryFontSize);

// The text with each of its lines broken at spaces into lines of at most `most` characters (a word
// longer than that stands alone on its line). Breaks already in the text stay.
std::string BreakLines(std::string_view text, size_t most);
}
