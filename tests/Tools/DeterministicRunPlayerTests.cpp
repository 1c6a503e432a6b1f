#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/CapturedMix.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
constexpr double kFrameTime = 0.016666667;
const char* const kShots[] = {"a.png", "b.png", "c.png"};

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A run of the demo under the fixed frame time, in a home of its own.
struct DeterministicRun
{
    TemporaryFolder home;
    ProcessResult result;

    void Run(const std::string& arguments) { result = RunPlayer("--frame-time 0.016666667 " + arguments, home.Path()); }
    // The acceptance run: three screenshots and the mix of 300 frames (on a small screen: drawing
    // is most of a run's time, and what must repeat does not depend on the size).
    void RunAcceptance() { Run("--frames 300 --screenshot 299:c.png " + FirstShotsArguments()); }
    // Its first 61 frames, with their two screenshots.
    void RunFirstShots(const std::string& extra) { Run("--frames 61 " + FirstShotsArguments() + " " + extra); }
    std::string FirstShotsArguments() const
    {
        return "--screen 240x160 --screenshot 5:a.png --screenshot 60:b.png --capture-audio '" + Mix() + "'";
    }
    std::string Shot(const char* name) const { return home.Path() + "/Documents/" + name; }
    std::string Mix() const { return home.Path() + "/mix.wav"; }
    // The output with the run's own home folder taken out.
    std::string Log() const { return std::regex_replace(result.output, std::regex(home.Path()), "HOME"); }
};

// The OpenGL ES run every comparison starts from, made once for the whole program.
const DeterministicRun& OpenGLESRun()
{
    static DeterministicRun run;
    static const bool ran = (run.RunAcceptance(), true);
    (void)ran;
    return run;
}

TEST(DeterministicRunTest, TwoRunsGiveTheSameScreenshotsMixAndLog)
{
    const DeterministicRun& first = OpenGLESRun();
    DeterministicRun second;
    second.RunAcceptance();
    ASSERT_EQ(first.result.exitCode, 0) << first.result.output;
    ASSERT_EQ(second.result.exitCode, 0) << second.result.output;
    for (const char* shot : kShots)
    {
        const std::string bytes = ReadFileBytes(first.Shot(shot));
        ASSERT_FALSE(bytes.empty()) << shot;
        EXPECT_TRUE(bytes == ReadFileBytes(second.Shot(shot))) << shot;
    }
    EXPECT_FALSE(ReadFileBytes(first.Shot("a.png")) == ReadFileBytes(first.Shot("c.png"))) << "the demo moves between frames 5 and 299";
    const std::string mix = ReadFileBytes(first.Mix());
    EXPECT_TRUE(mix == ReadFileBytes(second.Mix()));
    EXPECT_EQ(first.Log(), second.Log());
    // Nothing in the log tells the runs apart: no addresses, no thread ids.
    EXPECT_FALSE(std::regex_search(first.result.output, std::regex("0x[0-9a-f]{6,}"))) << first.result.output;
    EXPECT_EQ(first.result.output.find("Thread -> id"), std::string::npos);
}

// The mix is a 32-bit float stereo WAV at the mixer's rate, holding the frames' worth of samples
// (the first frame mixes nothing: the mix starts at its end) and the demo's sound.
TEST(DeterministicRunTest, TheCapturedMixHoldsOneFramesSamplesPerFrame)
{
    const DeterministicRun& run = OpenGLESRun();
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    const std::string bytes = ReadFileBytes(run.Mix());
    const WavHeader header = ReadWavHeader(bytes);
    EXPECT_EQ(header.format, 3) << "IEEE float";
    EXPECT_EQ(header.channels, 2);
    EXPECT_EQ(header.bitsPerSample, 32);
    EXPECT_EQ(header.rate, 48000u);
    ASSERT_EQ(header.dataOffset + header.dataBytes, bytes.size());
    const double frames = header.dataBytes / 8.0;
    EXPECT_NEAR(frames, 299 * kFrameTime * header.rate, 1.0);
    std::vector<float> samples(header.dataBytes / sizeof(float));
    std::memcpy(samples.data(), bytes.data() + header.dataOffset, header.dataBytes);
    const float loudest = std::accumulate(samples.begin(), samples.end(), 0.0f, [](float m, float s) { return std::max(m, std::fabs(s)); });
    EXPECT_GT(loudest, 0.01f) << "the demo's sources play";
    EXPECT_LE(loudest, 1.0f);
}

