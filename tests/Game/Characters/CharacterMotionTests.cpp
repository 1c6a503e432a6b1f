/*
 * The steering and charge tests run on a bare MotionRecord, while the friction, arena and control
 * tests write straight into a spawned character's motion, sprite record or panel and then call a
 * single method. Tuning values are assigned after the CharacterScene is built, because its
 * constructor resets them to their defaults. The stop speed test needs no scene, as it calls only
 * a static function.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CharacterScene.h"
#include "Game/Characters/CharacterMotion.h"
#include "Game/Characters/PanelStub.h"
#include "Game/Characters/PlayerPanel.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// The motion record's curves and the charge, and the control's edges and friction on a spawned
// character.
namespace
{
using Game::GameTuning;
using Game::MotionRecord;
using QuorlEngine::Vector3;

// An active of 0 means the button is down, as the step table further on expects. It is set after
// the default constructor has run so that the constructor cannot overwrite it.
template<class Panel>
Panel* PanelWithButton(int32_t active)
{
    auto* panel = static_cast<Panel*>(Vaxo::NewObject(VClassOf<Panel>::Get()));
    Vaxo::RunDefaultConstructor(panel);
    panel->active = active;
    return panel;
}

struct SteerCase
{
    bool enlarged;
    float heldSeconds;
    float expected;
};

TEST(GameCharactersMotion, SteerRateHoldsTheMaximumThenFallsOverTheRampToTheMinimum)
{
    charactertests::CharacterScene scene;
    GameTuning::steerRateMin = 2.0f, GameTuning::steerRateMax = 10.0f, GameTuning::steerRateRamp = 2.0f, GameTuning::steerRateHold = 0.5f;
    GameTuning::bigSteerRateMin = 1.0f, GameTuning::bigSteerRateMax = 5.0f, GameTuning::bigSteerRateRamp = 1.0f, GameTuning::bigSteerRateHold = 1.0f;
    // Past the hold the rate falls in a straight line. Held for 1.5 s, (1.5 - 0.5) / 2 is half the
    // ramp, so 10 - 0.5 * 8 = 6; enlarged, (1.5 - 1) / 1 gives 5 - 0.5 * 4 = 3. The 9 second row
    // checks that the rate does not fall below the minimum.
    const SteerCase cases[] = {
        {false, 0.0f, 10.0f}, {false, 0.5f, 10.0f}, {false, 1.5f, 6.0f}, {false, 2.5f, 2.0f}, {false, 9.0f, 2.0f},
        {true, 1.0f, 5.0f},   {true, 1.5f, 3.0f},   {true, 2.5f, 1.0f},
    };
    for (const SteerCase& c : cases)
    {
        MotionRecord record = MotionRecord::Make();
        record.SetEnlarged(c.enlarged);
        EXPECT_FLOAT_EQ(record.SteerRate(c.heldSeconds), c.expected) << "enlarged " << c.enlarged << " held " << c.heldSeconds;
    }
}

TEST(GameCharactersMotion, ChargeCapsAtFullAndADashTakesItOnlyWhenArmed)
{
    charactertests::CharacterScene scene;
    MotionRecord record = MotionRecord::Make();
    EXPECT_TRUE(record.armed);
    int frames = 0;
    while (!record.AddCharge())
        ++frames;
    EXPECT_GE(frames, 15) << "0.0075 a step reaches 0.12 on the sixteenth step (or the next, by rounding)";
    EXPECT_LE(frames, 16);
    EXPECT_FLOAT_EQ(record.charge, GameTuning::chargeFull);
    EXPECT_TRUE(record.AddCharge());
    EXPECT_FLOAT_EQ(record.charge, GameTuning::chargeFull) << "capped";
    EXPECT_FLOAT_EQ(record.TakeCharge(), GameTuning::chargeFull);
    EXPECT_FLOAT_EQ(record.charge, 0.0f) << "a full charge goes back to 0";
    EXPECT_FLOAT_EQ(record.TakeCharge(), 0.0f) << "a second dash without a press is not armed";

    // A dash disarms the record, so the flag is set by hand before each further one. What remains
    // fits the charge less a full one, with minus a full one as the floor: 0.06 - 0.12 leaves
    // -0.06, and -0.06 - 0.12 would be -0.18 but stops at -0.12.
    record.armed = true;
    record.charge = GameTuning::chargeFull / 2.0f;
    EXPECT_FLOAT_EQ(record.TakeCharge(), GameTuning::chargeFull / 2.0f);
    EXPECT_FLOAT_EQ(record.charge, -GameTuning::chargeFull / 2.0f) << "half a charge leaves a debt of half";
    record.armed = true;
    EXPECT_FLOAT_EQ(record.TakeCharge(), 0.0f) << "a debt releases nothing";
    EXPECT_FLOAT_EQ(record.charge, -GameTuning::chargeFull) << "and is bounded by a full charge";
}

TEST(GameCharactersMotion, FrictionSlowsAFastBodyAndStopsOneAtTheThreshold)
{
    charactertests::CharacterScene scene;
    Game::Character* character = scene.SpawnedCharacter(0, Vector3 {});
    struct Case
    {
        Vector3 velocity;
        Vector3 expected;
    };
    // A step takes 0.02 off the speed, against the direction of travel. The last two rows must
    // stop dead: 0.05 would otherwise go on at 0.03, and -0.01 would turn round to 0.01.
    const Case cases[] = {
        {{0.5f, 0.0f, 0.0f}, {0.48f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -0.3f}, {0.0f, 0.0f, -0.28f}},
        {{0.05f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -0.01f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        // Velocity is kept in both the sprite's record and the motion, so both are set and the
        // result does not hang on which one is read.
        scene.layer->Record(character->spriteId).velocity = c.velocity;
        character->motion->current.velocity = c.velocity;
        const Vector3 result = character->ApplyFriction();
        EXPECT_NEAR(result.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(result.z, c.expected.z, 1e-6f);
        EXPECT_NEAR(scene.layer->Record(character->spriteId).velocity.x, c.expected.x, 1e-6f) << "the sprite moves alike";
        EXPECT_NEAR(scene.layer->Record(character->spriteId).velocity.z, c.expected.z, 1e-6f);
    }
    GameTuning::frameStep = 2.0f;
    // Flagging the motion record alone selects bigFriction without resizing the character. The
    // loss is 0.05 * 2 = 0.1, hence 0.9.
    character->motion->current.SetEnlarged(true);
    GameTuning::bigFriction = 0.05f;
    character->motion->current.velocity = scene.layer->Record(character->spriteId).velocity = Vector3 {1.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(character->ApplyFriction().x, 0.9f) << "the enlarged loss times the frame step";
}

TEST(GameCharactersMotion, TheStopSpeedTestOnTheSquaredSpeedAgreesWithTheSpeedOnEveryFloatNearTheThreshold)
{
    constexpr float kThresholdSquare = Game::Character::kStopSpeed * Game::Character::kStopSpeed;
    float squared = kThresholdSquare;
    // The squared threshold is itself rounded, so a disagreement would sit very close to it. The
    // walk goes 4096 floats down, then tests upwards through the threshold to 4095 above it.
    for (int step = 0; step < 4096; ++step)
        squared = std::nextafter(squared, 0.0f);
    for (int step = 0; step < 8192; ++step, squared = std::nextafter(squared, 1.0f))
        ASSERT_EQ(Game::Character::IsAboveStopSpeed(squared), std::sqrt(squared) > Game::Character::kStopSpeed) << std::hexfloat << squared;
    // For NaN the comparison on the root is false, so a test turned round to "not at or below"
    // would fail here.
    const float others[] = {0.0f, 1e-30f, 1.0f, 1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float other : others)
        EXPECT_EQ(Game::Character::IsAboveStopSpeed(other), std::sqrt(other) > Game::Character::kStopSpeed) << other;
}

TEST(GameCharactersMotion, OutOfArenaPastTheEdgeUnlessASpriteTweenRuns)
{
    charactertests::CharacterScene scene;
    Game::Character* character = scene.SpawnedCharacter(0, Vector3 {});
    GameTuning::arenaSize = 5.0f;
    // 3 and 4 give a distance of exactly 5, which is still inside; 4.01 gives about 5.008.
    character->motion->current.position = Vector3 {3.0f, 0.0f, 4.0f};
    EXPECT_FALSE(character->IsOutOfArena()) << "exactly on the edge";
    character->motion->current.position = Vector3 {3.0f, 0.0f, 4.01f};
    EXPECT_TRUE(character->IsOutOfArena());
    scene.layer->AddTween(character->spriteId, 0, 0, Vector3 {}, Vector3 {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f);
    EXPECT_FALSE(character->IsOutOfArena()) << "a running tween keeps it in";
}

// The character finds its panel's class once per panel object: the control must still follow
// every change of the panel, to another player panel, to another class (a stub's button is not a
// player panel's) and to none.
TEST(GameCharactersMotion, TheControlIsHeldWhileThePlayerPanelItHasNowIsDown)
{
    charactertests::CharacterScene scene;
    Game::Character* character = scene.SpawnedCharacter(0, Vector3 {});
    Game::PlayerPanel* first = PanelWithButton<Game::PlayerPanel>(0);
    Game::PlayerPanel* second = PanelWithButton<Game::PlayerPanel>(1);
    Game::PanelStub* stub = PanelWithButton<Game::PanelStub>(0);
    struct Step
    {
        VObject* panel;
        int32_t firstButton;
        bool held;
    };
    // The button of first is written on each step, even when another panel or none is set. On the
    // stub step and the later null step it is down, so a panel or class remembered too long would
    // answer true.
    const Step steps[] = {
        {nullptr, 0, false}, {first, 0, true}, {first, 1, false}, {second, 1, false}, {first, 0, true},
        {stub, 0, false},    {first, 0, true}, {nullptr, 0, false}, {first, 0, true},
    };
    int step = 0;
    for (const Step& s : steps)
    {
        character->panel = s.panel;
        first->set_Active(s.firstButton);
        EXPECT_EQ(character->IsControlHeld(), s.held) << "step " << step++;
    }
}
}
