/*
 * Checks the matrices computed for a projector and the render node added for it with its list of
 * receivers. The fixture owns one projector record with its material and shader, a current camera
 * and a node queue. A test fills the queue with AddNodes, adjusts layers or masks, then calls
 * AddNode, which puts at most one projector node behind the boxes.
 */
#include <gtest/gtest.h>

#include <new>

#include "CameraFixture.h"
#include "Runtime/RenderLoops/ProjectorNodes.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace cameratest
{
namespace
{
// Treats p as a point with w = 1 and does not divide by the resulting w; the tests compare the
// components as they come out.
Vector4f Transform4(const Matrix4x4f& m, const Vector3f& p)
{
    Vector4f out;
    for (int row = 0; row < 4; ++row)
        out[row] = m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z + m.Get(row, 3);
    return out;
}
}

// An orthographic projector of size 1 at the origin looking along +z (near 1, far 11), hand-made
// as no projector component exists, over a queue of box nodes; the current camera sees every layer.
class ProjectorNodeTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        projector.orthographic = true;
        projector.orthographicSize = 1.0f;
        projector.nearClipPlane = 1.0f;
        projector.farClipPlane = 11.0f;
        projector.layer = 4;
        material = static_cast<Material*>(Object::Produce(Material::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        // A shader without text: the material builds without looking for the error shader.
        shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        material->SetShader(shader);
        projector.material = PPtr<Material>(material->GetInstanceID());
        camera = &MakeCamera();
        // AddProjectorNode is handed no camera, so the one whose culling mask counts has to be set
        // as current.
        GetCameraRegistry().SetCurrentCamera(camera);
    }
    void TearDown() override
    {
        // The material refers to the shader, so it is destroyed first.
        Object::DestroyAndFree(material);
        Object::DestroyAndFree(shader);
        CameraTest::TearDown();
    }

    // Node i is a unit box at the position.
    void AddNodes(std::initializer_list<Vector3f> positions)
    {
        queue.SetCounts(static_cast<int>(positions.size()), 0);
        int i = 0;
        for (const Vector3f& position : positions)
        {
            RenderNode& node = *new (&queue.GetNode(i++)) RenderNode();
            // The second argument is the half size: a box at z = 5 reaches from 4.5 to 5.5.
            node.rendererData.worldBounds = AABB(position, Vector3f(0.5f, 0.5f, 0.5f));
        }
    }

    int AddNode()
    {
        // Makes room for the new node before it is written. The slot is raw memory and lies just
        // past the counted nodes.
        queue.GetNodes().resize_uninitialized(size_t(queue.GetNodeCount()) + 1);
        PageCursor cursor(queue.GetPageAllocator());
        const int added = AddProjectorNode(7, queue.GetNodeCount(), projector, queue, cursor);
        // The node count stays and the result becomes the projector count. With 0 added the queue
        // is as before, so a test can call this again.
        queue.SetCounts(queue.GetNodeCount(), added);
        return added;
    }

    ProjectorRecord projector;
    Material* material = nullptr;
    Shader* shader = nullptr;
    Camera* camera = nullptr;
    RenderNodeQueue queue{kMemTempAlloc};
};

TEST_F(ProjectorNodeTest, TheMatricesMapTheFrustumOntoTextureDistanceAndClipRanges)
{
    ProjectorNodeData data{};
    ComputeProjectorMatrices(projector, data);
    // The depth range 1 to 11 has its middle at (1 + 11) / 2 = 6, which lands on 0 in a clip range
    // of -1 to 1.
    const Vector4f centre = Transform4(data.viewProjection, Vector3f(0.0f, 0.0f, 6.0f));
    EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-6f) << "halfway between near and far";
    // Size 1 spans -1 to 1 across, mapped to 0 to 1 in the texture: the edge at 1 gives 1 and the
    // axis gives 0.5.
    const Vector4f corner = Transform4(data.textureMatrix, Vector3f(1.0f, 1.0f, 6.0f));
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
    EXPECT_NEAR(Transform4(data.textureMatrix, Vector3f(0.0f, 0.0f, 6.0f)).x, 0.5f, 1e-6f);
    // Distance is measured from the projector over the far plane, 6 / 11, while the clip value
    // starts at the near plane: (6 - 1) / (11 - 1) = 0.5.
    EXPECT_NEAR(Transform4(data.distanceMatrix, Vector3f(0.0f, 0.0f, 6.0f)).x, 6.0f / 11.0f, 1e-6f);
    EXPECT_NEAR(Transform4(data.clipMatrix, Vector3f(0.0f, 0.0f, 6.0f)).x, 0.5f, 1e-6f);
}

TEST_F(ProjectorNodeTest, ANodeListsTheReceiversInsideTheFrustumOutsideTheIgnoredLayers)
{
    // Node 0 is inside. Node 1 starts at z = 29.5, past the far plane at 11. Node 2 is inside too,
    // so only its layer can exclude it.
    AddNodes({Vector3f(0.0f, 0.0f, 5.0f), Vector3f(0.0f, 0.0f, 30.0f), Vector3f(0.5f, 0.0f, 3.0f)});
    queue.GetNode(2).layer = 9;
    projector.ignoreLayers = 1 << 9;
    ASSERT_EQ(AddNode(), 1);
    // The three boxes hold indices 0 to 2, so the projector node is at 3.
    const RenderNode& node = queue.GetNode(3);
    EXPECT_EQ(node.kind, RenderNode::kKindProjector);
    EXPECT_EQ(node.layer, 7) << "the key";
    const auto& data = *static_cast<const ProjectorNodeData*>(node.customData);
    ASSERT_EQ(data.receiverCount, 1);
    EXPECT_EQ(data.receivers[0], 0);
    EXPECT_EQ(queue.GetProjectorNodeCount(), 1);
}

TEST_F(ProjectorNodeTest, NoNodeForAnUnseenLayerOrWithoutReceivers)
{
    AddNodes({Vector3f(0.0f, 0.0f, 5.0f)});
    // Clears just bit 4, the projector's own layer from SetUp; the box stays visible.
    camera->SetCullingMask(~(1u << 4));
    EXPECT_EQ(AddNode(), 0);
    // With every layer seen again, the second 0 can come only from the ignored layer.
    camera->SetCullingMask(~0u);
    projector.ignoreLayers = 1;
    EXPECT_EQ(AddNode(), 0) << "the only node is on an ignored layer";
}
}
