// GUI style measuring: CalcSize of 200 labels whose texts are laid out already, against 200 text
// generator requests with the same settings straight to the text module. Measuring must stay
// within 1.5 times the generator requests.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "FontBenchmarkSupport.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Text/TextRenderingModule.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace
{
constexpr int kLabelCount = 200;

// Everything both benchmarks need, built once: a running engine with a null graphics device, one
// dynamic font, and the same 200 texts in two forms. labels[i] and requests[i] carry the same
// text, so the two sides can be compared index by index.
struct StyleFixture
{
    GUIStyle style;
    std::vector<GUIContent> labels;
    std::vector<TextGenerationSettings> requests;

    // The order matters to the callers: the text module and the GUI states are set up before the
    // loop, because its CalcSize call already uses GUI state 0 and lays text out.
    StyleFixture()
    {
        fontbench::StartEngineWithoutSystemFonts();
        GetDeviceCapabilities().maxTextureSize = 4096;
        SetMainGfxDevice(QUORL_NEW(GfxDeviceNull, kMemGfxDevice));
        Font* font = fontbench::MakeDynamicFont(16);
        font->m_FontNames.emplace_back("DejaVu Sans");
        Object* texture = Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
        font->m_Texture = PPtr<Texture>(texture->GetInstanceID());
        font->OnPostLoad(1);
        SetTextRenderingModule(QUORL_NEW(TextRenderingModule, kMemFont));
        CreateGUIStates();
        style.font = font->GetInstanceID();
        for (int i = 0; i < kLabelCount; ++i)
        {
            // The text is widened byte by byte into UTF-16 below, which is right only while it
            // stays ASCII: "Label 7" becomes 7 code units.
            const std::string text = "Label " + std::to_string(i);
            labels.push_back(GUIContent{std::u16string(text.begin(), text.end()), u"", kInstanceIDNone});
            // These settings have to match what the style asks for when it measures the label. If
            // they differ, the baseline requests other layouts than the ones warmed up below, and
            // the two sides no longer do the same work.
            TextGenerationSettings settings;
            settings.text = labels.back().text;
            settings.font = font->GetInstanceID();
            settings.alignment = 3;
            settings.richText = true;
            settings.pixelCorrect = true;
            settings.color = ColorRGBA32(0, 0, 0, 255);
            settings.tabSize = 16.0f;
            requests.push_back(settings);
            // Laid out once, so both sides find every text in the cache.
            style.CalcSize(GetGUIState(0), labels.back());
        }
    }
};

StyleFixture& Fixture()
{
    // Built on the first call, by whichever benchmark runs first, and then shared, so the engine
    // is started only once in the process.
    static StyleFixture fixture;
    return fixture;
}

// Both sides must size every label alike: the style (no padding) as wide and high as the text.
std::vector<float> SizesOf(const StyleFixture& fixture, Vector2f (*sizeOf)(const StyleFixture&, size_t))
{
    // Width and height alternate: label i fills entries 2i and 2i + 1, so 200 labels give 400
    // floats.
    std::vector<float> sizes;
    for (size_t i = 0; i < fixture.labels.size(); ++i)
    {
        const Vector2f size = sizeOf(fixture, i);
        sizes.insert(sizes.end(), { size.x, size.y });
    }
    return sizes;
}

void BM_CalcSizeOfCachedLabels(benchmark::State& state)
{
    // Fetched ahead of the GUI state, since the fixture's constructor is what creates the states,
    // and ahead of the loop, so that setup is not timed.
    StyleFixture& fixture = Fixture();
    const GUIState& gui = GetGUIState(0);
    for (auto _ : state)
        for (const GUIContent& label : fixture.labels)
            benchmark::DoNotOptimize(fixture.style.CalcSize(gui, label));
    // One iteration measures all 200 labels, so 10 iterations count as 2000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLabelCount));
    // Sizes are measured again after the timed loop, so collecting them adds nothing to the time.
    QUORL_CHECK_CLOSE_RESULT(state, SizesOf(fixture, [](const StyleFixture& of, size_t i) { return of.style.CalcSize(GetGUIState(0), of.labels[i]); }), 0.5f);
}

void BM_TextGeneratorGetBaseline(benchmark::State& state)
{
    // The fixture comes first because its constructor installs the text module that the next line
    // dereferences.
    StyleFixture& fixture = Fixture();
    TextRendering::ITextRendering& module = *GetTextRenderingModule();
    for (auto _ : state)
        for (const TextGenerationSettings& settings : fixture.requests)
            benchmark::DoNotOptimize(module.GetGenerator(settings)->GetTextRect());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLabelCount));
    QUORL_CHECK_CLOSE_RESULT(state, SizesOf(fixture, [](const StyleFixture& of, size_t i) {
                                 const Rectf& rect = GetTextRenderingModule()->GetGenerator(of.requests[i])->GetTextRect();
                                 return Vector2f(rect.width, rect.height);
                             }), 0.5f);
}
}

BENCHMARK(BM_CalcSizeOfCachedLabels);
BENCHMARK(BM_TextGeneratorGetBaseline);
QUORL_BASELINE_RATIO(BM_CalcSizeOfCachedLabels, BM_TextGeneratorGetBaseline);
