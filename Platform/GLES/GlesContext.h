#pragma once

#include <cstdint>

// The rendering contexts the shell hands the engine, on Mesa's EGL: made on the window system's X
// server while windows are shown, else without a window system (surfaceless), each display opened
// once per process on first need and terminated at its exit; and contexts for OpenGL ES 2.0, OpenGL ES 3.x and the desktop core
// profile. Contexts of one API share their objects with the first context of that API on the same
// display. Contexts and drawable surfaces carry small integer handles; the first is 1 and 0 means
// none.

enum GlesRenderingApi : int
{
    kGlesRenderingApiES2 = 2,
    kGlesRenderingApiES3 = 3,
    kGlesRenderingApiDesktopCore = 4,
    // OpenGL ES 3.2, for the Metal-shaped layer (multisampled textures, image copies).
    kGlesRenderingApiES32 = 5,
};

// Creates a context (not current); 0 and one logged error when EGL cannot.
int CreateGlesContext(GlesRenderingApi api);
// Whether windows are shown on the X server of $DISPLAY from now on: contexts and surfaces made
// after the call are made there (window surfaces need it), else surfaceless. Those made before keep
// their display, so a launch in the process follows the window system of its own start.
void UseGlesWindowSystemDisplay(bool windowSystem);

// Begins opening the display of that kind (the window system's or the surfaceless one) on a helper
// thread, so that the driver loads and starts while the caller goes on: the thread then makes two
// contexts of firstApi there, the second sharing the first, which the first two CreateGlesContext
// of that API on that display take (a context of another API asked for destroys those left). The
// first context or surface made on the display waits for the thread. Does nothing once that
// display was opened or begun.
void OpenGlesDisplayAhead(bool windowSystem, GlesRenderingApi firstApi);
// Waits until the displays begun ahead are open. A process that exits before its first context
// calls it first: the driver's start on the helper thread allocates through the process's
// allocator, which the exit's destructors take down.
void FinishOpeningGlesDisplays();
// Takes EGL down: destroys the contexts and surfaces still there, terminates every display opened
// and releases the calling thread's EGL state, so that the driver frees its screens and the code it
// compiled for their shaders. Runs by itself when the process exits (the player ends with exit()
// from within its run loop); call it with no context current on another thread. A context made
// later opens its display again.
void TerminateGlesDisplays();

// Makes the context current on the calling thread with the drawable surface (0: none); handle 0
// releases it.
bool MakeGlesContextCurrent(int handle, int surface = 0);
// The handle current on the calling thread, or 0.
int GetCurrentGlesContext();
void DestroyGlesContext(int handle);

// Drawable surfaces: an X window's (by its window id) or an off-screen pbuffer of a fixed size.
// 0 and one logged error when EGL cannot make one.
int CreateGlesWindowSurface(uintptr_t nativeWindow);
int CreateGlesPbufferSurface(int width, int height);
void DestroyGlesSurface(int surface);
// The surface's size in pixels now (a window's follows the window).
bool QueryGlesSurfaceSize(int surface, int* width, int* height);
// Shows what was drawn into the current surface's framebuffer 0.
bool SwapGlesSurface(int surface);

// The driver's function of an extension, by name. The loader behind it answers a dispatch
// function for every name, so only ask for names the context's extensions define.
void* GlesGetProcAddress(const char* name);
