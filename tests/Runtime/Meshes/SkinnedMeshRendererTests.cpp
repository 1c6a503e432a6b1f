/*
 * Checks a skinned renderer against a recording device, whose buffers can be read as plain bytes,
 * so skinned positions, buffer modes and buffer reuse are tested without drawing. Most tests put
 * the two-bone strip on the fixture's rig, add bones, then either skin at once and wait, or call
 * PrepareSkinJob and look at the job itself. Others cover placement, blend shape weights, log
 * messages and the visible list. Changes made to a mesh after it was assigned have to be announced
 * to the renderer or to the mesh's derived data before skinning.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "MeshDeviceFixture.h"
#include "SkinnedMeshTestSupport.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/Meshes/SharedGfxBuffer.h"
#include "Runtime/Meshes/SkinJob.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"

using namespace meshtest;
using namespace skinnedtest;

namespace
{
// The rig is optional so that its lifetime can sit inside the device's: it is built after the base
// SetUp and destroyed before the base TearDown.
class SkinnedMeshRendererTest : public MeshOnRecordingDeviceTest
{
protected:
    void SetUp() override
    {
        MeshOnRecordingDeviceTest::SetUp();
        m_Rig.emplace();
    }
    void TearDown() override
    {
        m_Rig.reset();
        MeshOnRecordingDeviceTest::TearDown();
    }
    SkinnedMeshRenderer& Renderer() { return m_Rig->renderer(); }
    SkinnedRig& Rig() { return *m_Rig; }
    // Fills the mesh before assigning it, so the renderer first meets it complete. A test that
    // adds blend shape channels afterwards calls UpdateCachedMesh itself.
    Mesh& StripOnRenderer(bool withNormals = false)
    {
        Mesh& mesh = Make();
        FillTwoBoneStrip(mesh, withNormals);
        Renderer().SetMesh(mesh.GetInstanceID());
        return mesh;
    }
    // The floats of the renderer's skinned buffer as the recording device holds them.
    std::vector<float> SkinnedFloats()
    {
        // The cast below relies on the main device being the recording one. Without a skinned
        // buffer the test is marked failed and gets an empty vector.
        SharedGfxBuffer* shared = Renderer().GetSkinnedVertexBuffer();
        EXPECT_NE(shared, nullptr);
        if (shared == nullptr)
            return {};
        const auto& bytes = static_cast<RecordingTestDevice::TestBuffer*>(shared->GetBuffer())->bytes;
        std::vector<float> floats(bytes.size() / 4);
        std::memcpy(floats.data(), bytes.data(), floats.size() * 4);
        return floats;
    }

private:
    ScopedSkinningWorkers m_Workers;
    std::optional<SkinnedRig> m_Rig;
};

TEST_F(SkinnedMeshRendererTest, SkinsTheTurnedBoneIntoTheBuffer)
{
    Mesh& mesh = StripOnRenderer();
    std::vector<Transform*> bones = Rig().AddBones(2);
    bones[1]->SetLocalRotation(QuarterTurnZ());
    ASSERT_TRUE(Renderer().SkinImmediately());
    Renderer().WaitForPendingSkinCommand();
    const std::vector<float> floats = SkinnedFloats();
    // The stride is in bytes, so dividing by 4 gives floats per vertex: component c of vertex v
    // lies at stride * v + c. The size check confirms that the skinned buffer holds six vertices
    // in this layout.
    const int stride = mesh.GetVertexData().GetStream(0).stride / 4;
    ASSERT_EQ(floats.size(), size_t(stride) * 6);
    // Lower rows stay; the top row (0.1, 0.9) folds to (-0.9, 0.1).
    EXPECT_NEAR(floats[size_t(stride) * 3 + 0], 0.1f, 1e-6f);
    EXPECT_NEAR(floats[size_t(stride) * 3 + 1], 0.0f, 1e-6f);
    EXPECT_NEAR(floats[size_t(stride) * 5 + 0], -0.9f, 1e-6f);
    EXPECT_NEAR(floats[size_t(stride) * 5 + 1], 0.1f, 1e-6f);
}

TEST_F(SkinnedMeshRendererTest, EmptyBonesWithoutAnAnimatorDrawTheBindPoseWithBlendShapes)
{
    Mesh& mesh = StripOnRenderer();
    MeshBlendShapeChannel channel;
    channel.frameCount = 1;
    mesh.GetBlendShapes().channels.push_back(channel);
    BlendShapeVertex moved;
    moved.vertex = Vector3f(0, 0, 1);
    moved.index = 0;
    mesh.GetBlendShapes().vertices.push_back(moved);
    mesh.GetBlendShapes().shapes.push_back(MeshBlendShape {0, 1, false, false});
    mesh.GetBlendShapes().fullWeights.push_back(100.0f);
    // The channel was added after SetMesh. The renderer has to pick up the new channel count
    // before a weight is set, because an index beyond that count is refused with a log message.
    Renderer().UpdateCachedMesh();
    Renderer().SetBlendShapeWeight(0, 100.0f);
    ASSERT_TRUE(Renderer().SkinImmediately());
    Renderer().WaitForPendingSkinCommand();
    const std::vector<float> floats = SkinnedFloats();
    const int stride = mesh.GetVertexData().GetStream(0).stride / 4;
    // Weight 100 equals the shape's full weight, so the offset applies whole: vertex 0 goes from z
    // 0 to z 1. Vertex 5 has no offset and keeps its bind pose y of 0.9.
    EXPECT_FLOAT_EQ(floats[2], 1.0f);
    EXPECT_FLOAT_EQ(floats[size_t(stride) * 5 + 1], 0.9f);
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeights)
{
    Mesh& mesh = Make();
    FillQuad(mesh);
    for (int i = 0; i < 5; ++i)
        mesh.GetBlendShapes().channels.push_back(MeshBlendShapeChannel {});
    Renderer().SetMesh(mesh.GetInstanceID());
    EXPECT_EQ(Renderer().GetBlendShapeChannelCount(), 5);
    Renderer().SetBlendShapeWeight(2, 40.0f);
    EXPECT_EQ(Renderer().GetBlendShapeWeight(2), 40.0f);
    EXPECT_EQ(Renderer().GetBlendShapeWeight(4), 0.0f);
    // Five channels make 0 to 4 valid. Reading beyond them yields 0, whereas writing beyond them
    // logs an error, as the next lines check with index 5.
    EXPECT_EQ(Renderer().GetBlendShapeWeight(7), 0.0f);
    ClearLog();
    Renderer().SetBlendShapeWeight(5, 1.0f);
    EXPECT_EQ(CountLogged("Array index (5) is out of bounds (size=5)"), 1);
}

TEST_F(SkinnedMeshRendererTest, PlacementFollowsTheRootBone)
{
    StripOnRenderer();
    std::vector<Transform*> bones = Rig().AddBones(2);
    Renderer().SetRootBone(bones[0]->GetInstanceID());
    bones[0]->SetLocalPosition(Vector3f(5, 0, 0));
    bones[1]->SetLocalPosition(Vector3f(5, 0, 0));
    // One bone per vertex is needed for the scale kind of 0 expected below, since higher counts
    // set the non-uniform bit whatever the bones' scale.
    Renderer().SetQuality(1);
    Renderer().UpdateTransformInfo();
    EXPECT_EQ(Renderer().GetWorldMatrix().GetPosition(), Vector3f(5, 0, 0));
    EXPECT_EQ(Renderer().GetRendererData().scaleKind, 0);
    AABB bounds;
    Renderer().GetWorldAABB(bounds);
    // The strip is symmetric about x 0 and both bones moved by 5, so its bounds centre on x 5.
    EXPECT_NEAR(bounds.m_Center.x, 5.0f, 1e-5f);

    // A mirrored root keeps the odd-negative bit and drops the other scale bits.
    bones[0]->SetLocalScale(Vector3f(-1, 2, 1));
    Renderer().UpdateTransformInfo();
    // The scale (-1, 2, 1) has one negative axis and unequal sizes, yet just bit 4 shows. Bit 2
    // stays clear because the quality is still one bone per vertex.
    EXPECT_EQ(Renderer().GetRendererData().scaleKind & 4, 4);
    EXPECT_EQ(Renderer().GetRendererData().scaleKind & 2, 0);
}

TEST_F(SkinnedMeshRendererTest, BonesPerVertexOtherThanOneMarkNonUniformScale)
{
    StripOnRenderer();
    Rig().AddBones(2);
    struct Case
    {
        int quality;
        bool nonUniform;
    };
    // A blend of several bone matrices need not be rigid even when the bones are: half identity
    // plus half a quarter turn about z shrinks x and y to about 0.707 and leaves z at 1. With a
    // single bone no such blend takes place.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{4, true}})
    {
        SCOPED_TRACE(c.quality);
        Renderer().SetQuality(c.quality);
        Renderer().UpdateTransformInfo();
        EXPECT_EQ((Renderer().GetRendererData().scaleKind & 2) != 0, c.nonUniform);
    }
    // 0 follows the quality level, or one bone without quality settings.
    Renderer().SetQuality(0);
    const QualitySettings* quality = QualitySettings::GetIfExists();
    EXPECT_EQ(Renderer().GetBonesPerVertex(),
              quality != nullptr && !quality->GetLevels().empty() ? quality->GetCurrent().blendWeights : 1);
}

TEST_F(SkinnedMeshRendererTest, OnlyOneSkinnedBufferWithoutMotionVectors)
{
    StripOnRenderer();
    Rig().AddBones(2);
    Renderer().SetSkinnedMotionVectors(false);
    for (int frame = 0; frame < 3; ++frame)
    {
        // Keeps the order of a frame: the previous state is stored first, then the new pose is
        // skinned. Repeating it shows that no previous buffer builds up over several frames.
        Renderer().StorePreviousFrameMatrix();
        ASSERT_TRUE(Renderer().SkinImmediately());
        Renderer().WaitForPendingSkinCommand();
        EXPECT_EQ(Renderer().GetPreviousSkinnedVertexBuffer(), nullptr);
    }
    Renderer().SetSkinnedMotionVectors(true);
    Renderer().StorePreviousFrameMatrix();
    ASSERT_TRUE(Renderer().SkinImmediately());
    Renderer().WaitForPendingSkinCommand();
    EXPECT_NE(Renderer().GetPreviousSkinnedVertexBuffer(), nullptr);
    // The two must be separate buffers, or skinning the new pose would overwrite the positions
    // that motion vectors compare against.
    EXPECT_NE(Renderer().GetSkinnedVertexBuffer(), Renderer().GetPreviousSkinnedVertexBuffer());
}

TEST_F(SkinnedMeshRendererTest, MeshDeletionClearsTheCachedMesh)
{
    Mesh& mesh = StripOnRenderer();
    EXPECT_EQ(Renderer().GetCachedMesh(), &mesh);
    // Sends the deletion message while the mesh itself still exists. The renderer must drop its
    // pointer on the message alone, and preparing a job then yields null.
    mesh.NotifyUsers(kOnDidModifyMeshDelete);
    EXPECT_EQ(Renderer().GetCachedMesh(), nullptr);
    EXPECT_EQ(Renderer().PrepareSkinJob(0), nullptr);
}

TEST_F(SkinnedMeshRendererTest, BoneInfluencesBeyondTheBonesStopTheSkinning)
{
    Mesh& mesh = StripOnRenderer();
    // This influence has weight 0, since the strip puts the whole weight in slot 0. Its index
    // still counts: with two bones only 0 and 1 are valid, so a 5 in an unused slot is enough to
    // refuse the job.
    mesh.GetWritableSharedData().skin[0].boneIndex[3] = 5;
    mesh.ResetDerivedSkinData();
    Rig().AddBones(2);
    ClearLog();
    EXPECT_EQ(Renderer().PrepareSkinJob(SkinnedMeshRenderer::kSkinAllowGPU), nullptr);
    EXPECT_EQ(CountLogged("Bone influences do not match bones."), 1);
}

TEST_F(SkinnedMeshRendererTest, InactiveBlendShapesAttachNothing)
{
    Mesh& mesh = StripOnRenderer();
    for (int i = 0; i < 2; ++i)
        mesh.GetBlendShapes().channels.push_back(MeshBlendShapeChannel {});
    Renderer().UpdateCachedMesh();
    Rig().AddBones(2);
    Renderer().SetBlendShapeWeight(0, 0.0001f);
    Renderer().SetBlendShapeWeight(1, -3.0f);
    // With no output buffer requested the job can be inspected without running it. The test owns
    // the returned job and has to free it.
    SkinJob* job = Renderer().PrepareSkinJob(SkinnedMeshRenderer::kSkinNoOutputBuffer);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->blendShapeCount, 0);
    EXPECT_EQ(job->blendShapes, nullptr);
    EXPECT_EQ(job->boneCount, 2);
    FreeSkinJob(job);
    Renderer().SetBlendShapeWeight(1, 0.5f);
    job = Renderer().PrepareSkinJob(SkinnedMeshRenderer::kSkinNoOutputBuffer);
    ASSERT_NE(job, nullptr);
    // One active weight attaches both channels: the count is that of the mesh's channels,
    // including channel 0 with its negligible 0.0001, and not the number of active ones.
    EXPECT_EQ(job->blendShapeCount, 2);
    FreeSkinJob(job);
}

TEST_F(SkinnedMeshRendererTest, SkinnedBufferModeFollowsTheDeviceType)
{
    struct Case
    {
        GfxRendererKind kind;
        bool dynamicVBORing;
        int32_t mode;
    };
    // The OpenGL core type appears with both ring settings, which shows the mode changing from 2
    // to 1 with the capability alone. The first type gets 2 even without the ring.
    const Case cases[] = {{GfxRendererKind(0), false, 2},    {kGfxRendererMetal, false, 1},     {kGfxRendererNone, false, 1},
                          {kGfxRendererOpenGLCore, true, 2}, {kGfxRendererOpenGLCore, false, 1}, {kGfxRendererOpenGLES3x, true, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "device type " << int(c.kind) << ", ring " << c.dynamicVBORing);
        // Each case replaces the main device, so its mesh and rig are local to the loop and gone
        // before the next replacement. The inner block ends the rig first, while the mesh it
        // refers to still exists.
        DestroyMainGfxDevice();
        SetMainGfxDevice(QUORL_NEW(RecordingTestDevice, kMemGfxDevice, c.kind));
        GetDeviceCapabilities().usesDynamicVBORing = c.dynamicVBORing;
        Mesh* mesh = NewMesh();
        {
            SkinnedRig rig;
            FillTwoBoneStrip(*mesh, false);
            rig.renderer().SetMesh(mesh->GetInstanceID());
            rig.AddBones(2);
            ASSERT_TRUE(rig.renderer().SkinImmediately());
            rig.renderer().WaitForPendingSkinCommand();
            const auto* buffer = static_cast<RecordingTestDevice::TestBuffer*>(rig.renderer().GetSkinnedVertexBuffer()->GetBuffer());
            EXPECT_EQ(buffer->mode, c.mode);
        }
        DestroyMesh(mesh);
    }
    // The last case leaves the ring switched on; resetting it keeps that from reaching later
    // tests.
    GetDeviceCapabilities().usesDynamicVBORing = false;
}

TEST_F(SkinnedMeshRendererTest, AStillDrawnSkinnedBufferIsNotRewritten)
{
    StripOnRenderer();
    Rig().AddBones(2);
    ASSERT_TRUE(Renderer().SkinImmediately());
    Renderer().WaitForPendingSkinCommand();
    SharedGfxBuffer* drawn = Renderer().GetSkinnedVertexBuffer();
    drawn->Retain();  // a render node still draws from it
    ASSERT_TRUE(Renderer().SkinImmediately());
    Renderer().WaitForPendingSkinCommand();
    EXPECT_NE(Renderer().GetSkinnedVertexBuffer(), drawn);
    EXPECT_NE(Renderer().GetSkinnedVertexBuffer()->GetBuffer(), drawn->GetBuffer());
    // The one reference left is the test's own, so the renderer gave up its share when it moved to
    // another buffer. The Release at the end drops this last one.
    EXPECT_EQ(drawn->GetRefCount(), 1);
    SharedGfxBuffer* unique = Renderer().GetSkinnedVertexBuffer();
    EXPECT_EQ(SharedGfxBuffer::MakeUnique(unique), unique) << "a buffer nobody else holds is reused";
    drawn->Release();
}

TEST_F(SkinnedMeshRendererTest, RenderersOutsideTheVisibleListAreNotSkinnedByTheFramePass)
{
    StripOnRenderer();
    std::vector<Transform*> bones = Rig().AddBones(2);
    bones[1]->SetLocalRotation(QuarterTurnZ());
    Renderer().UpdateVisibleListMembership(true);
    EXPECT_FALSE(Renderer().IsInVisibleList()) << "not visible yet";
    // Visibility alone is not enough. The rig doesn't activate its game object, so the renderer
    // stays off the list and the frame pass finds no participants, even with a turned bone
    // waiting.
    Renderer().BecameVisible();
    EXPECT_FALSE(Renderer().IsInVisibleList()) << "its game object is inactive";
    dynamic_array<SkinnedMeshRenderer*> participants(kMemTempAlloc);
    SkinVisibleRenderers(true, &participants);
    EXPECT_TRUE(participants.empty());
}
}
