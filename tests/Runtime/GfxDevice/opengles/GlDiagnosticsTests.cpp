/*
 * Checks what the GL layer logs and cleans up when shaders, programs or framebuffers fail, and how
 * it drains GL errors. A fake GL is told which status, log or error codes to return; the test then
 * calls the API and compares the captured console texts, the recorded GL calls and the cached
 * state. The fake must be set up before the API call that reads it, and the console capture must
 * exist before the message is logged.
 */
#include <gtest/gtest.h>

#include "FakeGlContext.h"

namespace
{
int CountContaining(const std::vector<std::string>& texts, const std::string& part)
{
    // Counts texts, not occurrences: a text that holds the part twice still adds one.
    int count = 0;
    for (const std::string& text : texts)
        count += text.find(part) != std::string::npos;
    return count;
}
} // namespace

TEST(GlDiagnostics, AFailedShaderWithoutALogReportsOnlyThatAndIsDeleted)
{
    FakeGlContext context(kGlContextLevelES30);
    context.fake.compileStatus = 0;
    ConsoleCapture console;
    uint32_t shader = context.api.CompileShader(kGlShaderVertex, "void main() {}");
    EXPECT_FALSE(context.api.CheckShader(shader));
    // CheckShader takes the handle by reference and overwrites it on failure, so the caller cannot
    // go on using the deleted shader.
    EXPECT_EQ(shader, kGlNoObject);
    EXPECT_EQ(context.fake.CountOf("glDeleteShader"), 1u);
    const std::vector<std::string> texts = console.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("GLSL compilation failed, no infolog provided"), std::string::npos);
}

TEST(GlDiagnostics, AShaderWhoseSourceCannotBeReadPrintsOnlyTheLog)
{
    FakeGlContext context(kGlContextLevelES30);
    context.fake.compileStatus = 0;
    context.fake.shaderLog = "0:1: error";
    ConsoleCapture console;
    uint32_t shader = context.api.CompileShader(kGlShaderFragment, "x");
    EXPECT_FALSE(context.api.CheckShader(shader));
    // Comparing the whole list proves that no source listing or extra heading is printed beside
    // the log; the newline is added by the layer.
    EXPECT_EQ(console.Texts(), std::vector<std::string>{"0:1: error\n"});
}

TEST(GlDiagnostics, AFailedLinkIsLoggedAndTheProgramDeleted)
{
    FakeGlContext context(kGlContextLevelES30);
    context.fake.linkStatus = 0;
    // The second pass has an empty log and must yield the fallback message, since a bare error
    // heading would tell the reader nothing.
    for (const std::string& log : {std::string("missing main"), std::string()})
    {
        context.fake.programLog = log;
        ConsoleCapture console;
        uint32_t program = context.api.CreateGraphicsProgram(1, 0, 0, 0, 2);
        context.api.LinkProgram(program);
        EXPECT_FALSE(context.api.CheckProgram(program));
        EXPECT_EQ(program, kGlNoObject);
        const char* expected = log.empty() ? "-------- GLSL link failed, no info log provided." : "-------- GLSL link error: missing main";
        EXPECT_EQ(CountContaining(console.Texts(), expected), 1) << log;
    }
    // The fake is shared by both passes, so this is two passes times two stages. The three stages
    // given as 0 are not attached.
    EXPECT_EQ(context.fake.CountOf("glAttachShader"), 4u);
}

TEST(GlDiagnostics, DeletingTheBoundProgramUnbindsItFirst)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    context.api.UseProgram(5, true);
    uint32_t program = 5;
    context.api.DeleteProgram(program);
    // The first call binds program 5, the second unbinds it and the third deletes it. GL keeps a
    // program that is still in use alive until it is unbound, and the cache would otherwise go on
    // naming a deleted program.
    const std::vector<std::string> expected = {"glUseProgram", "glUseProgram", "glDeleteProgram"};
    EXPECT_EQ(context.fake.CallNames(), expected);
    EXPECT_EQ(context.api.State().program, 0u);
    EXPECT_EQ(context.api.State().programDrawsPatches, 0u);
    // Neither value names a program, so the call count must stay at three.
    for (uint32_t none : {0u, kGlNoObject})
        context.api.DeleteProgram(none);
    EXPECT_EQ(context.fake.calls.size(), expected.size());
}

