/*
 * Places a prop under a holder of its own and steps frames while the test itself writes the game
 * clock, which keeps two things apart: the fade moves with each frame, the prop's end comes with
 * elapsed time. ExpectedVolumes works out the fade independently, for comparison with the
 * channel's volume after each frame. Both tests use the same named channel and the static current,
 * so each lets its last prop end before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Components/AnimatedPropSound.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "InGameWorld.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Object.h"

namespace ingametests
{
namespace
{
using Game::AnimatedPropSound;
using QuorlEngine::GameObject;
using QuorlEngine::Object;

QuorlEngine::AudioSource* PropChannel() { return Game::GameAudio::FindChannel(Game::GameText<Game::PropChannelName>()); }

struct Prop
{
    GameObject* holder;
    AnimatedPropSound* sound;
};

// A prop placed now; its sound starts with the next frame.
Prop PlaceProp()
{
    GameObject* holder = GameObject::New(Text("Prop Holder"));
    GameObject* model = PlaceUnderHolder(Content::Prefabs::kPropModel, holder);
    return {holder, model->GetComponent<AnimatedPropSound>()};
}

// The channel's volume frame by frame as the steps of the fade make it: from 0.1 up by 0.03 to
// 1.0, then down by 0.018 to 0.
std::vector<float> ExpectedVolumes(int frames)
{
    std::vector<float> volumes;
    float volume = AnimatedPropSound::kStartVolume;
    bool rising = true;
    for (int i = 0; i < frames; ++i)
    {
        volume += rising ? AnimatedPropSound::kFadeInStep : -AnimatedPropSound::kFadeOutStep;
        // Thirty steps of 0.03 lead from 0.1 to 1.0. The comparison is strict, so a sum that lands
        // on 1.0 or just below it rises once more and is cut to 1.0 before the fall begins.
        if (volume > 1.0f)
        {
            volume = 1.0f;
            rising = false;
        }
        volume = std::max(volume, 0.0f);
        volumes.push_back(volume);
    }
    return volumes;
}

TEST(GameComponentsProp, TheChannelFadesInAndOutFrameByFrameAndThePropEndsAfterTwoSeconds)
{
    ASSERT_NE(PropChannel(), nullptr);
    Game::GameState::elapsedTime = 100.0f;
    const Prop prop = PlaceProp();
    ASSERT_NE(prop.sound, nullptr);
    // The game clock holds still, so the prop lives on while its fade runs its course.
    const std::vector<float> expected = ExpectedVolumes(120);
    // About 30 frames up and 56 down (1.0 / 0.018) fit into the 120, and the rest check that the
    // volume stays at 0.
    for (size_t frame = 0; frame < expected.size(); ++frame)
    {
        Game::GameState::elapsedTime = 100.0f;
        StepFrame();
        ASSERT_NEAR(PropChannel()->get_volume(), expected[frame], 1e-4) << "frame " << frame;
    }
    EXPECT_EQ(PropChannel()->get_clip(), Game::GameState::layerCommonClip);
    EXPECT_EQ(AnimatedPropSound::current, prop.sound);
    Game::GameState::elapsedTime = 102.0f;
    StepFrame();
    StepFrame();
    // The copied pointer stays non-null after the object ends, so op_Implicit has to tell whether
    // it still lives.
    EXPECT_FALSE(Object::op_Implicit(prop.holder));
    EXPECT_EQ(AnimatedPropSound::current, nullptr);
    EXPECT_EQ(PropChannel()->get_clip(), nullptr);   // stopped and cleared
}

TEST(GameComponentsProp, ANewerPropStopsTheOlderAndAnEndWhileFadingInStopsAtOnce)
{
    Game::GameState::elapsedTime = 200.0f;
    const Prop first = PlaceProp();
    StepFrame();
    const Prop second = PlaceProp();
    StepFrame();
    StepFrame();
    EXPECT_FALSE(Object::op_Implicit(first.holder));
    EXPECT_TRUE(Object::op_Implicit(second.holder));
    EXPECT_EQ(AnimatedPropSound::current, second.sound);
    EXPECT_GT(PropChannel()->get_volume(), AnimatedPropSound::kStartVolume);
    // Two steps of 0.03 from 0.1 give about 0.16, far from the peak.
    EXPECT_LT(PropChannel()->get_volume(), 0.5f);

    Game::GameState::elapsedTime = 202.0f;   // still fading in
    StepFrame();
    StepFrame();
    EXPECT_FALSE(Object::op_Implicit(second.holder));
    EXPECT_EQ(AnimatedPropSound::current, nullptr);
}
}
}
