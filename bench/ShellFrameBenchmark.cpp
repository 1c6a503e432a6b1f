// Frames per second of the player's loop with presentation, headless (the demo scene, rendered
// into the main display's pbuffer and presented), against a bare EGL loop that only clears, swaps
// and finishes the same surface (a pbuffer's swap waits for nothing, so each frame waits for its
// GPU work as a shown frame would): a budget, the frame against its presentation without the
// player's work, which leaves nothing to compare but the cleared surface. The player runs in this process; the benchmarks run from its run loop
// between two display-link frames.
#include <GLES3/gl3.h>

#include "BaselineRatio.h"
#include "Classes/QuorlAppController.h"
#include "Classes/Quorl/DisplayManager.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/RunLoop.h"
#include "Platform/App/UIApplication.h"
#include "Platform/GLES/CAEAGLLayer.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

#include <filesystem>

namespace
{
int s_Argc = 0;
char** s_Argv = nullptr;
int s_Frames = 0;

QuorlDisplaySurfaceGLES& MainSurface()
{
    return *DisplayManager::Instance().GetMainDisplay()->GetSurfaceGLES();
}

void BM_PlayerFrameHeadless(benchmark::State& state)
{
    QuorlAppController& controller = *QuorlAppController::GetAppController();
    for (auto _ : state)
        controller.Repaint();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareEglSwap(benchmark::State& state)
{
    QuorlDisplaySurfaceGLES& surface = MainSurface();
    EAGLContext::SetCurrentContext(surface.context.get());
    const int drawable = surface.layer->AcquireSurface();
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    for (auto _ : state)
    {
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapGlesSurface(drawable);
        glFinish();
    }
    // The device's cached binding stays true.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareEglSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

QUORL_BUDGET_RATIO(BM_PlayerFrameHeadless, BM_BareEglSwap);

// After a few display-link frames, the benchmarks run from the run loop; then the player quits.
void StartBenchmarksOnce()
{
    if (++s_Frames != 3)
        return;
    RunLoop::Main().PerformAfterDelay(
        [] {
            BaselineRatio::RunBenchmarks(s_Argc, s_Argv);
            ShellSetFrameLimit(1);
        },
        0.0);
}
}

int main(int argc, char** argv)
{
    s_Argc = argc;
    s_Argv = argv;
    const std::filesystem::path bundle = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Tools" / "DemoBundle";
    NSBundle::MainBundle().SetBundlePath(bundle.string());
    GetPlayerLoopCallbacks().FrameEndHook = &StartBenchmarksOnce;
    char program[] = "ShellFrameBenchmark";
    char headless[] = "--headless";
    char* playerArguments[] = {program, headless, nullptr};
    ShellInitRuntime(2, playerArguments);
    QuorlAppController::RegisterClass();
    return UIApplicationMain(2, playerArguments, nullptr, QuorlAppController::kClassName);
}
