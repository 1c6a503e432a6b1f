#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Modes/Common/RankingState.h"
#include "ModeFamilies.h"
#include "Platform/Vaxo/VaxoString.h"
#include "TestSupport/StandInPlayer.h"

namespace
{
using namespace Game;
using modestests::DrivenDirector;
using modestests::FamilyName;
using modestests::ModeFamilies;
using modestests::ModeScene;

constexpr float kFrame = static_cast<float>(modestests::kSceneFrameSeconds);

template<class Family>
class RankingStateTest : public ::testing::Test
{
};
TYPED_TEST_SUITE(RankingStateTest, ModeFamilies, FamilyName);

// The last game of a match of `joined` players has just ended; slot i scores 10 × i, so slot 0 is
// last and the highest slot wins.
template<class Family>
struct EndedMatch
{
    // The game state's class set-up first, so it does not replace what the scene puts there.
    bool classReady = Vaxo::Static<&GameState::modifierEnabled>() != nullptr;
    ModeScene scene;
    DrivenDirector<Family> run {scene};
    modestests::SeatedStandIns seated;
    RankingStateOf<Family>* rankingState;
    float endedAt;

    explicit EndedMatch(int32_t joined) : seated(4, joined, 10)
    {
        Vaxo::ArrayAt<bool>(GameState::modifierEnabled, 1) = false;
        GameState::round = 3;
        run.template Send<PlayText>();
        standin::Journal().clear();
        endedAt = GameState::elapsedTime;
        run.template Send<EndHighText>();
        rankingState = static_cast<RankingStateOf<Family>*>(run.director->rankingState);
    }
    // The ranking's exit clears the players' marks: it runs while they are still seated.
    ~EndedMatch() { run.director->stateMachine->ChangeState(nullptr); }
    float Clock() const { return GameState::elapsedTime - endedAt; }
    // The slots reset by the reveals, in order.
    static std::vector<std::string> Reveals()
    {
        std::vector<std::string> resets;
        for (const std::string& call : standin::Journal())
            if (call.find("Reset") != std::string::npos)
                resets.push_back(call);
        return resets;
    }
    size_t Count(const char* text) const { return scene.HeardText(text).size(); }
    void Say(const char* text) { MessageDispatcher::Send(5, Vaxo::NewStringUtf8(text)); }
};

struct Timeline
{
    std::vector<float> fanfares;
    std::vector<float> reveals;
};

template<class Family>
Timeline Watch(EndedMatch<Family>& match, double seconds)
{
    Timeline seen;
    int32_t fanfare = match.rankingState->fanfareStep;
    int32_t left = match.rankingState->revealsLeft;
    for (double t = 0.0; t < seconds; t += modestests::kSceneFrameSeconds)
    {
        const float clock = match.Clock();
        match.run.Run(modestests::kSceneFrameSeconds);
        if (match.rankingState->fanfareStep != fanfare)
            seen.fanfares.push_back(clock);
        if (match.rankingState->revealsLeft != left)
            seen.reveals.push_back(clock);
        fanfare = match.rankingState->fanfareStep;
        left = match.rankingState->revealsLeft;
    }
    return seen;
}

void ExpectDue(const std::vector<float>& seen, const std::vector<float>& due, const std::string& what)
{
    ASSERT_EQ(seen.size(), due.size()) << what;
    for (size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_GT(seen[i], due[i] - 1e-3f) << what << " " << i;
        EXPECT_LE(seen[i], due[i] + kFrame + 1e-3f) << what << " " << i;
    }
}

// Each reveal resets the player of its place; with one player no place is revealed before the
// winner's, and the winner's sequence and the reveal's end keep their times.
TYPED_TEST(RankingStateTest, ThePlacesComeOnTheirTimesFromTheLastToTheSecond)
{
    const struct
    {
        int32_t players;
        std::vector<float> fanfares;
        std::vector<float> reveals;
        std::vector<std::string> resets;
    } cases[] = {
        {4, {6.372f, 7.674f, 9.325f}, {7.009f, 8.313f, 9.641f}, {"0 Reset", "1 Reset", "2 Reset"}},
        {3, {7.674f, 9.325f}, {8.313f, 9.641f}, {"0 Reset", "1 Reset"}},
        {2, {7.674f, 9.325f}, {8.313f, 9.641f}, {"0 Reset"}},
        {1, {7.674f, 9.325f}, {9.641f}, {}},
    };
    for (const auto& c : cases)
    {
        EndedMatch<TypeParam> match(c.players);
        const Timeline seen = Watch(match, 10.0);
        const std::string what = std::to_string(c.players) + " players";
        ExpectDue(seen.fanfares, c.fanfares, what + " fanfares");
        ExpectDue(seen.reveals, c.reveals, what + " reveals");
        EXPECT_EQ(match.Reveals(), c.resets) << what;
        EXPECT_EQ(match.Count(RevealDoneText), 0u);
        match.run.Run(4.0);
        ASSERT_EQ(match.Count(RevealDoneText), 1u) << what;
        // 4 s after the winner's frame, delivered in the first frame past its due time.
        const float doneAt = match.scene.HeardText(RevealDoneText)[0].time - match.scene.HeardText(EndHighText)[0].time;
        EXPECT_GT(doneAt, 13.641f - 1e-3f) << what;
        EXPECT_LE(doneAt, 13.641f + 2.0f * kFrame + 1e-3f) << what;
    }
}

// Every player on the arena stops when the ranking opens; the winner celebrates when its place
// comes, under the camera, which stays above it once the choices are shown.
TYPED_TEST(RankingStateTest, TheWinnerCelebratesUnderTheCamerasCloseUp)
{
    EndedMatch<TypeParam> match(3);
    std::vector<std::string> stuns;
    for (const std::string& call : standin::Journal())
        if (call.find("Stun") != std::string::npos)
            stuns.push_back(call);
    EXPECT_EQ(stuns, (std::vector<std::string> {"0 Stun 0", "1 Stun 0", "2 Stun 0", "3 Stun 0"})) << "every spawned slot, in slot order";
    standin::Journal().clear();
    match.run.Run(10.0);
    EXPECT_EQ(std::count(standin::Journal().begin(), standin::Journal().end(), std::string("2 Stun 4")), 1) << "the winner, slot 2";
    CameraRig* rig = GameState::cameraRig;
    const QuorlEngine::Vector3 above = GameState::PlayerAt(2)->GetPosition() + QuorlEngine::Vector3 {0.0f, 5.0f, 0.0f};
    EXPECT_TRUE(rig->keepTarget);
    EXPECT_EQ(rig->targetPosition, above);
    match.run.Run(4.5);
    ASSERT_EQ(match.Count(RevealDoneText), 1u);
    EXPECT_EQ(rig->mode, 7);
    EXPECT_FALSE(rig->keepTarget);
    EXPECT_EQ(rig->targetPosition, above) << "the free camera keeps the close-up";
}

TYPED_TEST(RankingStateTest, AFrameThatJumpsPastSeveralDueTimesRevealsOnePlaceAndPlaysOneFanfare)
{
    EndedMatch<TypeParam> match(4);
    GameState::elapsedTime += 20.0f;
    match.run.director->Execute();
    EXPECT_EQ(match.rankingState->fanfareStep, 1);
    EXPECT_EQ(match.rankingState->revealsLeft, 2);
    EXPECT_EQ(match.Reveals(), std::vector<std::string> {"0 Reset"});
}

TYPED_TEST(RankingStateTest, TheAchievementsHearTheWinnerAndTheRunnerUpsScore)
{
    const struct
    {
        int32_t players;
        size_t secondPlaceMessages;
    } cases[] = {{3, 1}, {1, 0}};
    for (const auto& c : cases)
    {
        EndedMatch<TypeParam> match(c.players);
        const auto first = match.scene.HeardText(FirstPlaceText);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].intArg, c.players - 1);
        const auto second = match.scene.HeardText(SecondPlaceScoreText);
        ASSERT_EQ(second.size(), c.secondPlaceMessages);
        if (!second.empty())
        {
            EXPECT_EQ(second[0].intArg, 10 * (c.players - 2));
        }
    }
}

// After the reveal the button and the arrows show; the first leave decides, so a click and then
// an arrow send only the click's command, and the button wears the winner's colour.
TYPED_TEST(RankingStateTest, AClickThenAnArrowLeavesOnceBackToTheModesSetUp)
{
    EndedMatch<TypeParam> match(2);
    match.run.Run(14.0);
    ASSERT_TRUE(match.rankingState->rankingButton->isShown);
    const QuorlEngine::Color colour = GameState::backdropBatch->Record(match.rankingState->rankingButton->innerQuad).color;
    EXPECT_FLOAT_EQ(colour.r, 0.0f) << "player 1 won: blue";
    EXPECT_FLOAT_EQ(colour.b, 1.0f);
    const bool arrows = !std::is_same_v<TypeParam, Mode15::Family>;
    EXPECT_EQ(match.rankingState->leftMarker != nullptr, arrows);
    match.Say(ButtonClickText);
    match.Say(ArrowMarkerText);
    match.run.Run(0.7);
    EXPECT_EQ(match.Count(ModeBackText), 1u);
    EXPECT_EQ(match.Count(ModeQuitText), 0u);
}
}
