/*
 * Starts the player with recorded input or device switches and searches its printed output for the
 * probe's lines. The switch test also sets the locale variables before each run, since the player
 * reads its environment as a child process. Malformed recordings are expected to end the run with
 * exit code 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"

// The demo's device probe in the running player: what the engine answers for the device and the
// build, and the back key as a recorded session presses it.
namespace
{
// Each event is counted twice, once by its bare prefix and once with its frame number. Both counts
// being one proves a single press, in frame 10, and a single release, in frame 12; a key repeating
// while held would raise the prefix count to two or more.
TEST(DeviceProbePlayerTest, AReplayedEscapeIsDownInItsFrameOnlyAndUpInTheFrameOfItsRelease)
{
    const std::string keys = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/back-key.json";
    const ProcessResult result = RunPlayerForItsOutput("--frames 30 --input '" + keys + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // One press and one release, each in its frame.
    for (const std::string reading : { "down at frame ", "down at frame 10\n", "up at frame ", "up at frame 12\n" })
        EXPECT_EQ(CountOccurrences(result.output, "DeviceProbe: back key " + reading), 1u) << reading << result.output;
    // The touches of the same recording still play.
    EXPECT_NE(result.output.find("touch frame 5: finger 0 began"), std::string::npos) << result.output;
}

TEST(DeviceProbePlayerTest, TheMemoryAndDebugBuildSwitchesAreWhatScriptsRead)
{
    // The expected lines stop after "internet reachability ", so the test passes whatever the
    // machine's network state is.
    const struct
    {
        const char* switches;
        const char* line;
    } cases[] = {
        { "-system-memory-mb 128 -debug-build 1", "DeviceProbe: system memory 128 MB, debug build True, internet reachability " },
        { "-system-memory-mb 2048 -debug-build 0", "DeviceProbe: system memory 2048 MB, debug build False, internet reachability " },
    };
    for (const auto& c : cases)
    {
        // The expected list takes LANGUAGE's entries first and LANG's after them, with underscores
        // turned into hyphens and the encoding cut: "pt_BR:pt" and "en_GB.UTF-8" give pt-BR, pt,
        // en-GB.
        ScopedEnvironmentVariable language("LANGUAGE", "pt_BR:pt");
        ScopedEnvironmentVariable all("LC_ALL", nullptr);
        ScopedEnvironmentVariable messages("LC_MESSAGES", nullptr);
        ScopedEnvironmentVariable lang("LANG", "en_GB.UTF-8");
        const ProcessResult result = RunPlayerForItsOutput(std::string("--frames 2 ") + c.switches);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(c.line), std::string::npos) << c.switches << "\n" << result.output;
        EXPECT_NE(result.output.find("preferred languages 'pt-BR,pt,en-GB'"), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("DeviceProbe: application com.quorl.demo version 1.2"), std::string::npos) << result.output;
    }
}

TEST(DeviceProbePlayerTest, KeyEventsWithoutAKnownKeyOrAFrameAreRefusedNamingTheFile)
{
    const std::string folder = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/";
    for (const std::string file : { "unknown-key.json", "keyless-key-event.json", "key-at-frame-zero.json" })
    {
        const ProcessResult result = RunPlayer("--frames 1 --input '" + folder + file + "'");
        EXPECT_EQ(result.exitCode, 2) << file;
        // The message must repeat the path exactly as it was passed, so a failure can be traced to
        // its recording.
        EXPECT_NE(result.output.find("quorl-player: '" + folder + file + "' is not a list of recorded pointer and key events"), std::string::npos)
            << file << "\n" << result.output;
    }
}
}
