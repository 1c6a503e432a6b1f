#include <algorithm>
#include <cmath>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Screens/CaptionButton.h"
#include "ModeFamilies.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Random.h"
#include "TestSupport/StandInPlayer.h"

namespace modestests
{
namespace
{
using namespace Game;
using QuorlEngine::Vector3;

// One frame's tolerance on the engine clock the intro runs on.
constexpr float kFrame = static_cast<float>(kSceneFrameSeconds) + 1e-3f;

// Holds nothing itself. It lets each typed test below run once per family, named after the
// family's kNamespace.
template<class Family>
class ModeControllerTest : public ::testing::Test
{
};
TYPED_TEST_SUITE(ModeControllerTest, ModeFamilies, FamilyName);

// One message the lead-in has to send, with its delay in seconds from the start of the scene.
struct IntroStep
{
    const char* text;
    int32_t intArg;
    float delay;
};

TYPED_TEST(ModeControllerTest, TheIntroRunsOnceOnTheFirstFrameAtItsOffsets)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    // Two seconds more than the last step at 7 s needs, so that a step sent twice or a stray later
    // one would be recorded as well.
    run.Run(9.0);
    // Two steps share 2.0 s, so the table also fixes their order. The count 3, 2, 1 falls on 4, 5
    // and 6 s, and play follows at 7 s with -1.
    const IntroStep expected[] = {
        {PanelSignalText, 3, 1.0f}, {PanelRefreshText, 3, 2.0f},  {ShowPauseButtonsText, 3, 2.0f}, {CountdownTickText, 3, 4.0f},
        {CountdownTickText, 2, 5.0f}, {CountdownTickText, 1, 6.0f}, {PlayText, -1, 7.0f},
    };
    std::vector<HeardMessage> intro;
    // The scene also records other channels, such as 3, where the world object is announced. Only
    // 4 and 5 carry the steps of the lead-in.
    for (const HeardMessage& message : scene.Heard())
        if (message.channel == 4 || message.channel == 5)
            intro.push_back(message);
    ASSERT_EQ(intro.size(), std::size(expected)) << "each step once, and nothing else on the mode channels";
    for (size_t i = 0; i < intro.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(intro[i].text, expected[i].text);
        EXPECT_EQ(intro[i].intArg, expected[i].intArg);
        EXPECT_NEAR(intro[i].time, expected[i].delay, kFrame);
    }
    EXPECT_EQ(run.Current(), run.director->playState) << "the last step starts play";
    EXPECT_TRUE(TypeParam::Flags::modeFlag);
}

TYPED_TEST(ModeControllerTest, TheHoppingFamiliesSendPointsApartInTheCentreSquareTheOthersZero)
{
    // A fixed seed makes the points the same on each run.
    QuorlEngine::Random::InitState(7);
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    run.Run(7.5);
    std::vector<Vector3> points;
    for (const HeardMessage& message : scene.Heard())
        if (message.text == CountdownTickText || message.text == PlayText)
            points.push_back(message.vectorArg);
    // Three countdown ticks and the start of play, each with a point of its own.
    ASSERT_EQ(points.size(), 4u);
    // Starting from the centre means the first point must keep its distance too: (0.5, 0) gives
    // 0.25 and passes, (0.3, 0.3) gives 0.18 and would fail.
    Vector3 previous {};
    for (const Vector3& point : points)
    {
        EXPECT_EQ(point.y, 0.0f);
        if constexpr (TypeParam::kHopsWorldObject)
        {
            EXPECT_LE(std::fabs(point.x), 0.7f);
            EXPECT_LE(std::fabs(point.z), 0.7f);
            const float dx = point.x - previous.x, dz = point.z - previous.z;
            EXPECT_GE(dx * dx + dz * dz, 0.25f) << "at least 0.5 from the point before";
        }
        else
        {
            EXPECT_EQ(point.x, 0.0f);
            EXPECT_EQ(point.z, 0.0f);
        }
        previous = point;
    }
}

TYPED_TEST(ModeControllerTest, APauseRequestInTheLeadInCancelsTheRestAndAsksOnce)
{
    struct Case
    {
        int32_t round;
        const char* command;
    };
    // The same tap asks to leave the mode in round 1 and to pause in round 2.
    for (const Case c : {Case {1, ModeBackText}, Case {2, PauseText}})
    {
        SCOPED_TRACE(c.round);
        ModeScene scene;
        GameState::round = c.round;
        DrivenDirector<TypeParam> run(scene);
        // Stops between the buttons at 2 s and the first tick at 4 s, so no tick or start of play
        // has been heard yet.
        run.Run(3.0);
        auto* controller = static_cast<ModeControllerOf<TypeParam>*>(run.director->controllerState);
        ASSERT_NE(controller->pauseButtonA, nullptr) << "the buttons are up at 2 s";
        // A spark that would outlive the intro: the request's cancel must not strand it.
        EffectSprite* spark = EffectSprite::New(scene.world, nullptr, Vector3 {}, 30.0f);
        ASSERT_GE(spark->spriteId, 0);
        // Both buttons tapped in one frame.
        controller->pauseButtonA->Click();
        controller->pauseButtonB->Click();
        EXPECT_FALSE(scene.world->Record(spark->spriteId).active) << "the entry's effects are freed";
        // The newest message recorded so far gives the time of the request, and the command is
        // expected one second after it.
        const float requestTime = scene.Heard().back().time;
        // Reaches 8 s, past the 7 s at which play would have started, so the silence checked below
        // means the remaining steps were cancelled.
        run.Run(5.0);
        EXPECT_TRUE(scene.HeardText(CountdownTickText).empty());
        EXPECT_TRUE(scene.HeardText(PlayText).empty());
        const std::vector<HeardMessage> commands = scene.HeardText(c.command);
        ASSERT_EQ(commands.size(), 1u) << "one command for a double tap";
        EXPECT_NEAR(commands[0].time - requestTime, 1.0f, kFrame);
        // Going back leaves the mode, which the director announces to the game state. Pausing
        // keeps the mode and only changes its state.
        if (c.round == 1)
            EXPECT_EQ(scene.HeardText(GameBackText).size(), 1u);
        else
            EXPECT_EQ(run.Current(), run.director->pauseState);
    }
}

TYPED_TEST(ModeControllerTest, APreviousPointNoCandidateCanClearStillEndsTheDraws)
{
    // No distance from a point that is not a number passes the test: the draws stop at their bound
    // with a candidate of the square. Real points always find one.
    const float nan = std::nanf("");
    for (const Vector3 previous : {Vector3 {nan, 0.0f, nan}, Vector3 {}, Vector3 {0.6f, 0.0f, -0.6f}})
    {
        const Vector3 point = ModeControllerOf<TypeParam>::RandomPointAwayFrom(previous);
        EXPECT_LE(std::fabs(point.x), 0.7f);
        EXPECT_LE(std::fabs(point.z), 0.7f);
        EXPECT_EQ(point.y, 0.0f);
    }
}

TEST(ModeControllerLeadIn, TheButtonsSitAtTheSideEdgesInAReleaseBuildAtBottomAndTopInADebugBuild)
{
    ModeScene scene;
    DrivenDirector<ModeDefault::Family> run(scene);
    // Just past the 2 s at which the buttons are made.
    run.Run(2.1);
    auto* controller = static_cast<ModeControllerOf<ModeDefault::Family>*>(run.director->controllerState);
    ASSERT_NE(controller->pauseButtonB, nullptr);
    const SpriteRecord& a = scene.screen->Record(controller->pauseButtonA->spriteId);
    const SpriteRecord& b = scene.screen->Record(controller->pauseButtonB->spriteId);
    const bool debugBuild = QuorlEngine::Debug::get_isDebugBuild();
    // The scene sets the screen edges to 40 across and 30 up, so A and B land on x -40 and 40 in a
    // release build, and on y -30 and 30 in a debug build.
    const Vector3 expectedA = debugBuild ? Vector3 {0.0f, -30.0f, 0.0f} : Vector3 {-40.0f, 0.0f, 0.0f};
    const Vector3 expectedB = debugBuild ? Vector3 {0.0f, 30.0f, 0.0f} : Vector3 {40.0f, 0.0f, 0.0f};
    EXPECT_EQ(a.position.x, expectedA.x);
    EXPECT_EQ(a.position.y, expectedA.y);
    EXPECT_EQ(b.position.x, expectedB.x);
    EXPECT_EQ(b.position.y, expectedB.y);
}
}
}

