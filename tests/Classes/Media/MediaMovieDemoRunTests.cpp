#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "Runtime/Player/Loop/FullScreenMovie.h"
#include "tests/Classes/DemoPlayerRun.h"
#include "tests/TestSupport/MediaTestClips.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace
{
// A copy of the demo bundle with a test clip in its Raw folder, the one folder movies play from.
class BundleWithClip
{
public:
    explicit BundleWithClip(const MediaTestClip& shape)
    {
        std::filesystem::copy(DemoPlayerRun::DemoBundle(), m_Folder.Path(), std::filesystem::copy_options::recursive);
        const std::string clip = m_Clips.Make(kName, shape);
        if (!clip.empty())
            std::filesystem::copy_file(clip, Bundle() / "Data" / "Raw" / kName);
    }
    std::filesystem::path Bundle() const { return m_Folder.Path(); }
    bool HasClip() const { return std::filesystem::exists(Bundle() / "Data" / "Raw" / kName); }

    static constexpr const char* kName = "test-clip.mp4";

private:
    TemporaryFolder m_Folder;
    MediaTestClips m_Clips;
};

TEST(MediaMovieDemoRunTest, ThePlayerLoopStandsStillWhileTheMovieCoversTheScreen)
{
    const BundleWithClip bundle({64, 48, 10, 1});
    ASSERT_TRUE(bundle.HasClip());
    std::vector<bool> pausedAtFrameEnd;
    double started = 0.0;
    double nextFrame = 0.0;
    DemoPlayerRun run;
    run.bundle = bundle.Bundle();
    run.frames = 5;
    run.onFrame = [&](int frame) {
        pausedAtFrameEnd.push_back(ShellIsDeepPaused());
        if (frame == 2)
        {
            EXPECT_TRUE(PlayFullScreenMovie(BundleWithClip::kName, ColorRGBAf{0, 0, 0, 1}, kFullScreenMovieControlHidden,
                                            kFullScreenMovieScalingAspectFit));
            EXPECT_TRUE(ShellIsDeepPaused());
            started = RunLoop::Now();
        }
        if (frame == 3)
            nextFrame = RunLoop::Now();
    };
    ASSERT_EQ(run.Run(), 0);
    // No frame ran paused, and the frame after the start waited for the movie's second.
    EXPECT_EQ(pausedAtFrameEnd, std::vector<bool>(5, false));
    EXPECT_GE(nextFrame - started, 1.0);
}

// Plays a 4:3 movie fitted into the 3:2 screen over a green background from frame 2 and samples,
// between refreshes while it plays, the screen's edge and centre: from what the last present
// showed off screen, from the screen buffer in a window (whose shown contents GL cannot read).
void ExpectTheMovieOverThePausedGame(bool headless)
{
    const BundleWithClip bundle({64, 48, 10, 1});
    ASSERT_TRUE(bundle.HasClip());
    std::vector<std::array<std::array<uint8_t, 4>, 2>> shown;
    std::function<void()> sample = [&] {
        if (!ShellIsDeepPaused())
            return;
        const uint32_t framebuffer = headless ? 0 : MainDisplaySurfaceOfRun()->systemFramebuffer;
        shown.push_back({ReadPixelOfFramebuffer(framebuffer, 10, 320), ReadPixelOfFramebuffer(framebuffer, 480, 320)});
        RunLoop::Main().PerformAfterDelay(sample, 0.05);
    };
    DemoPlayerRun run;
    run.bundle = bundle.Bundle();
    run.headless = headless;
    run.frames = 4;
    run.onFrame = [&](int frame) {
        if (frame != 2)
            return;
        EXPECT_TRUE(PlayFullScreenMovie(BundleWithClip::kName, ColorRGBAf{0, 1, 0, 1}, kFullScreenMovieControlHidden,
                                        kFullScreenMovieScalingAspectFit));
        RunLoop::Main().PerformAfterDelay(sample, 0.0);
    };
    ASSERT_EQ(run.Run(), 0);
    const auto movieShown = [](const std::array<std::array<uint8_t, 4>, 2>& pixels) {
        const std::array<uint8_t, 4> background{0, 255, 0, 255};
        const std::array<uint8_t, 4> game{kDemoRunClearColour[0], kDemoRunClearColour[1], kDemoRunClearColour[2], 255};
        return pixels[0] == background && pixels[1] != background && pixels[1] != game;
    };
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), movieShown)) << "samples: " << shown.size();
}

TEST(MediaMovieDemoRunTest, TheMovieIsPresentedOverThePausedGame)
{
    ExpectTheMovieOverThePausedGame(true);
}

// Needs a display: run under xvfb-run. Without one it is skipped.
TEST(MediaMovieDemoRunTest, TheMovieIsDrawnIntoThePlayersWindow)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no display (run under xvfb-run)";
    ExpectTheMovieOverThePausedGame(false);
}
}
