#include <gtest/gtest.h>

#include <vector>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Modes/Common/StandingsState.h"
#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Services/BackButtonHandler.h"
#include "ModeFamilies.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "TestSupport/StandInPlayer.h"

namespace
{
using namespace Game;
using modestests::DrivenDirector;
using modestests::FamilyName;
using modestests::ModeFamilies;
using modestests::ModeScene;

template<class Family>
class StandingsStateTest : public ::testing::Test
{
};
TYPED_TEST_SUITE(StandingsStateTest, ModeFamilies, FamilyName);

// A game of `joined` players (slot i scores i, so slot 0 is last) that has just ended below the
// last game of the match, on `slots` player slots.
template<class Family>
struct EndedGame
{
    // The game state's class set-up first, so it does not replace what the scene puts there.
    bool classReady = Vaxo::Static<&GameState::modifierEnabled>() != nullptr;
    ModeScene scene;
    DrivenDirector<Family> run {scene};
    modestests::SeatedStandIns seated;
    StandingsStateOf<Family>* standings;
    float endedAt;

    EndedGame(int32_t joined, int32_t slots, int32_t round = 1, bool musicFlag = false) : seated(slots, joined, 1)
    {
        Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::modifierEnabled>(), 1) = musicFlag;
        GameState::round = round;
        run.template Send<PlayText>();
        endedAt = GameState::elapsedTime;
        run.template Send<EndLowText>();
        standings = static_cast<StandingsStateOf<Family>*>(run.director->standingsState);
    }
    // Game-clock seconds since the game ended at which each reveal came.
    std::vector<float> RevealTimes(double seconds)
    {
        std::vector<float> times;
        int32_t index = standings->revealIndex;
        for (double t = 0.0; t < seconds; t += modestests::kSceneFrameSeconds)
        {
            run.Run(modestests::kSceneFrameSeconds);
            if (standings->revealIndex != index)
                times.push_back(GameState::elapsedTime - endedAt - static_cast<float>(modestests::kSceneFrameSeconds));
            index = standings->revealIndex;
        }
        return times;
    }
    void Say(const char* text) { MessageDispatcher::Send(5, Vaxo::NewStringUtf8(text)); }
    size_t Count(const char* text) const { return scene.HeardText(text).size(); }
};

TYPED_TEST(StandingsStateTest, TheLeaderIsAlwaysRevealedFourAndAHalfSecondsAfterTheGameEnded)
{
    const struct
    {
        int32_t players;
        std::vector<float> reveals;
    } cases[] = {{4, {3.0f, 3.5f, 4.0f, 4.5f}}, {2, {4.0f, 4.5f}}, {1, {4.5f}}};
    for (const auto& c : cases)
    {
        EndedGame<TypeParam> game(c.players, 4);
        EXPECT_EQ(GameState::round, 2) << "the finished game is counted";
        const std::vector<float> times = game.RevealTimes(5.0);
        ASSERT_EQ(times.size(), c.reveals.size()) << c.players << " players";
        for (size_t i = 0; i < times.size(); ++i)
        {
            EXPECT_GT(times[i], c.reveals[i] - 1e-3f) << c.players << " players, reveal " << i;
            EXPECT_LE(times[i], c.reveals[i] + static_cast<float>(modestests::kSceneFrameSeconds) + 1e-3f) << c.players << " players, reveal " << i;
        }
        EXPECT_EQ(game.Count(RevealDoneText), 1u);
    }
}

// More reveals than the ranking's four places read the fifth slot; on four slots the reveal
// finds no player there and still counts down and plays its clip.
TYPED_TEST(StandingsStateTest, AFifthRevealOnFourSlotsCountsDownWithoutAPlayer)
{
    EndedGame<TypeParam> game(5, 4);
    const std::vector<float> times = game.RevealTimes(5.0);
    EXPECT_EQ(times.size(), 5u);
    EXPECT_EQ(game.Count(RevealDoneText), 1u);
}

