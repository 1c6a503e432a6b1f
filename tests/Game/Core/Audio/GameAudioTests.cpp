#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Game/Core/GameAudio.h"
#include "GameAudioWorld.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Audio/AudioSource.h"
#include "ScriptingAPI/GameObject.h"
#include "TestSupport/PcmTestSignals.h"

namespace
{
using Game::GameAudio;
using ScriptSource = QuorlEngine::AudioSource;
using namespace gameaudiotests;

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

std::vector<ScriptSource*> Channels()
{
    return {GameAudio::channel0, GameAudio::channel1, GameAudio::channel2, GameAudio::channel3,
            GameAudio::channel4, GameAudio::channel5, GameAudio::channel6, GameAudio::channel7};
}

ScriptSource* Bank(VArrayOf<ScriptSource*>* bank, int slot) { return Vaxo::ArrayAt<ScriptSource*>(bank, slot); }

ScriptSource* Effect(int index) { return GameAudio::effectSources->get_Item(index); }

std::vector<int> PlayingSources()
{
    std::vector<int> playing;
    const std::vector<ScriptSource*> sources = OwnerSources();
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i]->get_isPlaying())
            playing.push_back(static_cast<int>(i));
    return playing;
}

float Peak(const std::vector<float>& mix)
{
    float peak = 0.0f;
    for (float sample : mix)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

class GameAudioTest : public ::testing::Test
{
protected:
    void SetUp() override { SilenceAll(); }
    void TearDown() override { SilenceAll(); }
};

TEST_F(GameAudioTest, TheOwnerHoldsTwentyEightSourcesWithPlayOnAwakeOffOnTheMusicAndThePlayerLayers)
{
    const std::vector<ScriptSource*> sources = OwnerSources();
    ASSERT_EQ(sources.size(), 28u);
    std::vector<ScriptSource*> made = Channels();
    for (VArrayOf<ScriptSource*>* bank : {GameAudio::playerChannelsB, GameAudio::playerChannelsC})
        for (int slot = 0; slot < 4; ++slot)
            made.push_back(Bank(bank, slot));
    ASSERT_EQ(GameAudio::effectSources->get_Count(), 12);
    for (int i = 0; i < 12; ++i)
        made.push_back(Effect(i));
    EXPECT_EQ(made, sources) << "the sources in the order they were made";
    EXPECT_EQ(std::set<ScriptSource*>(made.begin(), made.end()).size(), 28u);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Bank(GameAudio::playerChannelsA, slot), Channels()[2 + slot]) << slot;

    // channel 0 to 7, player banks B and C, the twelve effect sources
    const std::vector<bool> playOnAwake = {false, true, false, false, false, false, true, true,   //
                                           false, false, false, false, false, false, false, false, //
                                           true,  true, true,  true,  true,  true,  true,  true,  true, true, true, true};
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(Native(sources[i]).GetPlayOnAwake(), playOnAwake[i]) << "source " << i;
}

TEST_F(GameAudioTest, EachChannelNamePlaysAndStopsItsOwnChannel)
{
    const char* const names[] = {"music", "loop", "layer1", "layer2", "layer3", "layer4", "layer5", "prop"};
    const std::vector<ScriptSource*> sources = OwnerSources();
    for (int channel = 0; channel < 8; ++channel)
    {
        SCOPED_TRACE(names[channel]);
        GameAudio::PlayOnChannel(Text(names[channel]), Clip("Long"), true, 0.5f);
        EXPECT_EQ(PlayingSources(), std::vector<int> {channel});
        ::AudioSource& played = Native(sources[static_cast<size_t>(channel)]);
        EXPECT_TRUE(played.GetLoop());
        EXPECT_FLOAT_EQ(played.GetVolume(), 0.5f);
        EXPECT_EQ(sources[static_cast<size_t>(channel)]->get_clip(), Clip("Long"));
        EXPECT_TRUE(GameAudio::IsChannelPlaying(Text(names[channel])));

        GameAudio::SetChannelVolume(Text(names[channel]), 0.25f);
        EXPECT_FLOAT_EQ(played.GetVolume(), 0.25f);
        GameAudio::PauseChannel(Text(names[channel]));
        EXPECT_FALSE(GameAudio::IsChannelPlaying(Text(names[channel])));
        GameAudio::StopChannel(Text(names[channel]));
        EXPECT_EQ(sources[static_cast<size_t>(channel)]->get_clip(), nullptr);
    }
}

TEST_F(GameAudioTest, ANameOfNoChannelDoesNothingAndIsNotPlaying)
{
    GameAudio::PlayOnChannel(Text("music"), Clip("Long"), true, 0.5f);
    const std::vector<ScriptSource*> sources = OwnerSources();
    for (const char* name : {"", "Music", "MUSIC", "music ", "layer", "layer0", "layer6", "prop1", "channel0"})
    {
        SCOPED_TRACE(name);
        GameAudio::PlayOnChannel(Text(name), Clip("Short"), true, 0.9f);
        GameAudio::SetChannelVolume(Text(name), 0.1f);
        GameAudio::PauseChannel(Text(name));
        GameAudio::StopChannel(Text(name));
        EXPECT_FALSE(GameAudio::IsChannelPlaying(Text(name)));
        EXPECT_EQ(PlayingSources(), std::vector<int> {0}) << "only the music plays";
        EXPECT_FLOAT_EQ(Native(sources[0]).GetVolume(), 0.5f);
        EXPECT_EQ(sources[0]->get_clip(), Clip("Long"));
    }
    EXPECT_FALSE(GameAudio::IsChannelPlaying(nullptr));
}

