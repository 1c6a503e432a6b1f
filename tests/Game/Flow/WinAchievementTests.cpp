#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Achievements/HighScoreWinAchievement.h"
#include "Game/Flow/Achievements/MarkedWinAchievement.h"
#include "Game/Flow/Achievements/NarrowWinAchievement.h"
#include "Game/Flow/Achievements/SoloModeWinAchievement.h"
#include "Game/Flow/Achievements/SoloThemeWinAchievement.h"
#include "Game/Flow/Achievements/TwoPlayerAchievement.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Core/GameTheme.h"
#include "Game/Services/GameSettings.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "TestSupport/StandInPlayer.h"

namespace
{
using Game::BusAchievement;
using Game::GameAchievement;
using Game::GameSettings;
using Game::GameState;
using Game::GameText;
using Game::HighScoreWinAchievement;
using Game::ICharacter;
using Game::MarkedWinAchievement;
using Game::MessageDispatcher;
using Game::NarrowWinAchievement;
using Game::SoloModeWinAchievement;
using Game::SoloThemeWinAchievement;
using Game::TwoPlayerAchievement;
using standin::StandInPlayer;

// One seat of a game: a person or the computer, its value, and whether it wears the enlarged mark.
struct WinSeat
{
    bool human;
    int32_t value = 0;
    bool marked = false;
};

// Achievements on objects of their own, listening on the bus once their start step has run, and
// stand-in players in the game state's slots; the game state's players and mode and the
// achievements' shared records are put back after each test.
class WinAchievementTest : public ::testing::Test
{
protected:
    // The reset text goes out first, while the achievements still exist to hear it and drop their
    // shared records. Only then are their objects destroyed and the kept players, mode and theme
    // put back.
    void TearDown() override
    {
        Reset();
        for (QuorlEngine::GameObject* object : m_Made)
            QuorlEngine::Object::DestroyImmediate(object);
        GameState::players = m_KeptPlayers;
        GameState::mode = m_KeptMode;
        Game::GameTheme::set_Current(m_KeptTheme);
        flowtests::ResetWorld();
    }

    template<class T>
    T* Make()
    {
        QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(flowtests::Text("Achievement"));
        m_Made.push_back(object);
        T* achievement = object->AddComponent<T>();
        // The id joins the number of objects made so far with the test's name, so two achievements
        // in one test, or in two tests, never share a stored setting. The object is pushed before
        // this line, so the first one gets number 1.
        const std::string id = "test.win." + std::to_string(m_Made.size()) + "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        achievement->achievementId = flowtests::Text(id.c_str());
        // Zeroes the stored setting, so a 1 found later was written by this test. The frame step
        // after it runs the start step; without it the achievement would not hear the posted
        // texts.
        GameSettings::SetInt(achievement->achievementId, 0);
        flowtests::StepFrame();
        return achievement;
    }

    // Replaces the whole slot array, so seats left from an earlier call vanish. A seat's place in
    // the list is the slot number that Won takes.
    static void SeatPlayers(std::vector<WinSeat> seats)
    {
        GameState::players = Vaxo::NewArrayOf<ICharacter*>(static_cast<int32_t>(seats.size()));
        for (int32_t slot = 0; slot < static_cast<int32_t>(seats.size()); ++slot)
        {
            StandInPlayer* player = StandInPlayer::New(slot);
            player->pageTwoOrFour = seats[slot].human;
            player->score = seats[slot].value;
            player->enlarged = seats[slot].marked;
            flowtests::Keep(player);
            Vaxo::ArrayAt<ICharacter*>(GameState::players, slot) = Vaxo::AsInterface<ICharacter>(player);
        }
    }
    static void EmptySlot(int32_t slot) { Vaxo::ArrayAt<ICharacter*>(GameState::players, slot) = nullptr; }