TEST(GlDiagnostics, ErrorDrainStopsAfterElevenReports)
{
    FakeGlContext context(kGlContextLevelES30);
    // Twelve queued errors against a limit of ten: eleven are reported, then the stop message, and
    // the twelfth stays in the queue. The limit keeps a context that returns errors without end
    // from hanging the drain loop.
    for (int index = 0; index < 12; ++index)
        context.fake.errors.push_back(GL_INVALID_ENUM);
    ConsoleCapture console;
    context.api.CheckErrors("Drawing", "file.cpp", 12);
    const std::vector<std::string> texts = console.Texts();
    EXPECT_EQ(CountContaining(texts, "Drawing: GL_INVALID_ENUM: enum argument out of range"), 11);
    EXPECT_EQ(texts.back(), "GLES: error count exceeds 10, stop reporting errors\n");
    EXPECT_EQ(context.fake.errors.size(), 1u);
}

TEST(GlDiagnostics, ErrorsWithoutAPrefixAreReportedBare)
{
    FakeGlContext context(kGlContextLevelES30);
    context.fake.errors = {GL_OUT_OF_MEMORY, 0x1234};
    ConsoleCapture console;
    context.api.CheckErrors(nullptr, "file.cpp", 3);
    const std::vector<std::string> texts = console.Texts();
    EXPECT_EQ(CountContaining(texts, "GL_OUT_OF_MEMORY: Not enough memory left to execute command"), 1);
    // A null prefix must not leave a lone separator in front of the error name.
    EXPECT_EQ(CountContaining(texts, ": GL_OUT_OF_MEMORY"), 0);
    EXPECT_EQ(CountContaining(texts, "Unknown error"), 1);
}

TEST(GlDiagnostics, FramebufferCheckRestoresTheBindingAndDescribesOnRequest)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    context.api.BindFramebuffer(0, 4);
    context.fake.framebufferStatus = GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT;
    EXPECT_FALSE(context.api.CheckFramebufferStatus(6, false));
    // The check has to bind framebuffer 6 to query it, so the earlier binding 4 must come back
    // even when the check fails.
    EXPECT_EQ(context.api.GetBoundFramebuffer(0), 4u);
    EXPECT_TRUE(context.api.LastFramebufferDescription().empty());
    EXPECT_FALSE(context.api.CheckFramebufferStatus(6, true));
    EXPECT_EQ(context.api.GetBoundFramebuffer(0), 4u);
    EXPECT_EQ(context.api.LastFramebufferDescription(),
              "Framebuffer fail: INCOMPLETE_MISSING_ATTACHMENT\nDetailed description:\n");
    context.fake.framebufferStatus = GL_FRAMEBUFFER_COMPLETE;
    EXPECT_TRUE(context.api.CheckFramebufferStatus(6, true));
    const std::vector<FakeGl::Call> binds = context.fake.CallsNamed("glBindFramebuffer");
    ASSERT_FALSE(binds.empty());
    // Looks at the GL call itself, because the cached binding could read 4 while GL still had 6
    // bound.
    EXPECT_EQ(binds.back().args[1], 4);
}

TEST(GlDiagnostics, ObjectLabelsNeedTheDebugLabelExtension)
{
    FakeGlContext context(kGlContextLevelES30);
    context.api.SetObjectLabel(kGlObjectTexture, 3, -1, "sky");
    EXPECT_EQ(context.fake.CountOf("glLabelObjectEXT"), 0u);
    FakeGlContext labelled(kGlContextLevelES30, {"GL_EXT_debug_label"});
    labelled.api.SetObjectLabel(kGlObjectTexture, 3, -1, "sky");
    ASSERT_EQ(labelled.fake.CountOf("glLabelObjectEXT"), 1u);
    // The layer's own object kind must be translated to the GL enumerant before it reaches the
    // driver.
    EXPECT_EQ(labelled.fake.calls.back().args[0], GL_TEXTURE);
}
