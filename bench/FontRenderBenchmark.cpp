// Glyph rendering of a dynamic font: RenderCharacterBitmap of 500 characters (the face lookup,
// style transform, size, load, render) against FreeType's own FT_Load_Char with rendering on the
// same face and size. The face lookup must stay cheap next to FreeType's work.
#include <vector>

#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "FontBenchmarkSupport.h"

namespace
{
using fontbench::kFacePath;
constexpr int kSize = 16;
constexpr size_t kCharacterCount = 500;

struct FontFixture
{
    Font* font = nullptr;
    FT_Face face = nullptr;
    std::vector<uint32_t> codes;

    FontFixture()
    {
        fontbench::StartEngineWithoutSystemFonts();
        font = fontbench::MakeDynamicFont(kSize);
        font->OnPostLoad(0);
        FT_New_Face(GetFontLibrary(), kFacePath, 0, &face);
        FT_Set_Char_Size(face, 0, kSize * 64, 72, 72);
        for (uint32_t code = 0x21; codes.size() < kCharacterCount; ++code)
            if (FT_Get_Char_Index(face, code) != 0)
                codes.push_back(code);
    }
};

FontFixture& Fixture()
{
    static FontFixture fixture;
    return fixture;
}

// A glyph's coverage rows, added to the digest of the glyphs before it: both sides must render the
// same bitmaps.
uint64_t AddGlyph(uint64_t digest, const uint8_t* pixels, uint32_t width, uint32_t height, int32_t pitch)
{
    const uint32_t size[] = { width, height };
    digest = BaselineRatio::DigestOf(size, sizeof(size), digest);
    for (uint32_t row = 0; row < height; ++row)
        digest = BaselineRatio::DigestOf(pixels + int64_t(row) * pitch, width, digest);
    return digest;
}

void BM_RenderCharacterBitmap(benchmark::State& state)
{
    FontFixture& fixture = Fixture();
    GlyphBitmap glyph;
    for (auto _ : state)
        for (uint32_t code : fixture.codes)
            benchmark::DoNotOptimize(RenderCharacterBitmap(*fixture.font, code, 0, 1.0f, 0, glyph));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * fixture.codes.size()));
    uint64_t glyphs = BaselineRatio::DigestOf(nullptr, 0);
    for (uint32_t code : fixture.codes)
    {
        RenderCharacterBitmap(*fixture.font, code, 0, 1.0f, 0, glyph);
        glyphs = AddGlyph(glyphs, glyph.pixels, glyph.width, glyph.height, int32_t(glyph.pitch));
    }
    QUORL_CHECK_RESULT(state, glyphs);
}

void BM_FreeTypeLoadCharBaseline(benchmark::State& state)
{
    FontFixture& fixture = Fixture();
    for (auto _ : state)
        for (uint32_t code : fixture.codes)
            benchmark::DoNotOptimize(FT_Load_Char(fixture.face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * fixture.codes.size()));
    uint64_t glyphs = BaselineRatio::DigestOf(nullptr, 0);
    for (uint32_t code : fixture.codes)
    {
        FT_Load_Char(fixture.face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
        const FT_Bitmap& bitmap = fixture.face->glyph->bitmap;
        glyphs = AddGlyph(glyphs, bitmap.buffer, bitmap.width, bitmap.rows, bitmap.pitch);
    }
    QUORL_CHECK_RESULT(state, glyphs);
}
}

BENCHMARK(BM_RenderCharacterBitmap);
BENCHMARK(BM_FreeTypeLoadCharBaseline);
QUORL_BASELINE_RATIO(BM_RenderCharacterBitmap, BM_FreeTypeLoadCharBaseline);
