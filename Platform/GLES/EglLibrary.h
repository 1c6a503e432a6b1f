#pragma once

#include <EGL/egl.h>

// The EGL functions the rendering contexts call.
#define QUORL_EGL_FUNCTIONS(X)                                                                     \
    X(eglGetError)                                                                                 \
    X(eglGetProcAddress)                                                                           \
    X(eglInitialize)                                                                               \
    X(eglChooseConfig)                                                                             \
    X(eglBindAPI)                                                                                  \
    X(eglCreateContext)                                                                            \
    X(eglDestroyContext)                                                                           \
    X(eglGetCurrentDisplay)                                                                        \
    X(eglMakeCurrent)                                                                              \
    X(eglCreateWindowSurface)                                                                      \
    X(eglCreatePbufferSurface)                                                                     \
    X(eglDestroySurface)                                                                           \
    X(eglQuerySurface)                                                                             \
    X(eglSwapBuffers)                                                                              \
    X(eglTerminate)                                                                                \
    X(eglReleaseThread)

// EGL, opened when the first rendering context or display is asked for rather than linked: a run
// that renders nothing (-nographics) never maps it, nor the driver it would load.
struct EglLibrary
{
#define QUORL_EGL_POINTER(function) decltype(&::function) function = nullptr;
    QUORL_EGL_FUNCTIONS(QUORL_EGL_POINTER)
#undef QUORL_EGL_POINTER
};

// The loaded functions (the first call loads them), or null when EGL could not be loaded; the
// first call logs why.
const EglLibrary* GetEglLibrary();
