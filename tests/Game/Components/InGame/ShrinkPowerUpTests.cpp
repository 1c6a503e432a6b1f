/*
 * Steps a scene of spawned characters frame by frame and checks what a shrink does to the model's
 * size level and to the three player layer volumes, how long it lasts and how it ends. A shrink is
 * a component on the character's model, added first and then begun with the character. The tests
 * reach its end by letting it run out, by End, by EndAll or by a grow on the same model. Layer
 * volumes are set to telling values before an ending, so an ended shrink and a cancelled one give
 * different results.
 */
#include <gtest/gtest.h>

#include "PowerUpScene.h"

namespace ingametests
{
namespace
{
using Game::EnlargeBoost;
using Game::GameState;
using Game::ShrinkPowerUp;

class GameComponentsShrink : public PowerUpScene
{
protected:
    ShrinkPowerUp* Shrink(Character* character)
    {
        ShrinkPowerUp* shrink = character->get_Model()->AddComponent<ShrinkPowerUp>();
        shrink->Begin(character);
        return shrink;
    }
};

TEST_F(GameComponentsShrink, ItLastsTenSecondsOfUnpausedPlay)
{
    Character* character = SpawnedCharacter(0, {-3.0f, 0.0f, 0.0f});
    Shrink(character);
    EXPECT_EQ(character->get_SizeLevel(), ShrinkPowerUp::kSmallLevel);
    // Four seconds at sixty frames a second use up part of the ten. The eight paused seconds would
    // bring the total to twelve, past the end, if the countdown did not stand still.
    StepFrames(4 * 60);
    Game::CountdownTimer::PauseAll();
    StepFrames(8 * 60);
    EXPECT_NE(On<ShrinkPowerUp>(character), nullptr);
    Game::CountdownTimer::ResumeAll();
    EXPECT_NEAR(SecondsCarried<ShrinkPowerUp>(character), 6.0, 0.05);
    EXPECT_EQ(character->get_SizeLevel(), 0);
}

TEST_F(GameComponentsShrink, OnlyTheCarrierHearsTheSmallLayerAndGetsTheNormalOneBack)
{
    const struct
    {
        bool carrier;
        std::vector<float> during;
        std::vector<float> after;
    } cases[] = {
        {false, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {true, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.carrier);
        Character* character = SpawnedCharacter(1, {-3.0f, 0.0f, 0.0f});
        GameState::focusPlayer = row.carrier ? 1 : -1;
        // All three layers start at 0.5, so a 0.5 left in the middle one shows it was not touched,
        // while the outer two go silent whether or not the carrier has the focus.
        SetLayers(1, 0.5f);
        ShrinkPowerUp* shrink = Shrink(character);
        EXPECT_EQ(Layers(1), row.during);
        // From silence, the end turns a layer up only for the carrier.
        SetLayers(1, 0.0f);
        ShrinkPowerUp::End(shrink);
        EXPECT_EQ(Layers(1), row.after);
        character->Despawn();
    }
}

TEST_F(GameComponentsShrink, EndingAllReturnsEveryShrunkModelToItsSizeAndRemovesTheComponents)
{
    Character* first = SpawnedCharacter(0, {-3.0f, 0.0f, 0.0f});
    Character* second = SpawnedCharacter(1, {3.0f, 0.0f, 0.0f});
    const int32_t timersBefore = CountdownTimers();
    Shrink(first);
    Shrink(second);
    StepFrame();
    GameState::focusPlayer = 0;
    // An end on the focus player would give 1, 0, 0, so an unchanged 0.25 proves that none took
    // place.
    SetLayers(0, 0.25f);
    ShrinkPowerUp::EndAll();
    StepFrame();
    EXPECT_EQ(first->get_SizeLevel(), 0);
    EXPECT_EQ(second->get_SizeLevel(), 0);
    EXPECT_EQ(On<ShrinkPowerUp>(first), nullptr);
    EXPECT_EQ(On<ShrinkPowerUp>(second), nullptr);
    // Cancelled, not ended: the layers stay as they were.
    EXPECT_EQ(Layers(0), (std::vector<float> {0.25f, 0.25f, 0.25f}));
    // Their countdowns went with them.
    StepFrame();
    EXPECT_EQ(CountdownTimers(), timersBefore);
}

TEST_F(GameComponentsShrink, AShrinkAndAGrowOnOneModelEachFinishTheOther)
{
    Character* character = SpawnedCharacter(0, {-3.0f, 0.0f, 0.0f});
    character->get_Model()->AddComponent<EnlargeBoost>()->Attach(Vaxo::AsInterface<Game::ICharacter>(character));
    ASSERT_EQ(character->get_SizeLevel(), 1);
    Shrink(character);
    StepFrame();
    EXPECT_EQ(On<EnlargeBoost>(character), nullptr);
    EXPECT_EQ(character->get_SizeLevel(), ShrinkPowerUp::kSmallLevel);

    // The same meeting the other way round: the level must settle at 1, not at the 0 that a shrink
    // leaves when it ends alone.
    character->get_Model()->AddComponent<EnlargeBoost>()->Attach(Vaxo::AsInterface<Game::ICharacter>(character));
    StepFrame();
    EXPECT_EQ(On<ShrinkPowerUp>(character), nullptr);
    EXPECT_EQ(character->get_SizeLevel(), 1);
}
}
}
