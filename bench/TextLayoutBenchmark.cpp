// Text layout: generating a new 10,000-character text whose glyphs are already in the font's
// texture (tags off, no wrapping) against FreeType's own advance loop over the same code points
// (FT_Get_Char_Index and FT_Get_Advance, unhinted). Layout must stay within twice that loop.
#include <random>

#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "FontBenchmarkSupport.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

#include FT_ADVANCES_H

namespace
{
using fontbench::kFacePath;
constexpr int kSize = 16;
constexpr size_t kTextLength = 10000;

struct LayoutFixture
{
    Font* font = nullptr;
    FT_Face face = nullptr;
    TextGenerationSettings settings;

    LayoutFixture()
    {
        fontbench::StartEngineWithoutSystemFonts();
        GetDeviceCapabilities().maxTextureSize = 4096;
        SetMainGfxDevice(QUORL_NEW(GfxDeviceNull, kMemGfxDevice));
        font = fontbench::MakeDynamicFont(kSize);
        font->m_FontNames.emplace_back("DejaVu Sans");
        Object* texture = Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
        font->m_Texture = PPtr<Texture>(texture->GetInstanceID());
        font->OnPostLoad(1);
        FT_New_Face(GetFontLibrary(), kFacePath, 0, &face);
        FT_Set_Char_Size(face, 0, kSize * 64, 72, 72);

        std::mt19937 random(3);
        for (size_t i = 0; i < kTextLength; ++i)
            settings.text.push_back(random() % 6 == 0 ? u' ' : char16_t(u'!' + random() % 94));
        settings.font = font->GetInstanceID();
        // Pack every glyph once, so that the runs measure layout alone.
        TextMeshGeneratorCache::Get(settings);
        TextMeshGeneratorCache::Flush();
    }
};

LayoutFixture& Fixture()
{
    static LayoutFixture fixture;
    return fixture;
}

void BM_GenerateNewText(benchmark::State& state)
{
    LayoutFixture& fixture = Fixture();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(TextMeshGeneratorCache::Get(fixture.settings));
        TextMeshGeneratorCache::Flush();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTextLength));
}

void BM_FreeTypeAdvanceLoopBaseline(benchmark::State& state)
{
    LayoutFixture& fixture = Fixture();
    for (auto _ : state)
    {
        FT_Fixed total = 0;
        for (char16_t code : fixture.settings.text)
        {
            FT_Fixed advance = 0;
            FT_Get_Advance(fixture.face, FT_Get_Char_Index(fixture.face, code), FT_LOAD_NO_HINTING, &advance);
            total += advance;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTextLength));
}
}

BENCHMARK(BM_GenerateNewText);
BENCHMARK(BM_FreeTypeAdvanceLoopBaseline);
// A budget, not a baseline: the layout (glyph quads, their vertices and colours) against the same
// text's advance loop alone.
QUORL_BUDGET_RATIO(BM_GenerateNewText, BM_FreeTypeAdvanceLoopBaseline);
