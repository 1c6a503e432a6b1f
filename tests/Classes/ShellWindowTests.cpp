#include <gtest/gtest.h>

#include "Platform/App/SdlLibrary.h"

#include <cstdlib>

#include "Platform/App/UIWindow.h"
#include "Platform/GLES/CAEAGLLayer.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
void PushWindowSystemEvent(Uint8 windowEvent, uint32_t windowID)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.windowID = windowID;
    Sdl().SDL_PushEvent(&event);
}

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Needs a display: run under xvfb-run. Without one it is skipped.
TEST(ShellWindowTest, ThePlayerDrawsIntoItsWindowFollowsAResizeAndEndsWhenTheWindowCloses)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display (run under xvfb-run)";
    std::array<uint8_t, 4> screenBuffer{};
    bool drawsIntoTheWindow = false;
    std::vector<uint32_t> widths;
    bool closeRequested = false;
    DemoPlayerRun run;
    run.headless = false;
    // Far more frames than the resize takes; reaching them means the window never closed.
    run.frames = 600;
    run.onFrame = [&](int frame) {
        QuorlDisplaySurfaceGLES* surface = MainDisplaySurfaceOfRun();
        UIWindow* window = QuorlAppController::GetAppController()->GetWindow();
        widths.push_back(surface->systemWidth);
        if (frame == 3)
        {
            drawsIntoTheWindow = surface->layer->GetNativeWindow() == window->GetNativeWindow() && surface->layer->GetSurface() != 0 &&
                                 window->GetNativeWindow() != 0;
            // Near the top left (rows count up from the bottom): the demo's ad banner covers the bottom edge.
            screenBuffer = ReadPixelOfFramebuffer(surface->systemFramebuffer, 10, static_cast<int>(surface->systemHeight) - 10);
            Sdl().SDL_SetWindowSize(Sdl().SDL_GetWindowFromID(window->GetSystemWindowID()), 800, 600);
        }
        // The window system reports the new size when it has made it; then the window closes.
        if (frame > 3 && surface->systemWidth == 800 && !closeRequested)
        {
            closeRequested = true;
            PushWindowSystemEvent(SDL_WINDOWEVENT_CLOSE, window->GetSystemWindowID());
        }
    };
    testing::internal::CaptureStdout();
    const int status = run.Run();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(drawsIntoTheWindow);
    EXPECT_EQ((std::array<uint8_t, 3>{screenBuffer[0], screenBuffer[1], screenBuffer[2]}), kDemoRunClearColour);
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.front(), 960u);
    EXPECT_EQ(widths.back(), 800u);
    EXPECT_EQ(std::unique(widths.begin(), widths.end()) - widths.begin(), 2) << "the surface is rebuilt once";
    EXPECT_NE(output.find("-> applicationWillTerminate()\n"), std::string::npos) << output;
    EXPECT_LT(widths.size(), 600u) << "the window's closing ended the player";
}

// A test program running every suite launches the player many times in its process: a windowed
// launch after a headless one makes its contexts on the window system's display, so it draws into
// its window, and a headless launch after it runs as the first did.
TEST(ShellWindowTest, WindowedAndHeadlessLaunchesFollowEachOtherInOneProcess)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display (run under xvfb-run)";
    const auto runDrawingFrames = [](bool headless, bool& drawsIntoTheWindow) {
        std::array<uint8_t, 4> pixel{};
        DemoPlayerRun run;
        run.headless = headless;
        run.onFrame = [&](int frame) {
            QuorlDisplaySurfaceGLES* surface = MainDisplaySurfaceOfRun();
            UIWindow* window = QuorlAppController::GetAppController()->GetWindow();
            if (frame != 3)
                return;
            drawsIntoTheWindow = window->GetNativeWindow() != 0 && surface->layer->GetNativeWindow() == window->GetNativeWindow() &&
                                 surface->layer->GetSurface() != 0;
            // Near the top left, clear of the demo's ad banner along the bottom edge.
            pixel = ReadPixelOfFramebuffer(surface->systemFramebuffer, 10, static_cast<int>(surface->systemHeight) - 10);
        };
        testing::internal::CaptureStdout();
        EXPECT_EQ(run.Run(), 0);
        testing::internal::GetCapturedStdout();
        return std::array<uint8_t, 3>{pixel[0], pixel[1], pixel[2]};
    };
    for (const bool headless : {true, false, true})
    {
        bool drawsIntoTheWindow = false;
        EXPECT_EQ(runDrawingFrames(headless, drawsIntoTheWindow), kDemoRunClearColour) << (headless ? "headless" : "windowed");
        EXPECT_EQ(drawsIntoTheWindow, !headless) << (headless ? "headless" : "windowed");
    }
}

// A click of the X server's pointer into the player's window (made by xdotool, as a user's click
// would be) becomes a touch that begins and ends.
TEST(ShellWindowTest, AClickIntoTheWindowBecomesATouchThatBeginsAndEnds)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display (run under xvfb-run)";
    if (std::system("command -v xdotool > /dev/null") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    std::string phases;
    bool clicked = false;
    DemoPlayerRun run;
    run.headless = false;
    // Far more frames than the click takes; the run stops once the touch has ended.
    run.frames = 600;
    run.onFrame = [&](int frame) {
        for (uint32_t i = 0; i < GetTouchCount(); ++i)
        {
            Touch touch;
            if (GetTouch(i, touch))
                phases += std::to_string(touch.phase);
        }
        UIWindow* window = QuorlAppController::GetAppController()->GetWindow();
        if (frame == 3 && !clicked)
        {
            clicked = true;
            const std::string command = "xdotool mousemove --window " + std::to_string(window->GetNativeWindow()) + " 50 40 click 1";
            ASSERT_EQ(std::system(command.c_str()), 0);
        }
        if (phases.find('3') != std::string::npos)
            PushWindowSystemEvent(SDL_WINDOWEVENT_CLOSE, window->GetSystemWindowID());
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(run.Run(), 0);
    testing::internal::GetCapturedStdout();
    // Began (0), then ended (3), each in a frame of its own or ended alone when both came together.
    EXPECT_NE(phases.find('3'), std::string::npos) << phases;
    EXPECT_EQ(phases.find('3'), phases.size() - 1) << phases;
}
}
