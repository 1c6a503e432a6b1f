/*
 * Taps the menu's last page and checks that a theme is drawn from the order and mode 16 starts.
 * The draw is predicted by seeding the shared random generator, and the seed is raised until its
 * first draw differs from the current theme, so a change of theme is visible.
 */
#include <gtest/gtest.h>

#include "Game/Core/GameState.h"
#include "Game/Core/GameTheme.h"
#include "Game/Screens/MainMenuScreen.h"
#include "Game/Flow/Menu/RandomModeTile.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Random.h"
#include "ThemesWorld.h"

namespace
{
using Game::GameTheme;

constexpr int32_t kTap = 1;

// The seed's first draw over the order, and a seed whose draw is not the current theme.
int32_t FirstDraw(int32_t seed)
{
    QuorlEngine::Random::InitState(seed);
    return QuorlEngine::Random::RangeInt(0, Vaxo::Static<&GameTheme::order>()->length);
}

TEST(GameRandomModeTile, ATapDrawsTheArenaThemeAndStartsEntrySixteen)
{
    themetests::Menu()->EnterMainMenu();
    auto* screen = static_cast<Game::MainMenuScreen*>(themetests::Menu()->mainMenuScreen);
    Game::MenuPage* last = Vaxo::ArrayAt<Game::MenuPage*>(screen->pager->pages, Game::MainMenuScreen::kPageCount - 1);
    ASSERT_EQ(last->klass, VClassOf<Game::RandomModeTile>::Get());
    themetests::StepFor(0.2);
    int32_t seed = 1;
    while (Vaxo::ArrayAt<int32_t>(GameTheme::order, FirstDraw(seed)) == GameTheme::get_Current())
        ++seed;
    const int32_t drawn = Vaxo::ArrayAt<int32_t>(GameTheme::order, FirstDraw(seed));
    // FirstDraw has already taken a number from the generator, so the same seed goes in again; the
    // tile's draw is then the first one, as predicted.
    QuorlEngine::Random::InitState(seed);
    static_cast<Game::RandomModeTile*>(last)->OnTouch(kTap, true);
    EXPECT_EQ(GameTheme::get_Current(), drawn);
    EXPECT_EQ(Game::GameState::mode, 16);
    EXPECT_FALSE(themetests::Menu()->initialised) << "the menu was left for the entry";
    themetests::StepFor(0.5);
    themetests::ReopenMenu();
}
}