namespace modestests
{
namespace
{
// The lead-in takes the world object from its carrier and frames the field from the lead-in
// height; play frames it from the play height, lets every player move and, in the families that
// start with it, shows the world object at the point that came with the start of play.
TYPED_TEST(ModeControllerTest, TheLeadInDropsTheWorldObjectAndPlayShowsItAtItsPointAndFreesThePlayers)
{
    QuorlEngine::Random::InitState(11);
    ModeScene scene;
    // Given to player 2 before the mode is entered, so that there is something to drop.
    GameState::worldObject->SetHolder(2);
    DrivenDirector<TypeParam> run(scene);
    run.Run(0.5);
    EXPECT_EQ(GameState::worldObject->holder, -1) << "dropped";
    EXPECT_EQ(GameState::focusPlayer, -1);
    EXPECT_TRUE(GameState::worldObject->pickable);
    EXPECT_EQ(GameState::cameraRig->mode, CameraRig::kLeadInMode);
    // Cleared after the lead-in has begun, so the Unfreeze calls looked for below come from the
    // rest of the run.
    standin::Journal().clear();
    // Brings the total to 7.5 s, half a second into play.
    run.Run(7.0);
    ASSERT_EQ(run.Current(), run.director->playState);
    EXPECT_EQ(GameState::cameraRig->mode, CameraRig::kPlayMode);
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_NE(std::find(standin::Journal().begin(), standin::Journal().end(), std::to_string(slot) + " Unfreeze"), standin::Journal().end())
            << "player " << slot << " may move";
    const std::vector<HeardMessage> starts = scene.HeardText(PlayText);
    ASSERT_EQ(starts.size(), 1u);
    const Vector3 at = GameState::worldObject->GetPosition();
    if constexpr (TypeParam::kPlaysStartCue)
    {
        EXPECT_NEAR(at.x, starts[0].vectorArg.x, 1e-4f);
        EXPECT_NEAR(at.z, starts[0].vectorArg.z, 1e-4f);
        EXPECT_EQ(GameState::worldObject->visual, WorldObjectVisual::Shown) << "shown at the start of play";
    }
}
}
}

