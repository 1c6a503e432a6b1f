#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/QuorlAppController.h"
#include "Classes/Quorl/DisplayManager.h"
#include "Classes/Quorl/GlesContextBridge.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/RunLoop.h"
#include "Platform/App/UIApplication.h"
#include "Platform/App/UIScreen.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Tools/DemoBundle/DemoScriptImages.h"
#include "tests/TestSupport/TemporaryHome.h"

// Runs the player on the demo bundle in this process, the way quorl-player does, for a number of
// frames. Every frame the device clears the main display to kDemoRunClearColour after the cameras
// (the demo camera draws nothing yet). `onFrame` runs at the end of every frame with its number;
// `onQuit` runs once the player has shut down, with the shell's surfaces and the main context
// still there.
struct DemoPlayerRun
{
    int frames = 3;
    bool headless = true;
    // The bundle run (the demo's when empty).
    std::filesystem::path bundle;
    // The main screen's size in points during the run (the configured one when empty), put back after.
    CGSize screen;
    std::function<void(int frame)> onFrame;
    std::function<void()> onQuit;

    static inline DemoPlayerRun* s_Current = nullptr;
    static inline int s_Frame = 0;

    static std::filesystem::path DemoBundle()
    {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Tools" / "DemoBundle";
    }

    static void ClearDisplay(int)
    {
        GetMainGfxDevice().Clear(kGfxClearAll, ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f), 1.0f, 0);
    }

    static void FrameEnd()
    {
        ++s_Frame;
        if (s_Current->onFrame)
            s_Current->onFrame(s_Frame);
        if (s_Frame == 1)
            QuorlAppController::GetAppController()->SetQuitHandler([] {
                if (s_Current->onQuit)
                    s_Current->onQuit();
                RunLoop::Main().Stop();
            });
    }

    int Run()
    {
        TemporaryHome home;
        NSBundle::MainBundle().SetBundlePath((bundle.empty() ? DemoBundle() : bundle).string());
        s_Current = this;
        s_Frame = 0;
        const CGSize configuredScreen = UIScreen::MainScreen().GetBounds().size;
        UIScreen::ConfigureMainScreen(screen, 0.0f);
        GetPlayerLoopCallbacks().FrameEndHook = &FrameEnd;
        GetPlayerLoopCallbacks().DisplayRenderedHook = &ClearDisplay;
        ShellSetFrameLimit(frames);
        AddDemoScriptImageRegistrations();
        std::vector<std::string> arguments = {"tests"};
        if (headless)
            arguments.push_back("--headless");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int argc = static_cast<int>(arguments.size());
        ShellInitRuntime(argc, argv.data());
        QuorlAppController::RegisterClass();
        const int status = UIApplicationMain(argc, argv.data(), nullptr, QuorlAppController::kClassName);
        GetPlayerLoopCallbacks().FrameEndHook = nullptr;
        GetPlayerLoopCallbacks().DisplayRenderedHook = nullptr;
        s_Current = nullptr;
        UIScreen::ConfigureMainScreen(configuredScreen, 0.0f);
        return status;
    }
};

// What ClearDisplay clears to, as 8-bit RGB.
constexpr std::array<uint8_t, 3> kDemoRunClearColour{51, 102, 153};

// The main display's surface while the player runs.
inline QuorlDisplaySurfaceGLES* MainDisplaySurfaceOfRun()
{
    DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
    return display != nullptr ? display->GetSurfaceGLES() : nullptr;
}

// One RGBA pixel of the framebuffer bound for reading, read with the main context current.
inline std::array<uint8_t, 4> ReadPixelOfFramebuffer(uint32_t framebuffer, int x, int y)
{
    GLESMakeMainContextCurrent();
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    std::array<uint8_t, 4> pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixel;
}
