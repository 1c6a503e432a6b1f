#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Player/FullScreenMovie.h"
#include "Runtime/Player/FullScreenMovieBindings.h"
#include "Runtime/Player/ShellCallbacks.h"

namespace
{
struct RequestedMovie
{
    std::string url;
    std::array<float, 4> background;
    int controlMode;
    int scalingMode;
};
std::vector<RequestedMovie> s_RequestedMovies;

bool RecordMovieRequest(const char* url, const float* backgroundRGBA, int controlMode, int scalingMode)
{
    s_RequestedMovies.push_back({url, {backgroundRGBA[0], backgroundRGBA[1], backgroundRGBA[2], backgroundRGBA[3]}, controlMode, scalingMode});
    return true;
}

class FullScreenMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_RequestedMovies.clear();
        ownsFileSystem = GetVirtualFileSystem() == nullptr;
        CreateVirtualFileSystem();
        previousDirectory = GetVirtualFileSystem()->GetCurrentDirectory();
        GetVirtualFileSystem()->SetCurrentDirectory("/games/demo/Data");
    }
    void TearDown() override
    {
        InstallShellCallbacks(ShellCallbacks{});
        if (ownsFileSystem)
            DestroyVirtualFileSystem();
        else
            GetVirtualFileSystem()->SetCurrentDirectory(previousDirectory.c_str());
    }

    bool ownsFileSystem = false;
    std::string previousDirectory;
};

TEST_F(FullScreenMovieTest, RelativePathsNameFilesOfTheRawFolderAndOtherPathsStayAsTheyAre)
{
    EXPECT_EQ(FullScreenMovieURL("intro.mp4"), "/games/demo/Data/Raw/intro.mp4");
    EXPECT_EQ(FullScreenMovieURL("cuts/intro.mp4"), "/games/demo/Data/Raw/cuts/intro.mp4");
    EXPECT_EQ(FullScreenMovieURL("/tmp/intro.mp4"), "/tmp/intro.mp4");
    EXPECT_EQ(FullScreenMovieURL("https://example.org/intro.mp4"), "https://example.org/intro.mp4");
    EXPECT_EQ(FullScreenMovieURL("file:///tmp/intro.mp4"), "file:///tmp/intro.mp4");
}

TEST_F(FullScreenMovieTest, OnlyRequestsInRangeReachTheShellAndNoneWithoutOne)
{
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
    const Case cases[] = {
        {"intro.mp4", kFullScreenMovieControlHidden, 3, true},
        {"intro.mp4", kFullScreenMovieControlFull, 0, true},
        {"", kFullScreenMovieControlFull, 1, false},
        {"intro.mp4", -1, 1, false},
        {"intro.mp4", 4, 1, false},
        {"intro.mp4", 0, -1, false},
        {"intro.mp4", 0, 4, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.path) + " " + std::to_string(test.controlMode) + " " + std::to_string(test.scalingMode));
        s_RequestedMovies.clear();
        EXPECT_EQ(PlayFullScreenMovie(test.path, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), test.controlMode, test.scalingMode), test.started);
        ASSERT_EQ(s_RequestedMovies.size(), test.started ? 1u : 0u);
        if (!test.started)
            continue;
        EXPECT_EQ(s_RequestedMovies[0].url, "/games/demo/Data/Raw/intro.mp4");
        EXPECT_EQ(s_RequestedMovies[0].background, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
        EXPECT_EQ(s_RequestedMovies[0].controlMode, test.controlMode);
        EXPECT_EQ(s_RequestedMovies[0].scalingMode, test.scalingMode);
    }
    s_RequestedMovies.clear();
    const ColorRGBAf black(0, 0, 0, 1);
    EXPECT_FALSE(FullScreenMovieBindings::PlayFullScreenMovie(nullptr, &black, 0, 1)) << "a null path from a script";
    EXPECT_TRUE(s_RequestedMovies.empty());
}
}
