/*
 * Checks which driver function ends up behind each GL entry point, and how the extension list
 * steers that choice. The fake driver holds a table of functions, a set of absent names and a
 * record of the names it was asked for, so a test can tell a variant that was not found from one
 * that was not requested. Absent names and extensions must be set before LoadEntryPoints, which
 * does the lookups. Some tests also set the level in the shared device capabilities, which affects
 * how extensions are read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeGl.h"
#include "TestSupport/ScopedCommandLine.h"

namespace
{
bool Asked(const FakeGl& fake, const std::string& name)
{
    return std::find(fake.lookups.begin(), fake.lookups.end(), name) != fake.lookups.end();
}

void* Address(const char* name)
{
    // The at call throws for a name the fake does not define, so a misspelt name fails the test
    // instead of comparing against null.
    return FakeGlDetail::Functions().at(name);
}
} // namespace

TEST(GlEntryPoints, CoreNamesResolveAndTheExtensionMultisampleFunctionWins)
{
    FakeGl fake;
    GlApi api;
    api.LoadEntryPoints(kGlContextLevelES30);
    EXPECT_EQ(reinterpret_cast<void*>(api.glActiveTexture), Address("glActiveTexture"));
    EXPECT_EQ(reinterpret_cast<void*>(api.glClearBufferSubData), Address("glClearBufferSubData"));
    // Both the core and the EXT multisample storage resolve: the EXT one is kept.
    EXPECT_EQ(reinterpret_cast<void*>(api.glRenderbufferStorageMultisample), Address("glRenderbufferStorageMultisampleEXT"));
    EXPECT_EQ(reinterpret_cast<void*>(api.glBufferStorage), Address("glBufferStorage"));
}

TEST(GlEntryPoints, AnAbsentFunctionStaysNullAndFallsBackToTheVendorVariant)
{
    FakeGl fake;
    // The core names are missing, and of the timer functions the EXT counter pair is missing too.
    // The loader must therefore settle each function on its own: the query objects come from EXT
    // while the counter comes from NV.
    fake.absent = {"glBufferStorage", "glGenQueries", "glDeleteQueries", "glQueryCounter", "glGetQueryObjectui64v",
                   "glQueryCounterEXT", "glGetQueryObjectui64vEXT", "glTexImage3D"};
    GlApi api;
    api.LoadEntryPoints(kGlContextLevelES20);
    EXPECT_EQ(reinterpret_cast<void*>(api.glBufferStorage), Address("glBufferStorageEXT"));
    // A timer-query driver with only the NV extension's functions.
    EXPECT_EQ(reinterpret_cast<void*>(api.glGenQueries), Address("glGenQueriesEXT"));
    EXPECT_EQ(reinterpret_cast<void*>(api.glDeleteQueries), Address("glDeleteQueriesEXT"));
    EXPECT_EQ(reinterpret_cast<void*>(api.glQueryCounter), Address("glQueryCounterNV"));
    EXPECT_EQ(reinterpret_cast<void*>(api.glGetQueryObjectui64v), Address("glGetQueryObjectui64vNV"));
    // Without GL_OES_texture_3D the OES variant is not even asked for.
    EXPECT_EQ(api.glTexImage3D, nullptr);
    // Some drivers return a non-null address for functions they do not support, so a gated name
    // must not be looked up without its extension.
    EXPECT_FALSE(Asked(fake, "glTexImage3DOES"));
}

TEST(GlEntryPoints, ExtensionGatedVariantsFollowTheirExtensions)
{
    FakeGl fake;
    fake.extensions = {"GL_OES_texture_3D", "GL_NV_draw_buffers", "GL_EXT_copy_image"};
    fake.absent = {"glTexImage3D", "glDrawBuffers", "glCopyImageSubData"};
    // The capabilities are shared by the whole process, so the level is set here to match the
    // context instead of being left over from another test.
    GetDeviceCapabilities().gles.level = kGlContextLevelES20;
    GlApi api;
    api.LoadEntryPoints(kGlContextLevelES20);
    EXPECT_EQ(reinterpret_cast<void*>(api.glTexImage3D), Address("glTexImage3DOES"));
    EXPECT_EQ(reinterpret_cast<void*>(api.glDrawBuffers), Address("glDrawBuffersNV"));
    EXPECT_EQ(reinterpret_cast<void*>(api.glCopyImageSubData), Address("glCopyImageSubDataEXT"));
    // The NV extension is listed and the EXT one is not, so the EXT name must not be tried on the
    // way to the NV function.
    EXPECT_FALSE(Asked(fake, "glDrawBuffersEXT"));
}

TEST(GlEntryPoints, NoExtensionsSkipsTheGatedVariantsAndKeepsTheOthers)
{
    ScopedCommandLine commandLine({"no-extensions"});
    FakeGl fake;
    // These extensions are offered by the driver, so the missing lookups below come from the
    // command line switch and not from an empty list.
    fake.extensions = {"GL_OES_texture_3D", "GL_OES_vertex_array_object", "GL_EXT_texture_storage"};
    GlApi api;
    api.LoadEntryPoints(kGlContextLevelES30);
    for (const char* gated : {"glTexImage3DOES", "glBindVertexArrayOES", "glTexStorage2DEXT", "glBlendBarrierKHR"})
        EXPECT_FALSE(Asked(fake, gated)) << gated;
    // These variants are looked up without regard to the extension list, so the switch leaves them
    // alone.
    for (const char* kept : {"glBufferStorageEXT", "glRenderbufferStorageMultisampleEXT", "glDebugMessageControlKHR",
                             "glDebugMessageControlARB", "glPushGroupMarkerEXT", "glQueryCounterNV"})
        EXPECT_TRUE(Asked(fake, kept)) << kept;
}

TEST(GlEntryPoints, DebugGroupNamesDependOnTheLevel)
{
    struct Case
    {
        GlContextLevel level;
        bool khr;
        bool plain;
    };
    // ES asks for the suffixed name, desktop 4.5 for the plain one, and desktop 2.1 for neither.
    // The ARB and EXT debug names are asked for at all three levels.
    for (const Case& c : {Case{kGlContextLevelES30, true, false}, Case{kGlContextLevelGL45, false, true}, Case{kGlContextLevelGL21, false, false}})
    {
        FakeGl fake;
        GlApi api;
        api.LoadEntryPoints(c.level);
        EXPECT_EQ(Asked(fake, "glPushDebugGroupKHR"), c.khr) << c.level;
        EXPECT_EQ(Asked(fake, "glPushDebugGroup"), c.plain) << c.level;
        EXPECT_TRUE(Asked(fake, "glDebugMessageInsertARB")) << c.level;
        EXPECT_TRUE(Asked(fake, "glLabelObjectEXT")) << c.level;
    }
}

TEST(GlEntryPoints, ExtensionsMatchWholeNamesAtEveryLevel)
{
    for (GlContextLevel level : {kGlContextLevelES20, kGlContextLevelES30})
    {
        FakeGl fake;
        // Each listed name begins with one of the shorter names tested below, so a plain substring
        // search would wrongly report GL_EXT_draw_buffers and GL_OES_depth as present.
        fake.extensions = {"GL_EXT_draw_buffers_indexed", "GL_OES_depth24"};
        GetDeviceCapabilities().gles.level = level;
        GlApi api;
        api.LoadEntryPoints(level);
        EXPECT_FALSE(api.HasExtension("GL_EXT_draw_buffers")) << level;
        EXPECT_FALSE(api.HasExtension("GL_OES_depth")) << level;
        EXPECT_TRUE(api.HasExtension("GL_OES_depth24")) << level;
        EXPECT_TRUE(api.HasExtension("GL_EXT_draw_buffers_indexed")) << level;
    }
}

// Loading the entry points for another context asks that context for its extensions.
TEST(GlEntryPoints, ExtensionsAreThoseOfTheContextTheEntryPointsWereLastLoadedFor)
{
    for (GlContextLevel level : {kGlContextLevelES20, kGlContextLevelES30})
    {
        FakeGl fake;
        fake.extensions = {"GL_OES_depth24"};
        GetDeviceCapabilities().gles.level = level;
        GlApi api;
        api.LoadEntryPoints(level);
        EXPECT_TRUE(api.HasExtension("GL_OES_depth24")) << level;
        // The second load must drop the first list: keeping it would report GL_OES_depth24 for a
        // context that lacks it.
        fake.extensions = {"GL_EXT_copy_image"};
        api.LoadEntryPoints(level);
        EXPECT_FALSE(api.HasExtension("GL_OES_depth24")) << level;
        EXPECT_TRUE(api.HasExtension("GL_EXT_copy_image")) << level;
    }
}

TEST(GlEntryPoints, ExtensionStringListsEveryNameWithALeadingSpaceAboveEs2)
{
    FakeGl fake;
    fake.extensions = {"GL_A", "GL_B"};
    GetDeviceCapabilities().gles.level = kGlContextLevelES30;
    GlApi api;
    api.LoadEntryPoints(kGlContextLevelES30);
    EXPECT_EQ(api.GetExtensionString(), " GL_A GL_B");
    // Changing the shared level alone, with no reload, changes the form: the level is read when
    // the string is asked for. Code that searches this string must cope with and without the
    // leading space.
    GetDeviceCapabilities().gles.level = kGlContextLevelES20;
    EXPECT_EQ(api.GetExtensionString(), "GL_A GL_B");
}
