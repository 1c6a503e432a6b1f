/*
 * Runs GPU program creation on the null device over combinations of program kind, renderer and
 * context level, and compares the outcome with the separate check for unusable kinds. Both answers
 * depend on the global device capabilities, which the table test sets before creating a program.
 * Known kinds must be refused silently, while unrecognised numbers must give exactly one warning
 * per attempt.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "TestSupport/ConsoleCapture.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace
{
// The two results are not opposites. An ES3 program on desktop GL with ES3 compatibility is
// created and still counts as unusable, and with no renderer a program is neither created nor
// called unusable.
struct CreationCase
{
    int32_t kind;
    GfxRendererKind renderer;
    GlContextLevel level;
    bool es3Compatibility;
    bool created;
    bool unusable;
};

// The capabilities are global, so they are reset on both sides of a test to keep a level set here
// from leaking into others.
class GpuProgramCreation : public ::testing::Test
{
protected:
    void SetUp() override { GetDeviceCapabilities().Reset(); }
    void TearDown() override { GetDeviceCapabilities().Reset(); }
};
} // namespace

// Empty compiled data makes a program without touching GL, so the rules can be read directly.
TEST_F(GpuProgramCreation, KindRendererAndLevelDecideWhatIsCreatedAndWhatTheLoaderSkips)
{
    const CreationCase cases[] = {
        { kGpuProgramGlslES2, kGfxRendererOpenGLCore, kGlContextLevelGL32, false, false, true },
        { kGpuProgramGlslES3, kGfxRendererOpenGLCore, kGlContextLevelGL45, true, true, true },
        { kGpuProgramGlslES3, kGfxRendererOpenGLCore, kGlContextLevelGL45, false, false, true },
        { kGpuProgramGlslES3, kGfxRendererOpenGLES3x, kGlContextLevelES30, false, true, false },
        { kGpuProgramGlslES31, kGfxRendererOpenGLES3x, kGlContextLevelES30, false, false, true },
        { kGpuProgramGlslES2, kGfxRendererOpenGLES3x, kGlContextLevelES31AEP, false, true, false },
        { kGpuProgramGlslCore41, kGfxRendererOpenGLCore, kGlContextLevelGL41, false, true, false },
        { kGpuProgramGlslCore43, kGfxRendererOpenGLCore, kGlContextLevelGL41, false, false, true },
        { kGpuProgramGlslES3, kGfxRendererMetal, kGlContextLevelES30, false, false, true },
        { kGpuProgramGlslES3, kGfxRendererNone, kGlContextLevelES30, false, false, false },
        { kGpuProgramGlslLegacy, kGfxRendererOpenGLES3x, kGlContextLevelES30, false, false, true },
        { 15, kGfxRendererOpenGLES3x, kGlContextLevelES30, false, false, true },
        { kGpuProgramMetalVertex, kGfxRendererOpenGLES3x, kGlContextLevelES30, false, false, true },
        { kGpuProgramMetalFragment, kGfxRendererMetal, kGlContextLevelNone, false, false, false },
    };
    for (const CreationCase& c : cases)
    {
        GetDeviceCapabilities().gles.level = c.level;
        GetDeviceCapabilities().gles.hasEs3ShaderCompatibility = c.es3Compatibility;
        // A fresh device per case carries that case's renderer. The console capture starts after
        // it, so output from constructing the device is not counted.
        GfxDeviceNull device(c.renderer);
        GpuProgramParameters parameters;
        ConsoleCapture console;
        GpuProgram* program = device.CreateGpuProgram(c.kind, nullptr, 0, parameters);
        const std::string what = "kind " + std::to_string(c.kind) + " renderer " + std::to_string(c.renderer) + " level " +
                                 std::to_string(c.level);
        EXPECT_EQ(program != nullptr, c.created) << what;
        if (program != nullptr)
        {
            EXPECT_TRUE(program->IsSupported()) << what;
            EXPECT_EQ(program->GetObjectKind(), kGpuProgramObjectGlsl);
        }
        // Holds for refused kinds too: a mismatch of kind, renderer or level is not reported.
        EXPECT_TRUE(console.Texts().empty()) << what;
        EXPECT_EQ(IsGpuProgramKindUnusable(c.renderer, c.kind), c.unusable) << what;
        // Also reached when creation was refused, with a null program.
        device.DestroyGpuProgram(program);
    }
}

TEST_F(GpuProgramCreation, UnrecognisedKindsWarnOncePerAttempt)
{
    GfxDeviceNull device(kGfxRendererOpenGLES3x);
    GpuProgramParameters parameters;
    for (int32_t kind : { 30, 0 })
    {
        // A new capture for each kind makes the count below one attempt's own.
        ConsoleCapture console;
        EXPECT_EQ(device.CreateGpuProgram(kind, nullptr, 0, parameters), nullptr);
        const std::vector<std::string> texts = console.Texts();
        // ASSERT, because texts[0] is read next and would be out of range on an empty list.
        ASSERT_EQ(texts.size(), 1u) << kind;
        EXPECT_NE(texts[0].find("GpuProgram creation error: shader program type is unrecognised. You might have a "
                                "precompiled shader asset from an old Quorl version."),
                  std::string::npos);
        EXPECT_FALSE(IsGpuProgramKindUnusable(kGfxRendererOpenGLES3x, kind)) << "creation reports them instead";
    }
}
