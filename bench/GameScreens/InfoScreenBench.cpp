#include <benchmark/benchmark.h>

#include <string>

#include "BaselineRatio.h"
#include "BenchScriptWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Screens/InfoScreen.h"
#include "Game/Sprites/BitmapFont.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Transform.h"

// The menu's info screen entered and left 100 times (its twelve lines laid out with their fades,
// the back button made, bound to the back key and freed, the texts removed), against laying out
// and removing the same twelve lines with the font's AddText alone, 100 times. The font has a
// glyph for every printable ASCII character, as the game's does. Goal: the screen reaches at least
// two thirds of the bare layout's throughput (it takes at most 1.5 times as long).
// "sprites_left" and "quads_left" count what a run left on the layer and in the font's batch; a
// run that leaves anything fails.
namespace
{
constexpr int kEntries = 100;
constexpr int kFontCapacity = 500;

Game::SceneRoot* s_Root = nullptr;
const Vaxo::StaticRoot kRootRoot {&s_Root};

std::string AsciiGlyphs()
{
    std::string glyphs = "info face=Bench size=20\r\ncommon lineHeight=20 base=16 scaleW=1024 scaleH=64 pages=1\r\n";
    for (int code = 33; code < 127; ++code)
        glyphs += "char id=" + std::to_string(code) + " x=" + std::to_string((code - 33) * 10) + " y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=10\n";
    return glyphs;
}

QuorlEngine::Camera* NewCamera(const char* tag)
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    if (tag != nullptr)
        holder->set_tag(Vaxo::NewStringUtf8(tag));
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    holder->get_transform()->set_position(QuorlEngine::Vector3 {0.0f, 0.0f, -10.0f});
    return camera;
}

Game::SceneRoot* Menu()
{
    if (s_Root == nullptr)
    {
        benchworld::StartPlayer("GameScreensBundle", "GameScreensBenchmark");
        QuorlEngine::Camera* main = NewCamera("MainCamera");
        Game::GameState::uiFont =
            Game::BitmapFont::NewOfText(Vaxo::NewStringUtf8("bench"), Vaxo::NewStringUtf8(AsciiGlyphs().c_str()), kFontCapacity, main, 8, false);
        s_Root = Game::SceneRoot::New(nullptr, NewCamera(nullptr));
        s_Root->Init();
    }
    return s_Root;
}

// A run that leaves a sprite or a text behind fails.
void Count(benchmark::State& state, Game::SceneRoot* root, int32_t sprites, int32_t quads)
{
    const int32_t spritesLeft = root->spriteLayer->activeCount - sprites;
    const int32_t quadsLeft = root->font->quadBatch->activeCount - quads;
    state.counters["sprites_left"] = spritesLeft;
    state.counters["quads_left"] = quadsLeft;
    state.SetItemsProcessed(state.iterations() * kEntries);
    if (spritesLeft != 0 || quadsLeft != 0)
        state.SkipWithError("sprites or texts were left behind");
}

void BM_InfoScreenEnteredAndLeft(benchmark::State& state)
{
    Game::SceneRoot* root = Menu();
    const int32_t sprites = root->spriteLayer->activeCount;
    const int32_t quads = root->font->quadBatch->activeCount;
    for (auto _ : state)
        for (int i = 0; i < kEntries; ++i)
        {
            root->states->ChangeState(root->screen4);
            root->states->ChangeState(nullptr);
        }
    Count(state, root, sprites, quads);
    // Both sides show the same lines: as many glyph quads while they are up.
    root->states->ChangeState(root->screen4);
    const int32_t shown = root->font->quadBatch->activeCount - quads;
    root->states->ChangeState(nullptr);
    QUORL_CHECK_RESULT(state, uint64_t(shown));
}
BENCHMARK(BM_InfoScreenEnteredAndLeft)->MinTime(0.5);

// The same twelve lines at the same places and scales, without the screen.
void BM_TwelveLinesLaidOutAndRemoved(benchmark::State& state)
{
    Game::SceneRoot* root = Menu();
    auto* screen = static_cast<Game::InfoScreen*>(root->screen4);
    Game::BitmapFont* font = root->font;
    VString* const lines[Game::InfoScreen::kTextCount] = {
        Game::GameText<Game::InfoTitleText>(),   Game::GameText<Game::InfoLine1aText>(), Game::GameText<Game::InfoLine1bText>(),
        Game::GameText<Game::InfoLine2aText>(),  Game::GameText<Game::InfoLine2bText>(), Game::GameText<Game::InfoLine3aText>(),
        Game::GameText<Game::InfoLine3bText>(),  Game::GameText<Game::InfoLine4aText>(), Game::GameText<Game::InfoLine4bText>(),
        Game::GameText<Game::InfoLine5aText>(),  Game::GameText<Game::InfoLine5bText>(), Game::GameText<Game::InfoFooterText>()};
    const QuorlEngine::Vector3 base = Game::InfoScreen::Origin();
    Game::QuadId ids[Game::InfoScreen::kTextCount];
    const int32_t sprites = root->spriteLayer->activeCount;
    const int32_t quads = font->quadBatch->activeCount;
    const auto show = [&] {
        for (int32_t line = 0; line < Game::InfoScreen::kTextCount; ++line)
            ids[line] = font->AddText(lines[line], 0, 2, (base + QuorlEngine::Vector3 {0.0f, -30.0f * float(line), 0.0f}) * Game::GameTuning::layoutScale,
                                      screen->smallScale);
    };
    const auto remove = [&] {
        for (const Game::QuadId id : ids)
            font->RemoveText(id);
    };
    for (auto _ : state)
        for (int i = 0; i < kEntries; ++i)
        {
            show();
            remove();
        }
    Count(state, root, sprites, quads);
    show();
    const int32_t shown = font->quadBatch->activeCount - quads;
    remove();
    QUORL_CHECK_RESULT(state, uint64_t(shown));
}
BENCHMARK(BM_TwelveLinesLaidOutAndRemoved)->MinTime(0.5);

QUORL_BASELINE_RATIO_GOAL(BM_InfoScreenEnteredAndLeft, BM_TwelveLinesLaidOutAndRemoved, 0.667);
}
