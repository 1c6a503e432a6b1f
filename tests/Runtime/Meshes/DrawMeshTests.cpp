/*
 * Draws a quad mesh through DrawMeshNow and DrawMesh and reads back what the recording device was
 * given. QuadWithSubMeshes prepares and uploads the mesh, and the pass binds just the position
 * channel. The tests then look at the recorded index ranges and at the world matrix left on the
 * device.
 */
#include <gtest/gtest.h>

#include "MeshDeviceFixture.h"
#include "Runtime/RenderLoops/DrawUtil.h"
#include "Runtime/Meshes/Mesh.h"

using namespace meshtest;

namespace
{
// A quad mesh on the recording device, drawn through the draw utilities.
class DrawMeshTest : public MeshOnRecordingDeviceTest
{
protected:
    void SetUp() override
    {
        MeshOnRecordingDeviceTest::SetUp();
        pass.Clear();
        pass.Bind(kVertexChannelPosition, 0);
    }
    // The quad's two triangles as sub-mesh 0, then one triangle per further sub-mesh.
    Mesh& QuadWithSubMeshes(int count)
    {
        Mesh& mesh = Make();
        FillQuad(mesh);
        mesh.ChangeSubMeshCount(count, false);
        const uint16_t triangles[2][3] = { { 0, 1, 2 }, { 1, 2, 3 } };
        // Stopping at sub-mesh 2 leaves any later one without indices: a count of 4 gives the
        // empty sub-mesh 3 that the last test draws.
        for (int subMesh = 1; subMesh < count && subMesh <= 2; ++subMesh)
            mesh.AssignSubMeshIndices(triangles[subMesh - 1], 3, subMesh, kPrimitiveTriangles, Mesh::kIndices16Bit);
        mesh.UploadToDevice();
        return mesh;
    }

    VertexChannelBinding pass;
};
}

TEST_F(DrawMeshTest, EverySubMeshIsDrawnUnderTheMatrixWhichIsThenPutBack)
{
    Mesh& mesh = QuadWithSubMeshes(3);
    Matrix4x4f previous = Matrix4x4f::Identity();
    previous.SetTranslate(Vector3f(5.0f, 0.0f, 0.0f));
    device->SetWorldMatrix(previous);
    Matrix4x4f moved = Matrix4x4f::Identity();
    moved.SetTranslate(Vector3f(0.0f, 7.0f, 0.0f));
    // Sub-mesh -1 stands for the whole mesh, so three draws follow, with 6, 3 and 3 indices.
    DrawMeshNow(pass, mesh, moved, -1);
    ASSERT_EQ(device->draws.size(), 3u);
    EXPECT_EQ(device->draws[0].ranges[0].indexCount, 6u);
    EXPECT_EQ(device->draws[2].ranges[0].indexCount, 3u);
    // Elements 12 and 13 hold the x and y translation. 5 and 0 are the values set before the draw;
    // a matrix left over from it would show 0 and 7.
    EXPECT_EQ(device->GetWorldMatrix().m_Data[12], 5.0f);
    EXPECT_EQ(device->GetWorldMatrix().m_Data[13], 0.0f);
}

TEST_F(DrawMeshTest, AnIndexPastTheLastDrawsTheLastAndAnEmptySubMeshDrawsNothing)
{
    Mesh& mesh = QuadWithSubMeshes(3);
    // Index 9 is brought down to 2, the last sub-mesh, and the return value counts the draws made.
    EXPECT_EQ(DrawMesh(pass, mesh, 9), 1);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].ranges[0].indexByteOffset, mesh.GetDrawRange(2, false).indexByteOffset);

    Mesh& withEmpty = QuadWithSubMeshes(4);
    EXPECT_EQ(DrawMesh(pass, withEmpty, 3), 0);
    // Still the one draw from the call above.
    EXPECT_EQ(device->draws.size(), 1u);
}
