#pragma once
#include <string>

#include "Game/Sprites/BitmapFont.h"
#include "Platform/Vaxo/VaxoString.h"

// The small font the font and ticker tests lay out with: glyph metrics chosen so that every
// expected position is a whole number.
namespace fixturefont
{
// A common line, ten glyphs (the space draws nothing), lines of other kinds and of codes 0 and -3
// that must change nothing, with both line ends.
inline constexpr const char* kGlyphFile = "info face=Fixture size=20\r\n"
                                   "common lineHeight=20 base=16 scaleW=128 scaleH=64 pages=1\r\n"
                                   "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=10\n"
                                   "char id=66 x=10 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=10\n"
                                   "char id=67 x=20 y=0 width=10 height=14 xoffset=0 yoffset=0 xadvance=10\n"
                                   "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10\n"
                                   "char id=233 xadvance=10 x=30 y=0 width=10 height=16 xoffset=0 yoffset=-2 page=0\n"
                                   "char id=49 x=40 y=0 width=6 height=12 xoffset=2 yoffset=2 xadvance=10\n"
                                   "char id=50 x=50 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10\n"
                                   "char id=51 x=60 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10\n"
                                   "char id=81 x=70 y=0 width=10 height=15 xoffset=0 yoffset=2 xadvance=11\n"
                                   "char id=120 x=80 y=0 width=8 height=8 xoffset=1 yoffset=6 xadvance=9\n"
                                   "char id=0 x=99 y=99 width=99 height=99 xoffset=9 yoffset=9 xadvance=99\n"
                                   "char id=-3 x=99 y=99 width=99 height=99 xoffset=9 yoffset=9 xadvance=99\n";

inline VString* Text(const char* utf8) { return Vaxo::NewStringUtf8(utf8); }

inline Game::BitmapFont* FontOf(const std::string& glyphFile, int capacity = 200)
{
    Game::BitmapFont* font = Game::BitmapFont::NewOfText(Text("fixture"), Text(glyphFile.c_str()), capacity, nullptr, 0, false);
    font->quadBatch->SetFlat(true);
    return font;
}

}
