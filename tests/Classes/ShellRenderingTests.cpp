#include <gtest/gtest.h>

#include "Platform/App/SdlLibrary.h"

#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Platform/GLES/CAEAGLLayer.h"
#include "Platform/GLES/EAGLContext.h"
#include "Platform/Metal/MTLObject.h"
#include "Runtime/Player/Shell/ScreenManagerIPhone.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
std::array<uint8_t, 3> Rgb(const std::array<uint8_t, 4>& pixel)
{
    return {pixel[0], pixel[1], pixel[2]};
}

// An object that counts its destruction.
class FrameObject : public MTLObject
{
public:
    explicit FrameObject(int& destroyed) : m_Destroyed(destroyed) {}
    ~FrameObject() override { ++m_Destroyed; }

private:
    int& m_Destroyed;
};

// A frame drains what it autoreleases (a Metal device on the main thread autoreleases a command
// buffer and encoders every frame): what one frame's end autoreleased is gone by the next frame's
// end, and the last frame's once the run is over.
TEST(ShellRenderingTest, EachFrameReleasesWhatItAutoreleased)
{
    int destroyed = 0;
    std::vector<int> destroyedAtFrameEnd;
    DemoPlayerRun run;
    run.frames = 3;
    run.onFrame = [&](int) {
        destroyedAtFrameEnd.push_back(destroyed);
        (new FrameObject(destroyed))->autorelease();
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(destroyedAtFrameEnd, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(destroyed, 3);
}

TEST(ShellRenderingTest, HeadlessFramesOfTheDemoSceneArePresentedIntoThePbuffer)
{
    std::array<uint8_t, 4> presented{};
    std::array<uint8_t, 4> corner{};
    uint32_t systemWidth = 0;
    uint32_t systemHeight = 0;
    bool ownTarget = true;
    DemoPlayerRun run;
    run.frames = 4;
    run.onQuit = [&] {
        const QuorlDisplaySurfaceGLES* surface = MainDisplaySurfaceOfRun();
        ASSERT_NE(surface, nullptr);
        systemWidth = surface->systemWidth;
        systemHeight = surface->systemHeight;
        ownTarget = surface->targetFramebuffer != 0 || surface->msaaFramebuffer != 0;
        // Framebuffer 0 is the layer's drawable: what the last present showed.
        presented = ReadPixelOfFramebuffer(0, 480, 320);
        // The top left corner (rows count up from the bottom): the demo's ad banner covers the
        // bottom edge.
        corner = ReadPixelOfFramebuffer(0, 0, 639);
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(systemWidth, 960u);
    EXPECT_EQ(systemHeight, 640u);
    EXPECT_FALSE(ownTarget) << "at the screen's own size the engine renders straight into the screen buffer";
    EXPECT_EQ(Rgb(presented), kDemoRunClearColour);
    EXPECT_EQ(Rgb(corner), kDemoRunClearColour);
}

// Fills framebuffer 0 (the layer's pbuffer) with the colour, leaving the GL state as it was.
void FillDrawable(const std::array<float, 4>& colour)
{
    GLESMakeMainContextCurrent();
    GLint drawFramebuffer = 0;
    std::array<GLfloat, 4> clearColour{};
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour.data());
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

// Without off-screen present copies (the player's way: nothing there reads the pbuffer) the frames
// are still rendered into the screen buffer, and the presents after frame 1 leave the pbuffer as
// frame 1's end filled it.
TEST(ShellRenderingTest, WithoutOffscreenPresentCopiesThePbufferKeepsWhatItHeldAndTheScreenBufferTheFrame)
{
    struct CopiesOff
    {
        CopiesOff() { EAGLContext::SetOffscreenPresentCopies(false); }
        ~CopiesOff() { EAGLContext::SetOffscreenPresentCopies(true); }
    } copiesOff;
    constexpr std::array<uint8_t, 3> kMarker{255, 0, 255};
    std::array<uint8_t, 4> drawable{};
    std::array<uint8_t, 4> screenBuffer{};
    DemoPlayerRun run;
    run.frames = 3;
    run.onFrame = [&](int frame) {
        if (frame == 1)
            FillDrawable({1.0f, 0.0f, 1.0f, 1.0f});
    };
    run.onQuit = [&] {
        const QuorlDisplaySurfaceGLES* surface = MainDisplaySurfaceOfRun();
        ASSERT_NE(surface, nullptr);
        drawable = ReadPixelOfFramebuffer(0, 480, 320);
        screenBuffer = ReadPixelOfFramebuffer(surface->systemFramebuffer, 480, 320);
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(Rgb(drawable), kMarker) << "a present copied the frame into the pbuffer";
    EXPECT_EQ(Rgb(screenBuffer), kDemoRunClearColour);
}

// A second launch in the same process (after the first engine shut down) runs and presents all of
// its frames: nothing the first launch left behind (its quit, its pause at shutdown, its flags, the
// materials it destroyed) stops or breaks the second.
TEST(ShellRenderingTest, ASecondLaunchInTheProcessRunsAndPresentsEveryFrame)
{
    for (int launch = 0; launch < 2; ++launch)
    {
        int framesRun = 0;
        std::array<uint8_t, 4> presented{};
        DemoPlayerRun run;
        run.frames = 3;
        run.onFrame = [&](int frame) { framesRun = frame; };
        run.onQuit = [&] { presented = ReadPixelOfFramebuffer(0, 480, 320); };
        ASSERT_EQ(run.Run(), 0) << "launch " << launch;
        EXPECT_EQ(framesRun, 3) << "launch " << launch;
        EXPECT_EQ(Rgb(presented), kDemoRunClearColour) << "launch " << launch;
    }
}

TEST(ShellRenderingTest, ScreenSizeAndScaleGiveTheSurfaceAndTheRenderSize)
{
    UIScreen::ConfigureMainScreen(CGSize{320.0f, 480.0f}, 2.0f);
    ShellScreenState state;
    uint32_t systemWidth = 0;
    uint32_t systemHeight = 0;
    std::array<int, 2> layerSize{};
    DemoPlayerRun run;
    run.frames = 3;
    run.onQuit = [&] {
        state = GetShellScreenState();
        const QuorlDisplaySurfaceGLES* surface = MainDisplaySurfaceOfRun();
        systemWidth = surface->systemWidth;
        systemHeight = surface->systemHeight;
        layerSize = {surface->layer->GetPixelWidth(), surface->layer->GetPixelHeight()};
    };
    ASSERT_EQ(run.Run(), 0);
    UIScreen::ConfigureMainScreen(CGSize{960.0f, 640.0f}, 1.0f);
    EXPECT_EQ(systemWidth, 640u);
    EXPECT_EQ(systemHeight, 960u);
    EXPECT_EQ(layerSize, (std::array<int, 2>{640, 960}));
    EXPECT_EQ(state.viewWidth, 640);
    EXPECT_EQ(state.viewHeight, 960);
    EXPECT_EQ(state.renderWidth, 640);
    EXPECT_EQ(state.renderHeight, 960);
    EXPECT_EQ(state.currentOrientation, kScreenOrientationPortrait);
}

TEST(ShellRenderingTest, TurningTheInterfaceRebuildsTheSurfaceInTheNewShape)
{
    std::vector<std::array<uint32_t, 2>> sizes;
    int32_t orientation = 0;
    DemoPlayerRun run;
    run.frames = 5;
    run.onFrame = [&](int frame) {
        const QuorlDisplaySurfaceGLES* surface = MainDisplaySurfaceOfRun();
        sizes.push_back({surface->systemWidth, surface->systemHeight});
        if (frame == 2)
        {
            // The "o" key turns the device a quarter clockwise, as turning the phone would.
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.windowID = QuorlAppController::GetAppController()->GetWindow()->GetSystemWindowID();
            key.key.keysym.sym = SDLK_o;
            Sdl().SDL_PushEvent(&key);
        }
    };
    run.onQuit = [&] { orientation = GetShellScreenState().currentOrientation; };
    ASSERT_EQ(run.Run(), 0);
    ASSERT_EQ(sizes.size(), 5u);
    EXPECT_EQ(sizes[1], (std::array<uint32_t, 2>{960, 640}));
    EXPECT_EQ(sizes.back(), (std::array<uint32_t, 2>{640, 960}));
    EXPECT_EQ(orientation, kScreenOrientationPortrait) << "landscape left (home button on the right) turned clockwise";
}
}
