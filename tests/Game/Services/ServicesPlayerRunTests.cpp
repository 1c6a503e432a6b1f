#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "Platform/Prefs/PrefsStore.h"
#include "ServicesTestWorld.h"
#include "TestSupport/PlayerProcess.h"

namespace servicetests
{
namespace
{
std::string FileText(const fs::path& file)
{
    std::ifstream input(file);
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

ProcessResult RunServicesPlayer(const TemporaryFolder& home, const std::string& options = std::string())
{
    return RunPlayerForItsOutput("--bundle '" + ServicesBundle().string() + "' --frames 60" + options, home.Path());
}

// The built player on the services bundle, twice with one home: the first run's start-up wipes
// the game's scratch folder without reaching through its link, the screenshot the first run took
// outlives the second run's start-up, and the second run counts the second session.
TEST(GameCleanerAndSavePlayerRun, TwoRunsWipeTheScratchFolderKeepAScreenshotAndCountTwoSessions)
{
    TemporaryFolder home;
    TemporaryFolder outside;
    const fs::path documents = fs::path(home.Path()) / "Documents";
    const fs::path scratch = documents / "GameScratch";
    fs::create_directories(scratch / "old");
    std::ofstream(scratch / "old" / "save.bin") << "save";
    std::ofstream(fs::path(outside.Path()) / "outside.txt") << "outside";
    fs::create_symlink(fs::path(outside.Path()) / "outside.txt", scratch / "link");

    const ProcessResult first = RunServicesPlayer(home, " --screenshot 2:early.png");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(fs::is_directory(scratch));
    EXPECT_FALSE(fs::exists(scratch / "old"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch / "link")));
    EXPECT_EQ(FileText(fs::path(outside.Path()) / "outside.txt"), "outside");
    ASSERT_TRUE(fs::is_regular_file(documents / "early.png")) << first.output;
    const ProcessResult second = RunServicesPlayer(home);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(fs::is_regular_file(documents / "early.png"));

    PrefsStore preferences;
    ASSERT_TRUE(preferences.Open((fs::path(home.Path()) / "Library" / "Preferences" / "UserDefaults.sqlite").string()));
    const std::optional<PrefsValue> sessions = preferences.Get("SessionCount");
    ASSERT_TRUE(sessions.has_value());
    EXPECT_EQ(sessions->integer, 2);
}

// A damaged preference store does not stop the game's progress: the run says once that it kept
// the file aside, starts a fresh store and saves the session there.
TEST(GameCleanerAndSavePlayerRun, ADamagedPreferenceStoreIsKeptAsideAndTheSessionIsSaved)
{
    TemporaryFolder home;
    const fs::path preferences = fs::path(home.Path()) / "Library" / "Preferences";
    fs::create_directories(preferences);
    const std::string garbage(4096, '\x7f');
    std::ofstream(preferences / "UserDefaults.sqlite", std::ios::binary) << garbage;

    const ProcessResult run = RunServicesPlayer(home);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("could not"), std::string::npos) << run.output;
    const size_t said = run.output.find("was damaged");
    ASSERT_NE(said, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("was damaged", said + 1), std::string::npos) << run.output;
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(preferences))
        if (entry.path().filename().string().rfind("UserDefaults.sqlite.damaged-", 0) == 0)
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileText(aside[0]), garbage);

    PrefsStore store;
    ASSERT_TRUE(store.Open((preferences / "UserDefaults.sqlite").string()));
    const std::optional<PrefsValue> sessions = store.Get("SessionCount");
    ASSERT_TRUE(sessions.has_value());
    EXPECT_EQ(sessions->integer, 1);
}
}
}
