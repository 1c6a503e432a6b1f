/*
 * Checks that a text selects the number paired with it by its wording, and that other texts, the
 * empty one and null select nothing. Each switch has its own static table, which stays in place
 * between calls and tests.
 */
#include "FlowTestWorld.h"
#include "Game/Flow/Bus/TextCases.h"

namespace flowtests
{
namespace
{
Game::TextCaseTable* s_MenuCases = nullptr;
// The root takes the pointer's address, since the pointer is still null here and gets its table
// later.
const Vaxo::StaticRoot kMenuCasesRoot {&s_MenuCases};
Game::TextCaseTable* s_ResetCases = nullptr;
const Vaxo::StaticRoot kResetCasesRoot {&s_ResetCases};

// Written out of order on purpose: each text selects the case it is paired with, not its place.
enum MenuCommand : int32_t
{
    kQuit = 7,
    kShow = 2,
    kReset = 0,
};

// No match gives -1; zero could not serve, as kReset is 0.
int32_t MenuCase(VString* text)
{
    using Game::When;
    return Game::TextCase<When<kReset, Game::ButtonsResetText>, When<kQuit, Game::GameQuitText>, When<kShow, Game::MenuShowText>>(
        s_MenuCases, text);
}
}

TEST(TextCaseTest, AKnownTextGivesTheCasePairedWithItAndAnyOtherTextNothing)
{
    const struct
    {
        VString* text;
        int32_t expected;
    } cases[] = {
        {Game::GameText<Game::GameQuitText>(), kQuit},
        {Text("MenuShowText"), kShow},   // the same wording in another string
        {Game::GameText<Game::ButtonsResetText>(), kReset},
        {Game::GameText<Game::GameBackText>(), -1},
        {Text(""), -1},
        {nullptr, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuCase(c.text), c.expected) << Vaxo::StringToUtf8(c.text);
    // A further lookup, even of an unknown text, must keep the same table and not build another.
    Game::TextCaseTable* built = s_MenuCases;
    MenuCase(Text("IdleText"));
    EXPECT_EQ(s_MenuCases, built);
}

TEST(TextCaseTest, AOneTextSwitchTellsItsTextOnly)
{
    EXPECT_TRUE(Game::IsText<Game::ButtonsResetText>(s_ResetCases, Text("ButtonsResetText")));
    EXPECT_FALSE(Game::IsText<Game::ButtonsResetText>(s_ResetCases, Game::GameText<Game::GameQuitText>()));
    EXPECT_FALSE(Game::IsText<Game::ButtonsResetText>(s_ResetCases, nullptr));
}
}
