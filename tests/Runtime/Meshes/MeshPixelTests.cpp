/*
 * Draws small meshes and a chunk of dynamic vertices, then reads single pixels back to judge the
 * result. SetUp starts the device, loads the program and opens a frame; the tests draw and sample
 * inside that frame, and TearDown closes it. Sample points are given in clip space, so the tests
 * do not depend on the size of the render target.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "MeshTestSupport.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/MesaProgramDevice.h"

namespace
{
using MeshPixel = std::array<uint8_t, 4>;

// The text begins right after the opening parenthesis because GLSL ES 3.00 wants the version
// directive on the first line. Both stages share the text, and whichever of VERTEX and FRAGMENT is
// defined selects the half to compile.
const char* const kVertexColorText = R"(#version 300 es
#ifdef VERTEX
in highp vec4 _glesVertex;
in lowp vec4 _glesColor;
out lowp vec4 v_Color;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_Color = _glesColor; }
#endif
#ifdef FRAGMENT
in lowp vec4 v_Color;
out lowp vec4 fragColor;
void main() { fragColor = v_Color; }
#endif
)";

// One bit for each channel. The same mask is used to fill the buffers and to draw, so the two
// calls agree on what the program reads.
constexpr uint32_t kPixelMeshPositionAndColor = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);

// Meshes drawn by the OpenGL ES device on Mesa, made the main device, with a program that shows
// the vertex colours.
class MeshPixelTest : public programtest::MesaProgramTest
{
protected:
    void SetUp() override
    {
        MesaProgramTest::SetUp();
        Start(kGlContextLevelES30);
        SetMainGfxDevice(&Device());
        m_Formats.emplace();
        m_Program = Create(kGpuProgramGlslES3, kVertexColorText, m_Parameters);
        ASSERT_NE(m_Program, nullptr);
        // The opaque black background is what a pixel reads when no draw covers it, and the tests
        // compare against it.
        BeginUnculledFrame(ColorRGBAf(0, 0, 0, 1));
        Bind(m_Program, m_Parameters, m_Sheet);
    }
    void TearDown() override
    {
        // Meshes go first, while the device they were drawn with still exists.
        for (Mesh* mesh : m_Meshes)
            meshtest::DestroyMesh(mesh);
        // Covers a test for which no device was started, where there is no frame to end.
        if (device)
            Device().EndFrame();
        // The formats were set up after the main device was set, so they are released before it is
        // cleared.
        m_Formats.reset();
        SetMainGfxDevice(nullptr);
        MesaProgramTest::TearDown();
    }
    // Two quads side by side in clip space, left and right of the centre.
    Mesh& MakeTwoQuads(const std::vector<ColorRGBA32>& colors)
    {
        m_Meshes.push_back(meshtest::NewMesh());
        Mesh& mesh = *m_Meshes.back();
        // The quads meet at x = 0, but each has its own vertices there. Shared ones could hold
        // only one colour and would blend the two quads into each other.
        const Vector3f positions[8] = {{-1, -0.5f, 0}, {0, -0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0},
                                       {0, -0.5f, 0},  {1, -0.5f, 0}, {0, 0.5f, 0},  {1, 0.5f, 0}};
        mesh.AssignPositions(positions, 8);
        if (!colors.empty())
            mesh.AssignColors32(colors.data(), uint32_t(colors.size()));
        // The second quad repeats the pattern of the first with 4 added to each index.
        const uint32_t triangles[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
        EXPECT_TRUE(mesh.AssignSubMeshIndices(triangles, 12, 0, kPrimitiveTriangles, 0));
        return mesh;
    }
    void Draw(Mesh& mesh)
    {
        MeshBuffers buffers;
        ASSERT_TRUE(mesh.FillDrawBuffers(buffers, kPixelMeshPositionAndColor));
        const DrawBuffersRange range = mesh.GetDrawRange(0, false);
        Device().DrawBuffers(buffers.indexBuffer, buffers.streams, int32_t(buffers.streamCount), &range, 1,
                             buffers.vertexDeclaration, kPixelMeshPositionAndColor);
    }
    // The pixel at a point given in clip coordinates.
    MeshPixel PixelAtClip(float x, float y)
    {
        GfxDeviceGLES& device = Device();
        // Maps -1..1 to 0..width: on a target 100 pixels wide, x = -0.5 gives pixel 25. The edge x
        // = 1 would give 100, one past the last pixel, so sample points must stay inside it.
        const int px = int((x * 0.5f + 0.5f) * float(device.GetActiveRenderTargetWidth()));
        const int py = int((y * 0.5f + 0.5f) * float(device.GetActiveRenderTargetHeight()));
        MeshPixel pixel {};
        EXPECT_TRUE(device.CaptureScreenshot(px, py, 1, 1, pixel.data()));
        return pixel;
    }

private:
    GpuProgramParameters m_Parameters { "VertexColor" };
    ShaderPropertySheet m_Sheet;
    GpuProgram* m_Program = nullptr;
    std::optional<meshtest::ScopedVertexFormats> m_Formats;
    std::vector<Mesh*> m_Meshes;
};
}

TEST_F(MeshPixelTest, AScriptBuiltColouredMeshShowsItsColours)
{
    const ColorRGBA32 red(255, 0, 0, 255), green(0, 255, 0, 255);
    Draw(MakeTwoQuads({red, red, red, red, green, green, green, green}));
    EXPECT_EQ(PixelAtClip(-0.5f, 0.0f), (MeshPixel {255, 0, 0, 255}));
    EXPECT_EQ(PixelAtClip(0.5f, 0.0f), (MeshPixel {0, 255, 0, 255}));
    // The quads reach only up to y = 0.5, so this point shows the background.
    EXPECT_EQ(PixelAtClip(0.0f, 0.9f), (MeshPixel {0, 0, 0, 255}));
}

TEST_F(MeshPixelTest, AMeshWithoutColoursReadsWhiteFromTheDefaultStream)
{
    Draw(MakeTwoQuads({}));
    EXPECT_EQ(PixelAtClip(-0.5f, 0.0f), (MeshPixel {255, 255, 255, 255}));
    EXPECT_EQ(PixelAtClip(0.5f, 0.0f), (MeshPixel {255, 255, 255, 255}));
}

TEST_F(MeshPixelTest, AQuadsChunkOfTheDynamicVBODrawsBothTriangles)
{
    // The layout given to the draw must match this struct: three floats take 12 bytes, so the
    // colour starts at offset 12 and a vertex is 16 bytes long.
    struct ChunkVertex
    {
        float position[3];
        uint8_t color[4];
    };
    // The corners run around the outline, not row by row as in MakeTwoQuads, because a quad
    // primitive joins its corners in sequence.
    const ChunkVertex corners[4] = {{{-0.5f, -0.5f, 0}, {0, 0, 255, 255}}, {{0.5f, -0.5f, 0}, {0, 0, 255, 255}},
                                    {{0.5f, 0.5f, 0}, {0, 0, 255, 255}},   {{-0.5f, 0.5f, 0}, {0, 0, 255, 255}}};
    DynamicVBO& vbo = Device().GetDynamicVBO();
    DynamicVBOChunkHandle chunk;
    // The chunk is reserved here, filled through the handle's two pointers, closed with the counts
    // actually written, and only then drawn.
    ASSERT_TRUE(vbo.BeginChunk(sizeof(ChunkVertex), 4, 4, kPrimitiveQuads, chunk));
    std::memcpy(chunk.vertexData, corners, sizeof(corners));
    const uint16_t quad[4] = {0, 1, 2, 3};
    std::memcpy(chunk.indexData, quad, sizeof(quad));
    vbo.EndChunk(chunk, 4, 4);
    VertexChannelLayout layout {};
    layout.channels[kVertexChannelPosition] = {0, 0, kChannelFormatFloat, 3};
    layout.channels[kVertexChannelColor] = {0, 12, kChannelFormatUNorm8, 4};
    vbo.DrawChunk(chunk, kPixelMeshPositionAndColor, kPixelMeshPositionAndColor, Device().GetVertexDeclaration(layout), nullptr, 0);
    // These two points lie on opposite sides of the diagonal from corner 0 to corner 2, so with
    // the quad split there, a missing triangle leaves one of them black.
    EXPECT_EQ(PixelAtClip(0.3f, -0.3f), (MeshPixel {0, 0, 255, 255}));
    EXPECT_EQ(PixelAtClip(-0.3f, 0.3f), (MeshPixel {0, 0, 255, 255}));
    EXPECT_EQ(PixelAtClip(0.8f, 0.8f), (MeshPixel {0, 0, 0, 255}));
}
