#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Prefs/PrefsStore.h"
#include "TestSupport/PlayerProcess.h"
#include "tests/Tools/CapturedMix.h"

namespace
{
// The replayed mode-1 game that a person pauses with the left time display and continues.
constexpr int kPauseTapFrame = 1504;
constexpr int kContinueTapFrame = 1620;
constexpr int kFrames = 2400;
constexpr double kFrameSeconds = 0.016666667;

std::string GameBundleOption() { return "--bundle '" + (ToolsFolder() / "GameBundle").string() + "'"; }

void SeedMenuSeenHome(const std::string& home)
{
    PrefsStore preferences;
    ASSERT_TRUE(preferences.Open((std::filesystem::path(home) / "Library" / "Preferences" / "UserDefaults.sqlite").string()));
    for (const char* key : {"MenuSeen", "FirstGamePlayed", "LobbyFirstVisit"})
        preferences.Set(key, PrefsValue::Integer(1));
    ASSERT_TRUE(preferences.Commit());
}

// The loudest sample of the left and right channels between two frames of the run.
float PeakBetween(const std::string& mix, uint32_t rate, int firstFrame, int lastFrame)
{
    const size_t first = static_cast<size_t>(firstFrame * kFrameSeconds * rate);
    const size_t count = static_cast<size_t>((lastFrame - firstFrame) * kFrameSeconds * rate);
    float peak = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
    {
        const std::vector<float> samples = MixChannel(mix, channel, first);
        for (size_t i = 0; i < std::min(count, samples.size()); ++i)
            peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

// The pause holds the whole mix: the mode's music, the players' layers and the jingle stop 0.2 s
// after the pause came, and the music sounds again once the game is continued.
TEST(GameModesPausePlayerRun, APausedGameIsSilentUntilItContinuesAndItsMusicComesBack)
{
    TemporaryFolder home;
    SeedMenuSeenHome(home.Path());
    const std::string mixPath = home.Path() + "/mix.wav";
    const std::string input = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Game/Sessions/menu-mode1-pause-continue.json";
    const ProcessResult run = RunPlayer(GameBundleOption() + " --frame-time 0.016666667 -game-trace --frames " + std::to_string(kFrames) +
                                                        " --input '" + input + "' --capture-audio '" + mixPath + "'",
                                                    home.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(AppearInOrder(run.output, {"ch=4 text=PauseText", "ch=4 text=ResumeText"})) << run.output;
    const std::string mix = ReadCapturedMix(mixPath);
    const WavHeader header = ReadWavHeader(mix);
    ASSERT_EQ(header.rate, 48000u);
    // The request comes with the tap's release; the pause itself 0.25 s later.
    const int pauseFrame = kPauseTapFrame + 15;
    EXPECT_GT(PeakBetween(mix, header.rate, kPauseTapFrame - 120, kPauseTapFrame), 0.01f) << "the game sounds before the pause";
    EXPECT_LT(PeakBetween(mix, header.rate, pauseFrame + 12, kContinueTapFrame), 1e-4f) << "silent while paused";
    EXPECT_GT(PeakBetween(mix, header.rate, kContinueTapFrame + 120, kContinueTapFrame + 300), 0.01f) << "the music is back";
}
}
