#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <thread>

#include "Platform/GLES/GlesContext.h"

namespace
{
template<class Function>
Function Gl(const char* name)
{
    return reinterpret_cast<Function>(GlesGetProcAddress(name));
}

// The player opens EGL on first use instead of linking it, and so do these tests.
#define QUORL_EGL(function) Gl<decltype(&::function)>(#function)
} // namespace

TEST(GlesContext, HandlesCountUpAndTheCurrentOneIsPerThread)
{
    const int first = CreateGlesContext(kGlesRenderingApiES3);
    const int second = CreateGlesContext(kGlesRenderingApiDesktopCore);
    ASSERT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(GetCurrentGlesContext(), 0);
    ASSERT_TRUE(MakeGlesContextCurrent(second));
    EXPECT_EQ(GetCurrentGlesContext(), second);
    int seenOnAnotherThread = -1;
    std::thread([&] { seenOnAnotherThread = GetCurrentGlesContext(); }).join();
    EXPECT_EQ(seenOnAnotherThread, 0);
    EXPECT_FALSE(MakeGlesContextCurrent(second + 100));
    DestroyGlesContext(second);
    EXPECT_EQ(GetCurrentGlesContext(), 0);
    DestroyGlesContext(first);
}

TEST(GlesContext, ContextsOfOneApiShareTheirObjects)
{
    const int first = CreateGlesContext(kGlesRenderingApiES2);
    const int second = CreateGlesContext(kGlesRenderingApiES2);
    ASSERT_TRUE(MakeGlesContextCurrent(first));
    GLuint texture = 0;
    Gl<PFNGLGENTEXTURESPROC>("glGenTextures")(1, &texture);
    Gl<PFNGLBINDTEXTUREPROC>("glBindTexture")(GL_TEXTURE_2D, texture);
    Gl<PFNGLFLUSHPROC>("glFlush")();
    ASSERT_TRUE(MakeGlesContextCurrent(second));
    EXPECT_EQ(Gl<PFNGLISTEXTUREPROC>("glIsTexture")(texture), GL_TRUE);
    const char* version = reinterpret_cast<const char*>(Gl<PFNGLGETSTRINGPROC>("glGetString")(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::string(version).rfind("OpenGL ES", 0), 0u);
    DestroyGlesContext(second);
    DestroyGlesContext(first);
}

// Terminating takes every context and display down, also a context still current (the player ends
// with exit() while its master context is current); a context made afterwards opens its display
// again and draws.
TEST(GlesContext, TerminatingTheDisplaysDestroysTheirContextsAndALaterContextOpensTheDisplayAgain)
{
    const int kept = CreateGlesContext(kGlesRenderingApiES3);
    const int current = CreateGlesContext(kGlesRenderingApiES3);
    ASSERT_TRUE(MakeGlesContextCurrent(current));
    const EGLDisplay display = QUORL_EGL(eglGetCurrentDisplay)();
    ASSERT_NE(display, EGL_NO_DISPLAY);

    TerminateGlesDisplays();
    EXPECT_EQ(GetCurrentGlesContext(), 0);
    EXPECT_EQ(QUORL_EGL(eglGetCurrentContext)(), EGL_NO_CONTEXT);
    // Looking a function up is itself an EGL call, which resets the error: look both up first.
    const auto queryString = QUORL_EGL(eglQueryString);
    const auto getError = QUORL_EGL(eglGetError);
    EXPECT_EQ(queryString(display, EGL_VENDOR), nullptr) << "the display is terminated";
    EXPECT_EQ(getError(), EGL_NOT_INITIALIZED);
    for (const int gone : {kept, current})
        EXPECT_FALSE(MakeGlesContextCurrent(gone)) << gone;

    const int later = CreateGlesContext(kGlesRenderingApiES3);
    ASSERT_GT(later, 0);
    ASSERT_TRUE(MakeGlesContextCurrent(later));
    const char* version = reinterpret_cast<const char*>(Gl<PFNGLGETSTRINGPROC>("glGetString")(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::string(version).rfind("OpenGL ES", 0), 0u);
    DestroyGlesContext(later);
}

namespace
{
// A texture made in the first context is seen in the second: both are of one sharing group.
bool SharesObjects(int first, int second)
{
    if (!MakeGlesContextCurrent(first))
        return false;
    GLuint texture = 0;
    Gl<PFNGLGENTEXTURESPROC>("glGenTextures")(1, &texture);
    Gl<PFNGLBINDTEXTUREPROC>("glBindTexture")(GL_TEXTURE_2D, texture);
    Gl<PFNGLFLUSHPROC>("glFlush")();
    const bool seen = MakeGlesContextCurrent(second) && Gl<PFNGLISTEXTUREPROC>("glIsTexture")(texture) == GL_TRUE;
    MakeGlesContextCurrent(0);
    return seen;
}

bool IsOpenGlEs(int handle)
{
    if (!MakeGlesContextCurrent(handle))
        return false;
    const char* version = reinterpret_cast<const char*>(Gl<PFNGLGETSTRINGPROC>("glGetString")(GL_VERSION));
    MakeGlesContextCurrent(0);
    return version != nullptr && std::string(version).rfind("OpenGL ES", 0) == 0;
}
} // namespace

// The display opened ahead also makes the first context of the API named, on its own thread: the
// first context of that API asked for here is that one, current on this thread and the first of
// its sharing group; a context of another API asked for first leaves it unused and destroyed, and
// both APIs' contexts still draw and share as ever.
TEST(GlesContext, TheContextMadeAheadBecomesTheFirstOfItsApi)
{
    const struct
    {
        const char* name;
        GlesRenderingApi firstAsked;
    } cases[] = {{"the API made ahead first", kGlesRenderingApiES3}, {"another API first", kGlesRenderingApiES2}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        TerminateGlesDisplays();
        OpenGlesDisplayAhead(false, kGlesRenderingApiES3);
        const int first = CreateGlesContext(test.firstAsked);
        const int sharing = CreateGlesContext(test.firstAsked);
        ASSERT_GT(first, 0);
        EXPECT_TRUE(IsOpenGlEs(first));
        EXPECT_TRUE(SharesObjects(first, sharing));
        const int es3 = CreateGlesContext(kGlesRenderingApiES3);
        EXPECT_TRUE(IsOpenGlEs(es3));
        if (test.firstAsked == kGlesRenderingApiES3)
        {
            EXPECT_TRUE(SharesObjects(first, es3));
        }
        for (const int handle : {es3, sharing, first})
            DestroyGlesContext(handle);
    }
    // A context made ahead that nothing takes goes with its display.
    TerminateGlesDisplays();
    OpenGlesDisplayAhead(false, kGlesRenderingApiES3);
    FinishOpeningGlesDisplays();
    TerminateGlesDisplays();
    EXPECT_EQ(GetCurrentGlesContext(), 0);
}

// The second context made ahead shares with the first one made ahead. Taken after that first one
// was destroyed, it is the first of its API alive: it draws, and the contexts made after it share
// with it.
TEST(GlesContext, TheSharingContextMadeAheadOutlivesTheFirstOne)
{
    TerminateGlesDisplays();
    OpenGlesDisplayAhead(false, kGlesRenderingApiES3);
    const int first = CreateGlesContext(kGlesRenderingApiES3);
    DestroyGlesContext(first);
    const int alone = CreateGlesContext(kGlesRenderingApiES3);
    const int sharing = CreateGlesContext(kGlesRenderingApiES3);
    ASSERT_GT(alone, 0);
    EXPECT_TRUE(IsOpenGlEs(alone));
    EXPECT_TRUE(SharesObjects(alone, sharing));
    EXPECT_TRUE(SharesObjects(sharing, alone));
    for (const int handle : {sharing, alone})
        DestroyGlesContext(handle);
    TerminateGlesDisplays();
}
