/*
 * Checks how a movie path becomes a URL and which play requests reach the shell. The fixture
 * builds a data folder with two small movie files in a temporary bundle and makes it the current
 * directory of the virtual file system. One test calls the path resolver directly and compares URL
 * and refusal text; the other installs a recording shell callback and looks at what arrives in
 * s_RequestedMovies.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Player/Loop/FullScreenMovie.h"
#include "Runtime/Player/Bindings/FullScreenMovieBindings.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
struct RequestedMovie
{
    std::string url;
    std::array<float, 4> background;
    int controlMode;
    int scalingMode;
};
// The shell callback has no parameter for user data, so the requests are collected at file level
// and must be cleared before each count.
std::vector<RequestedMovie> s_RequestedMovies;

bool RecordMovieRequest(const char* url, const float* backgroundRGBA, int controlMode, int scalingMode)
{
    // The text and the four floats are copied, so the record does not depend on the caller's
    // pointers after the call.
    s_RequestedMovies.push_back({url, {backgroundRGBA[0], backgroundRGBA[1], backgroundRGBA[2], backgroundRGBA[3]}, controlMode, scalingMode});
    return true;
}

class FullScreenMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_RequestedMovies.clear();
        // Must be asked before CreateVirtualFileSystem, after which the pointer is no longer null.
        // TearDown uses the answer to destroy only a file system that this fixture created, and
        // otherwise to put the previous directory back.
        ownsFileSystem = GetVirtualFileSystem() == nullptr;
        CreateVirtualFileSystem();
        previousDirectory = GetVirtualFileSystem()->GetCurrentDirectory();
        std::filesystem::create_directories(Raw() + "/cuts");
        for (const char* name : {"intro.mp4", "cuts/intro.mp4"})
            std::ofstream(Raw() + "/" + name) << "movie";
        GetVirtualFileSystem()->SetCurrentDirectory(data.c_str());
    }
    void TearDown() override
    {
        // Empty callbacks take the recorder out again, so that later tests do not send their
        // requests to it.
        InstallShellCallbacks(ShellCallbacks{});
        if (ownsFileSystem)
            DestroyVirtualFileSystem();
        else
            GetVirtualFileSystem()->SetCurrentDirectory(previousDirectory.c_str());
    }

    std::string Raw() const { return data + "/Raw"; }

    bool ownsFileSystem = false;
    std::string previousDirectory;
    // Has to stay declared above data, because members are initialised in declaration order and
    // data is built from its path.
    TemporaryFolder bundle;
    const std::string data = bundle.Path() + "/Data";
};

// A movie is a file of the Raw folder or a web address: nothing else on the machine is reached.
TEST_F(FullScreenMovieTest, RelativePathsNameFilesOfTheRawFolderAndNothingOutsideIt)
{
    // This link's target is inside the Raw folder, so alias.mp4 is accepted under its own name,
    // while escape.mp4 below points outside and is refused.
    std::filesystem::create_symlink(Raw() + "/intro.mp4", Raw() + "/alias.mp4");
    std::ofstream(bundle.Path() + "/secret.mp4") << "not for the game";
    std::filesystem::create_symlink(bundle.Path() + "/secret.mp4", Raw() + "/escape.mp4");
    // Makes up/secret.mp4 name a file outside the Raw folder without any ".." in the path, so only
    // following the links can reveal it.
    std::filesystem::create_directory_symlink(bundle.Path(), Raw() + "/up");
    // In "cuts/../../secret.mp4" the first ".." returns to Raw and the second leaves it for the
    // data folder. No secret.mp4 exists there, yet the expected refusal is about the place and not
    // about a missing file, so the place has to be checked first.
    const struct
    {
        std::string path;
        std::string url;
        std::string refusal;
    } cases[] = {
        {"intro.mp4", Raw() + "/intro.mp4", ""},
        {"cuts/intro.mp4", Raw() + "/cuts/intro.mp4", ""},
        {"alias.mp4", Raw() + "/alias.mp4", ""},
        {"https://example.org/intro.mp4", "https://example.org/intro.mp4", ""},
        {"HTTP://example.org/intro.mp4", "HTTP://example.org/intro.mp4", ""},
        {"/tmp/intro.mp4", "", "is not inside the Raw folder"},
        {"../secret.mp4", "", "is not inside the Raw folder"},
        {"cuts/../../secret.mp4", "", "is not inside the Raw folder"},
        {"escape.mp4", "", "leads out of the Raw folder through a symbolic link"},
        {"up/secret.mp4", "", "leads out of the Raw folder through a symbolic link"},
        {"missing.mp4", "", "does not exist"},
        {"file:///tmp/intro.mp4", "", "is a URL of a kind that is not played (only http and https are)"},
    };
    for (const auto& c : cases)
    {
        // Starts with leftover text that no row expects, so a call that fails to write the refusal
        // is noticed even when the path is accepted.
        std::string refusal = "stale";
        EXPECT_EQ(FullScreenMovieURL(c.path, &refusal), c.url) << c.path;
        EXPECT_EQ(refusal, c.refusal) << c.path;
    }
}

TEST_F(FullScreenMovieTest, OnlyRequestsInRangeReachTheShellAndNoneWithoutOne)
{
    // Has to run before the callbacks are installed, as it needs a shell without a movie player;
    // the path itself is one that is accepted below.
    EXPECT_FALSE(PlayFullScreenMovie("intro.mp4", ColorRGBAf(0, 0, 0, 1), 0, 1)) << "no shell plays movies";
    ShellCallbacks callbacks;
    callbacks.playFullScreenMovie = &RecordMovieRequest;
    InstallShellCallbacks(callbacks);
    struct Case
    {
        const char* path;
        int controlMode;
        int scalingMode;
        bool started;
    };
    // Both modes are refused at -1 and at 4, just outside their range, while scaling modes 0 and 3
    // pass. The last two rows have valid modes and fail on the path alone.
    const Case cases[] = {
        {"intro.mp4", kFullScreenMovieControlHidden, 3, true},
        {"intro.mp4", kFullScreenMovieControlFull, 0, true},
        {"", kFullScreenMovieControlFull, 1, false},
        {"intro.mp4", -1, 1, false},
        {"intro.mp4", 4, 1, false},
        {"intro.mp4", 0, -1, false},
        {"intro.mp4", 0, 4, false},
        {"../intro.mp4", kFullScreenMovieControlFull, 1, false},
        {"missing.mp4", kFullScreenMovieControlFull, 1, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.path) + " " + std::to_string(test.controlMode) + " " + std::to_string(test.scalingMode));
        s_RequestedMovies.clear();
        EXPECT_EQ(PlayFullScreenMovie(test.path, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), test.controlMode, test.scalingMode), test.started);
        // An ASSERT, because the checks below read element 0, which does not exist if no request
        // arrived.
        ASSERT_EQ(s_RequestedMovies.size(), test.started ? 1u : 0u);
        if (!test.started)
            continue;
        EXPECT_EQ(s_RequestedMovies[0].url, Raw() + "/intro.mp4");
        EXPECT_EQ(s_RequestedMovies[0].background, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
        EXPECT_EQ(s_RequestedMovies[0].controlMode, test.controlMode);
        EXPECT_EQ(s_RequestedMovies[0].scalingMode, test.scalingMode);
    }
    s_RequestedMovies.clear();
    const ColorRGBAf black(0, 0, 0, 1);
    // The binding has to turn a null path into a plain false, with no request sent to the shell.
    EXPECT_FALSE(FullScreenMovieBindings::PlayFullScreenMovie(nullptr, &black, 0, 1)) << "a null path from a script";
    EXPECT_TRUE(s_RequestedMovies.empty());
}
}
