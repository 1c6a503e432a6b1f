/*
 * Starts effect moments through the static calls of EffectPlacer and checks what they do to the
 * rest of the game: the slow-motion factor, the players' states, the prop, the camera, the sprites
 * and the messages. Game time stands still unless a test adds to GameState::elapsedTime, and the
 * placer sees the new time only when Update is called, so the two go in pairs. ModeFlags::modeFlag
 * decides whether a moment ends by itself, and tests that wait for an end set it first. Nearly
 * everything touched is global, so the fixture restores or clears it afterwards.
 */
#include <gtest/gtest.h>

#include "FlowTestWorld.h"
#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Modes/ModeDefault/ModeFlags.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "TestSupport/StandInPlayer.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "WidgetWorld.h"

namespace
{
using Game::EffectPlacer;
using Game::GameState;
using Game::GameTuning;
using QuorlEngine::Vector3;
using standin::StandInPlayer;

// A placer on an effect layer of its own, four stand-in players, a world object and a camera rig,
// with the channels 8 and 13 recorded; the game state's fields it changes are put back after.
class EffectPlacerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameState::mode = 0;
        GameState::elapsedTime = 50.0f;
        GameTuning::slowMotionFactor = 1.0f;
        GameState::savedSpeedFactor = 0.0f;
        GameState::worldSprites = widgettests::NewLayer(16);
        GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(4);
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            StandInPlayer* player = StandInPlayer::New(slot);
            // The players stand in a row at x = 0, 2, 4 and 6 with z = 4, so the one in slot 2 is
            // at (4, 0, 4).
            player->position = {2.0f * static_cast<float>(slot), 0.0f, 4.0f};
            flowtests::Keep(player);
            Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot) = Vaxo::AsInterface<Game::ICharacter>(player);
        }
        // No prefabs: the prop works without anything to show.
        GameState::worldObject = Game::WorldObject::New(nullptr, GameState::worldSprites);
        flowtests::Keep(GameState::worldObject);
        GameState::cameraRig = Game::CameraRig::New();
        // The rig uses the layer's camera, and the shakes are counted on that camera's game
        // object.
        GameState::cameraRig->camera = GameState::worldSprites->camera;
        flowtests::Keep(GameState::cameraRig);
        // Building the placer also makes it the one the static calls work on, which is why the
        // tests can start a moment through the class and read the result from m_Placer.
        m_Placer = EffectPlacer::New(nullptr);
        flowtests::Keep(m_Placer);
        widgettests::RecordChannel(EffectPlacer::kEndChannel);
        widgettests::RecordChannel(Game::WorldObject::kCommandChannel);
        standin::Journal().clear();
    }
    void TearDown() override
    {
        // Has to come before worldObject is cleared below, because the pointer is what names the
        // listener to remove.
        Game::MessageDispatcher::RemoveListener(GameState::worldObject);
        GameState::mode = m_Kept.mode;
        GameState::elapsedTime = m_Kept.clock;
        GameState::players = m_Kept.players;
        GameState::worldSprites = m_Kept.sprites;
        GameState::worldObject = nullptr;
        GameState::cameraRig = m_Kept.rig;
        GameTuning::slowMotionFactor = m_Kept.slowMotion;
        GameTuning::lowMemoryDevice = m_Kept.lowMemory;
        Game::ModeDefault::ModeFlags::modeFlag = false;
        EffectPlacer::instance = nullptr;
        flowtests::ResetWorld();
    }

    // The shakes the rig's camera has had: each is a tween runner of its own on it.
    static int Shakes()
    {
        // The camera may carry other runners too, so the tests compare this number before and
        // after and do not expect an absolute one.
        return GameState::cameraRig->camera->get_gameObject()->GetComponents(QuorlEngine::TypeOf<Game::TweenRunner>())->length;
    }
    int EffectSprites() { return GameState::worldSprites->CountOfKind(Game::EffectSprite::kSpriteKind); }
    // Runs the placer's update directly, without a frame, so no time passes but what the test has
    // added.
    void Update() { m_Placer->OnSpriteUpdateBody(); }
    // Whether the player of the slot is being blasted away (its state 6).
    static bool Blasted(int32_t slot) { return Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot)->GetStateIndex() == 6; }

    struct Kept
    {
        // These initialisers run when the fixture is constructed, before SetUp, so they hold the
        // values from before the test's changes.
        int32_t mode = GameState::mode;
        float clock = GameState::elapsedTime;
        VArrayOf<Game::ICharacter*>* players = GameState::players;
        Game::SpriteLayer* sprites = GameState::worldSprites;
        Game::CameraRig* rig = GameState::cameraRig;
        float slowMotion = GameTuning::slowMotionFactor;
        bool lowMemory = GameTuning::lowMemoryDevice;
    } m_Kept;
    EffectPlacer* m_Placer;
};

