/*
 * Checks that the GL state cache drops redundant calls without losing needed ones. Each test
 * drives the API on a fake context and compares the recorded GL calls, their arguments and the
 * cached values. The cache starts out invalid and passes calls through until a reset puts GL into
 * a known state. The context's Reset also leaves the call record empty, so the counts and lists
 * after it cover just the calls that follow.
 */
#include <gtest/gtest.h>

#include "FakeGlContext.h"
#include "Runtime/GfxDevice/opengles/GlStateForms.h"

namespace
{
// One name per line, so that a mismatch in a long sequence shows up as a line difference.
std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}
} // namespace

TEST(GlStateCache, EnablingTwiceReachesGlOnceOnlyWhileTheCacheIsValid)
{
    FakeGlContext context(kGlContextLevelES30);
    EXPECT_FALSE(context.api.IsStateCacheValid());
    context.api.Enable(kGlCapBlend);
    context.api.Enable(kGlCapBlend);
    // Before the reset GL's real state is unknown, so a repeated Enable must not be dropped: two
    // calls give two glEnable.
    EXPECT_EQ(context.fake.CountOf("glEnable"), 2u);
    context.Reset();
    context.api.Enable(kGlCapBlend);
    context.api.Enable(kGlCapBlend);
    EXPECT_EQ(context.fake.CountOf("glEnable"), 1u);
}

TEST(GlStateCache, WithOneFramebufferTargetAReadBindingAlsoMovesTheDrawBinding)
{
    FakeGlContext context(kGlContextLevelES20);
    ASSERT_FALSE(context.Gles().hasMultisampleBlit);
    context.Reset();
    context.api.BindFramebuffer(1, 5);
    EXPECT_EQ(context.api.GetBoundFramebuffer(0), 5u);
    ASSERT_EQ(context.fake.CountOf("glBindFramebuffer"), 1u);
    // Without separate read and draw targets the bind goes to GL_FRAMEBUFFER, which moves both.
    // The cache must record both too, so the draw bind below needs no call; recording the read
    // side alone would leave the draw side stale.
    EXPECT_EQ(context.fake.CallsNamed("glBindFramebuffer")[0].args, (std::vector<int64_t>{GL_FRAMEBUFFER, 5}));
    context.api.BindFramebuffer(0, 5);
    EXPECT_EQ(context.fake.CountOf("glBindFramebuffer"), 1u);
}

TEST(GlStateCache, DeletingABoundFramebufferRebindsTheDefaultOne)
{
    FakeGlContext context(kGlContextLevelES30);
    context.record.defaultFramebuffer = 3;
    context.Reset();
    uint32_t framebuffer = 9;
    context.api.BindFramebuffer(0, framebuffer);
    // GL falls back to framebuffer 0 when the bound one is deleted, but here the default is 3, so
    // the layer has to bind 3 itself.
    context.api.DeleteFramebuffer(framebuffer, 3);
    EXPECT_EQ(context.api.GetBoundFramebuffer(0), 3u);
    // The variable is overwritten through the reference, so the deleted name cannot be bound again
    // by mistake.
    EXPECT_EQ(framebuffer, kGlInvalidBinding);
    // The default framebuffer itself is replaced by 0.
    uint32_t defaultFramebuffer = 3;
    context.api.DeleteFramebuffer(defaultFramebuffer, 3);
    EXPECT_EQ(context.api.GetBoundFramebuffer(0), 0u);
    EXPECT_EQ(context.fake.CountOf("glDeleteFramebuffers"), 2u);
    uint32_t none = 0;
    context.api.DeleteFramebuffer(none, 3);
    // Name 0 is no deletable object, so the count stays at two.
    EXPECT_EQ(context.fake.CountOf("glDeleteFramebuffers"), 2u);
}

TEST(GlStateCache, DrawsWithoutBaseVertexSupportDropTheBaseVertex)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    context.Gles().hasBaseVertex = false;
    // The fourth argument is the base vertex, here 12. Without support the plain call is made and
    // the 12 is lost, so callers must place the vertices accordingly on such contexts.
    context.api.DrawElements(0, 0, 6, 12, 1);
    EXPECT_EQ(context.fake.CallNames(), std::vector<std::string>{"glDrawElements"});
    context.Gles().hasBaseVertex = true;
    context.api.DrawElements(0, 0, 6, 12, 1);
    EXPECT_EQ(context.fake.CallNames().back(), "glDrawElementsBaseVertex");
}

