/*
 * Skins a two-bone strip on Mesa's OpenGL ES device and judges the outcome by drawn pixels and by
 * the floats in the skinned buffer. A test fills a mesh, gives it to a rig, poses the bones, calls
 * SkinImmediately and waits for the pending command before it draws or reads back. The fixture
 * owns the meshes, rigs and settings and destroys them while its device is still the main one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "MeshTestSupport.h"
#include "SkinnedMeshTestSupport.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/MesaProgramDevice.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/Meshes/SharedGfxBuffer.h"
#include "Runtime/Meshes/SkinJob.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"

using namespace skinnedtest;

namespace
{
using SkinPixel = std::array<uint8_t, 4>;

const char* const kSkinnedColorText = R"(#version 300 es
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

// One bit per channel index. Draw uses this mask both to fetch the buffers and to issue the draw,
// matching the program's two vertex inputs.
constexpr uint32_t kSkinnedPositionAndColor = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);

// Skinned renderers on the OpenGL ES device on Mesa, made the main device; the player settings
// allow GPU skinning when a test asks for it.
class SkinnedMeshPixelTest : public programtest::MesaProgramTest
{
protected:
    // The context must run before the device becomes the main one, and the program is created on
    // it. The frame is unculled because bending reverses some triangles: a quarter turn of bone 1
    // flips the winding of 2, 3, 4.
    void SetUp() override
    {
        MesaProgramTest::SetUp();
        Start(kGlContextLevelES30);
        SetMainGfxDevice(&Device());
        m_Formats.emplace();
        m_Program = Create(kGpuProgramGlslES3, kSkinnedColorText, m_Parameters);
        ASSERT_NE(m_Program, nullptr);
        BeginUnculledFrame(ColorRGBAf(0, 0, 0, 1));
        Bind(m_Program, m_Parameters, m_Sheet);
    }
    // Rigs go before meshes so that no renderer is left pointing at a destroyed mesh. The settings
    // leave the manager table before they are freed, for the same reason.
    void TearDown() override
    {
        m_Rigs.clear();
        for (Mesh* mesh : m_Meshes)
            meshtest::DestroyMesh(mesh);
        if (m_Settings != nullptr)
        {
            GetManagerTable().Set(PlayerSettings::kManagerTableSlot, nullptr);
            Object::DestroyAndFree(m_Settings);
        }
        if (device)
            Device().EndFrame();
        m_Formats.reset();
        SetMainGfxDevice(nullptr);
        MesaProgramTest::TearDown();
    }
    // The setting reaches renderers through the manager table, so CPU results have to be produced
    // before this call. m_Settings keeps one object for TearDown, so call it once per test.
    void AllowGPUSkinning()
    {
        m_Settings = &Produce<PlayerSettings>();
        m_Settings->gpuSkinning = true;
        GetManagerTable().Set(PlayerSettings::kManagerTableSlot, m_Settings);
    }
    Mesh& NewMesh()
    {
        m_Meshes.push_back(meshtest::NewMesh());
        return *m_Meshes.back();
    }
    SkinnedRig& NewRig()
    {
        m_Rigs.push_back(std::make_unique<SkinnedRig>());
        SkinnedRig& rig = *m_Rigs.back();
        rig.renderer().OnPostLoad(0);
        return rig;
    }
    // Draws the renderer's skinned buffer as its render nodes do.
    void Draw(SkinnedMeshRenderer& renderer)
    {
        MeshRenderNodeData data;
        data.Init(*renderer.GetCachedMesh(), nullptr, renderer.GetInstanceID(), renderer.GetSkinnedVertexBuffer(), nullptr);
        MeshBuffers buffers;
        DrawBuffersRange range;
        ASSERT_TRUE(data.GetMeshBuffersAndRange(kSkinnedPositionAndColor, 0, buffers, range, false));
        Device().DrawBuffers(buffers.indexBuffer, buffers.streams, int32_t(buffers.streamCount), &range, 1,
                             buffers.vertexDeclaration, kSkinnedPositionAndColor);
        data.Release();
    }
    // Maps clip coordinates from -1 up to, but not including, 1 onto pixels: at a width of 200, x
    // -0.5 gives column 50, while x 1 would give 200, one past the last column.
    SkinPixel PixelAtClip(float x, float y)
    {
        GfxDeviceGLES& device = Device();
        const int px = int((x * 0.5f + 0.5f) * float(device.GetActiveRenderTargetWidth()));
        const int py = int((y * 0.5f + 0.5f) * float(device.GetActiveRenderTargetHeight()));
        SkinPixel pixel {};
        EXPECT_TRUE(device.CaptureScreenshot(px, py, 1, 1, pixel.data()));
        return pixel;
    }
    // Maps the buffer through the copy-read target, which leaves the vertex and index bindings
    // alone, and copies before unmapping ends the pointer's validity. When mapping returns null
    // the values stay zero.
    std::vector<float> ReadBack(SharedGfxBuffer& shared)
    {
        GfxBuffer* buffer = shared.GetBuffer();
        const size_t floats = buffer->GetBufferSize() / 4;
        GlApi& api = Device().GetGlApi();
        std::vector<float> values(floats);
        api.BindBuffer(kGlBufferCopyRead, static_cast<DrawBufferGLES*>(buffer)->GetDataBuffer()->GetName());
        const void* mapped = api.glMapBufferRange(GL_COPY_READ_BUFFER, 0, GLsizeiptr(floats * 4), GL_MAP_READ_BIT);
        if (mapped != nullptr)
            std::memcpy(values.data(), mapped, floats * 4);
        api.glUnmapBuffer(GL_COPY_READ_BUFFER);
        return values;
    }

private:
    ScopedSkinningWorkers m_Workers;
    GpuProgramParameters m_Parameters { "SkinnedVertexColor" };
    ShaderPropertySheet m_Sheet;
    GpuProgram* m_Program = nullptr;
    std::optional<meshtest::ScopedVertexFormats> m_Formats;
    std::vector<Mesh*> m_Meshes;
    std::vector<std::unique_ptr<SkinnedRig>> m_Rigs;
    PlayerSettings* m_Settings = nullptr;
};
}

// Bone 1 takes (x, y) to (-y, x), so the top corners (-0.1, 0.9) and (0.1, 0.9) land at (-0.9,
// -0.1) and (-0.9, 0.1). At x -0.6 triangle 4, 3, 5 then spans y -0.07 to 0.07 and covers the
// third sample, while (0, 0.6) is left to the background.
TEST_F(SkinnedMeshPixelTest, ATurnedSecondBoneBendsTheStrip)
{
    Mesh& mesh = NewMesh();
    FillTwoBoneStrip(mesh, false);
    SkinnedRig& rig = NewRig();
    rig.renderer().SetMesh(mesh.GetInstanceID());
    std::vector<Transform*> bones = rig.AddBones(2);
    rig.renderer().SetQuality(1);
    bones[1]->SetLocalRotation(QuarterTurnZ());
    ASSERT_TRUE(rig.renderer().SkinImmediately());
    rig.renderer().WaitForPendingSkinCommand();
    Draw(rig.renderer());
    const SkinPixel white {255, 255, 255, 255}, black {0, 0, 0, 255};
    EXPECT_EQ(PixelAtClip(0.0f, -0.5f), white) << "the lower segment stays";
    EXPECT_EQ(PixelAtClip(0.0f, 0.6f), black) << "the upper segment left its place";
    EXPECT_EQ(PixelAtClip(-0.6f, 0.0f), white) << "and lies to the left";
}

TEST_F(SkinnedMeshPixelTest, GPUSkinningMatchesTheJobWorkers)
{
    if (!GetDeviceCapabilities().hasTransformFeedback)
        GTEST_SKIP() << "no transform feedback";
    Mesh& mesh = NewMesh();
    FillTwoBoneStrip(mesh, true);
    // Blended influences on the middle row.
    for (int v : {2, 3})
        mesh.GetWritableSharedData().skin[size_t(v)] = BoneInfluence {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}};
    mesh.ResetDerivedSkinData();
    SkinnedRig& cpuRig = NewRig();
    SkinnedRig& gpuRig = NewRig();
    std::vector<float> results[2];
    int index = 0;
    for (SkinnedRig* rig : {&cpuRig, &gpuRig})
    {
        rig->renderer().SetMesh(mesh.GetInstanceID());
        // Two bones per vertex let both halves of the middle row count. Vertex 3 at (0.1, 0) goes
        // to (0.2, -0.2) by bone 0 and to (0, 0.1) by bone 1, which blends to (0.1, -0.05).
        rig->renderer().SetQuality(2);
        std::vector<Transform*> bones = rig->AddBones(2);
        bones[0]->SetLocalPosition(Vector3f(0.1f, -0.2f, 0.0f));
        bones[1]->SetLocalRotation(QuarterTurnZ());
        if (rig == &gpuRig)
        {
            // The CPU rig has already been skinned at this point; allowing GPU skinning before the
            // loop would break its check that the GPU path is off.
            AllowGPUSkinning();
            ASSERT_TRUE(rig->renderer().CanUseGPUSkinning());
        }
        else
            ASSERT_FALSE(rig->renderer().CanUseGPUSkinning());
        ASSERT_TRUE(rig->renderer().SkinImmediately());
        rig->renderer().WaitForPendingSkinCommand();
        results[index++] = ReadBack(*rig->renderer().GetSkinnedVertexBuffer());
    }
    ASSERT_EQ(results[0].size(), results[1].size());
    // Two empty results would have equal sizes and let the loop below pass without comparing
    // anything.
    ASSERT_FALSE(results[0].empty());
    // Position then normal; the GPU normalises normals, the CPU keeps their blended length.
    for (size_t vertex = 0; vertex < results[0].size() / 6; ++vertex)
    {
        // Six floats per vertex: vertex 3 starts at float 18 and its normal at 21.
        const float* cpu = &results[0][vertex * 6];
        const float* gpu = &results[1][vertex * 6];
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(gpu[axis], cpu[axis], 1e-4f) << "vertex " << vertex << " axis " << axis;
        const float length = std::sqrt(cpu[3] * cpu[3] + cpu[4] * cpu[4] + cpu[5] * cpu[5]);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(gpu[3 + axis], cpu[3 + axis] / length, 1e-4f) << "vertex " << vertex << " normal " << axis;
    }
}
