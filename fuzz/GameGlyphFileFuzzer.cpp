// libFuzzer target for the game's glyph files: arbitrary bytes, one code unit each, split into
// lines as the string reader splits them and read line by line into a glyph table. Seeds: a glyph
// file in the generator's form and the empty input.
#include <string>
#include <string_view>

#include "FuzzCorpus.h"
#include "Game/Sprites/GlyphFileGrammar.h"

namespace
{
constexpr const char* kSeedGlyphFile = "info face=Seed size=20\r\n"
                                       "common lineHeight=20 base=16 scaleW=128 scaleH=64 pages=1\r\n"
                                       "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=10\n"
                                       "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10\n"
                                       "char id=233 xadvance=10 x=30 y=0 width=10 height=16 xoffset=0 yoffset=-2\n"
                                       "char id=300 x=1 y=1 width=5 height=5 xoffset=0 yoffset=0 xadvance=5\n"
                                       "char id=0 x=9 y=9 width=9 height=9 xoffset=9 yoffset=9 xadvance=9\n";

FuzzSeeds MakeSeeds()
{
    const std::string text(kSeedGlyphFile);
    return {std::vector<uint8_t>(text.begin(), text.end()), {}};
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SeedCorpusFolders(*argc, *argv, &MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string text(data, data + size);
    Game::GlyphFileMetrics metrics {};
    Game::FontGlyph glyphs[Game::kGlyphTableSize] {};
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos)
            end = text.size();
        Game::ReadGlyphLine(std::u16string_view(text).substr(start, end - start), metrics, glyphs);
        start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    }
    return 0;
}