    template<const char* Text>
    static void Post(int32_t value = 0)
    {
        MessageDispatcher::SendInt(BusAchievement::kChannel, GameText<Text>(), value);
    }
    static void Started() { Post<Game::GameStartedText>(); }
    static void Won(int32_t slot) { Post<Game::FirstPlaceText>(slot); }
    static void SecondHad(int32_t value) { Post<Game::SecondPlaceScoreText>(value); }
    static void Reset() { Post<Game::AchievementResetText>(); }
    // Completion must show in both places, the achievement's own state and the setting saved under
    // its id; one without the other counts as not done.
    static bool Done(GameAchievement* achievement) { return achievement->get_State() == 1 && GameSettings::GetInt(achievement->achievementId) == 1; }

    std::vector<QuorlEngine::GameObject*> m_Made;
    // These initialisers run when the fixture is constructed, before the test body changes
    // anything, so TearDown restores what was there before the test.
    VArrayOf<ICharacter*>* m_KeptPlayers = GameState::players;
    int32_t m_KeptMode = GameState::mode;
    int32_t m_KeptTheme = Game::GameTheme::get_Current();
};

TEST_F(WinAchievementTest, TwoPlayersCompleteOnlyWhenExactlyTwoPeoplePlayed)
{
    struct Case
    {
        std::vector<WinSeat> seats;
        bool completes;
    };
    // The count of people decides, not the count of seats: person, computer, person completes,
    // while three people beside a computer do not.
    const Case cases[] = {{{{true}, {true}, {false}, {false}}, true},
                          {{{true}, {false}, {true}}, true},
                          {{{true}, {false}, {false}, {false}}, false},
                          {{{true}, {true}, {true}, {false}}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seats.size());
        // Achievements of earlier rounds stay alive and listening until TearDown, so each round
        // makes a new one and judges only that.
        auto* achievement = Make<TwoPlayerAchievement>();
        SeatPlayers(c.seats);
        Started();
        SecondHad(0);
        Reset();
        EXPECT_FALSE(Done(achievement)) << "texts other than the first place are ignored";
        Won(0);
        EXPECT_EQ(Done(achievement), c.completes);
        EXPECT_DOUBLE_EQ(achievement->GetProgress(), c.completes ? 100.0 : 0.0);
    }
}

TEST_F(WinAchievementTest, ANarrowWinIsOneShownPointInEitherOrderOfTheTexts)
{
    struct Case
    {
        int32_t winner;
        int32_t second;
        bool secondFirst;
        bool completes;
    };
    // One shown point is 1000 in value: 5000 against 4000 completes, 6000 against 4000 is two
    // points and does not. Each pair runs with the second place text before and after the win.
    const Case cases[] = {{5000, 4000, false, true}, {5000, 4000, true, true}, {6000, 4000, false, false}, {6000, 4000, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.winner + (c.secondFirst ? 1 : 0));
        auto* achievement = Make<NarrowWinAchievement>();
        // The winner's value is held in a static record, so without this the former round's win
        // could pair with this round's second place text.
        Reset();
        SeatPlayers({{false, c.second}, {true, c.winner}});
        if (c.secondFirst)
            SecondHad(c.second);
        Won(1);
        if (!c.secondFirst)
            SecondHad(c.second);
        EXPECT_EQ(Done(achievement), c.completes);
    }
}

TEST_F(WinAchievementTest, AHighScoreWinNeedsAPersonAboveTheLastPlainValue)
{
    struct Case
    {
        bool human;
        int32_t value;
        bool completes;
    };
    // The limit itself counts: 100000 completes and 99999 does not. The computer's 200000 shows
    // that the value alone is not enough.
    const Case cases[] = {{true, 100000, true}, {true, 99999, false}, {false, 200000, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        auto* achievement = Make<HighScoreWinAchievement>();
        SeatPlayers({{c.human, c.value}, {true, 0}});
        Won(0);
        EXPECT_EQ(Done(achievement), c.completes);
    }
}

TEST_F(WinAchievementTest, SoloWinsNeedTheOnePersonWinningInTheRequiredModeOrTheme)
{
    auto* modeWin = Make<SoloModeWinAchievement>();
    modeWin->requiredMode = 11;
    auto* themeWin = Make<SoloThemeWinAchievement>();
    themeWin->requiredTheme = 3;

    GameState::mode = 11;
    Game::GameTheme::set_Current(3);
    SeatPlayers({{true}, {true}, {false}});
    Won(0);
    EXPECT_FALSE(Done(modeWin)) << "two people";
    EXPECT_FALSE(Done(themeWin)) << "two people";

    SeatPlayers({{false}, {true}});
    Won(0);
    EXPECT_FALSE(Done(modeWin)) << "the computer won";
    EXPECT_FALSE(Done(themeWin)) << "the computer won";
    // Mode and theme are both wrong here and are then corrected one at a time, so each achievement
    // is seen to depend on its own condition: the theme win completes while the mode is still 12.
    GameState::mode = 12;
    Game::GameTheme::set_Current(2);
    Won(1);
    EXPECT_FALSE(Done(modeWin)) << "another mode";
    EXPECT_FALSE(Done(themeWin)) << "another theme";
    Game::GameTheme::set_Current(3);
    Won(1);
    EXPECT_TRUE(Done(themeWin));
    GameState::mode = 11;
    Won(1);
    EXPECT_TRUE(Done(modeWin));
}

TEST_F(WinAchievementTest, AMarkedWinNeedsTheWinnerMarkedWhenTheGameStarted)
{
    auto* achievement = Make<MarkedWinAchievement>();
    EXPECT_EQ(achievement->winnerIndex, -1);
    // Slot 0 is an unmarked person, slot 1 a marked person and slot 2 a marked computer player.
    SeatPlayers({{true, 0, false}, {true, 0, true}, {false, 0, true}});
    Started();
    Won(0);
    EXPECT_FALSE(Done(achievement)) << "not marked at the start";
    // Slot 2 is marked, yet a computer's win leaves slot 0 as the recorded winner, and that person
    // was not marked.
    Won(2);
    EXPECT_FALSE(Done(achievement)) << "the computer keeps the last person's win";
    Reset();
    Won(1);
    EXPECT_FALSE(Done(achievement)) << "the records were dropped";
    // The marks are noted when the start text arrives, so the same win by slot 1 that failed after
    // the reset now completes.
    Started();
    Won(1);
    EXPECT_TRUE(Done(achievement));
}

TEST_F(WinAchievementTest, ANegativeIndexOrAnEmptySlotChangesNothing)
{
    auto* narrow = Make<NarrowWinAchievement>();
    auto* high = Make<HighScoreWinAchievement>();
    auto* marked = Make<MarkedWinAchievement>();
    auto* solo = Make<SoloModeWinAchievement>();
    // Everything but the slot is made favourable: the mode fits, slot 0 holds the only person, is
    // marked and has 200000, and the second place value of 199000 is exactly one point behind. A
    // win wrongly credited to slot 0 would therefore show.
    solo->requiredMode = GameState::mode;
    SeatPlayers({{true, 200000, true}, {false}});
    EmptySlot(1);
    Started();
    SecondHad(199000);
    // A negative index, the emptied slot, and an index past the end of the two-slot array.
    for (int32_t slot : {-1, 1, 7})
    {
        SCOPED_TRACE(slot);
        Won(slot);
        EXPECT_EQ(NarrowWinAchievement::firstValue, 0);
        EXPECT_EQ(HighScoreWinAchievement::bestValue, 0);
        EXPECT_EQ(marked->winnerIndex, -1);
        for (GameAchievement* achievement : std::vector<GameAchievement*> {narrow, high, marked, solo})
            EXPECT_EQ(achievement->get_State(), 0);
    }
}
}