TEST_F(GameAudioTest, AMissingOrDestroyedSourceIsLeftAlone)
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Text("Doomed Speaker"));
    ScriptSource* destroyed = holder->AddComponent<ScriptSource>();
    QuorlEngine::Object::DestroyImmediate(holder);
    for (ScriptSource* absent : {static_cast<ScriptSource*>(nullptr), destroyed})
    {
        GameAudio::PlaySource(absent, Clip("Long"), true, 1.0f);
        GameAudio::SetVolume(absent, 0.5f);
        GameAudio::StopSource(absent);
    }
    EXPECT_TRUE(PlayingSources().empty());
}

TEST_F(GameAudioTest, AStoppedChannelKeepsNoClipSoALaterPlayIsSilent)
{
    GameAudio::PlayOnChannel(Text("loop"), Clip("Long"), true, 1.0f);
    ASSERT_TRUE(GameAudio::IsChannelPlaying(Text("loop")));
    GameAudio::StopChannel(Text("loop"));
    EXPECT_EQ(GameAudio::channel1->get_clip(), nullptr);
    GameAudio::channel1->Play();
    int rate = 0;
    const std::vector<float> mix = MixSeconds(0.1, &rate);
    EXPECT_FALSE(GameAudio::IsChannelPlaying(Text("loop")));
    EXPECT_EQ(Peak(mix), 0.0f) << "nothing is heard";
}

TEST_F(GameAudioTest, ThirteenOneShotsInOneFramePlayOnTheTwelveEffectSourcesAndTheLastIsDropped)
{
    Effect(3)->set_loop(true);
    for (int i = 0; i < 12; ++i)
        GameAudio::PlayClip(Clip("Long"), 0.8f);
    GameAudio::PlayClip(Clip("Short"), 1.0f);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Effect(i)->get_isPlaying());
        EXPECT_EQ(Effect(i)->get_clip(), Clip("Long"));
        EXPECT_FLOAT_EQ(Native(Effect(i)).GetVolume(), 0.8f);
        EXPECT_FLOAT_EQ(Native(Effect(i)).GetPitch(), 1.0f);
        EXPECT_FALSE(Native(Effect(i)).GetLoop());
    }
    for (ScriptSource* source : OwnerSources())
        EXPECT_NE(source->get_clip(), Clip("Short")) << "the thirteenth is not heard";
    EXPECT_EQ(PlayingSources().size(), 12u);
}

TEST_F(GameAudioTest, AOneShotTakesTheLowestFinishedSourceWhileTheOthersPlay)
{
    GameAudio::PlayClip(Clip("Short"), 1.0f);
    for (int i = 1; i < 12; ++i)
        GameAudio::PlayClip(Clip("Long"), 1.0f);
    ASSERT_TRUE(MixUntil([] { return !Effect(0)->get_isPlaying(); }, 0.5)) << "the short clip ends";
    GameAudio::PlayClip(Clip("Tone440"), 0.5f);
    EXPECT_EQ(Effect(0)->get_clip(), Clip("Tone440"));
    EXPECT_TRUE(Effect(0)->get_isPlaying());
    for (int i = 1; i < 12; ++i)
    {
        EXPECT_TRUE(Effect(i)->get_isPlaying()) << i;
        EXPECT_EQ(Effect(i)->get_clip(), Clip("Long")) << i;
    }
}

TEST_F(GameAudioTest, APitchedOneShotPlaysAtFullVolumeAndAPlainOneAtPitchOne)
{
    struct Case
    {
        bool pitched;
        float value;
        float pitch;
        float volume;
    };
    for (const Case& c : {Case {true, 1.5f, 1.5f, 1.0f}, Case {false, 0.4f, 1.0f, 0.4f}, Case {true, 0.75f, 0.75f, 1.0f}})
    {
        SCOPED_TRACE(c.value);
        SilenceAll();
        // The reused source last played otherwise.
        GameAudio::PlaySource(Effect(0), Clip("Short"), true, 0.3f);
        Effect(0)->set_pitch(2.0f);
        GameAudio::StopSource(Effect(0));
        if (c.pitched)
            GameAudio::PlayClipPitched(Clip("Long"), c.value);
        else
            GameAudio::PlayClip(Clip("Long"), c.value);
        EXPECT_EQ(Effect(0)->get_clip(), Clip("Long"));
        EXPECT_FLOAT_EQ(Native(Effect(0)).GetPitch(), c.pitch);
        EXPECT_FLOAT_EQ(Native(Effect(0)).GetVolume(), c.volume);
        EXPECT_FALSE(Native(Effect(0)).GetLoop());
    }
}

TEST_F(GameAudioTest, AToneOnTheFirstLayerChannelIsHeardInTheMixAtItsPitch)
{
    GameAudio::PlayOnChannel(Text("layer1"), Clip("Tone440"), true, 1.0f);
    int rate = 0;
    const std::vector<float> mix = MixSeconds(0.25, &rate);
    const double atTone = pcmsignals::PowerAt(mix, kToneFrequency, rate);
    EXPECT_GT(atTone, 1.0);
    for (double other : {220.0, 330.0, 660.0, 880.0})
        EXPECT_GT(atTone, 100.0 * pcmsignals::PowerAt(mix, other, rate)) << other;

    GameAudio::StopChannel(Text("layer1"));
    // The first block after the stop was mixed with the tone before it.
    const std::vector<float> after = MixSeconds(0.2, &rate);
    EXPECT_EQ(Peak(std::vector<float>(after.begin() + static_cast<long>(after.size() / 2), after.end())), 0.0f) << "a stopped channel is silent";
}
}
