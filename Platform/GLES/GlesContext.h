#pragma once

// The rendering contexts the shell hands the engine, on Mesa's EGL: a display without a window
// system (surfaceless), and contexts for OpenGL ES 2.0, OpenGL ES 3.x and the desktop core
// profile. Contexts of one API share their objects with the first context of that API.
// Contexts carry small integer handles; the first is 1 and 0 means none.

enum GlesRenderingApi : int
{
    kGlesRenderingApiES2 = 2,
    kGlesRenderingApiES3 = 3,
    kGlesRenderingApiDesktopCore = 4,
};

// Creates a context (not current); 0 and one logged error when EGL cannot.
int CreateGlesContext(GlesRenderingApi api);
// Makes the context current on the calling thread, without a drawable; handle 0 releases it.
bool MakeGlesContextCurrent(int handle);
// The handle current on the calling thread, or 0.
int GetCurrentGlesContext();
void DestroyGlesContext(int handle);

// The driver's function of an extension, by name. The loader behind it answers a dispatch
// function for every name, so only ask for names the context's extensions define.
void* GlesGetProcAddress(const char* name);
