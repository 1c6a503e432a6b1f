/*
 * Checks play itself for every mode family: the countdown and its warnings, the end of a game,
 * pausing, the carrier's awards and the corner game. StartGame sets the game's length and round
 * and sends the start command; a test then either moves GameState::elapsedTime by hand and calls
 * Execute, which gives exact clock steps, or runs whole frames through the scene when bus delays
 * matter. Much of the state is static in GameState and outlives a scene, so tests that set a mode,
 * prefab or focus player put it back at their end.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Screens/CaptionButton.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "ModeFamilies.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "TestSupport/StandInPlayer.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

namespace modestests
{
namespace
{
using namespace Game;

template<class Family>
class PlayingStateTest : public ::testing::Test
{
};
TYPED_TEST_SUITE(PlayingStateTest, ModeFamilies, FamilyName);

// A game of `seconds` under way: the director has taken the start command.
template<class Family>
PlayingStateOf<Family>* StartGame(DrivenDirector<Family>& run, int32_t seconds, int32_t round)
{
    // Set before the command is sent, so that entering play already sees this game's length and
    // round.
    GameState::roundSeconds = seconds;
    GameState::round = round;
    run.template Send<PlayText>();
    return static_cast<PlayingStateOf<Family>*>(run.director->playState);
}

// The display's running pulses (ping-pong scale tweens), by tween id.
std::set<int32_t> Pulses(SpriteLayer* layer, CaptionButton* display)
{
    std::set<int32_t> pulses;
    const SpriteRecord& sprite = layer->Record(display->spriteId);
    for (int32_t i = 0; i < sprite.tweenCount; ++i)
    {
        const int32_t id = Vaxo::ArrayAt<SpriteTweenEntry>(sprite.tweens, i).tweenId;
        const Vector3Tween& tween = Vaxo::ArrayAt<Vector3Tween>(layer->tweenPool->records, id);
        // An entry on the sprite may name a tween that has ended or one of another kind, so both
        // flags are checked in the pool's record.
        if (tween.active && tween.pingPong)
            pulses.insert(id);
    }
    return pulses;
}

// The display started a pulse since `before` was taken.
bool StartedPulse(SpriteLayer* layer, CaptionButton* display, const std::set<int32_t>& before)
{
    // Ids are compared, not counts, so a new pulse shows even when an old one ended meanwhile:
    // from {3} to {7} the count stays 1, but 7 is new.
    for (const int32_t id : Pulses(layer, display))
        if (before.count(id) == 0)
            return true;
    return false;
}

TYPED_TEST(PlayingStateTest, AMinuteGameWarnsBeforeTheEndAndNotAtIt)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    PlayingStateOf<TypeParam>* playing = StartGame(run, 60, 1);
    std::set<int32_t> warnedAt;
    // One second of game clock per frame: no frame between them changes what is counted.
    for (int32_t second = 0; second < 70 && run.Current() == run.director->playState; ++second)
    {
        CaptionButton* left = playing->leftDisplay;
        CaptionButton* right = playing->rightDisplay;
        // Taken before Execute, so whatever is new afterwards was started by this very second.
        const std::set<int32_t> leftBefore = Pulses(scene.screen, left);
        const std::set<int32_t> rightBefore = Pulses(scene.screen, right);
        GameState::elapsedTime += 1.0f;
        run.director->Execute();
        // The state is checked again because Execute may just have ended the game; no warning is
        // looked for at 0 s left.
        if (run.Current() == run.director->playState && StartedPulse(scene.screen, left, leftBefore))
        {
            EXPECT_TRUE(StartedPulse(scene.screen, right, rightBefore)) << "both displays pulse";
            // Recorded as seconds left: with 50 elapsed, 10 is inserted.
            warnedAt.insert(60 - GameState::secondsElapsed);
        }
    }
    EXPECT_EQ(warnedAt, (std::set<int32_t> {30, 20, 10, 5, 4, 3, 2, 1}));
    EXPECT_EQ(GameState::secondsElapsed, 60);
    // This is round 1, so only families that play a single game go straight to the ranking.
    EXPECT_EQ(run.Current(), TypeParam::kSingleGame ? run.director->rankingState : run.director->standingsState);
}

TYPED_TEST(PlayingStateTest, TheLastGameOfTheMatchEndsInTheRanking)
{
    struct Case
    {
        int32_t round;
        const char* end;
    };
    const bool single = TypeParam::kSingleGame;
    // Families of several games reach the ranking with round 3; single-game families end high
    // whatever the round.
    for (const Case c : {Case {1, single ? EndHighText : EndLowText}, Case {2, single ? EndHighText : EndLowText}, Case {3, EndHighText}})
    {
        SCOPED_TRACE(c.round);
        ModeScene scene;
        DrivenDirector<TypeParam> run(scene);
        StartGame(run, 2, c.round);
        // One second more than the game lasts, so the end command is the last thing heard on
        // channel 4.
        run.Run(3.0);
        const std::vector<HeardMessage> ends = scene.Heard(4);
        ASSERT_FALSE(ends.empty());
        EXPECT_EQ(ends.back().text, c.end);
    }
}

TYPED_TEST(PlayingStateTest, AClockJumpCountsOneSecondAndRestartsFromTheClock)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    PlayingStateOf<TypeParam>* playing = StartGame(run, 60, 1);
    // Lets a second that is already due be counted before the starting value is read.
    run.director->Execute();
    const int32_t before = GameState::secondsElapsed;
    GameState::elapsedTime += 3.5f;
    run.director->Execute();
    EXPECT_EQ(GameState::secondsElapsed, before + 1);
    EXPECT_EQ(playing->lastTick, GameState::elapsedTime);
    // 0.9 s after the jump is still under a second. Had lastTick moved on by only 1 s, 2.5 s would
    // be left over and this step would count again.
    GameState::elapsedTime += 0.9f;
    run.director->Execute();
    EXPECT_EQ(GameState::secondsElapsed, before + 1);
    // 0.9 + 0.2 = 1.1 s since the jump, so one more second is counted.
    GameState::elapsedTime += 0.2f;
    run.director->Execute();
    EXPECT_EQ(GameState::secondsElapsed, before + 2) << "the next second one second after the jump";
}

TYPED_TEST(PlayingStateTest, OneRequestPerEntryPausesAtOnceAndAsksTheDirectorLater)
{
    using Request = void (*)(PlayingStateOf<TypeParam>*);
    // Captureless lambdas, so both convert to the plain function pointer type and can share the
    // loop below.
    const Request bothDisplays = [](PlayingStateOf<TypeParam>* p) {
        p->leftDisplay->Click();
        p->rightDisplay->Click();
    };
    const Request backKeyTwice = [](PlayingStateOf<TypeParam>* p) {
        p->RequestPause();
        p->RequestPause();
    };
    for (const Request request : {bothDisplays, backKeyTwice})
    {
        ModeScene scene;
        DrivenDirector<TypeParam> run(scene);
        PlayingStateOf<TypeParam>* playing = StartGame(run, 60, 1);
        run.Run(1.0);
        const float clock = GameState::elapsedTime;
        const float requestTime = QuorlEngine::Time::get_time() - scene.startTime;
        request(playing);
        EXPECT_TRUE(GameState::paused) << "the clock stops at once";
        run.Run(1.0);
        // Exact equality holds because the game clock gets no time at all while paused; the 0.25 s
        // delay below is measured in engine time, which goes on.
        EXPECT_EQ(GameState::elapsedTime, clock);
        const std::vector<HeardMessage> pauses = scene.HeardText(PauseText);
        ASSERT_EQ(pauses.size(), 1u);
        EXPECT_NEAR(pauses[0].time - requestTime, 0.25f, kSceneFrameSeconds + 1e-3);
        EXPECT_EQ(run.Current(), run.director->pauseState);
    }
}

// The pause holds every player where it stands; the resume lets every one of them go on.
TYPED_TEST(PlayingStateTest, APauseFreezesEveryPlayerAndTheResumeReleasesThem)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    // Four slots but only two joined players: the calls expected below cover all four, joined or
    // not.
    modestests::SeatedStandIns seated(4, 2, 10);
    PlayingStateOf<TypeParam>* playing = StartGame(run, 60, 2);
    run.Run(1.0);
    // Drops the calls made while play started, so only those of the pause are compared.
    standin::Journal().clear();
    playing->RequestPause();
    run.Run(1.0);
    ASSERT_EQ(run.Current(), run.director->pauseState);
    const auto calls = [](const char* name) {
        std::vector<std::string> found;
        for (const std::string& call : standin::Journal())
            if (call.size() > 2 && call.substr(2) == name)
                found.push_back(call);
        return found;
    };
    EXPECT_EQ(calls("Freeze"), (std::vector<std::string> {"0 Freeze", "1 Freeze", "2 Freeze", "3 Freeze"}));
    EXPECT_TRUE(calls("Unfreeze").empty());
    standin::Journal().clear();
    run.template Send<ResumeText>();
    EXPECT_FALSE(GameState::paused);
    const std::vector<std::string> released = calls("Unfreeze");
    // Only the first four releases are compared, so later repeats are allowed; the min keeps the
    // range valid when fewer came, and the comparison then fails.
    EXPECT_EQ(std::vector<std::string>(released.begin(), released.begin() + std::min<size_t>(4, released.size())),
              (std::vector<std::string> {"0 Unfreeze", "1 Unfreeze", "2 Unfreeze", "3 Unfreeze"}));
}

TYPED_TEST(PlayingStateTest, TheCarrierEarnsOnceAfterALongFrameAndTheAwardClockMovesToNow)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    StartGame(run, 60, 1);
    modestests::SeatedStandIns seated(4, 4, 0);
    auto* carrier = reinterpret_cast<standin::StandInPlayer*>(GameState::PlayerAt(1));
    GameState::focusPlayer = 1;
    GameState::lastPlayer = -1;
    // The award clock starts at now, so exactly 3.5 s are outstanding at the first Execute.
    GameState::awardTime = GameState::elapsedTime;
    // Families that do not award the leader run the same steps and must leave the score at 0.
    const int32_t award = TypeParam::kAwardsLeader ? 1000 : 0;
    GameState::elapsedTime += 3.5f;
    run.director->Execute();
    EXPECT_EQ(carrier->score, award);
    EXPECT_EQ(GameState::lastPlayer, TypeParam::kAwardsLeader ? 1 : -1) << "the award is the game state's, which remembers the scorer";
    run.director->Execute();
    EXPECT_EQ(carrier->score, award) << "no catch-up burst";
    GameState::elapsedTime += 1.1f;
    run.director->Execute();
    EXPECT_EQ(carrier->score, 2 * award) << "the next award a second after the long frame";
    // Static, so it would otherwise carry over into the next test.
    GameState::focusPlayer = -1;
}

// The corner families hand the world object its corner game when play starts; a catch in mode 5
// then leads to its next corner run.
TYPED_TEST(PlayingStateTest, OnlyTheCornerFamiliesStartTheWorldObjectsCornerGame)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    StartGame(run, 60, 1);
    EXPECT_EQ(GameState::worldObject->cornerRunActive, TypeParam::kCornerGame);
}

// The corner game: the world object's catch marks its catcher for a frame (the game state's
// focus flags); the lowest marked player wins 1000 and the object's punch, once, since the object
// is then not catchable. Outside mode 5 the marks give nothing.
TEST(CornerCatchTest, TheLowestMarkedPlayerWinsTheCatchOnce)
{
    struct Case
    {
        int32_t mode;
        std::vector<int32_t> marked;
        int32_t winner;
    };
    // In turn: a single mark wins, the lower of two marks wins whatever their order, no mark gives
    // no winner, and a mark in mode 1 gives none.
    const Case cases[] = {{5, {2}, 2}, {5, {3, 1}, 1}, {5, {}, -1}, {1, {2}, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ModeScene scene;
        SeatedStandIns seated(4, 4, 0);
        GameState::effectPrefab = QuorlEngine::GameObject::New();
        GameState::focused = Vaxo::NewArrayOf<bool>(4);
        // The mode, the prefab and the flags are in place before the director is built and play
        // starts.
        GameState::mode = c.mode;
        DrivenDirector<ModeDefault::Family> run(scene);
        StartGame(run, 60, 1);
        GameState::worldObject->catchable = true;
        for (const int32_t slot : c.marked)
            Vaxo::ArrayAt<bool>(GameState::focused, slot) = true;
        // Exactly one frame with the marks set.
        run.Run(0.05);
        // The marked characters' next updates clear their marks.
        for (const int32_t slot : c.marked)
            Vaxo::ArrayAt<bool>(GameState::focused, slot) = false;
        // Further frames without marks, in which a second credit or punch would show.
        run.Run(0.5);
        for (int32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(GameState::PlayerAt(slot)->GetScore(), slot == c.winner ? 1000 : 0) << slot;
        EXPECT_EQ(scene.HeardText(WorldObjectPunchText).size(), c.winner >= 0 ? 1u : 0u);
        // Without a winner the object stays catchable.
        EXPECT_EQ(GameState::worldObject->catchable, c.winner < 0);
        GameState::mode = 1;
        GameState::effectPrefab = nullptr;
    }
}

// Mode 5 as it is played: the placed object's catch is credited, the winner's moment ends in the
// world object's next corner run, hidden while it jumps, and once its last jump stays shown the
// next catch is credited too, once each.
TEST(CornerCatchTest, EachCatchIsCreditedOnceAndLeadsToTheNextCornerRun)
{
    ModeScene scene;
    SeatedStandIns seated(4, 4, 0);
    GameState::effectPrefab = QuorlEngine::GameObject::New();
    GameState::focused = Vaxo::NewArrayOf<bool>(4);
    GameState::mode = 5;
    EffectPlacer::New(nullptr);
    DrivenDirector<ModeDefault::Family> run(scene);
    StartGame(run, 60, 1);
    WorldObject* prize = GameState::worldObject;
    ASSERT_EQ(prize->cornerState, CornerRunState::Idle) << "placed, it waits for its first catch";
    // The catcher is marked for one frame; its celebration stages the winner's moment.
    const auto catchBy = [&](int32_t slot) {
        // The mark lasts one frame, as in play; left set, it could count as a catch again once the
        // object is catchable.
        Vaxo::ArrayAt<bool>(GameState::focused, slot) = true;
        run.Run(kSceneFrameSeconds);
        Vaxo::ArrayAt<bool>(GameState::focused, slot) = false;
        EffectPlacer::StartAtPlayer(slot);
    };
    catchBy(2);
    run.Run(0.6);
    EXPECT_EQ(scene.HeardText(WorldObjectBeginWaitingText).size(), 1u) << "the moment's end starts the run";
    EXPECT_EQ(prize->visual, WorldObjectVisual::Hidden);
    EXPECT_FALSE(prize->catchable);
    // 1.1 s waiting, then three jumps each after 1.4 s hidden, the first two fading for 0.6 s.
    run.Run(1.1 + 3 * 1.4 + 2 * 0.6 + 0.3);
    EXPECT_EQ(prize->cornerState, CornerRunState::Finished);
    EXPECT_TRUE(prize->catchable);
    EXPECT_EQ(prize->visual, WorldObjectVisual::Shown);
    catchBy(3);
    run.Run(0.6);
    // Slots 2 and 3 made one catch each, so each has 1000 and not more.
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(GameState::PlayerAt(slot)->GetScore(), slot >= 2 ? 1000 : 0) << slot;
    EXPECT_EQ(scene.HeardText(WorldObjectPunchText).size(), 2u);
    EXPECT_EQ(scene.HeardText(WorldObjectBeginWaitingText).size(), 2u);
    // The placer is held in a static and would outlast this scene.
    EffectPlacer::Reset();
    EffectPlacer::instance = nullptr;
    GameState::mode = 1;
    GameState::effectPrefab = nullptr;
}
}
}
