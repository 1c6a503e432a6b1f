/*
 * Lets the graphics device draw into an SDL window through a table of four functions. Installing
 * stores the window and registers the table; the context is made on the first initialise call and
 * made current on the calling thread. Presenting copies the device's back buffer to framebuffer 0
 * and swaps, and removal unregisters the table before deleting the context. The window and context
 * are shared without a lock, while each thread keeps its own release flag.
 */
#include "Platform/App/WindowGlesBridge.h"

#include <SDL.h>

#include <string>

#include "Platform/GLES/GlesShellBridge.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// The one context of the window; its handle for the device's start-up line.
constexpr int kWindowContextHandle = 1;
// Written out because the file includes no GL header and looks the functions up at run time. The
// targets to bind and the names that query their bindings are different values.
constexpr unsigned kGlReadFramebuffer = 0x8CA8;
constexpr unsigned kGlDrawFramebuffer = 0x8CA9;
constexpr unsigned kGlDrawFramebufferBinding = 0x8CA6;
constexpr unsigned kGlReadFramebufferBinding = 0x8CAA;
constexpr unsigned kGlColorBufferBit = 0x4000;
constexpr unsigned kGlNearest = 0x2600;
constexpr unsigned kGlLinear = 0x2601;

using BindFramebufferFunction = void (*)(unsigned target, unsigned framebuffer);
using GetIntegerFunction = void (*)(unsigned name, int* value);
using BlitFramebufferFunction = void (*)(int, int, int, int, int, int, int, int, unsigned mask, unsigned filter);

// Not owned: removal forgets the window but does not destroy it.
SDL_Window* s_Window = nullptr;
SDL_GLContext s_Context = nullptr;

// A thread that made the context current releases it when it ends.
struct ThreadContextRelease
{
    bool armed = false;
    ~ThreadContextRelease()
    {
        // Leaves the thread alone if it has since made another context current, or if the bridge
        // has been removed and the window is null.
        if (armed && s_Window != nullptr && SDL_GL_GetCurrentContext() == s_Context)
            SDL_GL_MakeCurrent(s_Window, nullptr);
    }
};
thread_local ThreadContextRelease t_Release;

int InitializeWindowContext(GlesRenderingApi, int* width, int* height)
{
    // Later calls reuse the context, also after a failed make-current. It can be current on only
    // one thread at a time, so another thread must have released it first.
    if (s_Context == nullptr)
    {
        s_Context = SDL_GL_CreateContext(s_Window);
        if (s_Context == nullptr)
        {
            ErrorString(std::string("Could not create the window's OpenGL ES context: ") + SDL_GetError());
            return 0;
        }
    }
    if (SDL_GL_MakeCurrent(s_Window, s_Context) != 0)
        return 0;
    // Armed only after success, so a thread that never got the context releases nothing when it
    // ends.
    t_Release.armed = true;
    SDL_GL_GetDrawableSize(s_Window, width, height);
    return kWindowContextHandle;
}

// Copies the back buffer into the window's framebuffer 0 and shows it; the device's framebuffer
// bindings are put back as they were.
void PresentWindowFrame(uint32_t backBufferFramebuffer, int width, int height)
{
    // Looked up once, on the first present, and kept; a lookup that fails then makes later
    // presents return without a swap too.
    static auto bind = reinterpret_cast<BindFramebufferFunction>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    static auto getInteger = reinterpret_cast<GetIntegerFunction>(SDL_GL_GetProcAddress("glGetIntegerv"));
    static auto blit = reinterpret_cast<BlitFramebufferFunction>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
    if (bind == nullptr || getInteger == nullptr || blit == nullptr)
        return;
    int draw = 0;
    int read = 0;
    // Saved before the binds below overwrite them, since the device expects its own bindings
    // afterwards.
    getInteger(kGlDrawFramebufferBinding, &draw);
    getInteger(kGlReadFramebufferBinding, &read);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(s_Window, &windowWidth, &windowHeight);
    bind(kGlReadFramebuffer, backBufferFramebuffer);
    bind(kGlDrawFramebuffer, 0);
    const bool sameSize = windowWidth == width && windowHeight == height;
    // Fills the whole drawable without keeping proportions. A 1280 by 720 buffer in a 1920 by 1080
    // window is smoothed with the linear filter; equal sizes copy pixel for pixel.
    blit(0, 0, width, height, 0, 0, windowWidth, windowHeight, kGlColorBufferBit, sameSize ? kGlNearest : kGlLinear);
    SDL_GL_SwapWindow(s_Window);
    bind(kGlReadFramebuffer, static_cast<unsigned>(read));
    bind(kGlDrawFramebuffer, static_cast<unsigned>(draw));
}

bool WindowSurfaceLost()
{
    return false;
}

void ReleaseWindowContext()
{
    SDL_GL_MakeCurrent(s_Window, nullptr);
}

// The entries are matched by position, so their order must follow the fields of GlesShellBridge.
const GlesShellBridge kWindowBridge{&InitializeWindowContext, &PresentWindowFrame, &WindowSurfaceLost,
                                    &ReleaseWindowContext};
} // namespace

void SetGlesWindowAttributes()
{
    // SDL applies these when it creates a window and its context, so they must be set before the
    // window is opened.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void InstallWindowGlesBridge(SDL_Window* window)
{
    // Stored before the table is registered, because the table's functions use it.
    s_Window = window;
    InstallGlesShellBridge(&kWindowBridge);
}

void RemoveWindowGlesBridge()
{
    // Unregistered first, so the device is not handed functions whose context is about to go.
    InstallGlesShellBridge(nullptr);
    if (s_Context != nullptr)
    {
        SDL_GL_MakeCurrent(s_Window, nullptr);
        SDL_GL_DeleteContext(s_Context);
    }
    // Clearing both lets a later install create a fresh context and makes threads that end
    // afterwards skip their release.
    s_Context = nullptr;
    s_Window = nullptr;
}
