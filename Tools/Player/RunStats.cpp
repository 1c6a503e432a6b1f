#include "Tools/Player/RunStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "Platform/App/ProcessExit.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Tools/Player/FrameEndActions.h"
#include "Tools/Player/StartupPhases.h"

namespace
{
using Clock = std::chrono::steady_clock;

// Frame times between two frame ends, so the first frame only starts the clock.
struct FrameTimes
{
    int frames = 0;
    double seconds = 0.0;
    double worstSeconds = 0.0;
    // The worst frame's number, counted as --screenshot and --frames count them (the first is 1).
    long worstFrame = 0;

    void Add(double frameSeconds, long frame)
    {
        ++frames;
        seconds += frameSeconds;
        if (frameSeconds <= worstSeconds)
            return;
        worstSeconds = frameSeconds;
        worstFrame = frame;
    }
    double FramesPerSecond() const { return seconds > 0.0 ? frames / seconds : 0.0; }
    double MeanMilliseconds() const { return frames > 0 ? seconds * 1000.0 / frames : 0.0; }
};

long s_FramesEnded = 0;
Clock::time_point s_LastFrameEnd;
FrameTimes s_Second;
FrameTimes s_Run;

// The process's resident memory, from the kernel's own count of its pages.
double ResidentMegabytes()
{
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0.0;
    unsigned long totalPages = 0;
    unsigned long residentPages = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &totalPages, &residentPages) == 2;
    std::fclose(statm);
    return read ? residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0.0;
}

// The most resident memory the process has held, from the kernel's high-water mark.
double PeakResidentMegabytes()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0.0;
    char line[256];
    unsigned long kilobytes = 0;
    while (std::fgets(line, sizeof line, status) != nullptr && std::sscanf(line, "VmHWM: %lu kB", &kilobytes) != 1)
    {
    }
    std::fclose(status);
    return kilobytes / 1024.0;
}

void PrintSecond()
{
    int drawCalls = 0;
    int triangles = 0;
    if (HasMainGfxDevice())
    {
        const GfxDeviceStats& stats = GetMainGfxDevice().GetFrameStats();
        drawCalls = stats.drawCalls;
        triangles = stats.primitives;
    }
    std::printf("stats: %.1f fps, frame %.2f ms mean %.2f ms worst, %d draw calls, %d triangles, %.1f MB in use\n",
                s_Second.FramesPerSecond(), s_Second.MeanMilliseconds(), s_Second.worstSeconds * 1000.0, drawCalls, triangles,
                ResidentMegabytes());
}

// At exit: the application layer ends the process itself once the frames are run.
void PrintSummary()
{
    std::printf("stats summary: %d frames in %.2f s, %.1f fps, frame %.2f ms mean %.2f ms worst (frame %ld), %.1f MB in use, %.1f MB at peak\n",
                s_Run.frames, s_Run.seconds, s_Run.FramesPerSecond(), s_Run.MeanMilliseconds(), s_Run.worstSeconds * 1000.0, s_Run.worstFrame,
                ResidentMegabytes(), PeakResidentMegabytes());
}

void CountFrame()
{
    const Clock::time_point now = Clock::now();
    if (++s_FramesEnded > 1)
    {
        const double frameSeconds = std::chrono::duration<double>(now - s_LastFrameEnd).count();
        s_Second.Add(frameSeconds, s_FramesEnded);
        s_Run.Add(frameSeconds, s_FramesEnded);
    }
    else
        PrintStartupPhases();
    s_LastFrameEnd = now;
    if (s_Second.seconds < 1.0)
        return;
    PrintSecond();
    s_Second = FrameTimes{};
}
}

void PrintRunStats()
{
    RecordStartupPhases();
    AddFrameEndAction(&CountFrame);
    RunAtProcessExit(&PrintSummary);
}
