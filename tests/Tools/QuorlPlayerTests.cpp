#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/TestSupport/TemporaryHome.h"

namespace
{
struct ProcessResult
{
    int exitCode = -1;
    std::string output;
};

std::string PlayerPath()
{
    const std::filesystem::path tests = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (tests.parent_path() / "Tools" / "quorl-player").string();
}

// Runs the player with a temporary home; the arguments are fixed by the tests, no user input.
ProcessResult RunPlayer(const std::string& arguments)
{
    TemporaryHome home;
    const std::string command = "'" + PlayerPath() + "' --headless " + arguments + " 2>&1";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// True when the lines appear in this order (other lines may come between them).
bool HasLinesInOrder(const std::string& output, std::initializer_list<std::string> lines)
{
    size_t position = 0;
    for (const std::string& line : lines)
    {
        position = output.find(line + "\n", position);
        if (position == std::string::npos)
            return false;
        position += line.size();
    }
    return true;
}

TEST(QuorlPlayerTest, DemoBundleStartsRunsTheFramesAndExitsCleanly)
{
    const ProcessResult result = RunPlayer("--frames 10");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(HasLinesInOrder(result.output, {"-> applicationDidFinishLaunching()", "-> applicationDidBecomeActive()"})) << result.output;
    EXPECT_NE(result.output.find("Initialize engine version: 0.1.0 ("), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("-> applicationWillTerminate()"), std::string::npos) << "a quit ends the process directly";
}

class BrokenBundleTest : public ::testing::Test
{
protected:
    void SetUp() override { std::filesystem::create_directories(bundle.Path() + "/Data"); }
    std::string Data(const std::string& name) const { return bundle.Path() + "/Data/" + name; }

    TemporaryFolder bundle;
};

TEST_F(BrokenBundleTest, MissingManagedFolderStopsTheStartWithTheScriptingRuntimeText)
{
    std::ofstream(Data("globalgamemanagers")).put('\0');
    const ProcessResult result = RunPlayer("--frames 1 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(HasLinesInOrder(result.output, {"-> applicationDidFinishLaunching()", "   VAXO intialization failed"})) << result.output;
    EXPECT_EQ(result.output.find("-> applicationDidBecomeActive()"), std::string::npos);
}

TEST_F(BrokenBundleTest, ManagedAsAFileIsBrokenToo)
{
    std::ofstream(Data("Managed")).put('\0');
    const ProcessResult result = RunPlayer("--frames 1 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(HasLinesInOrder(result.output, {"   VAXO intialization failed"})) << result.output;
}

TEST_F(BrokenBundleTest, MissingGlobalManagersStopsTheStartAfterTheLoadersOwnText)
{
    std::filesystem::create_directories(Data("Managed"));
    const ProcessResult result = RunPlayer("--frames 1 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(HasLinesInOrder(result.output, {"No GlobalGameManagers file was found, quitting player!", "   engine intialization failed"}))
        << result.output;
}

TEST_F(BrokenBundleTest, GlobalManagersAsAFolderIsNotARegularFile)
{
    std::filesystem::create_directories(Data("Managed"));
    std::filesystem::create_directories(Data("globalgamemanagers"));
    const ProcessResult result = RunPlayer("--frames 1 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(HasLinesInOrder(result.output, {"No GlobalGameManagers file was found, quitting player!", "   engine intialization failed"}))
        << result.output;
}

// Starts the player without a frame limit, waits until its engine runs (the start-up line is
// flushed), lets it run, then asks it to end as the desktop does when a window is closed (SIGTERM
// becomes the window system's quit).
ProcessResult RunPlayerUntilTerminated(std::chrono::milliseconds runTime)
{
    TemporaryHome home;
    ProcessResult result;
    int output[2];
    if (pipe(output) != 0)
        return result;
    const std::string player = PlayerPath();
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        execl(player.c_str(), player.c_str(), "--headless", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    char buffer[4096];
    ssize_t read = 0;
    bool signalled = false;
    while ((read = ::read(output[0], buffer, sizeof(buffer))) > 0)
    {
        result.output.append(buffer, static_cast<size_t>(read));
        if (!signalled && result.output.find("Initialize engine version") != std::string::npos)
        {
            std::this_thread::sleep_for(runTime);
            kill(child, SIGTERM);
            signalled = true;
        }
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(QuorlPlayerTest, TerminationShutsThePlayerDownAfterTheLifeCycleLines)
{
    const ProcessResult result = RunPlayerUntilTerminated(std::chrono::milliseconds(300));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(HasLinesInOrder(result.output, {"-> applicationDidFinishLaunching()", "-> applicationDidBecomeActive()",
                                                "-> applicationWillTerminate()"}))
        << result.output;
}

TEST(QuorlPlayerOptionsTest, MalformedFrameCountIsRefusedWithTheUsage)
{
    for (const char* frames : {"--frames 0", "--frames -3", "--frames 12x", "--frames"})
    {
        const ProcessResult result = RunPlayer(frames);
        EXPECT_EQ(result.exitCode, 2) << frames;
        EXPECT_NE(result.output.find("usage: quorl-player"), std::string::npos) << frames;
    }
}
}
