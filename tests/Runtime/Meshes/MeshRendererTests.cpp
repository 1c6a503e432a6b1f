/*
 * Tests how a mesh renderer gets its mesh, keeps its bounds, fills render nodes and follows its
 * transform. The mesh arrives either from a filter on the same game object, when the two are
 * loaded or when an add message is sent, or directly through SetMesh. PreparedQueue runs the node
 * preparation on chosen renderers, and the tests then inspect the resulting nodes or draw one on a
 * recording device. The fixture owns the game objects and destroys them with their components.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MeshDeviceFixture.h"
#include "Runtime/RenderNodes/RenderNodePreparation.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

using namespace meshtest;

namespace
{
// Nothing records the new object here. Components are freed through the game object they are added
// to, and game objects through the fixture's list, so an object that is never attached would leak.
template<class T>
T& ProduceComponent()
{
    return *static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

// Compares floats exactly, which suits the small whole-number boxes used in these tests.
bool SameBox(const AABB& a, const AABB& b)
{
    return a.m_Center == b.m_Center && a.m_Extent == b.m_Extent;
}

// A game object (inactive, so outside the renderer scene) with a transform; the filter and the
// renderer are added by the tests, in the order they need.
class MeshRendererTest : public MeshOnRecordingDeviceTest
{
protected:
    void SetUp() override
    {
        MeshOnRecordingDeviceTest::SetUp();
        m_GameObject = &NewGameObject();
    }
    void TearDown() override
    {
        // Renderers and filters go with their game objects before the base fixture tears down what
        // it holds.
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObject(*gameObject);
        MeshOnRecordingDeviceTest::TearDown();
    }

    // Further game objects, for cases that need a fresh one.
    GameObject& NewGameObject()
    {
        auto& gameObject = ProduceComponent<GameObject>();
        gameObject.AddComponentInternal(&ProduceComponent<Transform>());
        m_GameObjects.push_back(&gameObject);
        // The new object becomes the target of AddFilter and AddRenderer, so a test that still
        // needs the earlier one must take a reference to it beforehand.
        m_GameObject = &gameObject;
        return gameObject;
    }
    static void DestroyGameObject(GameObject& gameObject)
    {
        // Goes from the last component down, so that a removal does not shift those still to come;
        // the transform, added first, goes last. Each component is detached before it is freed, so
        // the game object never lists a dead one.
        for (int i = gameObject.GetComponentCount(); i-- > 0;)
        {
            Component* component = &gameObject.GetComponentAtIndex(i);
            gameObject.RemoveComponentAtIndex(i);
            Object::DestroyAndFree(component);
        }
        Object::DestroyAndFree(&gameObject);
    }

    MeshFilter& AddFilter()
    {
        auto& filter = ProduceComponent<MeshFilter>();
        m_GameObject->AddComponentInternal(&filter);
        return filter;
    }
    // The component is added without an add message, so the renderer does not know the mesh of a
    // filter beside it until a test sends that message or loads the two.
    MeshRenderer& AddRenderer()
    {
        auto& renderer = ProduceComponent<MeshRenderer>();
        m_GameObject->AddComponentInternal(&renderer);
        renderer.SetMaterialCount(1);
        return renderer;
    }
    Mesh& MakeQuad()
    {
        Mesh& mesh = Make();
        FillQuad(mesh);
        return mesh;
    }
    // Gives sub-mesh i the box centred at centres[i] with half-size 1.
    Mesh& MakeBatchMesh(const std::vector<Vector3f>& centres)
    {
        Mesh& mesh = MakeQuad();
        SharedMeshData& data = mesh.GetWritableSharedData();
        // The added entries are copies of the quad's sub-mesh, so all of them draw the same
        // indices and only the boxes set below tell them apart.
        data.subMeshes.resize_initialized(centres.size(), data.subMeshes[0]);
        for (size_t i = 0; i < centres.size(); ++i)
            data.subMeshes[i].localAABB = AABB(centres[i], Vector3f(1, 1, 1));
        return mesh;
    }

    GameObject* m_GameObject = nullptr;

private:
    std::vector<GameObject*> m_GameObjects;
};

// Flattens renderers into a queue through the node preparation, as culling hands them over.
class PreparedQueue
{
public:
    explicit PreparedQueue(const std::vector<BaseRenderer*>& renderers) : queue(kMemTempJobAlloc)
    {
        // Each renderer gets a node, an empty box and its own position in the visible list. The
        // size is read before the push, so the positions run 0, 1, 2 and nothing is culled.
        for (BaseRenderer* renderer : renderers)
        {
            SceneNode node;
            node.renderer = renderer;
            m_Nodes.push_back(node);
            m_Bounds.push_back(AABB());
            m_Visible.push_back(static_cast<int32_t>(m_Visible.size()));
        }
        RenderNodePreparationInput input;
        // The input holds bare pointers into the vectors, so they must be completely filled by
        // now; a later push could move their storage.
        input.sources[kSourceDynamicScene] = {m_Nodes.data(), m_Bounds.data(), static_cast<int32_t>(m_Nodes.size())};
        input.visible[kSourceDynamicScene] = {m_Visible.data(), static_cast<int32_t>(m_Visible.size())};
        // Preparation is finished in the same statement, so the queue can be read as soon as the
        // constructor returns.
        FinishRenderNodes(PrepareRenderNodes(queue, input));
    }

    RenderNodeQueue queue;

private:
    // Members, so that the arrays the queue was prepared from live as long as the queue.
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<int32_t> m_Visible;
};
}

TEST_F(MeshRendererTest, ARendererWithoutAMeshHasNoNodeAndAZeroBox)
{
    MeshRenderer& renderer = AddRenderer();
    // Starts from a box that is not zero, so a call that left it untouched would fail the check.
    AABB bounds(Vector3f(1, 2, 3), Vector3f(4, 5, 6));
    renderer.GetLocalAABB(bounds);
    EXPECT_TRUE(SameBox(bounds, AABB()));
    PreparedQueue prepared({&renderer});
    EXPECT_EQ(prepared.queue.GetSize(), 0);
}

TEST_F(MeshRendererTest, EitherWakeOrderHandsTheFiltersMeshToTheRenderer)
{
    for (const bool filterWakesFirst : {true, false})
    {
        SCOPED_TRACE(filterWakesFirst ? "filter first" : "renderer first");
        Mesh& mesh = MakeQuad();
        MeshFilter& filter = AddFilter();
        // The filter has its mesh before either component is loaded, so the order of the two
        // OnPostLoad calls is all that differs between the rounds.
        filter.SetSharedMesh(mesh.GetInstanceID());
        MeshRenderer& renderer = AddRenderer();
        ASSERT_EQ(renderer.GetCachedMesh(), nullptr) << "a renderer added without the message has not been told yet";
        if (filterWakesFirst)
        {
            filter.OnPostLoad(0);
            renderer.OnPostLoad(0);
        }
        else
        {
            renderer.OnPostLoad(0);
            filter.OnPostLoad(0);
        }
        EXPECT_EQ(renderer.GetMeshID(), mesh.GetInstanceID());
        EXPECT_EQ(renderer.GetCachedMesh(), &mesh);
        // The next round needs a game object that has no filter or renderer yet.
        NewGameObject();
    }
}

TEST_F(MeshRendererTest, ARendererAddedLaterGetsTheMeshFromTheAddMessage)
{
    Mesh& mesh = MakeQuad();
    AddFilter().SetSharedMesh(mesh.GetInstanceID());
    // Neither component is loaded in this test, so only the message sent below can bring the mesh
    // to the renderer.
    MeshRenderer& renderer = AddRenderer();
    MessageData data = MessageData::ForObject(&renderer, kClassIDComponent);
    m_GameObject->SendMessage(kOnDidAddComponent, &data);
    EXPECT_EQ(renderer.GetCachedMesh(), &mesh);
    AABB bounds;
    renderer.GetLocalAABB(bounds);
    EXPECT_TRUE(SameBox(bounds, mesh.GetLocalAABB()));
}

TEST_F(MeshRendererTest, ANewMeshEndsStaticBatching)
{
    Mesh& batch = MakeBatchMesh({Vector3f(0, 0, 0), Vector3f(4, 0, 0)});
    MeshRenderer& renderer = AddRenderer();
    renderer.SetMesh(batch.GetInstanceID());
    // Giving material 0 a sub-mesh of its own makes the current mesh the static batch mesh.
    renderer.SetSubsetIndex(0, 1);
    EXPECT_EQ(renderer.GetStaticBatchMeshID(), batch.GetInstanceID());
    // Subset indices number the sub-meshes of the batch mesh and mean nothing for another one, so
    // a change of mesh has to clear them.
    renderer.SetMesh(MakeQuad().GetInstanceID());
    EXPECT_TRUE(renderer.GetSubsetIndices().empty());
    EXPECT_EQ(renderer.GetStaticBatchMeshID(), kInstanceIDNone);
}

TEST_F(MeshRendererTest, StaticBatchBoundsEncloseTheDrawnSubMeshesAndSkipIndicesPastTheMesh)
{
    struct Case
    {
        std::vector<int> subsets;
        AABB expected;
    };
    // For subsets 0 and 2 the boxes span -1..1 and 5..7 in y, which joins to -1..7: centre 3,
    // half-size 4. In the last case the mesh has only three sub-meshes, so 9 is skipped and the
    // box of sub-mesh 2 remains alone.
    const Case cases[] = {
        {{1}, AABB(Vector3f(4, 0, 0), Vector3f(1, 1, 1))},
        {{0, 2}, AABB(Vector3f(0, 3, 0), Vector3f(1, 4, 1))},
        {{2, 9}, AABB(Vector3f(0, 6, 0), Vector3f(1, 1, 1))},
    };
    Mesh& batch = MakeBatchMesh({Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(0, 6, 0)});
    MeshRenderer& renderer = AddRenderer();
    renderer.SetMesh(batch.GetInstanceID());
    for (const Case& c : cases)
    {
        // Each material slot holds one subset index, so the slots have to exist before the indices
        // are set.
        renderer.SetMaterialCount(static_cast<int>(c.subsets.size()));
        for (size_t i = 0; i < c.subsets.size(); ++i)
            renderer.SetSubsetIndex(static_cast<int>(i), c.subsets[i]);
        renderer.UpdateLocalBounds();
        EXPECT_TRUE(SameBox(renderer.GetRendererData().localBounds, c.expected)) << "subsets starting " << c.subsets[0];
    }
}

TEST_F(MeshRendererTest, AnAdditionalStreamsMeshLinksTheRendererAndItsEditsDirtyIt)
{
    Mesh& extra = MakeQuad();
    MeshRenderer& renderer = AddRenderer();
    renderer.SetMesh(MakeQuad().GetInstanceID());
    renderer.SetAdditionalVertexStreams(extra.GetInstanceID());
    EXPECT_EQ(renderer.GetCachedAdditionalStreamsMesh(), &extra);
    // Brings the renderer up to date first, so that the dirty flag seen at the end can only come
    // from the edit.
    renderer.RefreshTransformInfoIfDirty();
    ASSERT_FALSE(renderer.IsTransformInfoDirty());
    extra.MarkModified(ChannelBit(kVertexChannelPosition), false);
    EXPECT_TRUE(renderer.IsTransformInfoDirty());
}

TEST_F(MeshRendererTest, ADeletedMeshIsForgottenButItsIDIsKept)
{
    Mesh* mesh = NewMesh();
    FillQuad(*mesh);
    MeshRenderer& renderer = AddRenderer();
    renderer.SetMesh(mesh->GetInstanceID());
    // Taken while the mesh still exists, since it cannot be asked after DestroyMesh.
    const InstanceID id = mesh->GetInstanceID();
    DestroyMesh(mesh);
    // The pointer has to be dropped, as it would lead to freed memory, while the ID stays as the
    // record of what was assigned. Without a mesh the preparation makes no node.
    EXPECT_EQ(renderer.GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer.GetMeshID(), id);
    PreparedQueue prepared({&renderer});
    EXPECT_EQ(prepared.queue.GetSize(), 0);
}

TEST_F(MeshRendererTest, AMeshChangedThisFrameIsUploadedBeforeItsNodeIsFilled)
{
    Mesh& mesh = MakeQuad();
    MeshRenderer& renderer = AddRenderer();
    renderer.SetMesh(mesh.GetInstanceID());
    // Makes sure there is something to upload, so that the check after the preparation shows that
    // the preparation did it.
    ASSERT_TRUE(MeshRenderer::HasPendingDeviceChanges(&mesh));
    PreparedQueue prepared({&renderer});
    ASSERT_EQ(prepared.queue.GetSize(), 1);
    EXPECT_FALSE(MeshRenderer::HasPendingDeviceChanges(&mesh));
    const RenderNode& node = prepared.queue.GetNode(0);
    EXPECT_EQ(node.meshID, mesh.GetRenderId());
    EXPECT_EQ(node.instanceID, renderer.GetInstanceID());
    EXPECT_EQ(node.nodeFlags & RenderNode::kNodeFlagBatchable, RenderNode::kNodeFlagBatchable);
    ASSERT_NE(node.customData, nullptr);
    MeshBuffers buffers;
    // The node's own data must be able to supply the buffers, since drawing goes through the node
    // and not through the renderer.
    EXPECT_TRUE(static_cast<const MeshRenderNodeData*>(node.customData)->GetMeshBuffers(ChannelBit(kVertexChannelPosition), buffers, false));
}

TEST_F(MeshRendererTest, AMeshNodeDrawsTheClampedSubMeshWithThePassChannels)
{
    Mesh& mesh = MakeQuad();
    MeshRenderer& renderer = AddRenderer();
    renderer.SetMesh(mesh.GetInstanceID());
    PreparedQueue prepared({&renderer});
    ASSERT_EQ(prepared.queue.GetSize(), 1);
    const RenderNode& node = prepared.queue.GetNode(0);
    ASSERT_NE(node.draw, nullptr);
    VertexChannelBinding pass;
    pass.Clear();
    // The pass reads the position alone, and this binding is how the draw learns which channels it
    // needs.
    pass.Bind(kVertexChannelPosition, 0);
    // Drops anything recorded during setup, so that the count below belongs to the one call that
    // follows.
    device->draws.clear();
    // Asks for sub-mesh 5 of a mesh that has one. The index is clamped to 0, so the quad's six
    // indices are drawn.
    node.draw(prepared.queue, 0, pass, 5);
    ASSERT_EQ(device->draws.size(), 1u) << "a sub-mesh index past the last draws the last";
    ASSERT_EQ(device->draws[0].ranges.size(), 1u);
    EXPECT_EQ(device->draws[0].ranges[0].indexCount, 6u);
    // Masked, because the draw may carry more channels than the pass asked for; only the position
    // is required.
    EXPECT_EQ(device->draws[0].channelMask & ChannelBit(kVertexChannelPosition), ChannelBit(kVertexChannelPosition));
}

// A renderer learns of moves through the change queue: whichever reads its placement next (its
// bounds, or the node preparation whose jobs only read the dirty bytes) sees the move, whether
// its own transform or its parent's moved.
TEST_F(MeshRendererTest, BoundsAndNodesFollowEveryMoveOfTheRenderersTransformOrItsParent)
{
    // Taken before NewGameObject replaces m_GameObject; the renderer is then added to the child,
    // not to this object.
    GameObject& parentObject = *m_GameObject;
    Transform& parent = *static_cast<Transform*>(parentObject.FindTransformComponent());
    NewGameObject();
    Transform& own = *static_cast<Transform*>(m_GameObject->FindTransformComponent());
    ASSERT_TRUE(own.SetParent(&parent, false));
    Mesh& mesh = MakeQuad();
    MeshRenderer& renderer = AddRenderer();
    renderer.SetMesh(mesh.GetInstanceID());
    AABB local;
    renderer.GetLocalAABB(local);
    struct Case
    {
        Transform* moved;
        Vector3f position;
        Vector3f expectedCentre;
    };
    // The moves build on each other. With the child at (1, 0, 0), moving the parent to (0, 2, 0)
    // puts the child at (1, 2, 0); the last move replaces the child's own offset, which gives (0,
    // 2, 3).
    const Case cases[] = {{&own, Vector3f(1, 0, 0), Vector3f(1, 0, 0)},
                          {&parent, Vector3f(0, 2, 0), Vector3f(1, 2, 0)},
                          {&own, Vector3f(0, 0, 3), Vector3f(0, 2, 3)}};
    // Each round reads the placement in one way only, so that way must notice the moves by itself
    // and cannot profit from a refresh done by the other.
    for (bool throughNodes : {false, true})
    {
        // Both transforms go back to the origin, since the first expected centre assumes that the
        // parent has not moved.
        parent.SetLocalPositionAndNotify(Vector3f());
        own.SetLocalPositionAndNotify(Vector3f());
        for (const Case& c : cases)
        {
            c.moved->SetLocalPositionAndNotify(c.position);
            // Nothing is rotated or scaled, so the centre of the world box is the position plus
            // the mesh's own centre. The matrix in a node holds the position alone and is compared
            // without that offset.
            const Vector3f expected = c.expectedCentre + local.m_Center;
            if (throughNodes)
            {
                PreparedQueue prepared({&renderer});
                ASSERT_EQ(prepared.queue.GetSize(), 1);
                EXPECT_EQ(prepared.queue.GetNode(0).rendererData.worldMatrix.GetPosition(), c.expectedCentre);
            }
            else
            {
                AABB world;
                renderer.GetWorldAABB(world);
                EXPECT_EQ(world.m_Center, expected);
            }
        }
    }
}

// A destroyed renderer's destructor may run on the deletion thread: the main thread's clean-up
// must leave nothing of it on its transform or on the change queue for that thread to touch.
TEST_F(MeshRendererTest, CleanUpLetsGoOfTheTransformAndTheChangeQueue)
{
    Transform& transform = *static_cast<Transform*>(m_GameObject->FindTransformComponent());
    MeshRenderer& renderer = AddRenderer();
    renderer.SetMesh(MakeQuad().GetInstanceID());
    AABB bounds;
    // Reading the world box makes the renderer take up its placement, and from then on it must be
    // watching the transform.
    renderer.GetWorldAABB(bounds);
    ASSERT_EQ(renderer.GetWatched(), &transform);
    // Nothing reads the placement after this move, so the renderer is still queued when the
    // clean-up runs.
    transform.SetLocalPositionAndNotify(Vector3f(1, 0, 0));
    ASSERT_TRUE(renderer.IsQueued());
    renderer.CleanupBeforeDelete();
    // The link is checked from both ends: the renderer watches nothing, and the transform lists no
    // watcher.
    EXPECT_EQ(renderer.GetWatched(), nullptr);
    EXPECT_FALSE(renderer.IsQueued());
    EXPECT_FALSE(transform.HasWatchers());
}
