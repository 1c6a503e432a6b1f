/*
 * Checks how GameState turns points into texts, a leader, last-place marks and a ranking.
 * GameState's fields are static and outlive a test, so the fixture seats four players and resets
 * the fields these tests depend on before each one. A test then either credits an amount through
 * ApplyPlayerAmount, which also reconsiders the leader, or writes scores directly and calls the
 * method it checks. Scores are held in thousandths of the points shown to players.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "TestSupport/MatchPlayer.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Random.h"

namespace
{
using Game::GameState;
using matchplayers::PlayerInSlot;

std::string ScoreUtf8(VString* text) { return Vaxo::StringToUtf8(text); }

class GameScoresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        matchplayers::SeatFourPlayers();
        GameState::mode = 1;
        GameState::round = 1;
        // Slot -1 stands for nobody. A leader left over from an earlier test would have to be
        // beaten before a new one could take the lead.
        GameState::leader = -1;
        GameState::lastPlayer = -1;
        GameState::focusPlayer = -1;
        for (int32_t slot = 0; slot < 4; ++slot)
            GameState::joinedPlayers->Add(slot);
    }

    // Writes the scores past ApplyPlayerAmount, so leader, last gainer and powered flags stay as
    // they were until the next credit. The vector must hold at least four values, as it is indexed
    // by slot without a check.
    static void SetScores(std::vector<int32_t> scores)
    {
        for (int32_t slot = 0; slot < 4; ++slot)
            PlayerInSlot(slot)->score = scores[slot];
    }

    static std::vector<int32_t> Ranking()
    {
        VList<int32_t>* ranked = GameState::RankPlayers();
        std::vector<int32_t> slots;
        for (int32_t i = 0; i < ranked->get_Count(); ++i)
            slots.push_back(ranked->get_Item(i));
        return slots;
    }
};

TEST_F(GameScoresTest, TheScoreTextShowsWholePointsWithHalvesToEven)
{
    // Exact halves tell the rounding rule: 2500 is 2.5 and goes down to the even 2, while 3500 is
    // 3.5 and goes up to the even 4. Negative scores mirror this, -2500 giving -2.
    const struct
    {
        int32_t score;
        const char* shown;
    } cases[] = {{2499, "2"}, {2500, "2"}, {3500, "4"}, {1500, "2"}, {0, "0"}, {-2500, "-2"}, {-3600, "-4"}, {12000, "12"}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreUtf8(GameState::ScoreText(c.score)), c.shown) << c.score;
}

TEST_F(GameScoresTest, TimesShowMinutesAndTwoDigitSeconds)
{
    // Rounding to whole seconds has to come before the split into minutes: 59500 ms becomes 60 s
    // and so 1:00, where splitting first would give 0:60.
    const struct
    {
        int32_t milliseconds;
        const char* shown;
    } cases[] = {{65000, "1:05"}, {750000, "12:30"}, {9000, "0:09"}, {10000, "0:10"}, {59500, "1:00"}, {0, "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreUtf8(GameState::FormatTime(c.milliseconds)), c.shown) << c.milliseconds;
}

TEST_F(GameScoresTest, CreditsMoveTheScoreTheLastGainerAndTheDefaultLeader)
{
    GameState::ApplyPlayerAmount(1000, 0);
    EXPECT_EQ(PlayerInSlot(0)->score, 1000);
    EXPECT_EQ(GameState::lastPlayer, 0);
    EXPECT_EQ(GameState::leader, 0);
    EXPECT_TRUE(PlayerInSlot(0)->powered);

    // Equalling the leader does not take the lead; a loss leaves the last gainer.
    GameState::ApplyPlayerAmount(1000, 1);
    EXPECT_EQ(GameState::leader, 0);
    GameState::ApplyPlayerAmount(-200, 2);
    EXPECT_EQ(GameState::lastPlayer, 1);

    // One thousandth is enough: slot 1 goes from 1000 to 1001 against the leader's 1000, and the
    // powered flag moves along with the lead.
    GameState::ApplyPlayerAmount(1, 1);
    EXPECT_EQ(GameState::leader, 1);
    EXPECT_TRUE(PlayerInSlot(1)->powered);
    EXPECT_FALSE(PlayerInSlot(0)->powered);

    // Slots outside the four change nothing.
    GameState::ApplyPlayerAmount(5000, 4);
    GameState::ApplyPlayerAmount(5000, -1);
    EXPECT_EQ(GameState::leader, 1);
    EXPECT_EQ(GameState::lastPlayer, 1);
}

TEST_F(GameScoresTest, ATakenLeadMutesTheFocusLayerUntilItIsRestored)
{
    GameState::mode = 1;
    GameState::focusPlayer = 2;
    QuorlEngine::AudioSource* focusLayer = Vaxo::ArrayAt<QuorlEngine::AudioSource*>(Game::GameAudio::playerChannelsA, 2);
    Game::GameAudio::SetVolume(focusLayer, 1.0f);
    GameState::ApplyPlayerAmount(1000, 0);
    EXPECT_FLOAT_EQ(focusLayer->get_volume(), 1.0f) << "the first leader takes no lead from anyone";
    // Slot 3 reaches 2000 against slot 0's 1000. This time there is a previous leader, so the
    // layer of focus player 2 goes silent although that player neither gained nor lost.
    GameState::ApplyPlayerAmount(2000, 3);
    EXPECT_FLOAT_EQ(focusLayer->get_volume(), 0.0f);
    GameState::RestoreFocusLayer(2);
    EXPECT_FLOAT_EQ(focusLayer->get_volume(), 1.0f);
}

TEST_F(GameScoresTest, InModeTwelveATieAboveTheLeaderIsBrokenByTheGenerator)
{
    GameState::mode = 12;
    std::vector<int32_t> picked;
    // Sixteen seeds are tried so that both outcomes of the draw turn up; the two counts after the
    // loop fail if the tie break favoured one slot throughout.
    for (int32_t seed = 0; seed < 16; ++seed)
    {
        SetScores({1000, 0, 0, 0});
        GameState::leader = -1;
        // An amount of zero changes no score but still has the leader worked out anew, which puts
        // slot 0 in front before the tie is set up.
        GameState::ApplyPlayerAmount(0, 0);
        ASSERT_EQ(GameState::leader, 0);
        SetScores({1000, 3000, 0, 3000});
        QuorlEngine::Random::InitState(seed);
        const int32_t expected = QuorlEngine::Random::RangeInt(0, 2) == 0 ? 1 : 3;
        // Seeding again rewinds the generator after the test's own draw, so the draw made inside
        // ApplyPlayerAmount gives the same number. An extra draw before the tie break would make
        // the expected slot wrong.
        QuorlEngine::Random::InitState(seed);
        GameState::ApplyPlayerAmount(0, 2);
        EXPECT_EQ(GameState::leader, expected) << seed;
        picked.push_back(GameState::leader);
    }
    EXPECT_NE(std::count(picked.begin(), picked.end(), 1), 0);
    EXPECT_NE(std::count(picked.begin(), picked.end(), 3), 0);

    // With no leader, nothing but a positive score leads.
    SetScores({0, 0, 0, 0});
    GameState::leader = -1;
    GameState::ApplyPlayerAmount(0, 2);
    EXPECT_EQ(GameState::leader, -1);
}

TEST_F(GameScoresTest, InModeThirteenOnlyASingleTopScoreLeads)
{
    GameState::mode = 13;
    SetScores({2000, 3000, 3000, 0});
    GameState::leader = 0;
    GameState::ApplyPlayerAmount(0, 1);
    EXPECT_EQ(GameState::leader, 0) << "a tie at the top changes nothing";
    // Slot 2 rises from 3000 to 4000 and stands alone at the top, ahead of slot 1's 3000.
    GameState::ApplyPlayerAmount(1000, 2);
    EXPECT_EQ(GameState::leader, 2);

    // A leader that drops below one point passes the lead to the lowest positive score.
    SetScores({2000, 3000, 500, 0});
    // The leader's 500 falls to 0. Of the positive scores left, 2000 and 3000, the lower one wins,
    // so slot 0 leads and not slot 1; slot 3 with 0 does not count.
    GameState::ApplyPlayerAmount(-500, 2);
    EXPECT_EQ(GameState::leader, 0);
    EXPECT_TRUE(PlayerInSlot(0)->powered);
}

TEST_F(GameScoresTest, TheLastPlaceIsMarkedInRoundThreeUnlessItIsThePoweredLeader)
{
    // Mode 13 marks the lowest positive score in every round; finished players keep their mark as
    // it was, and still count as the lowest.
    const struct
    {
        int32_t mode;
        int32_t round;
        std::vector<int32_t> scores;
        // Here and in finishedSlot, -1 sets the flag on nobody. A powered lowest player goes
        // unmarked, and the mark does not pass to the next lowest.
        int32_t poweredSlot;
        int32_t finishedSlot;
        std::vector<bool> marked;
    } cases[] = {
        {1, 3, {3000, 2000, 500, 1000}, -1, -1, {false, false, true, false}},
        {1, 3, {3000, 2000, 500, 1000}, 2, -1, {false, false, false, false}},
        {1, 3, {3000, 500, 500, 1000}, -1, -1, {false, true, true, false}},
        {1, 2, {3000, 2000, 500, 1000}, -1, -1, {false, false, false, false}},
        {1, 1, {3000, 2000, 500, 1000}, -1, -1, {false, false, false, false}},
        {13, 1, {3000, 0, 500, 1000}, -1, -1, {false, false, true, false}},
        {13, 2, {3000, 0, 1000, 1000}, 3, -1, {false, false, true, false}},
        {13, 1, {3000, 0, 900, 1000}, -1, 2, {false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        // Runs the fixture's set-up again for each row, since the powered, finished and enlarged
        // flags of the row before would otherwise decide this one.
        SetUp();
        GameState::mode = c.mode;
        GameState::round = c.round;
        SetScores(c.scores);
        if (c.poweredSlot != -1)
            PlayerInSlot(c.poweredSlot)->powered = true;
        if (c.finishedSlot != -1)
            PlayerInSlot(c.finishedSlot)->finished = true;
        GameState::CheckLastPlaces();
        for (int32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(PlayerInSlot(slot)->enlarged, c.marked[slot]) << "mode " << c.mode << " round " << c.round << " slot " << slot;
    }
}

TEST_F(GameScoresTest, RankingPutsTheLeaderFirstAmongEqualsAndEveryScoreSomewhere)
{
    // The two scores of 5000 tie for first; slot 2 comes before slot 1 because it leads, not
    // because of its slot number.
    SetScores({3000, 5000, 5000, 1000});
    GameState::leader = 2;
    EXPECT_EQ(Ranking(), (std::vector<int32_t> {2, 1, 0, 3}));

    // INT_MIN is the lowest score the type can hold, so a search starting from some fixed low
    // score could lose slot 2. It must still come out, in last place.
    SetScores({-2000000, 1000, INT_MIN, 0});
    GameState::leader = -1;
    EXPECT_EQ(Ranking(), (std::vector<int32_t> {1, 3, 0, 2}));

    // A leader outside the tie for first is not put first.
    SetScores({5000, 5000, 1000, 0});
    GameState::leader = 3;
    const std::vector<int32_t> ranked = Ranking();
    ASSERT_EQ(ranked.size(), 4u);
    // Which of the two equal scores comes first is left open here, so either order passes; the
    // places below the tie are fixed.
    EXPECT_TRUE(ranked[0] == 0 || ranked[0] == 1);
    EXPECT_EQ((std::vector<int32_t> {ranked[2], ranked[3]}), (std::vector<int32_t> {2, 3}));
}
}
