/*
 * Exercises GameState's music functions through an offline mixer and checks what the GameAudio
 * channels report; one test also measures the mixed samples. The fixture silences the audio, seats
 * four players, hands out clips and sets the shared static fields that a test would otherwise
 * inherit from the one before. A typical test then starts the layers or the mode's music, moves
 * the focus or the clock by hand, calls the function in question and reads volumes, times and
 * flags back. Mixing is what makes playback time pass, so a test that needs a position has to mix
 * or set the time first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "GameAudioWorld.h"
#include "TestSupport/MatchPlayer.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Application.h"

namespace
{
using Game::GameAudio;
using Game::GameState;
using matchplayers::PlayerInSlot;
using LayerSource = QuorlEngine::AudioSource;

LayerSource* LayerOf(VArrayOf<LayerSource*>* bank, int slot) { return Vaxo::ArrayAt<LayerSource*>(bank, slot); }
LayerSource* CommonLayer() { return GameAudio::channel6; }

// Moves playback on by mixing and throwing the samples away. The rate is received only because
// MixSeconds reports it through a pointer.
void MixFor(double seconds)
{
    int rate = 0;
    offlineaudio::MixSeconds(seconds, &rate);
}

// The volume of each player's A, B and C channel, then the common layer's, of playing sources
// only (-1 for one that is not playing).
std::vector<float> LayerVolumes()
{
    std::vector<float> volumes;
    // Slot s of bank b lands at index 4 * b + s: player 1's A channel is 1, its B channel 4 + 1 =
    // 5 and its C channel 8 + 1 = 9. Expectations index by this order, so the banks must stay in
    // it.
    for (VArrayOf<LayerSource*>* bank : {GameAudio::playerChannelsA, GameAudio::playerChannelsB, GameAudio::playerChannelsC})
        for (int slot = 0; slot < 4; ++slot)
            volumes.push_back(LayerOf(bank, slot)->get_isPlaying() ? LayerOf(bank, slot)->get_volume() : -1.0f);
    // The common layer takes index 12, which makes thirteen entries.
    volumes.push_back(CommonLayer()->get_isPlaying() ? CommonLayer()->get_volume() : -1.0f);
    return volumes;
}

// The layer volumes with only the given sources at 1 (index as in LayerVolumes), the rest silent.
std::vector<float> OnlyAudible(std::vector<float> playing, int audible)
{
    // The vector came in by value, so the caller's baseline is unchanged and can serve for several
    // expectations. The index must lie between 0 and 12, as it is not checked.
    playing[static_cast<size_t>(audible)] = 1.0f;
    return playing;
}

class GameMusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gameaudiotests::SilenceAll();
        matchplayers::SeatFourPlayers();
        for (int slot = 0; slot < 4; ++slot)
        {
            // A player's three channels share one clip, so a test tells them apart by their
            // sources and volumes, not by what they play.
            QuorlEngine::AudioClip* layer = offlineaudio::Clip("PlayerLayer" + std::to_string(slot));
            PlayerInSlot(slot)->soundA = layer;
            PlayerInSlot(slot)->soundB = layer;
            PlayerInSlot(slot)->soundC = layer;
        }
        GameState::layerCommonClip = offlineaudio::Clip("Tone440");
        GameState::mode = 1;
        // Focus -1 stands for nobody, 0 to 3 for a player's slot and 4 for the common layer.
        GameState::focusPlayer = -1;
        GameState::musicTime = 0.0f;
        GameState::musicSuppressed = false;
        GameState::elapsedTime = 0.0f;
    }
    void TearDown() override
    {
        gameaudiotests::SilenceAll();
        // The fade tests change the target frame rate, which belongs to the whole application; -1
        // puts it back to unset for whatever runs next.
        QuorlEngine::Application::set_targetFrameRate(-1);
    }
};

TEST_F(GameMusicTest, TheLayersStartSilentLoopedAndInStepTwelveOfThemInModeFourteen)
{
    const struct
    {
        int32_t mode;
        // The count includes the common layer: 3 * 4 + 1 = 13 in mode 14, and 4 + 1 = 5 in the
        // other modes.
        size_t playing;
    } cases[] = {{14, 13}, {1, 5}, {11, 5}, {15, 5}};
    for (const auto& c : cases)
    {
        gameaudiotests::SilenceAll();
        GameState::mode = c.mode;
        GameState::StartMusicLayers();
        std::vector<LayerSource*> started;
        for (VArrayOf<LayerSource*>* bank : {GameAudio::playerChannelsA, GameAudio::playerChannelsB, GameAudio::playerChannelsC})
            for (int slot = 0; slot < 4; ++slot)
                if (LayerOf(bank, slot)->get_isPlaying())
                    started.push_back(LayerOf(bank, slot));
        if (CommonLayer()->get_isPlaying())
            started.push_back(CommonLayer());
        // A wrong count has to end the test here, because started.front() below needs at least one
        // source.
        ASSERT_EQ(started.size(), c.playing) << "mode " << c.mode;
        EXPECT_EQ(GameState::layerFadeState, 0);
        // Some time must pass before the comparison: sources that had not moved would all read 0
        // and agree without being in step.
        MixFor(0.25);
        const float reference = gameaudiotests::Native(started.front()).GetTime();
        EXPECT_GT(reference, 0.0f);
        for (LayerSource* source : started)
        {
            EXPECT_FLOAT_EQ(source->get_volume(), 0.0f);
            EXPECT_TRUE(gameaudiotests::Native(source).GetLoop());
            // One clip rate for every layer: the same time is the same sample.
            EXPECT_EQ(gameaudiotests::Native(source).GetTime(), reference) << "mode " << c.mode;
        }
    }
    // Stopping differs from silencing: LayerVolumes gives -1 for a stopped source, while a layer
    // that plays unheard gives 0.
    GameState::StopMusicLayers();
    for (float volume : LayerVolumes())
        EXPECT_EQ(volume, -1.0f) << "every layer stopped";
}

TEST_F(GameMusicTest, PlayerMusicMakesOnlyTheFocusLayerAudible)
{
    // Channels not restarted for the focus player stay stopped (-1).
    std::vector<float> allSilent(13, 0.0f);
    // With the common layer in focus all twelve player channels play too, even in mode 1, where
    // StartMusicLayers starts only five sources. The expected list therefore holds no -1.
    GameState::focusPlayer = 4;
    GameState::StartPlayerMusic();
    EXPECT_EQ(LayerVolumes(), OnlyAudible(allSilent, 12)) << "the common layer alone";

    // The channels started above must be stopped first, or player 1's B and C channels could still
    // be playing and read 0 where -1 is expected.
    gameaudiotests::SilenceAll();
    GameState::focusPlayer = 1;
    GameState::musicTime = 0.5f;
    GameState::StartPlayerMusic();
    std::vector<float> focusOne = OnlyAudible(allSilent, 1);
    focusOne[4 + 1] = -1.0f;
    focusOne[8 + 1] = -1.0f;
    EXPECT_EQ(LayerVolumes(), focusOne) << "player 1's A channel alone; its B and C channels not restarted";
    // Player 3 is not in focus, so this shows that a silent layer is put at the music time as
    // well, ready to be opened in step.
    EXPECT_NEAR(LayerOf(GameAudio::playerChannelsA, 3)->get_time(), 0.5f, 0.01f) << "every layer starts at the music time";
}

TEST_F(GameMusicTest, TheAudibleChannelFollowsTheSizeLevel)
{
    const struct
    {
        int32_t level;
        // Level 0 selects the A bank, -1 the B bank and 1 the C bank. Level 2 stands for a level
        // without a bank, for which null is the expected answer.
        VArrayOf<LayerSource*>* bank;
    } cases[] = {{0, GameAudio::playerChannelsA}, {-1, GameAudio::playerChannelsB}, {1, GameAudio::playerChannelsC}, {2, nullptr}};
    for (const auto& c : cases)
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(GameState::AudibleChannel(slot, c.level), c.bank != nullptr ? LayerOf(c.bank, slot) : nullptr) << c.level;
}

TEST_F(GameMusicTest, MovingTheFocusSilencesTheOldLayerAndOpensTheNew)
{
    GameState::StartMusicLayers();
    // Time 3 and bubble level 2 differ from what the checks would find by default, so the two time
    // stamps and the reset to 0 can only come from SetFocusPlayer.
    GameState::elapsedTime = 3.0f;
    GameState::bubbleLevel = 2;
    GameState::SetFocusPlayer(2);
    EXPECT_EQ(GameState::focusPlayer, 2);
    EXPECT_TRUE(Vaxo::ArrayAt<bool>(GameState::focused, 2));
    EXPECT_EQ(GameState::awardTime, 3.0f);
    EXPECT_EQ(GameState::focusTime, 3.0f);
    EXPECT_EQ(GameState::bubbleLevel, 0);
    EXPECT_FLOAT_EQ(LayerOf(GameAudio::playerChannelsA, 2)->get_volume(), 1.0f);
    EXPECT_EQ(PlayerInSlot(2)->focusedClips, 1);

    // A player in the quiet state hears its unfocused clip when it loses the focus.
    PlayerInSlot(2)->stateIndex = 1;
    GameState::SetFocusPlayer(0);
    EXPECT_FLOAT_EQ(LayerOf(GameAudio::playerChannelsA, 2)->get_volume(), 0.0f);
    EXPECT_FLOAT_EQ(LayerOf(GameAudio::playerChannelsA, 0)->get_volume(), 1.0f);
    EXPECT_FALSE(Vaxo::ArrayAt<bool>(GameState::focused, 2));
    EXPECT_EQ(PlayerInSlot(2)->unfocusedClips, 1);

    // Player 0 loses the focus here, yet its unfocused count stays 0 below: only player 2 was put
    // in the quiet state.
    GameState::SetFocusPlayer(-1);
    EXPECT_EQ(GameState::focusPlayer, -1);
    EXPECT_FLOAT_EQ(LayerOf(GameAudio::playerChannelsA, 0)->get_volume(), 0.0f);
    for (int slot = 0; slot < 4; ++slot)
    {
        // Players 2 and 0 each gained the focus once, so each has one focused clip; moving the
        // focus to -1 adds none.
        EXPECT_EQ(PlayerInSlot(slot)->focusedClips, slot == 2 ? 1 : slot == 0 ? 1 : 0) << "nobody is asked for a clip";
        EXPECT_EQ(PlayerInSlot(slot)->unfocusedClips, slot == 2 ? 1 : 0);
    }

    // From the common layer the focus moves to a player without a player to leave.
    GameState::focusPlayer = 4;
    GameState::SetFocusPlayer(3);
    EXPECT_EQ(GameState::focusPlayer, 3);
    EXPECT_FLOAT_EQ(LayerOf(GameAudio::playerChannelsA, 3)->get_volume(), 1.0f);
}

TEST_F(GameMusicTest, ReleasingTheFocusSilencesThePlayerAndResetsTheBubbles)
{
    GameState::StartMusicLayers();
    GameState::SetFocusPlayer(1);
    // SetFocusPlayer stamped the focus time at 0, so the 7 expected below must be ReleaseFocus's
    // own stamp. The alpha of 0.9 likewise makes the reset to 0.3 visible.
    GameState::elapsedTime = 7.0f;
    GameState::bubbleAlpha = 0.9f;
    GameState::ReleaseFocus();
    EXPECT_FLOAT_EQ(LayerOf(GameAudio::playerChannelsA, 1)->get_volume(), 0.0f);
    EXPECT_FALSE(Vaxo::ArrayAt<bool>(GameState::focused, 1));
    EXPECT_EQ(GameState::focusTime, 7.0f);
    EXPECT_FLOAT_EQ(GameState::bubbleAlpha, 0.3f);
}

TEST_F(GameMusicTest, RestoringTheFocusLayerActsOnlyForTheFocusPlayerOutsideModeEleven)
{
    const struct
    {
        int32_t mode;
        int32_t focus;
        int32_t slot;
        bool restored;
    } cases[] = {{1, 2, 2, true}, {11, 2, 2, false}, {1, 2, 1, false}, {1, 4, 4, false}, {1, -1, -1, false}};
    for (const auto& c : cases)
    {
        // Starting the layers again brings their volumes back to 0, so the 1 left by the first row
        // cannot leak into the rows that expect silence.
        GameState::StartMusicLayers();
        GameState::mode = c.mode;
        // The field is set directly because SetFocusPlayer would open the layer itself and hide
        // what RestoreFocusLayer does.
        GameState::focusPlayer = c.focus;
        GameState::RestoreFocusLayer(c.slot);
        // Player 2's A channel is read in every row. In the last two rows the slot equals the
        // focus, but 4 and -1 are not players, so it must stay silent there too.
        EXPECT_FLOAT_EQ(LayerOf(GameAudio::playerChannelsA, 2)->get_volume(), c.restored ? 1.0f : 0.0f) << c.mode << " " << c.slot;
    }
}

TEST_F(GameMusicTest, TheLayerChannelNameFollowsTheFocus)
{
    const struct
    {
        int32_t focus;
        // The number in the name is the focus plus one, so focus 3 gives "layer4"; with nobody in
        // focus the name has no number.
        const char* name;
    } cases[] = {{-1, "layer"}, {0, "layer1"}, {1, "layer2"}, {3, "layer4"}, {4, "layer5"}};
    for (const auto& c : cases)
    {
        GameState::focusPlayer = c.focus;
        EXPECT_EQ(Vaxo::StringToUtf8(GameState::LayerChannelName()), c.name);
    }
    // This also covers focus 2, which the table leaves out. A name that matches no channel would
    // make FindChannel return null.
    for (int focus = 0; focus <= 4; ++focus)
    {
        GameState::focusPlayer = focus;
        EXPECT_NE(GameAudio::FindChannel(GameState::LayerChannelName()), nullptr) << "a channel for focus " << focus;
    }
}

TEST_F(GameMusicTest, TheModeChoosesTheMusicAndItsVolume)
{
    // Each mode with music of its own gets a different clip, so a wrong choice shows; modes 14 and
    // 1 both fall back to the default.
    GameState::musicDefault = offlineaudio::Clip("Long");
    GameState::musicMode5 = offlineaudio::Clip("Tone440");
    GameState::musicMode11 = offlineaudio::Clip("Short");
    GameState::musicMode12 = offlineaudio::Clip("PlayerLayer0");
    GameState::musicMode13 = offlineaudio::Clip("PlayerLayer1");
    const struct
    {
        int32_t mode;
        QuorlEngine::AudioClip* clip;
        float volume;
        bool loop;
    } cases[] = {{5, GameState::musicMode5, 1.0f, true},    {11, GameState::musicMode11, 1.0f, false}, {12, GameState::musicMode12, 0.7f, false},
                 {13, GameState::musicMode13, 0.7f, false}, {14, GameState::musicDefault, 1.0f, false}, {1, GameState::musicDefault, 1.0f, false}};
    for (const auto& c : cases)
    {
        gameaudiotests::SilenceAll();
        GameState::mode = c.mode;
        GameState::StartModeMusic();
        EXPECT_EQ(GameAudio::channel0->get_clip(), c.clip) << c.mode;
        EXPECT_FLOAT_EQ(GameAudio::channel0->get_volume(), c.volume) << c.mode;
        EXPECT_EQ(gameaudiotests::Native(GameAudio::channel0).GetLoop(), c.loop) << c.mode;
    }
    // The last row left the channel playing, so it must be quiet before the check that suppressed
    // music does not start.
    gameaudiotests::SilenceAll();
    GameState::musicSuppressed = true;
    GameState::StartModeMusic();
    EXPECT_FALSE(GameAudio::channel0->get_isPlaying());
}

TEST_F(GameMusicTest, ThePausedMusicResumesAtItsSavedPosition)
{
    GameState::musicDefault = offlineaudio::Clip("Long");
    GameState::RestartModeMusic();
    MixFor(0.5);
    GameState::SaveMusicPosition();
    EXPECT_FALSE(GameAudio::channel0->get_isPlaying());
    EXPECT_NEAR(GameState::savedMusicTime, 0.5f, 0.05f);
    // Copied before the resume, so the check compares with the position held at the pause even if
    // the field changes.
    const float saved = GameState::savedMusicTime;
    GameState::ResumeMusic();
    EXPECT_TRUE(GameAudio::channel0->get_isPlaying());
    EXPECT_NEAR(GameAudio::channel0->get_time(), saved, 0.01f);

    // A value other than 0 shows that a restart clears the music time, and the saved time with it.
    GameState::musicTime = 4.0f;
    GameState::RestartModeMusic();
    EXPECT_EQ(GameState::savedMusicTime, 0.0f);
    EXPECT_EQ(GameState::musicTime, 0.0f);
    EXPECT_NEAR(GameAudio::channel0->get_time(), 0.0f, 0.01f);
}

// The mean of `count` samples from `first` on.
float MeanOf(const std::vector<float>& mix, size_t first, size_t count)
{
    // Callers keep first + count within the mix and count above 0, since the index is unchecked
    // and the sum is divided by count.
    float sum = 0.0f;
    for (size_t i = first; i < first + count; ++i)
        sum += mix[i];
    return sum / static_cast<float>(count);
}

// Heard, not only read back: the music after the resume follows on from where the pause stopped
// it, as if it had never stopped. On the ramp a level is a place in the clip, so the gap between
// the last samples before the pause and the first after the resume is the time lost or repeated.
TEST_F(GameMusicTest, TheResumedMusicPicksUpAtTheSampleWhereThePauseStoppedIt)
{
    constexpr size_t kWindow = 32;
    GameState::musicDefault = offlineaudio::Clip("Ramp");
    int rate = 0;
    GameState::RestartModeMusic();
    const std::vector<float> before = offlineaudio::MixSeconds(0.6, &rate);
    // The two windows compared next start this many samples apart, so the difference of their
    // means divided by it is the rise per sample. At 48000 samples a second it would be 4800.
    const size_t span = static_cast<size_t>(rate) / 10;
    // The rise of one sample, over the last tenth of a second.
    const float step = (MeanOf(before, before.size() - kWindow, kWindow) - MeanOf(before, before.size() - span - kWindow, kWindow)) / span;
    // The step is the divisor that turns levels into samples further down, so a silent or flat
    // ramp must end the test here.
    ASSERT_GT(step, 0.0f) << "the ramp sounds";
    GameState::SaveMusicPosition();
    // Mixing on while the music is held lets time pass, so a position that kept running during the
    // pause would show up as a large skip after the resume.
    const std::vector<float> held = offlineaudio::MixSeconds(0.4, &rate);
    // The block under way when the pause came still sounds.
    const size_t block = offlineaudio::Kit().BlockLength();
    EXPECT_LT(offlineaudio::Peak(std::vector<float>(held.begin() + static_cast<std::ptrdiff_t>(block), held.end())), 1e-4f) << "silent while held";
    GameState::ResumeMusic();
    const std::vector<float> after = offlineaudio::MixSeconds(0.3, &rate);
    // The restarted source may begin a block late; its first sounding samples are what counts.
    size_t start = 0;
    while (start < after.size() && std::fabs(after[start]) < 1e-3f)
        ++start;
    // A whole window must fit after the first sounding sample; if the music never came back, start
    // would have reached the end.
    ASSERT_LT(start + kWindow, after.size()) << "the music sounds again";
    const float samplesApart = (MeanOf(after, start, kWindow) - MeanOf(before, before.size() - kWindow, kWindow)) / step;
    // Uninterrupted, the two windows would lie one window apart. The source's time runs ahead of
    // what has been heard by at most the block being mixed, so the resume may skip less than one
    // block (1024 samples, 21 ms) and never repeats; 0.4 s lost or a restart are thousands.
    const float skipped = samplesApart - static_cast<float>(kWindow);
    // Half a window, 16 samples, is the leeway for measuring error. Repeating one block of 1024
    // would give about -1024 and fail.
    EXPECT_GE(skipped, -static_cast<float>(kWindow) / 2.0f);
    EXPECT_LE(skipped, static_cast<float>(block));
}

TEST_F(GameMusicTest, APositionPastTheClipsEndIsSavedAsTheStart)
{
    // The volume of 0.4 is there to be changed: SaveMusicPosition is expected to leave the channel
    // at 1.
    GameAudio::PlayOnChannel(Game::GameText<Game::MusicChannelName>(), offlineaudio::Clip("Long"), true, 0.4f);
    GameAudio::channel0->set_time(1.9f);
    // The clip's length as the engine reads it, less than the time a looped source may report.
    QuorlEngine::AudioClip* clip = GameAudio::channel0->get_clip();
    // A leftover value that the save has to replace with a position within the clip. Further down
    // the same 5 must survive, as there is no clip to take a position from.
    GameState::savedMusicTime = 5.0f;
    GameState::SaveMusicPosition();
    EXPECT_FLOAT_EQ(GameAudio::channel0->get_volume(), 1.0f);
    EXPECT_LE(GameState::savedMusicTime, clip->get_length());

    gameaudiotests::SilenceAll();
    GameAudio::channel0->set_clip(nullptr);
    GameState::savedMusicTime = 5.0f;
    GameState::SaveMusicPosition();
    EXPECT_EQ(GameState::savedMusicTime, 5.0f) << "no clip, nothing saved";
}

// Runs the fade's steps one frame of 1/60 s apart until its end; the volumes after each step.
std::vector<float> RunFade(bool fadeIn, float duration)
{
    const float end = fadeIn ? GameState::BeginLayerFadeIn(duration) : GameState::BeginLayerFadeOut(duration);
    std::vector<float> volumes;
    // The empty check guarantees at least one step, the extra frame past the end lets the last
    // step reach the end value, and the cap of 600 frames (10 s) stops a fade that would not
    // finish.
    for (int frame = 0; frame < 600 && (volumes.empty() || GameState::elapsedTime < end + 1.0f / 60.0f); ++frame)
    {
        // The clock moves before the step, and only by hand, so the loop sees a full frame between
        // steps whatever the real time.
        GameState::elapsedTime += 1.0f / 60.0f;
        fadeIn ? GameState::StepLayerFadeIn() : GameState::StepLayerFadeOut();
        volumes.push_back(GameState::layerVolume);
    }
    return volumes;
}

TEST_F(GameMusicTest, AFadeStepsByTheTargetFrameRateAndEndsAtItsEndValue)
{
    GameState::StartMusicLayers();
    GameState::focusPlayer = 4;
    const struct
    {
        int rate;
        const char* what;
    } rates[] = {{60, "60 fps"}, {0, "no rate counts as 60"}, {-1, "an unset rate counts as 60"}};
    for (const auto& r : rates)
    {
        QuorlEngine::Application::set_targetFrameRate(r.rate);
        GameState::elapsedTime = 10.0f;
        // Half a second at 60 steps a second is 30 steps of 1/30 each, so the first volume is 1 -
        // 1/30, about 0.967. The other two rates must give the same steps.
        const std::vector<float> out = RunFade(false, 0.5f);
        EXPECT_EQ(GameState::layerFadeState, 1);
        EXPECT_EQ(Vaxo::StringToUtf8(GameState::layerChannelName), "layer5") << "focus 4 fades the common layer";
        ASSERT_GE(out.size(), 3u) << r.what;
        EXPECT_NEAR(out[0], 1.0f - 1.0f / 30.0f, 1e-5f) << r.what;
        EXPECT_NEAR(out[0] - out[1], 1.0f / 30.0f, 1e-5f) << r.what;
        // Compared exactly, although thirty subtractions of 1/30 could leave a rounding remainder:
        // the fade has to land on its end value.
        EXPECT_EQ(out.back(), 0.0f) << r.what;
        EXPECT_FLOAT_EQ(CommonLayer()->get_volume(), 0.0f) << r.what;

        // Goes on from the silence and the clock that the fade-out left, so the order of the two
        // fades matters.
        const std::vector<float> in = RunFade(true, 0.5f);
        EXPECT_EQ(GameState::layerFadeState, 2);
        EXPECT_NEAR(in[1] - in[0], 1.0f / 30.0f, 1e-5f) << r.what;
        EXPECT_EQ(in.back(), 1.0f) << r.what;
        EXPECT_FLOAT_EQ(CommonLayer()->get_volume(), 1.0f) << r.what;
    }
}

TEST_F(GameMusicTest, AFadeOfNoLengthSetsItsEndVolumeAtOnce)
{
    GameState::StartMusicLayers();
    GameState::focusPlayer = 0;
    QuorlEngine::Application::set_targetFrameRate(60);
    for (float duration : {0.0f, -1.0f})
    {
        // No step runs before the check, so the begin call itself must set the volume. The
        // fade-out after it then starts from 1, which makes its 0 a real change.
        GameState::BeginLayerFadeIn(duration);
        EXPECT_FLOAT_EQ(LayerOf(GameAudio::playerChannelsA, 0)->get_volume(), 1.0f) << duration;
        GameState::BeginLayerFadeOut(duration);
        EXPECT_FLOAT_EQ(LayerOf(GameAudio::playerChannelsA, 0)->get_volume(), 0.0f) << duration;
        // A step after such a fade must leave the volume at 0, neither going below it nor being
        // upset by a length of 0 or less.
        GameState::StepLayerFadeOut();
        EXPECT_EQ(GameState::layerVolume, 0.0f) << duration;
    }
}
}