// The threaded client in front of the Metal device records what the device draws; its worker
// draws the same pixels, and the Metal device those of OpenGL ES (a few may differ by a step where
// the devices round a value differently). The first two screenshots of the acceptance run show it.
TEST(DeterministicRunTest, TheThreadedAndTheMetalDevicesDrawTheSamePixels)
{
    const DeterministicRun& gles = OpenGLESRun();
    DeterministicRun direct;
    direct.RunFirstShots("-force-metal -force-gfx-direct");
    DeterministicRun threaded;
    threaded.RunFirstShots("-force-metal -force-gfx-mt");
    ASSERT_EQ(direct.result.exitCode, 0) << direct.result.output;
    ASSERT_EQ(threaded.result.exitCode, 0) << threaded.result.output;
    EXPECT_NE(direct.result.output.find("Initializing Metal device caps"), std::string::npos) << direct.result.output;
    EXPECT_NE(threaded.result.output.find("GfxDevice: creating device client; threaded=1"), std::string::npos) << threaded.result.output;
    for (const char* shot : {"a.png", "b.png"})
    {
        const RgbImage expected = ReadPng(gles.Shot(shot));
        const RgbImage metal = ReadPng(direct.Shot(shot));
        ASSERT_GT(expected.width, 0) << shot;
        ASSERT_EQ(metal.width, expected.width) << shot;
        ASSERT_EQ(metal.height, expected.height) << shot;
        const FrameDifference difference = CompareFrames(expected, metal);
        EXPECT_LE(size_t(difference.pixels), expected.pixels.size() / 3 / 1000) << shot;
        EXPECT_LE(difference.largest, 2) << shot;
        EXPECT_EQ(ReadPng(threaded.Shot(shot)).pixels, metal.pixels) << shot;
    }
    EXPECT_TRUE(ReadFileBytes(threaded.Mix()) == ReadFileBytes(direct.Mix()));
}

TEST(DeterministicRunTest, AWorkerThreadForTheOpenGLESDeviceIsRefusedWithAMessage)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 2 -force-gfx-mt");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("-force-gfx-mt: this device cannot run on a worker thread"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("gfx device intialization failed"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Initialize engine version"), std::string::npos) << result.output;
}

// A replayed tap on the demo's button, twice: both runs click it once and draw the same GUI.
TEST(DeterministicRunTest, AReplayedTouchSessionReachesTheSameGUIStateInBothRuns)
{
    const std::string taps = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/gui-button-tap.json";
    const std::string arguments = "--frames 10 --screenshot 9:gui.png --input '" + taps + "'";
    DeterministicRun first;
    first.Run(arguments);
    DeterministicRun second;
    second.Run(arguments);
    ASSERT_EQ(first.result.exitCode, 0) << first.result.output;
    EXPECT_EQ(first.Log(), second.Log());
    EXPECT_NE(first.result.output.find("GUIDemo: the button was pressed\n"), std::string::npos) << first.result.output;
    const RgbImage shot = ReadPng(first.Shot("gui.png"));
    ASSERT_GT(shot.width, 0);
    EXPECT_EQ(shot.pixels, ReadPng(second.Shot("gui.png")).pixels);
}

// The demo's narrator rolls the script Random once at its start.
TEST(DeterministicRunTest, TheSeedFixesTheScriptRandomState)
{
    auto roll = [](const std::string& arguments) {
        const ProcessResult result = RunPlayerForItsOutput("--frames 2 " + arguments);
        const size_t at = result.output.find("Narrator: rolled ");
        return at == std::string::npos ? std::string() : result.output.substr(at, result.output.find('\n', at) - at);
    };
    const std::string seven = roll("--frame-time 0.02 --seed 7");
    ASSERT_FALSE(seven.empty());
    EXPECT_EQ(roll("--seed 7"), seven) << "the seed alone fixes it too";
    EXPECT_NE(roll("--frame-time 0.02 --seed 8"), seven);
    EXPECT_EQ(roll("--frame-time 0.02"), roll("--frame-time 0.05 --seed 0")) << "the seed is 0 unless given";
}

// The frame capture is the presented frame, the GUI over the cameras' picture included.
TEST(DeterministicRunTest, TheFrameCaptureHoldsWhatTheGUIDraws)
{
    TemporaryFolder home;
    const std::string capture = home.Path() + "/frame.ppm";
    const ProcessResult result = RunPlayer("--frames 6 --screen 240x160 --screenshot 6:shot.png --capture '" + capture + "'", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/shot.png");
    ASSERT_EQ(shot.width, 240);
    EXPECT_EQ(ReadPpm(capture).pixels, shot.pixels);
}

TEST(DeterministicRunTest, MalformedValuesAndUnwritableFilesAreRefusedWithTheUsage)
{
    for (const char* arguments : {"--frame-time 0", "--frame-time -0.01", "--frame-time x", "--frame-time nan", "--frame-time 11", "--frame-time",
                                  "--seed -1", "--seed 4294967296", "--seed 7x", "--seed", "--capture-audio /nonexistent/folder/mix.wav",
                                  "--capture-audio", "--screenshot 5:a.png --screenshot 5:b.png"})
    {
        const ProcessResult result = RunPlayer(std::string("--frames 1 ") + arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.output.find("usage: quorl-player"), std::string::npos) << arguments;
    }
}
}