TEST(GlStateCache, ProgramsWithTessellationDrawPatches)
{
    FakeGlContext context(kGlContextLevelGL45);
    context.Reset();
    // The second argument marks the program as one that draws patches. GL accepts no other
    // primitive while tessellation is active, so both the 5 and the 1 given below must turn into
    // GL_PATCHES.
    context.api.UseProgram(4, true);
    context.api.DrawArrays(5, 0, 3, 1);
    context.api.DrawElements(1, 0, 3, 0, 1);
    EXPECT_EQ(context.fake.CallsNamed("glDrawArrays")[0].args[0], GL_PATCHES);
    EXPECT_EQ(context.fake.CallsNamed("glDrawElements")[0].args[0], GL_PATCHES);
}

TEST(GlStateCache, AStencilStateSetBeforeAResetReachesGlAgain)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    // The comparison value 4 is translated to GL_LEQUAL, with reference 1 and read mask 255, as
    // the recorded call shows.
    const GlStencilState stencil = TranslateStencilState(StencilStateDescriptor{1, 255, 15, {4, 2, 0, 0}, {8, 0, 0, 0}});
    context.api.SetStencilState(&stencil, 1);
    context.api.SetStencilState(&stencil, 1);
    EXPECT_EQ(context.fake.CountOf("glStencilMask"), 1u);
    EXPECT_EQ(context.fake.CallsNamed("glStencilFuncSeparate")[0].args, (std::vector<int64_t>{GL_FRONT, GL_LEQUAL, 1, 255}));
    context.Reset();
    context.api.SetStencilState(&stencil, 1);
    // The record was emptied by the reset, so a count of 1 means the state was sent again. Had the
    // cache still held the old stencil state, the count would be 0 and GL would keep the reset
    // values.
    EXPECT_EQ(context.fake.CountOf("glStencilMask"), 1u);
}

TEST(GlStateCache, ClearingAlphaOnlyLeavesTheColourMaskOpen)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    const float colour[4] = {0, 0, 0, 1};
    context.api.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, colour, true, 0, 1.0f);
    // The first glColorMask narrows writing to alpha for the clear, and the last one opens all
    // four channels again. Left narrowed, the mask would also cut the colour from later draws.
    const std::vector<std::string> expected = {"glColorMask", "glClearColor", "glClearDepthf", "glClear", "glColorMask"};
    EXPECT_EQ(context.fake.CallNames(), expected);
    EXPECT_EQ(context.fake.calls.back().args, (std::vector<int64_t>{1, 1, 1, 1}));
    // With no buffer bits there is nothing to clear, so not even the mask is touched.
    context.api.Clear(0, colour, true, 0, 1.0f);
    EXPECT_EQ(context.fake.calls.size(), expected.size());
}

TEST(GlStateCache, UnchangedVertexAttributesCostNoCall)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    context.api.SetVertexAttribute(0, 11, kGlAttributeFloat, 4, 0, 16, 0);
    context.api.SetVertexAttribute(0, 11, kGlAttributeFloat, 4, 0, 16, 0);
    // Only the kind changes, from float to integer. The array is already enabled and buffer 11 is
    // already bound, so the pointer call alone is repeated, in its integer form, which hands the
    // values to the shader unconverted.
    context.api.SetVertexAttribute(0, 11, kGlAttributeInteger, 4, 0, 16, 0);
    const std::vector<std::string> expected = {"glEnableVertexAttribArray", "glBindBuffer", "glVertexAttribPointer",
                                               "glVertexAttribIPointer"};
    EXPECT_EQ(context.fake.CallNames(), expected);
}