TYPED_TEST(StandingsStateTest, TheNextGameButtonTakesTheGameNumbersKind)
{
    const struct
    {
        int32_t round;
        int32_t kind;
    } cases[] = {{1, 2}, {2, 3}};
    for (const auto& c : cases)
    {
        EndedGame<TypeParam> game(2, 4, c.round);
        EXPECT_EQ(game.standings->continueButton->kind, c.kind) << "after game " << c.round;
        EXPECT_EQ(game.standings->continueButton->style, c.round + 1);
        EXPECT_FALSE(game.standings->continueButton->isShown) << "no button before the reveal is done";
    }
}

// After the reveal the first choice decides: a click 0.1 s after a marker's tap (whose message
// comes 0.2 s after it) starts the next game.
TYPED_TEST(StandingsStateTest, AfterTheRevealTheFirstChoiceDecides)
{
    EndedGame<TypeParam> game(2, 4);
    game.RevealTimes(4.7);
    ASSERT_TRUE(game.standings->continueButton->isShown);
    const bool markers = !std::is_same_v<TypeParam, Mode15::Family>;
    EXPECT_EQ(game.standings->leftMarker != nullptr, markers);
    if (markers)
    {
        game.standings->leftMarker->Activate();
        game.run.Run(0.1);
    }
    game.Say(ButtonClickText);
    game.run.Run(0.7);
    EXPECT_EQ(game.Count(RestartText), 1u);
    EXPECT_EQ(game.Count(ModeQuitText), 0u);
    EXPECT_EQ(game.run.Current(), game.run.director->controllerState) << "the next game's lead-in";
}

// The exit markers come in at the bottom and top edges: on the scene's landscape screen those lie
// nearer the centre than the side edges, where a marker would be drawn off the screen.
TYPED_TEST(StandingsStateTest, TheExitMarkersStandAtTheBottomAndTopEdges)
{
    if constexpr (std::is_same_v<TypeParam, Mode15::Family>)
        GTEST_SKIP() << "mode 15's standings offer the button alone";
    EndedGame<TypeParam> game(2, 4);
    game.RevealTimes(4.7);
    ASSERT_NE(game.standings->leftMarker, nullptr);
    const SpriteRecord& bottom = game.scene.screen->Record(game.standings->leftMarker->spriteId);
    const SpriteRecord& top = game.scene.screen->Record(game.standings->rightMarker->spriteId);
    EXPECT_EQ(bottom.position.x, 0.0f);
    EXPECT_EQ(bottom.position.y, -GameTuning::screenEdgeY);
    EXPECT_EQ(top.position.x, 0.0f);
    EXPECT_EQ(top.position.y, GameTuning::screenEdgeY);
    EXPECT_LT(GameTuning::screenEdgeY, GameTuning::screenEdgeX);
}

TYPED_TEST(StandingsStateTest, TheBackKeyLeavesTheModeExceptInModeFifteen)
{
    EndedGame<TypeParam> game(2, 4);
    game.RevealTimes(4.7);
    QuorlEngine::RaiseEvent(BackButtonHandler::onBack);
    game.run.Run(1.0);
    const size_t quits = std::is_same_v<TypeParam, Mode15::Family> ? 0u : 1u;
    EXPECT_EQ(game.Count(ModeQuitText), quits);
}

TYPED_TEST(StandingsStateTest, TheMusicCueComesSixSecondsLaterOnlyWithoutTheMusicFlag)
{
    for (const bool musicFlag : {false, true})
    {
        EndedGame<TypeParam> game(1, 4, 1, musicFlag);
        game.run.Run(5.9);
        EXPECT_EQ(game.Count(MusicCueText), 0u);
        game.run.Run(0.2);
        EXPECT_EQ(game.Count(MusicCueText), musicFlag ? 0u : 1u) << "music flag " << musicFlag;
    }
}
}
