#pragma once
#include <cstdint>
#include <string>

// Facts the graphics device layer needs from above the core: the player fills them in at start-up
// (InstallGfxDeviceHostFacts), tests install their own. Until then the core's own answers stand
// in: no physical memory reading, no selected rendering API.
class GfxDeviceHostFacts
{
public:
    virtual ~GfxDeviceHostFacts() = default;

    virtual int32_t GetProcessorCount();
    // False in batch mode and automated runs.
    virtual bool IsInteractiveSession();
    // 0 when it cannot be read.
    virtual int32_t GetPhysicalMemoryMB();
    // Generation of the hardware model; 0 on Linux.
    virtual int32_t GetDeviceGeneration();
    // The rendering API the shell selected at launch: 2 OpenGL ES 2, 3 OpenGL ES 3, 4 Metal, 0 none.
    virtual int32_t GetSelectedRenderingApi();
    // Sets the player settings' graphics-jobs flag, when the player settings exist.
    virtual void SetGraphicsJobsFlag(bool enabled);
    // The project's colour space; -1 without player settings.
    virtual int32_t ReadActiveColorSpace();
    // The engine's clock, in seconds.
    virtual double GetSeconds();
    // Where linked GPU programs are kept between runs; empty (the default): nowhere.
    virtual std::string GetProgramCacheFolder();
};

// Null restores the defaults.
void InstallGfxDeviceHostFacts(GfxDeviceHostFacts* facts);
GfxDeviceHostFacts& GetGfxDeviceHostFacts();

// The project's colour space: 1 linear, 0 gamma, -1 without player settings. Each call reads it
// and keeps the answer for GetCachedActiveColorSpace (the asynchronous upload request's reader,
// which must not touch the player settings); -1 before the first call.
int32_t GetActiveColorSpace();
int32_t GetCachedActiveColorSpace();
