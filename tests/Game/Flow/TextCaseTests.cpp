#include "FlowTestWorld.h"
#include "Game/Flow/Bus/TextCases.h"

namespace flowtests
{
namespace
{
Game::TextCaseTable* s_MenuCases = nullptr;
const Vaxo::StaticRoot kMenuCasesRoot {&s_MenuCases};

int32_t MenuCase(VString* text) { return Game::TextCase<Game::GameQuitText, Game::MenuShowText, Game::ButtonsResetText>(s_MenuCases, text); }
}

TEST(TextCaseTest, AKnownTextGivesItsPositionAndAnyOtherTextNothing)
{
    const struct
    {
        VString* text;
        int32_t expected;
    } cases[] = {
        {Game::GameText<Game::GameQuitText>(), 0},
        {Text("MenuShowText"), 1},   // the same wording in another string
        {Game::GameText<Game::ButtonsResetText>(), 2},
        {Game::GameText<Game::GameBackText>(), -1},
        {Text(""), -1},
        {nullptr, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuCase(c.text), c.expected) << Vaxo::StringToUtf8(c.text);
    Game::TextCaseTable* built = s_MenuCases;
    MenuCase(Text("IdleText"));
    EXPECT_EQ(s_MenuCases, built);
}
}