TEST_F(EffectPlacerTest, AMomentAtAPlayerMovesThePropHalfwayAndTheOthersReact)
{
    GameState::worldObject->SetGroundPosition(0.0f, 0.0f, 0.0f);
    const int shakes = Shakes();
    EffectPlacer::StartAtPlayer(2);
    EXPECT_EQ(Shakes(), shakes) << "a moment at a player does not shake";
    EXPECT_TRUE(m_Placer->active);
    EXPECT_FLOAT_EQ(GameTuning::slowMotionFactor, 0.6f);
    EXPECT_EQ(EffectSprites(), 1);
    // The player at whom the moment starts is left out of the blast; the other three are sent into
    // state 6.
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Blasted(slot), slot != 2) << "slot " << slot;
    const Vector3 prop = GameState::worldObject->GetPosition();
    // Halfway between the prop at (0, 0, 0) and the player at (4, 0, 4) is (2, 0, 2).
    EXPECT_FLOAT_EQ(prop.x, 2.0f);
    EXPECT_FLOAT_EQ(prop.z, 2.0f);
    EXPECT_FLOAT_EQ(EffectPlacer::GetEffectPoint().z, 0.0f) << "the point is where the prop was";
}

TEST_F(EffectPlacerTest, LowMemoryGoesWithoutTheBurstButKeepsTheMoment)
{
    GameTuning::lowMemoryDevice = true;
    // Without this flag the moment would not end on its own, and the checks on its end below would
    // fail.
    Game::ModeDefault::ModeFlags::modeFlag = true;
    const int shakes = Shakes();
    EffectPlacer::StartCentral();
    EXPECT_EQ(EffectSprites(), 0);
    EXPECT_FLOAT_EQ(GameTuning::slowMotionFactor, 0.6f);
    // A central moment shakes the camera once, unlike one at a player, and the loop below finds
    // all four players blasted.
    EXPECT_EQ(Shakes(), shakes + 1);
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(Blasted(slot)) << "slot " << slot;
    // The moment starts at 50, so this stops just short of its half second; the further 0.01
    // reaches 50.5 and ends it.
    GameState::elapsedTime += 0.49f;
    Update();
    EXPECT_TRUE(m_Placer->active) << "half a second of game clock";
    GameState::elapsedTime += 0.01f;
    Update();
    EXPECT_FALSE(m_Placer->active);
    EXPECT_FLOAT_EQ(GameTuning::slowMotionFactor, 1.0f);
    EXPECT_EQ(widgettests::CountInJournal("EffectMomentOver"), 1);
    EXPECT_EQ(widgettests::CountInJournal("WorldObjectBeginWaiting"), 0) << "only mode 5 starts the corner run";
}

TEST_F(EffectPlacerTest, InModeFiveTheCornerRunIsToldBeforeTheMomentsEnd)
{
    GameState::mode = 5;
    Game::ModeDefault::ModeFlags::modeFlag = true;
    EffectPlacer::StartCentral();
    GameState::elapsedTime += 0.5f;
    Update();
    const std::vector<std::string>& journal = flowtests::Journal();
    const auto waiting = std::find_if(journal.begin(), journal.end(), [](const std::string& e) { return e.find("ch=13 WorldObjectBeginWaiting") != std::string::npos; });
    const auto over = std::find_if(journal.begin(), journal.end(), [](const std::string& e) { return e.find("ch=8 EffectMomentOver") != std::string::npos; });
    // Both entries have to be found before their positions are compared: a missing one would count
    // as the journal's end and could pass for a late message.
    ASSERT_NE(waiting, journal.end());
    ASSERT_NE(over, journal.end());
    EXPECT_LT(waiting - journal.begin(), over - journal.begin());
    // The world object received the message itself; the journal alone would show only that it was
    // sent.
    EXPECT_EQ(GameState::worldObject->cornerState, Game::CornerRunState::Waiting);
}

TEST_F(EffectPlacerTest, TheEndOfAMomentLetsThePlayersStillBlastedSteerAgain)
{
    Game::ModeDefault::ModeFlags::modeFlag = true;
    // The array holds interface references; the cast back relies on such a reference having the
    // same address as the player object.
    auto* driver = reinterpret_cast<StandInPlayer*>(Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, 2));
    // A state other than 0 and 6 tells two things apart: the moment leaves its own player alone,
    // and its end returns to 0 only the players still in state 6.
    driver->stateIndex = 4;
    EffectPlacer::StartAtPlayer(2);
    // Half of the moment's length, so the blasted players must still be in state 6; the second
    // quarter of a second ends it.
    GameState::elapsedTime += 0.25f;
    Update();
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot)->GetStateIndex(), slot == 2 ? 4 : 6) << "during the moment, slot " << slot;
    GameState::elapsedTime += 0.25f;
    Update();
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot)->GetStateIndex(), slot == 2 ? 4 : 0) << "after the moment, slot " << slot;
}

TEST_F(EffectPlacerTest, OutsideTheFlaggedModesAMomentWaitsForAReset)
{
    Game::ModeDefault::ModeFlags::modeFlag = false;
    EffectPlacer::StartCentral();
    // Twenty times the usual half second, so a moment that could run out by itself would be over.
    GameState::elapsedTime += 10.0f;
    Update();
    EXPECT_TRUE(m_Placer->active);
    EXPECT_EQ(widgettests::CountInJournal("EffectMomentOver"), 0);
    // A reset clears the active mark and restores the speed as the normal end does, but sends no
    // EffectMomentOver, so listeners cannot rely on that message after a reset.
    EffectPlacer::Reset();
    EXPECT_FALSE(m_Placer->active);
    EXPECT_FLOAT_EQ(GameTuning::slowMotionFactor, 1.0f);
    EXPECT_EQ(widgettests::CountInJournal("EffectMomentOver"), 0) << "a reset tells no one";
}
}
