/*
 * Exercises the world object by calling its methods directly, by sending it commands on the bus
 * and by handing it sprite contacts, then checks its position, visibility, holder and corner-game
 * state. Time is the game state's elapsedTime, which the tests move by hand, and random draws are
 * seeded where the outcome could depend on them. Much of what the object reads is static: the
 * mode, the players, the arena size, the corner table and the current corner. The fixture and the
 * tests therefore put such values back, or later tests would start from changed ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FlowTestWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Modes/ModeDefault/ModeFlags.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/LogLineCapture.h"
#include "TestSupport/ModelPrefab.h"
#include "TestSupport/StandInPlayer.h"
#include "WidgetWorld.h"

namespace
{
using Game::CornerRunState;
using Game::GameState;
using Game::GameTuning;
using Game::WorldObject;
using Game::WorldObjectVisual;
using QuorlEngine::Vector3;
using standin::StandInPlayer;

// Wide enough for the float rounding of the sums and rotations compared here, and far below the
// 0.01 the object rises in one update.
constexpr float kEpsilon = 1e-4f;

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kEpsilon) << what;
    EXPECT_NEAR(actual.y, expected.y, kEpsilon) << what;
    EXPECT_NEAR(actual.z, expected.z, kEpsilon) << what;
}

// A world object on a layer of its own, owned by a screen named as the game state's, on an arena
// of the size the game-flow screens use, with the game state's fields a test changes kept and put
// back.
class WorldObjectTest : public ::testing::Test
{
protected:
    // The arena size, prefabs and clock are set before the layer and the object are made. The
    // clock starts at 100 rather than 0, which lets a test use a due time of 0 as one long past.
    void SetUp() override
    {
        GameTuning::arenaSize = 8.0f;
        GameTuning::arenaScale = 1.9636364f;
        GameTuning::arenaStepFactor = 0.0378125f;
        GameState::mode = 0;
        GameState::elapsedTime = 100.0f;
        GameState::worldObjectModelPrefab = PrefabWithMaterial();
        GameState::worldObjectExtraPrefab = PrefabWithMaterial();
        m_Layer = widgettests::NewLayer(16);
        m_Object = WorldObject::New(GameStateScreen(), m_Layer);
        flowtests::Keep(m_Object);
        // Leaves an array of length zero rather than a null one, so a test that needs no players
        // still has an array to walk.
        SetPlayers({});
    }
    void TearDown() override
    {
        // The object hears commands on the bus, so it is taken off before the world is reset;
        // otherwise a later test's message could still reach it.
        Game::MessageDispatcher::RemoveListener(m_Object);
        GameState::mode = m_Kept.mode;
        GameState::elapsedTime = m_Kept.clock;
        GameState::players = m_Kept.players;
        GameState::worldObjectModelPrefab = nullptr;
        GameState::worldObjectExtraPrefab = nullptr;
        GameState::arenaProp = nullptr;
        GameState::centrePiece = nullptr;
        GameTuning::arenaSize = m_Kept.arenaSize;
        GameTuning::arenaScale = m_Kept.arenaScale;
        GameTuning::arenaStepFactor = m_Kept.arenaStepFactor;
        Game::ModeDefault::ModeFlags::modeFlag = false;
        flowtests::ResetWorld();
    }

    // The owner carries the game state's name, which Relocate depends on; the last test shows that
    // an object owned by another screen stays where it is.
    static VObject* GameStateScreen()
    {
        auto* screen = static_cast<GameState*>(Vaxo::NewObject(VClassOf<GameState>::Get()));
        screen->set_Name(Game::GameText<Game::GameStateNameText>());
        flowtests::Keep(screen);
        return screen;
    }
    // Stand-in players at the points, in slots 0, 1, ...
    static void SetPlayers(std::initializer_list<Vector3> points)
    {
        GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(static_cast<int32_t>(points.size()));
        int32_t slot = 0;
        for (Vector3 p : points)
        {
            StandInPlayer* player = StandInPlayer::New(slot);
            player->position = p;
            flowtests::Keep(player);
            Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot++) = Vaxo::AsInterface<Game::ICharacter>(player);
        }
    }
    float BodyYaw() { return m_Object->body->get_transform()->get_rotation().get_eulerAngles().y; }
    bool ModelShown() { return m_Object->model->GetComponent<QuorlEngine::Renderer>()->get_enabled(); }
    // Runs the object's own update body once, without going through the layer's Update, so a test
    // decides exactly how many steps the object takes.
    void Update() { m_Object->OnSpriteUpdateBody(); }

    // Filled by its member initialisers when the fixture is constructed, which is before SetUp
    // overwrites the same statics.
    struct Kept
    {
        int32_t mode = GameState::mode;
        float clock = GameState::elapsedTime;
        VArrayOf<Game::ICharacter*>* players = GameState::players;
        float arenaSize = GameTuning::arenaSize;
        float arenaScale = GameTuning::arenaScale;
        float arenaStepFactor = GameTuning::arenaStepFactor;
    } m_Kept;
    Game::SpriteLayer* m_Layer;
    WorldObject* m_Object;
};

TEST_F(WorldObjectTest, PlacingInAndOutsideTheCornerGame)
{
    struct Case
    {
        int32_t mode;
        float heading;
        float scale;
        bool keepHeading;
        float bodyYawAfterUpdate;
    };
    // Outside mode 5 the body keeps the given heading; in it the body faces away from the centre,
    // here at (0, z) for a yaw of 90 - 90 = 0.
    const Case cases[] = {{0, 0.0f, 1.3f, true, 90.0f}, {1, 30.0f, 1.3f, true, 60.0f}, {5, 30.0f, 1.1f, false, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        GameState::mode = c.mode;
        // The fields start with values that placing should replace or keep, so each check can tell
        // the two apart: 1.3 survives outside mode 5 and becomes 1.1 in it, and holder 2 is
        // dropped in every mode.
        m_Object->scale = 1.3f;
        m_Object->cornerState = CornerRunState::Running;
        m_Object->catchable = false;
        m_Object->holder = 2;
        m_Object->PlaceAt(0.0f, 0.2f, 2.0f, c.heading);
        EXPECT_FLOAT_EQ(m_Object->scale, c.scale);
        EXPECT_EQ(m_Object->keepHeading, c.keepHeading);
        EXPECT_EQ(m_Object->holder, WorldObject::kNobody);
        // Straight after placing, the yaw follows the heading in mode 5 too: a heading of 30 gives
        // 60. Only the update that follows turns the body there to 0.
        EXPECT_NEAR(BodyYaw(), 90.0f - c.heading, kEpsilon);
        ExpectNear(m_Object->lastPlaced, Vector3 {0.0f, 0.2f, 2.0f}, "last placed");
        EXPECT_TRUE(ModelShown());
        EXPECT_EQ(m_Object->cornerState == CornerRunState::Idle, c.mode == 5);
        EXPECT_EQ(m_Object->catchable, c.mode == 5);
        Update();
        EXPECT_NEAR(BodyYaw(), c.bodyYawAfterUpdate, kEpsilon);
    }
}

TEST_F(WorldObjectTest, GroundPositionAlwaysAtGroundHeight)
{
    // The height passed in is ignored: 5 becomes 0.2, while x and z are kept.
    m_Object->SetGroundPosition(1.0f, 5.0f, 2.0f);
    ExpectNear(m_Object->GetPosition(), Vector3 {1.0f, 0.2f, 2.0f}, "placed");
    // Moves the sprite through the layer, behind the object's back, so SnapToGround has to read x
    // and z from the sprite's current position.
    m_Layer->SetPosition(m_Object->spriteId, Vector3 {-3.0f, 4.0f, 0.5f});
    m_Object->SnapToGround();
    ExpectNear(m_Object->GetPosition(), Vector3 {-3.0f, 0.2f, 0.5f}, "snapped");
}

TEST_F(WorldObjectTest, CornerTableRescalesWithTheArenaAndTargetsAreCountedFromTheCurrentCorner)
{
    // The corners as they stand for an arena size of 4.5, so a size of 9 gives exactly twice
    // these.
    const Vector3 corners[] = {{-0.95f, 0.0f, 3.05f}, {2.6f, 0.0f, 1.8f}, {1.85f, 0.0f, -2.78f}, {-2.6f, 0.0f, -1.7f}};
    GameTuning::arenaSize = 4.5f;
    WorldObject::RescaleCorners();
    for (int32_t i = 0; i < 4; ++i)
        ExpectNear(Vaxo::ArrayAt<Vector3>(WorldObject::cornerTable, i), corners[i], "default corner");
    GameTuning::arenaSize = 9.0f;
    // The second call comes right after the first and must still give twice the defaults, for
    // instance -0.95 to -1.9. Rescaling sets the table from the arena size rather than from
    // whatever it held before.
    WorldObject::RescaleCorners();
    for (int32_t i = 0; i < 4; ++i)
        ExpectNear(Vaxo::ArrayAt<Vector3>(WorldObject::cornerTable, i), corners[i] * 2.0f, "doubled corner");

    m_Object->cornerState = CornerRunState::Running;
    // Two jumps on from corner 3 lead to corner 1 in either direction: 3 + 2 = 5, which wraps to
    // 1, and 3 - 2 = 1. The direction of the run therefore need not be set.
    WorldObject::currentCorner = 3;
    m_Object->jumpsLeft = 2;
    ExpectNear(m_Object->CornerTarget(), corners[1] * 2.0f, "corner 3 and two jumps left");
    // The offset (1, 0, 1) is about 1.41 long and still near; (2, 0, 0.5) is about 2.06 long and
    // far.
    EXPECT_FALSE(m_Object->IsFarFromCornerTarget(corners[1] * 2.0f + Vector3 {1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(m_Object->IsFarFromCornerTarget(corners[1] * 2.0f + Vector3 {2.0f, 0.0f, 0.5f}));
    m_Object->cornerState = CornerRunState::Waiting;
    ExpectNear(m_Object->CornerTarget(), Vector3 {0.0f, 0.0f, 0.0f}, "no run, no target");
    // CornerTarget returns the zero vector when there is no run, and such a target counts as far
    // even from the very same point, so having no target never reads as having arrived.
    EXPECT_TRUE(WorldObject::IsFarFrom(Vector3 {0.0f, 0.0f, 0.0f}, Vector3 {0.0f, 0.0f, 0.0f}));

    // The current corner and the table are static, so both go back to their resting state: -1 for
    // no corner, and the table at its unscaled size.
    WorldObject::currentCorner = -1;
    GameTuning::arenaSize = 4.5f;
    WorldObject::RescaleCorners();
}

TEST_F(WorldObjectTest, PathsAroundTheCentre)
{
    m_Object->BuildPathsAround(1.0f, -2.0f);
    // t = 8 - 0.5 x 1.9636364 and v = sqrt(2t).
    const float t = 8.0f - 0.5f * 1.9636364f;
    // With t about 7.02, v is about 3.75, so the diagonal points lie about 5.30 from the centre
    // while the points on the axes lie 7.02 from it.
    const float v = std::sqrt(t + t);
    const Vector3 ring[8] = {{-t, 0, 0}, {-v, 0, v}, {0, 0, t}, {v, 0, v}, {t, 0, 0}, {v, 0, -v}, {0, 0, -t}, {-v, 0, -v}};
    VString* ringText = Game::GameText<Game::RingPathPatternText>();
    // Sixteen calls for eight points: the second pass shows that the step wraps to the first point
    // after the last.
    for (int pass = 0; pass < 2; ++pass)
        for (const Vector3& point : ring)
        {
            m_Object->NextTarget(ringText, 0.0f, 0.0f, 0.0f);
            ExpectNear(m_Object->nextTarget, point, "ring point");
        }
    // Only the centre path takes the point given to BuildPathsAround; the ring just walked lies
    // around the origin.
    ExpectNear(Vaxo::ArrayAt<Vector3>(m_Object->centrePath, 0), Vector3 {1.0f, 0.0f, -2.0f}, "centre");
    ExpectNear(Vaxo::ArrayAt<Vector3>(m_Object->starPath, 2), Vector3 {1.3f * v, 0.0f, 0.7f * v}, "star point 2");

    // Each coordinate moves by the radius of 8 towards the other side: -1 + 8 = 7 for x and 3 - 8
    // = -5 for z. The passed height of 7 is not used; the target keeps the 0 of the last ring
    // point.
    m_Object->NextTarget(Game::GameText<Game::PushedInPatternText>(), -1.0f, 7.0f, 3.0f);
    ExpectNear(m_Object->nextTarget, Vector3 {7.0f, ring[7].y, -5.0f}, "pushed in by the arena radius");
    m_Object->NextTarget(Game::GameText<Game::ExactPointPatternText>(), 1.0f, 2.0f, 3.0f);
    ExpectNear(m_Object->nextTarget, Vector3 {1.0f, 2.0f, 3.0f}, "exact point");
    // Two full rounds of the ring bring the step back to 0, and the two single-point patterns
    // leave it there.
    EXPECT_EQ(m_Object->pathStep, 0);
    m_Object->NextTarget(flowtests::Text("NoSuchPattern"), 9.0f, 9.0f, 9.0f);
    ExpectNear(m_Object->nextTarget, Vector3 {1.0f, 2.0f, 3.0f}, "an unknown pattern does nothing");
}

TEST_F(WorldObjectTest, ThreeJumpCornerRunOnTheGameClock)
{
    GameState::mode = 5;
    // The clock stands at 100, so a due time of 0 has already passed and the first update after
    // StartCornerGame begins the run.
    m_Object->timerDue = 0.0f;
    m_Object->nextArm = 0.0f;
    // Fixes the draws of the script generator, so the run takes the same course each time the test
    // is executed.
    QuorlEngine::Random::InitState(7);
    m_Object->StartCornerGame();
    EXPECT_EQ(m_Object->cornerState, CornerRunState::Waiting);
    Update();
    ASSERT_EQ(m_Object->cornerState, CornerRunState::Running) << "an old due time is due at once";
    EXPECT_FALSE(m_Object->catchable);
    // Read only after the run has begun, since the jumps checked below are counted from this
    // corner.
    const int32_t firstCorner = WorldObject::currentCorner;
    const float runStart = GameState::elapsedTime;
    Update();
    EXPECT_EQ(m_Object->visual, WorldObjectVisual::Hidden) << "hidden while the first timer runs";

    // Two cheered jumps, each shown and fading, then 1.4 s hidden; the third jump stays shown.
    int32_t jumpsSeen = 0;
    int32_t corner = firstCorner;
    // 600 frames are 10 s of game time, well past the 5.4 s a run takes, so a run that never
    // finishes ends in failed checks rather than an endless loop.
    for (int frame = 0; frame < 600 && m_Object->cornerState == CornerRunState::Running; ++frame)
    {
        GameState::elapsedTime += 1.0f / 60.0f;
        const WorldObjectVisual before = m_Object->visual;
        Update();
        // A jump is recognised by the object turning from hidden to shown within a single update,
        // which is why the visual is read just before it.
        if (before == WorldObjectVisual::Hidden && m_Object->visual == WorldObjectVisual::Shown)
        {
            ++jumpsSeen;
            // Adding 3 steps one corner back without going negative: from corner 0 it gives 3.
            const int32_t expected = m_Object->forward ? (corner + 1) % 4 : (corner + 3) % 4;
            EXPECT_EQ(WorldObject::currentCorner, expected) << "jump " << jumpsSeen;
            ExpectNear(m_Object->GetPosition(), Vaxo::ArrayAt<Vector3>(WorldObject::cornerTable, expected) + Vector3 {0.0f, 0.2f, 0.0f},
                       "on the corner");
            corner = expected;
            // The third jump ends the run and stays shown, so a fade is expected only after the
            // first two.
            if (jumpsSeen < 3)
            {
                EXPECT_TRUE(m_Object->fade->IsActive(m_Object->fadeTween)) << "a cheered jump fades out";
            }
        }
    }
    EXPECT_EQ(jumpsSeen, 3);
    EXPECT_EQ(m_Object->cornerState, CornerRunState::Finished);
    EXPECT_TRUE(m_Object->catchable);
    EXPECT_FALSE(m_Object->IsUnfinished());
    EXPECT_EQ(m_Object->visual, WorldObjectVisual::Shown);
    // 1.4 s hidden before each jump and 0.6 s of fade after each of the first two; each of the five
    // waits ends on the first frame at or past its time.
    const float runTime = GameState::elapsedTime - runStart;
    // Three waits of 1.4 s and two fades of 0.6 s make 4.2 + 1.2 = 5.4 s. The lower margin covers
    // rounding of a float clock running above 100; the upper one allows each of the five waits to
    // end up to a frame late, about 0.083 s in all.
    EXPECT_GE(runTime, 5.4f - 1e-3f);
    EXPECT_LT(runTime, 5.4f + 5.0f / 60.0f);

    // Stopping also clears the static current corner, so nothing of the run is left for the next
    // test.
    m_Object->StopCornerGame();
    EXPECT_EQ(m_Object->cornerState, CornerRunState::Idle);
    EXPECT_EQ(WorldObject::currentCorner, -1);
    EXPECT_FALSE(m_Object->catchable);
    EXPECT_EQ(m_Object->visual, WorldObjectVisual::Hidden);
}

TEST_F(WorldObjectTest, CommandsOnChannel13)
{
// Turns an exception thrown by the script side into a test failure that carries its description.
try {
    using Game::MessageDispatcher;
    // The overlays the commands dim along with the object.
    for (Game::TweenedFloat** prop : {&GameState::arenaProp, &GameState::centrePiece})
        *prop = Game::TweenedFloat::New(nullptr, m_Layer, PrefabWithMaterial(), Vector3 {});
    MessageDispatcher::Send(WorldObject::kCommandChannel, Game::GameText<Game::WorldObjectDimText>());
    // Checked right after the send, with no update between, so the command has to take effect
    // while the message is being delivered.
    EXPECT_TRUE(m_Object->fade->IsActive(m_Object->fadeTween)) << "dim fades the object";
    MessageDispatcher::Send(WorldObject::kCommandChannel, Game::GameText<Game::WorldObjectPunchText>());
    EXPECT_GT(m_Layer->Record(m_Object->spriteId).tweenCount, 0) << "the punch scales the sprite";

    m_Object->cornerState = CornerRunState::Idle;
    MessageDispatcher::Send(WorldObject::kCommandChannel, Game::GameText<Game::WorldObjectBeginWaitingText>());
    EXPECT_EQ(m_Object->cornerState, CornerRunState::Idle) << "begin-waiting belongs to mode 5";
    GameState::mode = 5;
    // Shown first, so that finding the object hidden afterwards can only be the work of the
    // begin-waiting command.
    m_Object->Reveal();
    MessageDispatcher::Send(WorldObject::kCommandChannel, Game::GameText<Game::WorldObjectBeginWaitingText>());
    EXPECT_EQ(m_Object->cornerState, CornerRunState::Waiting);
    EXPECT_TRUE(m_Object->timerArmed);
    // The first wait lasts 1.1 s, so with the clock at 100 it is due at 101.1.
    EXPECT_FLOAT_EQ(m_Object->timerDue, GameState::elapsedTime + 1.1f);
    EXPECT_EQ(m_Object->visual, WorldObjectVisual::Hidden);
} catch (const VaxoExceptionWrapper& e) { ADD_FAILURE() << Vaxo::DescribeException(e.GetException()); }
}

TEST_F(WorldObjectTest, APlayerContactCatchesItOnceAndRevealsIt)
{
    SetPlayers({{5.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 5.0f}});
    const int32_t playerSprite = m_Layer->CreateSprite(WorldObject::kPlayerSpriteKind, false, Vector3 {0.0f, 0.0f, 0.0f});
    // The sprite's behaviour is the player in slot 2, which is how the contact leads to a catcher
    // and why the journal entries must read int=2. With three players seated, a fixed slot of 0 or
    // 1 would be noticed.
    m_Layer->Record(playerSprite).behaviour = reinterpret_cast<VObject*>(Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, 2));
    widgettests::RecordChannel(WorldObject::kAnnounceChannel);
    Game::SpriteContact contact {playerSprite, 0.0f, {}, {}};

    struct Case
    {
        int32_t mode;
        bool modeFlag;
        int32_t holder;
        const char* expectedText;
    };
    // Outside the corner game a catch needs the flag set and no holder, and mode 12 allows none
    // even then. In mode 5 neither the flag nor the holder 1 prevents the message, but the object
    // stays hidden.
    const Case cases[] = {
        {0, true, WorldObject::kNobody, Game::WorldObjectCaughtText},
        {0, false, WorldObject::kNobody, nullptr},
        {0, true, 1, nullptr},
        {12, true, WorldObject::kNobody, nullptr},
        {5, false, 1, Game::MarkFocusText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // The journal gathers entries across cases, so without clearing it a catch from the first
        // case would be counted again in the later ones.
        flowtests::Journal().clear();
        GameState::mode = c.mode;
        Game::ModeDefault::ModeFlags::modeFlag = c.modeFlag;
        // Hidden before each contact, so being shown afterwards proves that the catch revealed it.
        m_Object->Hide();
        m_Object->holder = c.holder;
        m_Object->OnContactBody(&contact, 1);
        // The catch texts are the game state's own commands: the catcher takes the focus, or in
        // the corner game is marked for the playing state's award.
        EXPECT_EQ(widgettests::CountInJournal("WorldObjectCaught int=2"), c.expectedText == Game::WorldObjectCaughtText ? 1 : 0);
        EXPECT_EQ(widgettests::CountInJournal("MarkFocusText int=2"), c.expectedText == Game::MarkFocusText ? 1 : 0);
        EXPECT_EQ(m_Object->visual == WorldObjectVisual::Shown, c.expectedText == Game::WorldObjectCaughtText);
    }
}

TEST_F(WorldObjectTest, RelocationFindsAFreePointOrStopsOnAPackedField)
{
    SetPlayers({{2.5f, 0.0f, 2.5f}});
    m_Object->lastPlaced = {0.0f, 0.2f, 0.0f};
    // The draws come from the script generator, whose state the earlier tests leave as they like.
    for (const int32_t seed : {1, 7, 42})
        for (int i = 0; i < 20; ++i)
        {
            // Seeds once per series and lets the next 19 draws run on from there, giving 60
            // different placements in all instead of the same one repeated.
            if (i == 0)
                QuorlEngine::Random::InitState(seed);
            // Given a holder again before each draw, so the check below shows that relocating
            // releases it.
            m_Object->holder = 1;
            m_Object->Relocate();
            const Vector3 p = m_Object->GetPosition();
            EXPECT_EQ(m_Object->holder, WorldObject::kNobody);
            // Compared as squares: at least 4 means at least 2 units from the player, measured on
            // the ground only.
            EXPECT_GE((p.x - 2.5f) * (p.x - 2.5f) + (p.z - 2.5f) * (p.z - 2.5f), 4.0f - kEpsilon) << "seed " << seed << ", draw " << i;
            EXPECT_FLOAT_EQ(p.y, 0.2f);
        }

    // Players every 2 units leave no point of the field 2 away from all of them.
    SetPlayers({{-2, 0, -2}, {0, 0, -2}, {2, 0, -2}, {-2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {-2, 0, 2}, {0, 0, 2}, {2, 0, 2}});
    LogLineCapture log;
    // When no draw is free, the object is placed all the same, on a point inside the field, and a
    // single log line tells of it.
    m_Object->Relocate();
    EXPECT_EQ(log.CountContaining("no free point"), 1);
    const Vector3 p = m_Object->GetPosition();
    EXPECT_LE(std::fabs(p.x), 3.0f);
    EXPECT_LE(std::fabs(p.z), 3.0f);
    ExpectNear(m_Object->lastPlaced, p, "placed where it was drawn");
}

// The arena's floor holds a body down only while it is within the arena's radius, height
// included, and the object rises a little every frame: pushed beyond the edge it floated up out of
// reach for good, and carried back over the arena from beyond the edge it went on rising out of
// sight.
TEST_F(WorldObjectTest, ItStaysWhereThePlayersCanReachIt)
{
    const float edge = GameTuning::arenaSize;
    struct Case
    {
        const char* what;
        Vector3 start;
        int32_t holder;
        bool shown;
        bool pickable;
        bool dropped;
        Vector3 expected;
    };
    // The object rises 0.01 in an update, so 0.01 becomes 0.02 and 0 becomes 0.01, while a height
    // of 6 over the arena is brought back to 0.2 with x and z kept. Being dropped onto the field
    // takes four things at once: beyond the edge, free, shown and pickable. The three neighbouring
    // cases each lack one of them.
    const Case cases[] = {
        {"free beyond the edge", {edge + 0.5f, 0.01f, 0.0f}, WorldObject::kNobody, true, true, true, {}},
        {"free beyond the edge, hidden", {edge + 0.5f, 0.01f, 0.0f}, WorldObject::kNobody, false, true, false, {edge + 0.5f, 0.02f, 0.0f}},
        {"free beyond the edge, not in play", {edge + 0.5f, 0.01f, 0.0f}, WorldObject::kNobody, true, false, false, {edge + 0.5f, 0.02f, 0.0f}},
        // Its carrier's fall drops it.
        {"carried beyond the edge", {edge + 0.5f, 0.01f, 0.0f}, 0, true, true, false, {edge + 0.5f, 0.02f, 0.0f}},
        {"free high over the arena", {1.0f, 6.0f, 1.0f}, WorldObject::kNobody, true, true, false, {1.0f, 0.2f, 1.0f}},
        {"carried high over the arena", {1.0f, 6.0f, 1.0f}, 0, true, true, false, {1.0f, 0.2f, 1.0f}},
        {"free on the floor", {1.0f, 0.0f, 1.0f}, WorldObject::kNobody, true, true, false, {1.0f, 0.01f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The carrier stands where the object is, so following it moves the object only upwards.
        SetPlayers({{c.start.x, 0.0f, c.start.z}});
        if (c.shown)
            m_Object->Reveal();
        else
            m_Object->Hide();
        m_Object->pickable = c.pickable;
        m_Object->holder = c.holder;
        m_Object->lastPlaced = {0.0f, 0.2f, 0.0f};
        // Set last, after the reveal or hide and after the holder, so that the update starts from
        // exactly this point.
        m_Layer->SetPosition(m_Object->spriteId, c.start);
        Update();
        const Vector3 p = m_Object->GetPosition();
        // A dropped object lands on a random point, so the expected vector is left empty for that
        // case and only the field's bounds and the ground height are checked.
        if (!c.dropped)
        {
            ExpectNear(p, c.expected, c.what);
            continue;
        }
        EXPECT_EQ(m_Object->holder, WorldObject::kNobody);
        EXPECT_LE(std::fabs(p.x), 3.0f);
        EXPECT_LE(std::fabs(p.z), 3.0f);
        EXPECT_FLOAT_EQ(p.y, 0.2f);
        ExpectNear(m_Object->lastPlaced, p, "placed where it was drawn");
    }
}

TEST_F(WorldObjectTest, RelocationNeedsTheGameStateAsOwner)
{
    // Same layer and same kind of object; only the owning screen differs, so the owner alone
    // explains why it is not moved.
    WorldObject* other = WorldObject::New(flowtests::NewScreen(3), m_Layer);
    flowtests::Keep(other);
    other->SetGroundPosition(1.0f, 0.0f, 1.0f);
    other->Relocate();
    ExpectNear(other->GetPosition(), Vector3 {1.0f, 0.2f, 1.0f}, "not moved");
    // TearDown unregisters only the fixture's own object, so this second one has to be taken off
    // the bus here.
    Game::MessageDispatcher::RemoveListener(other);
}
}
