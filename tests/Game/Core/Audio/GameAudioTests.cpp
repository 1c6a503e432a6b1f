/*
 * Drives the static calls of the game audio against real sources and checks the outcome on the
 * sources themselves or in the mixed sound. Sound takes one of two ways: by name to one of eight
 * fixed channels, or as a one-shot to the first free one of twelve effect sources. All tests share
 * the sources of one owner object, so the fixture stops them and clears their clips before and
 * after a test. Time passes for the sources only when a test mixes, so plays made without mixing
 * in between all overlap. The themed sounds also depend on lists and a running index in the game
 * state, which those tests set up first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "GameAudioWorld.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Audio/AudioSource.h"
#include "ScriptingAPI/GameObject.h"
#include "TestSupport/PcmTestSignals.h"

namespace
{
using Game::GameAudio;
using ScriptClip = QuorlEngine::AudioClip;
using ScriptSource = QuorlEngine::AudioSource;
using namespace gameaudiotests;
using offlineaudio::Clip;
using offlineaudio::MixSeconds;
using offlineaudio::MixUntil;
using offlineaudio::Peak;

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

// In channel order, which is also the order of the first eight of the owner's sources, so an index
// here and one into OwnerSources mean the same source.
std::vector<ScriptSource*> Channels()
{
    return {GameAudio::channel0, GameAudio::channel1, GameAudio::channel2, GameAudio::channel3,
            GameAudio::channel4, GameAudio::channel5, GameAudio::channel6, GameAudio::channel7};
}

ScriptSource* Bank(VArrayOf<ScriptSource*>* bank, int slot) { return Vaxo::ArrayAt<ScriptSource*>(bank, slot); }

ScriptSource* Effect(int index) { return GameAudio::effectSources->get_Item(index); }

// Gives positions in the owner's list rather than pointers: 0 to 7 are the channels, and a single
// value compared against it proves that no other source plays.
std::vector<int> PlayingSources()
{
    std::vector<int> playing;
    const std::vector<ScriptSource*> sources = OwnerSources();
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i]->get_isPlaying())
            playing.push_back(static_cast<int>(i));
    return playing;
}

// The sources outlive the tests, so a clip left playing would occupy an effect source or show up
// in the next test's list of playing sources.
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
    // The 28 are 8 channels, 4 and 4 from banks B and C, and 12 effect sources. Bank A adds none,
    // because its four slots are channels 2 to 5 again.
    std::vector<ScriptSource*> made = Channels();
    for (VArrayOf<ScriptSource*>* bank : {GameAudio::playerChannelsB, GameAudio::playerChannelsC})
        for (int slot = 0; slot < 4; ++slot)
            made.push_back(Bank(bank, slot));
    ASSERT_EQ(GameAudio::effectSources->get_Count(), 12);
    for (int i = 0; i < 12; ++i)
        made.push_back(Effect(i));
    EXPECT_EQ(made, sources) << "the sources in the order they were made";
    // A set drops repeats, so 28 entries here mean that no source stands in two of the places
    // collected above.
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
    const char* const names[] = {Game::MusicChannelName,  Game::LoopChannelName,   Game::Layer1ChannelName, Game::Layer2ChannelName,
                                 Game::Layer3ChannelName, Game::Layer4ChannelName, Game::Layer5ChannelName, Game::PropChannelName};
    EXPECT_EQ((std::vector<std::string>(std::begin(names), std::end(names))),
              (std::vector<std::string> {"music", "loop", "layer1", "layer2", "layer3", "layer4", "layer5", "prop"}));
    // The names of layers start at index 2, so layer 1 is names[2], "layer1", and layer 5 is
    // names[6], "layer5".
    for (int layer = 1; layer <= 5; ++layer)
        EXPECT_EQ(std::string(names[1 + layer]), std::string(Game::LayerChannelPrefix) + std::to_string(layer)) << "the layer-name rule";
    const std::vector<ScriptSource*> sources = OwnerSources();
    for (int channel = 0; channel < 8; ++channel)
    {
        SCOPED_TRACE(names[channel]);
        GameAudio::PlayOnChannel(Text(names[channel]), Clip("Long"), true, 0.5f);
        // Besides the channel just played, this checks the end of the previous round: a channel
        // that had not stopped would be listed too.
        EXPECT_EQ(PlayingSources(), std::vector<int> {channel});
        ::AudioSource& played = Native(sources[static_cast<size_t>(channel)]);
        EXPECT_TRUE(played.GetLoop());
        EXPECT_FLOAT_EQ(played.GetVolume(), 0.5f);
        EXPECT_EQ(sources[static_cast<size_t>(channel)]->get_clip(), Clip("Long"));
        EXPECT_TRUE(GameAudio::IsChannelPlaying(Text(names[channel])));

        GameAudio::SetChannelVolume(Text(names[channel]), 0.25f);
        EXPECT_FLOAT_EQ(played.GetVolume(), 0.25f);
        // A paused channel counts as not playing but may still hold its clip, so the stop that
        // follows is checked by the clip being gone.
        GameAudio::PauseChannel(Text(names[channel]));
        EXPECT_FALSE(GameAudio::IsChannelPlaying(Text(names[channel])));
        GameAudio::StopChannel(Text(names[channel]));
        EXPECT_EQ(sources[static_cast<size_t>(channel)]->get_clip(), nullptr);
    }
}

TEST_F(GameAudioTest, ANameOfNoChannelDoesNothingAndIsNotPlaying)
{
    // The music serves as a witness: its clip, volume and playing state must survive the calls
    // below, which use another clip and the volumes 0.9 and 0.1.
    GameAudio::PlayOnChannel(Text("music"), Clip("Long"), true, 0.5f);
    const std::vector<ScriptSource*> sources = OwnerSources();
    // Near misses of real names: other letter case, a trailing space, a prefix without a number,
    // and layer numbers just outside 1 to 5. Matching is exact, so none of them may reach a
    // channel.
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
    // Destroying the holder takes the source with it at once, yet the pointer stays non-null. A
    // plain null check would let it through, which is why both kinds of absent source are tried.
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
    // Plays the source directly instead of through PlayOnChannel, which would give it a clip
    // again. With no clip to play, the source must neither sound nor count as playing.
    GameAudio::channel1->Play();
    int rate = 0;
    const std::vector<float> mix = MixSeconds(0.1, &rate);
    EXPECT_FALSE(GameAudio::IsChannelPlaying(Text("loop")));
    EXPECT_EQ(Peak(mix), 0.0f) << "nothing is heard";
}

TEST_F(GameAudioTest, ThirteenOneShotsInOneFramePlayOnTheTwelveEffectSourcesAndTheLastIsDropped)
{
    // Looping is left on for one source, and the check further down that no effect source loops
    // shows that a one-shot turns it off. A looping one-shot would never free its source.
    Effect(3)->set_loop(true);
    for (int i = 0; i < 12; ++i)
        GameAudio::PlayClip(Clip("Long"), 0.8f);
    // Nothing is mixed between the plays, so no earlier clip has finished and all twelve sources
    // are taken. The different clip makes it possible to tell whether the thirteenth displaced one
    // of them.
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
    // The 0.05 second clip goes to source 0 and the 2 second ones to sources 1 to 11. Within the
    // half second allowed for mixing, source 0 alone can finish.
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
    // The value is a pitch when pitched is set and a volume otherwise. So 1.5 pitched expects
    // pitch 1.5 at volume 1, and 0.4 plain expects volume 0.4 at pitch 1.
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
        // Looping, volume 0.3 and pitch 2 all differ from what the three cases expect, so a
        // one-shot that failed to set one of them could be caught. The stop then frees source 0
        // for it.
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
    // The tone's own frequency must carry over a hundred times the power of its octaves, 220 and
    // 880, and of 330 and 660. A clip played at a wrong pitch would move the power away from 440.
    const double atTone = pcmsignals::PowerAt(mix, kToneFrequency, rate);
    EXPECT_GT(atTone, 1.0);
    for (double other : {220.0, 330.0, 660.0, 880.0})
        EXPECT_GT(atTone, 100.0 * pcmsignals::PowerAt(mix, other, rate)) << other;

    GameAudio::StopChannel(Text("layer1"));
    // The first block after the stop was mixed with the tone before it.
    const std::vector<float> after = MixSeconds(0.2, &rate);
    // Leaves out the first half of the 0.2 seconds, which holds the block mixed before the stop.
    // An exact zero is then required, not just a low level.
    EXPECT_EQ(Peak(std::vector<float>(after.begin() + static_cast<long>(after.size() / 2), after.end())), 0.0f) << "a stopped channel is silent";
}

// Must spell the names as the bundle of test clips does, since clips are looked up by name: theme
// 0, group 1, take 2 is "Theme0Group1Take2".
std::string VariantName(int theme, int group, int take) { return FormatString("Theme%dGroup%dTake%d", theme, group, take); }

// Each theme's list holds two groups of four variants, the level's "Theme<t>Group<g>Take<k>".
void FillThemeSounds()
{
    using Game::GameState;
    // The game state's class set-up first, so it does not replace the lists made here.
    GameState::SoundGroups** lists[] = {&Vaxo::Static<&GameState::themeSoundsDefault>(), &GameState::themeSounds1, &GameState::themeSounds2,
                                        &GameState::themeSounds3, &GameState::themeSounds4};
    // Index 0 is the default list and 1 to 4 are the lists of those themes, so the theme number in
    // a clip's name tells which list it came from.
    for (int theme = 0; theme < 5; ++theme)
    {
        *lists[theme] = Vaxo::NewList<VList<ScriptClip*>*>();
        for (int group = 0; group < 2; ++group)
        {
            VList<ScriptClip*>* variants = Vaxo::NewList<ScriptClip*>();
            for (int take = 0; take < 4; ++take)
                variants->Add(Clip(VariantName(theme, group, take)));
            (*lists[theme])->Add(variants);
        }
    }
}

TEST_F(GameAudioTest, ThemedSoundsTakeTheVariantsInTurnWhateverTheGroup)
{
    FillThemeSounds();
    // One index serves both groups and wraps after four. Six calls therefore give takes 0, 1, 2,
    // 3, 0, 1 while the group changes, and leave the index at 2. An index per group would start
    // group 0 at take 0 on the second call.
    Game::GameState::themedSoundIndex = 0;
    const int groups[] = {1, 0, 1, 1, 0, 0};
    const int takes[] = {0, 1, 2, 3, 0, 1};
    for (int call = 0; call < 6; ++call)
    {
        SCOPED_TRACE(call);
        // The low volume shows that the call itself sets full volume. Calls follow each other
        // without mixing, so call number n lands on effect source n.
        Effect(call)->set_volume(0.2f);
        GameAudio::PlayThemedSound(groups[call]);
        EXPECT_EQ(Effect(call)->get_clip(), Clip(VariantName(0, groups[call], takes[call])));
        EXPECT_FLOAT_EQ(Native(Effect(call)).GetVolume(), 1.0f);
    }
    EXPECT_EQ(Game::GameState::themedSoundIndex, 2);
}

TEST_F(GameAudioTest, ThemesOneToFourHaveTheirOwnSoundGroupsAndEveryOtherThemeTheDefaults)
{
    FillThemeSounds();
    // Pairs of the theme asked for and the list expected. Themes 0, 5, -1 and 40 all fall back to
    // list 0, so numbers outside 1 to 4 are no error.
    const std::vector<std::pair<int, int>> themes = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {-1, 0}, {40, 0}};
    for (const auto& [theme, listOf] : themes)
        EXPECT_EQ(GameAudio::ThemedSoundGroups(theme)->get_Item(1)->get_Item(2), Clip(VariantName(listOf, 1, 2))) << theme;
}
}