// The whole reset sequence per kind of context, as GL sees it.
TEST(GlStateCache, ResetStateSequences)
{
    struct Case
    {
        GlContextLevel level;
        std::vector<std::string> extensions;
        std::vector<std::string> expected;
    };
    // The sequences grow with the level. ES 3.0 adds samplers, further buffer targets, a third
    // pixel store setting and a separate read framebuffer; desktop 4.5 adds more capabilities, the
    // polygon mode and a vertex array binding. The order matters, since the names are compared as
    // one text: a change to the reset code must be matched here.
    const std::vector<Case> cases = {
        {kGlContextLevelES20, {}, {
            "glDisable", "glDisable", "glDisable", "glDisable", "glDisable", "glDisable", "glEnable",
            "glDepthFunc", "glDepthMask", "glColorMask", "glBlendFuncSeparate", "glBlendEquationSeparate",
            "glStencilFuncSeparate", "glStencilOpSeparate", "glStencilFuncSeparate", "glStencilOpSeparate",
            "glStencilMask", "glCullFace", "glEnable", "glFrontFace",
            "glBindBuffer", "glBindBuffer",
            "glUseProgram",
            "glActiveTexture", "glBindTexture", "glActiveTexture", "glBindTexture",
            "glPixelStorei", "glPixelStorei",
            // One framebuffer target: binding the draw framebuffer 0 binds the read one too.
            "glBindFramebuffer",
            "glDisableVertexAttribArray", "glDisableVertexAttribArray"}},
        {kGlContextLevelES30, {}, {
            "glDisable", "glDisable", "glDisable", "glDisable", "glDisable", "glDisable", "glEnable",
            "glDepthFunc", "glDepthMask", "glColorMask", "glBlendFuncSeparate", "glBlendEquationSeparate",
            "glStencilFuncSeparate", "glStencilOpSeparate", "glStencilFuncSeparate", "glStencilOpSeparate",
            "glStencilMask", "glCullFace", "glEnable", "glFrontFace",
            "glBindSampler", "glBindSampler",
            "glBindBuffer", "glBindBuffer", "glBindBuffer", "glBindBuffer", "glBindBufferBase", "glBindBufferBase",
            "glUseProgram",
            "glActiveTexture", "glBindTexture", "glActiveTexture", "glBindTexture",
            "glPixelStorei", "glPixelStorei", "glPixelStorei",
            "glBindFramebuffer", "glBindFramebuffer",
            "glDisableVertexAttribArray", "glDisableVertexAttribArray"}},
        {kGlContextLevelGL45, {}, {
            "glDisable", "glDisable", "glDisable", "glDisable", "glDisable", "glDisable", "glDisable",
            "glEnable", "glEnable", "glEnable",
            "glDepthFunc", "glDepthMask", "glColorMask", "glBlendFuncSeparate", "glBlendEquationSeparate",
            "glStencilFuncSeparate", "glStencilOpSeparate", "glStencilFuncSeparate", "glStencilOpSeparate",
            "glStencilMask", "glCullFace", "glEnable", "glFrontFace", "glDisable", "glPolygonMode",
            "glBindSampler", "glBindSampler",
            "glBindBuffer", "glBindBuffer", "glBindBuffer", "glBindBuffer", "glBindBuffer", "glBindBuffer",
            "glBindBufferBase", "glBindBufferBase", "glBindBufferBase", "glBindBufferBase", "glBindBuffer",
            "glUseProgram",
            "glActiveTexture", "glBindTexture", "glActiveTexture", "glBindTexture",
            "glPixelStorei", "glPixelStorei", "glPixelStorei",
            "glBindFramebuffer", "glBindFramebuffer", "glBindVertexArray",
            "glDisableVertexAttribArray", "glDisableVertexAttribArray"}},
    };
    for (const Case& c : cases)
    {
        FakeGlContext context(c.level, c.extensions);
        // Calls ResetState directly, because the context's Reset would leave no record of the
        // sequence under test.
        context.api.ResetState(context.record);
        EXPECT_EQ(Joined(context.fake.CallNames()), Joined(c.expected)) << c.level;
        EXPECT_TRUE(context.api.IsStateCacheValid());
        // Both texture units are visited during the reset, so the cache must end on unit 0; a
        // wrong value would send the next texture bind to the wrong unit.
        EXPECT_EQ(context.api.State().activeTextureUnit, 0u);
    }
}
