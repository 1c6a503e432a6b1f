/*
 * Tests what other systems see of a renderer: its flags and sorting key, material and subset
 * lists, property sheet, bounds, stored fields and the render node it flattens into. The fixture
 * puts a test renderer next to a transform on a game object; tests set state on the renderer and
 * read it back directly or through that node. One test swaps in a recording GI manager and puts
 * the previous one back itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IEnlighten.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "MeshTestSupport.h"
#include "TestSupport/TestRenderer.h"

namespace
{
// A test renderer on an inactive game object with a transform (outside the renderer scene).
class RendererComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_GameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_GameObject->AddComponentInternal(
            static_cast<Component*>(Object::Produce(Transform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        renderer = static_cast<TestRenderer*>(Object::Produce(TestRenderer::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_GameObject->AddComponentInternal(renderer);
    }
    void TearDown() override
    {
        // Counts down so that removing a component leaves the lower indices valid: the renderer at
        // 1 goes first, then the transform at 0. Removal is separate from destruction, so the
        // pointer is taken beforehand.
        for (int i = m_GameObject->GetComponentCount(); i-- > 0;)
        {
            Component* component = &m_GameObject->GetComponentAtIndex(i);
            m_GameObject->RemoveComponentAtIndex(i);
            Object::DestroyAndFree(component);
        }
        Object::DestroyAndFree(m_GameObject);
    }

    // The node the renderer flattens into.
    RenderNode Flatten()
    {
        RenderNodeQueue queue(kMemTempJobAlloc);
        PageCursor cursor(queue.GetPageAllocator());
        queue.GetNodes().resize_uninitialized(1);
        EXPECT_EQ(renderer->FillRenderNode(queue, RenderNodeFlattening{renderer, 0.25f, 0, &cursor}), 0);
        queue.SetCounts(1, 0);
        // Copied out because the queue ends with this function. The sheet pointer is cleared so
        // that a caller cannot follow it, and anything else kept in the queue's pages must not be
        // reached through the copy either.
        RenderNode node = queue.GetNode(0);
        node.rendererData.propertySheet = nullptr;
        return node;
    }

    TestRenderer* renderer = nullptr;
    GameObject* m_GameObject = nullptr;
};
}

TEST(RendererSortKey, LayerIndexAndOrderPackIntoAnUnsignedKey)
{
    // Layer index and order are each raised by 32768 and take the upper and lower 16 bits: -1
    // becomes 0x7fff and -32768 becomes 0. Without this, negative numbers would compare above
    // positive ones once unsigned.
    EXPECT_EQ(MakeRendererSortKey(-1, -32768), 0x7fff0000u);
    EXPECT_EQ(MakeRendererSortKey(0, 32767), 0x8000ffffu);
    EXPECT_EQ(MakeRendererSortKey(0, 0), 0x80008000u);
    // This compares 0x7fffffff with 0x80000000: the highest order in layer -1 still sorts before
    // the lowest in layer 0.
    EXPECT_LT(MakeRendererSortKey(-1, 32767), MakeRendererSortKey(0, -32768)) << "layer first, then order";
}

TEST_F(RendererComponentTest, ANewRendererHasTheDefaultFlagsAndKey)
{
    const RendererFlags flags = renderer->GetFlags();
    EXPECT_EQ(flags.GetRendererType(), TestRenderer::kTestRendererType);
    EXPECT_EQ(flags.GetCastShadows(), 1u);
    EXPECT_NE(flags.Get() & RendererFlags::kReceiveShadows, 0u);
    EXPECT_NE(flags.Get() & RendererFlags::kMotionVectors, 0u);
    EXPECT_EQ(flags.GetReflectionProbeUsage(), 1u);
    EXPECT_EQ(flags.GetLightProbeUsage(), 1u);
    EXPECT_EQ(renderer->GetSortKey(), 0x80008000u);
    // Order -1 makes the low half 0x7fff, and the high half stays 0x8000.
    renderer->SetSortingLayerID(12345);
    renderer->SetSortingOrder(-1);
    EXPECT_EQ(renderer->GetSortKey(), 0x80007fffu) << "a layer ID that names no layer sorts in layer index 0";
}

TEST_F(RendererComponentTest, SettingTheMaterialKeepsTheCountAndChangesEntryZero)
{
    renderer->SetMaterialCount(3);
    renderer->SetMaterial(1, 41);
    renderer->SetMaterial(2, 42);
    // Replaces entry 0 and leaves 41 and 42 alone. On an empty list the same call makes the first
    // entry, as the end of the test shows.
    renderer->SetSharedMaterial(40);
    ASSERT_EQ(renderer->GetMaterialCount(), 3);
    EXPECT_EQ(renderer->GetMaterialID(0), 40);
    EXPECT_EQ(renderer->GetMaterialID(1), 41);
    EXPECT_EQ(renderer->GetMaterialID(2), 42);
    renderer->SetMaterialCount(0);
    renderer->SetSharedMaterial(40);
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
}

// Realtime GI as the renderer sees it: remembers which renderers were given other materials.
class MaterialChangeRecordingGI : public IEnlighten
{
public:
    void SceneLoaded(int32_t) override {}
    void SyncWithSceneMapping(const char*) override {}
    void RefreshAllMaterials() override {}
    bool RendererMaterialsChanged(InstanceID renderer) override
    {
        changed.push_back(renderer);
        return true;
    }
    std::vector<InstanceID> changed;
};

TEST_F(RendererComponentTest, SettingTheMaterialAsksRealtimeGIToRenderTheRenderersSystemAgain)
{
    renderer->SetSharedMaterial(40);  // no GI module: nothing to tell
    MaterialChangeRecordingGI gi;
    // Put back before gi goes out of scope, so that later code does not reach a dead object. The
    // list must hold exactly one ID, since the first SetSharedMaterial ran before gi was
    // installed.
    IEnlighten* previous = GetEnlightenRuntimeManager();
    SetEnlightenRuntimeManager(&gi);
    renderer->SetSharedMaterial(41);
    SetEnlightenRuntimeManager(previous);
    EXPECT_EQ(gi.changed, std::vector<InstanceID> { renderer->GetInstanceID() });
}

TEST_F(RendererComponentTest, SubsetIndicesFollowTheMaterialCount)
{
    renderer->SetMaterialCount(2);
    renderer->SetSubsetIndex(1, 7);
    // An entry that was not set equals its own position. Growing to 4 materials gives entry 3 the
    // value 3, and clearing takes entry 1 from 7 back to 1.
    EXPECT_EQ(renderer->GetSubsetIndex(0), 0);
    EXPECT_EQ(renderer->GetSubsetIndex(1), 7);
    renderer->SetMaterialCount(4);
    EXPECT_EQ(renderer->GetSubsetIndices().size(), 4u);
    EXPECT_EQ(renderer->GetSubsetIndex(3), 3);
    renderer->ClearSubsetIndices();
    EXPECT_EQ(renderer->GetSubsetIndex(1), 1);
}

TEST_F(RendererComponentTest, UsageTwoWithoutAProxyVolumeSamplesAsUsageOne)
{
    renderer->SetLightProbeUsage(2);
    renderer->SetMaterialCount(2);
    const RenderNode node = Flatten();
    EXPECT_EQ(node.rendererData.flags.GetLightProbeUsage(), 1u);
    EXPECT_EQ(renderer->GetLightProbeUsage(), 2u) << "the renderer keeps its own setting";
    EXPECT_EQ(node.proxyVolumeIndex, RenderNode::kNoProxyVolume);
    EXPECT_EQ(node.reflectionProbeSample.anchorIndex, -1);
    EXPECT_EQ(node.materialCount, 2);
    EXPECT_EQ(node.instanceID, renderer->GetInstanceID());
    EXPECT_EQ(node.lodFade, 0.25f);
}

TEST_F(RendererComponentTest, ASheetHeldByANodeIsCopiedBeforeItIsWritten)
{
    // The count is 1 when made, 2 after Retain, and 1 again once the renderer has moved to its
    // copy. The added reference keeps this sheet valid for the checks; after the final Release it
    // must not be used.
    ShaderPropertySheet& sheet = renderer->GetPropertySheetForWrite();
    EXPECT_EQ(&renderer->GetPropertySheetForWrite(), &sheet) << "not shared: written in place";
    sheet.Retain(); // as a render node holds it
    ShaderPropertySheet& copy = renderer->GetPropertySheetForWrite();
    EXPECT_NE(&copy, &sheet);
    EXPECT_EQ(sheet.GetRefCount(), 1) << "the renderer let go of the shared one";
    sheet.Release();
}

TEST_F(RendererComponentTest, WorldBoundsOfAGameObjectNeedARendererWithSize)
{
    AABB bounds;
    renderer->SetLocalBounds(AABB(Vector3f(1.0f, 2.0f, 3.0f), Vector3f()));
    // Extents of zero count as no bounds, even with a centre away from the origin, and the output
    // equals a default box.
    EXPECT_FALSE(GetGameObjectRendererBounds(*m_GameObject, bounds));
    EXPECT_EQ(bounds, AABB());
    renderer->SetLocalBounds(AABB(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(GetGameObjectRendererBounds(*m_GameObject, bounds));
    EXPECT_EQ(bounds.m_Center, Vector3f(1.0f, 2.0f, 3.0f));
}

TEST_F(RendererComponentTest, TheMaterialGetterOnAnEmptyRendererMakesAnInstanceOfTheDefaultMaterial)
{
    ASSERT_EQ(renderer->GetMaterialCount(), 0);
    // The second call must return this same object, or each access would leave another material
    // behind. Freeing it falls to the test, as TearDown covers only the components and the game
    // object.
    Material* instance = renderer->GetMaterialInstance(0, 1);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterialID(0), instance->GetInstanceID());
    EXPECT_EQ(renderer->GetMaterialInstance(0, 1), instance) << "the renderer's own copy is handed out again";
    Object::DestroyAndFree(instance);
}

TEST_F(RendererComponentTest, TheStoredFieldsComeInTheirOrderWithTheirTypes)
{
    const TypeTree tree = meshtest::BuildTree(*renderer);
    std::vector<std::string> fields;
    // Depth 1 holds the renderer's direct fields; deeper nodes, such as the insides of the
    // vectors, are skipped.
    for (size_t i = 0; i < tree.GetNodeCount(); ++i)
    {
        if (tree.GetNode(i).m_Depth == 1)
            fields.push_back(std::string(tree.GetTypeText(i)) + " " + tree.GetNameText(i));
    }
    // The comparison covers order, type and name, so adding, moving or retyping a stored field has
    // to be reflected here.
    const std::vector<std::string> expected = {
        "PPtr<GameObject> m_GameObject", "bool m_Enabled", "UInt8 m_CastShadows", "UInt8 m_ReceiveShadows", "UInt8 m_MotionVectors",
        "UInt8 m_LightProbeUsage", "UInt8 m_ReflectionProbeUsage", "UInt16 m_LightmapIndex", "UInt16 m_LightmapIndexDynamic",
        "Vector4f m_LightmapTilingOffset", "Vector4f m_LightmapTilingOffsetDynamic", "vector m_Materials", "vector m_SubsetIndices",
        "PPtr<Transform> m_StaticBatchRoot", "PPtr<Transform> m_ProbeAnchor", "PPtr<GameObject> m_LightProbeVolumeOverride",
        "int m_SortingLayerID", "SInt16 m_SortingOrder",
    };
    EXPECT_EQ(fields, expected);
}
