// One layout event and one repaint of 100 automatic-layout labels in a vertical list, against the
// same labels drawn with GUI.Label at the rectangles the layout gives them, computed beforehand: a
// budget, the labels against the same labels without their layout, which shows what the layout
// costs. Both sides check they draw at the same rectangles. The automatic layout must stay within
// 2.5 times the positioned labels.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "FontBenchmarkSupport.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "Runtime/IMGUI/IMGUIBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Text/TextRenderingModule.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace
{
constexpr int kLabelCount = 100;
constexpr int32_t kOwner = 17;

// The engine with a dynamic font as the GUI's default, the scripting runtime with the GUI's
// internal calls, and the label texts (pinned: the benchmark is no root of the collector).
struct LayoutFixture
{
    std::vector<GCHandleId> texts;
    std::vector<QuorlEngine::Rect> rects;
    GUIControlIDList ids;

    LayoutFixture()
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
        SetDefaultGUIFont(font);
        AddInternalCallModule(GetIMGUIInternalCalls());
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        const char* arguments[] = { "" };
        AddEngineAreaInternalCalls();
        InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
        for (int i = 0; i < kLabelCount; ++i)
            texts.push_back(NewPinnedGCHandle(Vaxo::NewStringUtf8(("Label number " + std::to_string(i)).c_str())));
        rects = LaidOutRects();
    }

    // The rectangles the vertical layout gives the labels in a repaint.
    std::vector<QuorlEngine::Rect> LaidOutRects()
    {
        std::vector<QuorlEngine::Rect> laidOut;
        for (int32_t type : { kNativeEventLayout, kNativeEventRepaint })
        {
            laidOut.clear();
            Pass(type, true, [this, &laidOut] {
                QuorlEngine::GUIStyle* style = QuorlEngine::GUI::get_skin()->get_label();
                QuorlEngine::GUIAutoLayout::BeginVertical(nullptr);
                for (int i = 0; i < kLabelCount; ++i)
                    laidOut.push_back(QuorlEngine::GUILayoutUtility::GetRect(QuorlEngine::GUIContent::TempText(Text(i)), style, nullptr));
                QuorlEngine::GUIAutoLayout::EndVertical();
            });
        }
        return laidOut;
    }

    VString* Text(int i) const { return static_cast<VString*>(GetGCHandleTarget(texts[size_t(i)])); }

    // One OnGUI pass of the owner for an event of the type.
    template<class Body>
    void Pass(int32_t type, bool usesLayout, Body body)
    {
        GUIState& state = GetGUIState(0);
        NativeEvent event;
        event.type = type;
        QuorlEngine::Event::Internal_MakeMasterEventCurrent(0);
        state.MakeEventCurrent(event);
        PushGUIDisplay(0);
        GUIClipReset(state);
        state.BeginOnGUI(ids);
        QuorlEngine::GUIUtility::BeginGUI(0, kOwner, usesLayout ? 1 : 0);
        body();
        QuorlEngine::GUIUtility::EndGUI(usesLayout ? 1 : 0);
        state.EndOnGUI();
        GUIClipEnd(state);
        PopGUIDisplay();
    }
};

LayoutFixture& Fixture()
{
    static LayoutFixture fixture;
    return fixture;
}

void AutoLayoutLabels(LayoutFixture& fixture)
{
    QuorlEngine::GUIAutoLayout::BeginVertical(nullptr);
    for (int i = 0; i < kLabelCount; ++i)
        QuorlEngine::GUIAutoLayout::Label(fixture.Text(i), nullptr);
    QuorlEngine::GUIAutoLayout::EndVertical();
}

void PositionedLabels(LayoutFixture& fixture)
{
    QuorlEngine::GUIStyle* style = QuorlEngine::GUI::get_skin()->get_label();
    for (int i = 0; i < kLabelCount; ++i)
        QuorlEngine::GUI::Label(fixture.rects[size_t(i)], QuorlEngine::GUIContent::TempText(fixture.Text(i)), style);
}

void BM_AutoLayoutLabels(benchmark::State& state)
{
    LayoutFixture& fixture = Fixture();
    for (auto _ : state)
        for (int32_t type : { kNativeEventLayout, kNativeEventRepaint })
            fixture.Pass(type, true, [&fixture] { AutoLayoutLabels(fixture); });
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLabelCount));
    const std::vector<QuorlEngine::Rect> rects = fixture.LaidOutRects();
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(rects.data(), rects.size() * sizeof(QuorlEngine::Rect)));
}

void BM_PositionedLabelsBaseline(benchmark::State& state)
{
    LayoutFixture& fixture = Fixture();
    for (auto _ : state)
        for (int32_t type : { kNativeEventLayout, kNativeEventRepaint })
            fixture.Pass(type, false, [&fixture] { PositionedLabels(fixture); });
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLabelCount));
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(fixture.rects.data(), fixture.rects.size() * sizeof(QuorlEngine::Rect)));
}
}

BENCHMARK(BM_AutoLayoutLabels);
BENCHMARK(BM_PositionedLabelsBaseline);
QUORL_BUDGET_RATIO_GOAL(BM_AutoLayoutLabels, BM_PositionedLabelsBaseline, 0.4);
