#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

ProcessResult RunServicesPlayer(const TemporaryFolder& home)
{
    return RunPlayerForItsOutput("--bundle '" + ServicesBundle().string() + "' --frames 60", home.Path());
}

// The built player on the services bundle, twice with one home: the first run's start-up wipes
// the data folder without reaching through its link, and the second run counts the second session.
TEST(GameCleanerAndSavePlayerRun, TwoRunsWipeTheDataFolderAndCountTwoSessions)
{
    TemporaryFolder home;
    TemporaryFolder outside;
    const fs::path documents = fs::path(home.Path()) / "Documents";
    fs::create_directories(documents / "old");
    std::ofstream(documents / "old" / "save.bin") << "save";
    std::ofstream(fs::path(outside.Path()) / "outside.txt") << "outside";
    fs::create_symlink(fs::path(outside.Path()) / "outside.txt", documents / "link");

    const ProcessResult first = RunServicesPlayer(home);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // What the run itself writes there afterwards (the analytics' archive) may stay.
    EXPECT_TRUE(fs::is_directory(documents));
    EXPECT_FALSE(fs::exists(documents / "old"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(documents / "link")));
    EXPECT_EQ(FileText(fs::path(outside.Path()) / "outside.txt"), "outside");
    const ProcessResult second = RunServicesPlayer(home);
    ASSERT_EQ(second.exitCode, 0) << second.output;

    PrefsStore preferences;
    ASSERT_TRUE(preferences.Open((fs::path(home.Path()) / "Library" / "Preferences" / "UserDefaults.sqlite").string()));
    const std::optional<PrefsValue> sessions = preferences.Get("SessionCount");
    ASSERT_TRUE(sessions.has_value());
    EXPECT_EQ(sessions->integer, 2);
}
}
}
