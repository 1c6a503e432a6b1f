/*
 * Draws a triangle into a four-sample display surface inside a running demo player and checks that
 * presenting it resolves the samples into the screen buffer. The run's last frame rebuilds the
 * surface, draws, presents and reads back one row of pixels. The assertions wait until the run is
 * over and use only the copied row and a flag, as the surface belongs to the run.
 */
#include <gtest/gtest.h>

#include "Classes/Quorl/GlesHelper.h"
#include "Runtime/Player/Shell/ShellRenderSurfaces.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
GLuint CompileWhiteProgram()
{
    const char* vertex = "#version 300 es\nin vec2 position;\nvoid main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
    const char* fragment = "#version 300 es\nprecision mediump float;\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}})
    {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // The shader is still attached, so this only marks it for deletion; it goes away when the
        // program is deleted.
        glDeleteShader(shader);
    }
    // A location binding takes effect at link time, so it must precede glLinkProgram. Slot 0 is
    // the one the vertex array fills.
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    return program;
}

// On the clear colour, a white triangle over the lower left half of the bound framebuffer: its
// long edge crosses the middle row at the middle.
void DrawHalfScreenTriangle(int width, int height)
{
    // Scissor and colour mask limit glClear as well as drawing, so both are reset before the
    // clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Must agree with kDemoRunClearColour, which the test compares against; red 0.2 becomes 51 in
    // eight bits.
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    const GLuint program = CompileWhiteProgram();
    glUseProgram(program);
    // The engine's frame may have left these enabled, and each could discard or alter the
    // triangle's pixels.
    for (GLenum capability : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST})
        glDisable(capability);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, width, height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(0);
    glDeleteProgram(program);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &buffer);
}

TEST(ShellMultisampleTest, FourSamplesResolveIntoTheScreenBufferWithMixedEdgePixels)
{
    std::vector<uint8_t> row;
    bool multisampled = false;
    DemoPlayerRun run;
    run.frames = 2;
    run.onFrame = [&](int frame) {
        if (frame != 2)
            return;
        // The project asks for no multisampling: the next repaint builds the surface without again.
        DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
        RenderingSurfaceParams params;
        params.msaaSampleCount = 4;
        params.renderingWidth = params.renderingHeight = -1;
        display->RecreateSurface(params);
        QuorlDisplaySurfaceGLES& surface = *display->GetSurfaceGLES();
        ShellSetBackBuffer(surface.engineColorSurface, surface.engineDepthSurface);
        multisampled = surface.msaaFramebuffer != 0 && surface.targetFramebuffer == 0;
        const int width = static_cast<int>(surface.targetWidth);
        const int height = static_cast<int>(surface.targetHeight);
        ShellBindFramebuffer(0, surface.msaaFramebuffer);
        DrawHalfScreenTriangle(width, height);
        // The resolve happens here. glReadPixels cannot read a multisampled framebuffer, so the
        // row is taken afterwards from the screen buffer.
        PreparePresentGLES(surface);
        ShellBindFramebuffer(1, surface.systemFramebuffer);
        row.resize(static_cast<size_t>(width) * 4);
        // In a 960 by 640 surface this is row 320, where the long edge runs from x 480 at the
        // row's bottom to 478.5 at its top, so pixels 478 and 479 are partly covered.
        glReadPixels(0, height / 2, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    };
    ASSERT_EQ(run.Run(), 0);
    ASSERT_TRUE(multisampled);
    ASSERT_EQ(row.size(), 960u * 4);
    EXPECT_EQ(row[0], 255) << "inside the triangle";
    EXPECT_EQ(row[(960 - 1) * 4], kDemoRunClearColour[0]) << "outside it, the clear colour";
    int mixed = 0;
    // Counts reds strictly between background and white. With one of four samples covered, red is
    // 51 + 204 / 4 = 102.
    for (size_t pixel = 0; pixel < 960; ++pixel)
        mixed += row[pixel * 4] > kDemoRunClearColour[0] && row[pixel * 4] < 255 ? 1 : 0;
    EXPECT_GE(mixed, 1) << "an edge pixel covered by some of its samples";
}
}