namespace modestests
{
namespace
{
standin::StandInPlayer* StandInAt(int32_t slot) { return reinterpret_cast<standin::StandInPlayer*>(Vaxo::ArrayAt<ICharacter*>(GameState::players, slot)); }

// The calls made on one player, in order and without the slot number: "1 Reset" becomes "Reset"
// for slot 1. The space in the prefix keeps slot 1 from matching an entry of slot 10.
std::vector<std::string> CallsOf(int32_t slot)
{
    std::vector<std::string> calls;
    const std::string prefix = std::to_string(slot) + " ";
    for (const std::string& entry : standin::Journal())
        if (entry.rfind(prefix, 0) == 0)
            calls.push_back(entry.substr(prefix.size()));
    return calls;
}

// Compares beginnings only, so "Spawn" also finds a call that carries its position.
bool Called(const std::vector<std::string>& calls, const std::string& prefix)
{
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
}

// The lobby takes every player off the arena when it hands over to the match: the lead-in puts the
// joined players that are gone back on their corners, lets every joined player take part, and in
// the last game marks the one in last place. A player who did not join is left alone.
TYPED_TEST(ModeControllerTest, TheLeadInPutsTheJoinedPlayersBackInPlayOnTheirCornersAndMarksTheLastInGameThree)
{
    for (const int32_t round : {1, 3})
    {
        SCOPED_TRACE(round);
        ModeScene scene;
        GameState::round = round;
        for (const int32_t slot : {0, 1, 2})
            GameState::joinedPlayers->Add(slot);
        // One joined and one unjoined player are gone, so the test can tell who is brought back
        // and who is left alone.
        StandInAt(1)->spawned = false;
        StandInAt(3)->spawned = false;
        // Slot 3 has the lowest score but did not join, so the last place belongs to slot 2 with
        // 2000.
        const int32_t scores[] = {5000, 7000, 2000, 0};
        for (int32_t slot = 0; slot < 4; ++slot)
            StandInAt(slot)->score = scores[slot];
        // Has to come before the director is made: entering happens in its constructor, and the
        // calls are read right after it without a single frame.
        standin::Journal().clear();
        DrivenDirector<TypeParam> run(scene);
        const std::vector<std::string> gone = CallsOf(1);
        const auto spawn = std::find_if(gone.begin(), gone.end(), [](const std::string& c) { return c.rfind("Spawn ", 0) == 0; });
        ASSERT_NE(spawn, gone.end()) << "the player who is gone comes back";
        EXPECT_EQ(spawn->rfind("Spawn 2.200000,0.000000,2.200000,", 0), 0u) << "on its own corner: " << *spawn;
        // Searches only the calls before the spawn. A find that fails returns the end of its
        // range, which here is `spawn`.
        EXPECT_TRUE(std::find(gone.begin(), spawn, "Reset") != spawn) << "fresh, before it is placed";
        // Searches from the spawn on, so a Stun made earlier would not count.
        EXPECT_TRUE(std::find(spawn, gone.end(), "Stun 1") != gone.end()) << "and then in play";
        for (const int32_t standing : {0, 2})
        {
            EXPECT_FALSE(Called(CallsOf(standing), "Spawn")) << standing << " stays where it stands";
            EXPECT_TRUE(Called(CallsOf(standing), "Stun 1")) << standing;
        }
        EXPECT_TRUE(CallsOf(3).empty()) << "a player who did not join is not touched";
        const bool lastGame = round == 3;
        // Comparing with `lastGame` checks both ways: the call must be there in round 3 and absent
        // in round 1.
        EXPECT_EQ(Called(CallsOf(2), "SetEnlarged 1"), lastGame) << "the lowest joined score is marked in the last game";
        for (const int32_t other : {0, 1})
            EXPECT_EQ(Called(CallsOf(other), "SetEnlarged 0"), lastGame) << other;
    }
}
}
}

namespace modestests
{
namespace
{
// The single game starts every slot of the game state with its 9000, joined or not, once per
// entry; the match families start from the scores the players have.
TYPED_TEST(ModeControllerTest, TheSingleGameGivesEverySlotItsStartAmountOnEntry)
{
    ModeScene scene;
    GameState::joinedPlayers->Add(1);
    // One slot has joined and another is gone, and neither may make a difference to the amount.
    StandInAt(2)->spawned = false;
    const int32_t scores[] = {0, 500, 20, 0};
    for (int32_t slot = 0; slot < 4; ++slot)
        StandInAt(slot)->score = scores[slot];
    DrivenDirector<TypeParam> run(scene);
    // In the single game slot 1 goes from 500 to 9500. A second grant would show as 18500, and the
    // other families leave it at 500.
    const int32_t amount = TypeParam::kSingleGame ? 9000 : 0;
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(StandInAt(slot)->score, scores[slot] + amount) << slot;
}
}
}
