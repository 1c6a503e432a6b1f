#pragma once
#include <cstdint>

#include "Platform/GLES/GlesContext.h"

// What the graphics device asks of the application shell about its rendering surface: the master
// context, presenting and losing the surface. The shell installs its functions at launch (a window
// with its own context); until then the headless bridge serves: a surfaceless EGL context, and a
// present that leaves the pixels in the back buffer.
struct GlesShellBridge
{
    // Creates the master context for the rendering API (once) and makes it current on the calling
    // thread; answers its handle (0 when no context can be had) and the screen size in pixels.
    int (*initializeMainContext)(GlesRenderingApi api, int* width, int* height) = nullptr;
    // Shows the finished frame held by the back-buffer framebuffer.
    void (*presentFrame)(uint32_t backBufferFramebuffer, int width, int height) = nullptr;
    // Whether the surface was lost since the last question.
    bool (*querySurfaceLost)() = nullptr;
    // Leaves no context current on the calling thread (the device moves to another thread).
    void (*releaseMainContext)() = nullptr;
};

// Null restores the headless bridge.
void InstallGlesShellBridge(const GlesShellBridge* bridge);

// The screen the headless bridge reports.
constexpr int kGlesHeadlessScreenWidth = 960;
constexpr int kGlesHeadlessScreenHeight = 640;

int GLESInitializeMainContext(GlesRenderingApi api, int* width, int* height);
void GLESPresentFrame(uint32_t backBufferFramebuffer, int width, int height);
bool GLESQuerySurfaceLost();
void GLESReleaseMainContext();
