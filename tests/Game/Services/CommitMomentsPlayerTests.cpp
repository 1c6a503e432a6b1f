#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Platform/Prefs/PrefsStore.h"
#include "TestSupport/PlayerProcess.h"
#include "TestSupport/TemporaryHome.h"

extern char** environ;

// The game commits its preferences at the moments that change them: the player replays a recorded
// session on the game's bundle, the test waits for the log line that follows the moment, kills the
// player outright (no quit, no pause, nothing flushed on the way out) and reads the store.
namespace servicetests
{
namespace
{
namespace fs = std::filesystem;

const fs::path kSessions = fs::path(QUORL_TEST_SOURCE_DIR) / "tests" / "Game" / "Sessions";

std::string PreferencesPath(const TemporaryFolder& home) { return home.Path() + "/Library/Preferences/UserDefaults.sqlite"; }

// The session's player arguments (its .args file's first line) and the preferences it seeds (its
// "prefs:" line), as the session runner reads them.
std::pair<std::string, std::vector<std::pair<std::string, int>>> SessionArguments(const std::string& session)
{
    std::ifstream file(kSessions / (session + ".args"));
    std::string arguments;
    std::vector<std::pair<std::string, int>> seeded;
    for (std::string line; std::getline(file, line);)
    {
        if (line.rfind("prefs:", 0) != 0)
        {
            arguments += " " + line;
            continue;
        }
        std::istringstream settings(line.substr(6));
        for (std::string setting; settings >> setting;)
            seeded.emplace_back(setting.substr(0, setting.find('=')), std::stoi(setting.substr(setting.find('=') + 1)));
    }
    return {arguments, seeded};
}

// The player replaying a session in a home of the test's, its output read line by line; it is
// killed with SIGKILL by the test or when the object goes.
class KillablePlayer
{
public:
    KillablePlayer(const std::string& session, const TemporaryFolder& home)
    {
        const auto [arguments, seeded] = SessionArguments(session);
        PrefsStore store;
        EXPECT_TRUE(store.Open(PreferencesPath(home)));
        for (const auto& [key, value] : seeded)
            store.Set(key, PrefsValue::Integer(value));
        EXPECT_TRUE(store.Commit());
        store.Close();

        const std::string command = "QUORL_HOME='" + home.Path() + "' GALLIUM_NOOP=1 LP_NUM_THREADS=0 exec '" + (ToolsFolder() / "quorl-player").string()
                                    + "' --headless --frame-time 0.016666667 -game-trace --input '" + (kSessions / (session + ".json")).string() + "'"
                                    + arguments + " 2>&1";
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        const char* const argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        EXPECT_EQ(posix_spawn(&m_Pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        m_Output = fdopen(ends[0], "r");
    }
    ~KillablePlayer()
    {
        Kill();
        if (m_Output != nullptr)
            fclose(m_Output);
    }
    KillablePlayer(const KillablePlayer&) = delete;
    KillablePlayer& operator=(const KillablePlayer&) = delete;

    // Reads the output up to the first line holding the text; false when the output ends first.
    bool WaitForLine(const std::string& text)
    {
        char buffer[4096];
        while (m_Output != nullptr && std::fgets(buffer, sizeof(buffer), m_Output) != nullptr)
        {
            m_Log += buffer;
            if (std::string(buffer).find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    // Kills the player and waits for it; true when the kill ended it (it had not exited already).
    bool Kill()
    {
        if (m_Pid <= 0)
            return false;
        kill(m_Pid, SIGKILL);
        int status = 0;
        waitpid(m_Pid, &status, 0);
        m_Pid = 0;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    const std::string& Log() const { return m_Log; }

private:
    pid_t m_Pid = 0;
    FILE* m_Output = nullptr;
    std::string m_Log;
};

std::optional<int64_t> StoredInteger(const TemporaryFolder& home, const std::string& key)
{
    PrefsStore store;
    if (!store.Open(PreferencesPath(home)))
        return std::nullopt;
    const std::optional<PrefsValue> value = store.Get(key);
    if (!value || value->type != kPrefsInteger)
        return std::nullopt;
    return value->integer;
}

struct Moment
{
    const char* name;
    const char* session;
    const char* lineAfter;
    std::vector<std::pair<const char*, int64_t>> stored;
};

// Each moment's changes are in the store although the player never quit: a game's start (the
// game counted, the best total, the round's milestone flag), its end (the winner's milestone flag),
// an achievement (stored as complete, 1) and a setting (a lobby switch turned on).
TEST(GameCommitMomentsPlayerRun, AKillRightAfterTheMomentKeepsWhatItChanged)
{
    const char* const session = "achievement-two-players-match";
    const Moment moments[] = {
        {"a game's start", session, "Design event: Option:", {{"GamesPlayed", 1}, {"MaxMatchTotal", 2}, {"Milestone:FirstRoundPlayed", 1}}},
        {"a game's end", session, "Design event: Winner:", {{"Milestone:WinnerCrowned", 1}}},
        {"an achievement", session, "GameKit: achievement completed: quorl.twoPlayers", {{"quorl.twoPlayers", 1}}},
        // The switch is turned at frame 890; the tap on an empty spot at frame 920 only marks a
        // later moment in the log.
        {"a lobby switch", "lobby-switch-saved", "touch frame 920: finger 0 began", {{"ModifierA", 1}}},
    };
    // The runs are independent: they play side by side, each watched by a thread of its own that
    // kills its player the moment the line shows.
    struct Run
    {
        TemporaryFolder home;
        std::future<std::pair<bool, bool>> sawLineAndKilled;
        std::unique_ptr<KillablePlayer> player;
    };
    std::vector<std::unique_ptr<Run>> runs;
    for (const Moment& moment : moments)
    {
        auto run = std::make_unique<Run>();
        run->player = std::make_unique<KillablePlayer>(moment.session, run->home);
        run->sawLineAndKilled = std::async(std::launch::async, [player = run->player.get(), line = moment.lineAfter] {
            const bool saw = player->WaitForLine(line);
            return std::make_pair(saw, player->Kill());
        });
        runs.push_back(std::move(run));
    }
    for (size_t i = 0; i < std::size(moments); ++i)
    {
        SCOPED_TRACE(moments[i].name);
        const auto [saw, killed] = runs[i]->sawLineAndKilled.get();
        ASSERT_TRUE(saw) << runs[i]->player->Log();
        ASSERT_TRUE(killed) << "the player ended before it was killed\n" << runs[i]->player->Log();
        for (const auto& [key, value] : moments[i].stored)
            EXPECT_EQ(StoredInteger(runs[i]->home, key), std::optional<int64_t>(value)) << key;
    }
}
}
}
