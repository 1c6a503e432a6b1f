/*
 * Checks the opaque and transparent orderings of forward pass entries, key by key. A scene starts
 * with two entries that differ in their index alone, a case changes it, and the comparison is then
 * asked both ways round. An entry leads by index to its object and from there to a node, so a case
 * may change any of the three.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Runtime/RenderLoops/ForwardPassSort.h"

namespace
{
// Two objects on two nodes, equal in every key; each case changes one key so that the second
// object's entry must come first, which the list index alone would never allow.
struct TwoEntryScene
{
    TwoEntryScene()
    {
        m_Nodes.GetNodes().resize_initialized(2, RenderNode());
        m_Nodes.SetCounts(2, 0);
        // Object i points to node i; the remaining keys are the same for both, and members not set
        // here are zero.
        for (uint32_t i = 0; i < 2; ++i)
        {
            RenderObjectEntry object{};
            object.nodeIndex = i;
            object.queue = 2000;
            object.sortDistance = 4.0f;
            m_Objects.push_back(object);
        }
    }

    struct Case
    {
        const char* key;
        std::function<void(TwoEntryScene&)> change;
    };

    template<class Less>
    void ExpectSecondFirst(const Case& c)
    {
        c.change(*this);
        // Built after the change. The comparison keeps just a pointer to it, so it has to outlive
        // the comparison.
        const ForwardSortData data{m_Nodes, m_Objects, true};
        const Less less{&data};
        EXPECT_TRUE(less(m_Entries[1], m_Entries[0])) << c.key;
        // Asking in reverse as well catches a comparison that is true both ways, which would break
        // the strict ordering that sorting needs.
        EXPECT_FALSE(less(m_Entries[0], m_Entries[1])) << c.key;
    }

    RenderNode& Node(int i) { return m_Nodes.GetNode(i); }
    RenderObjectEntry& Object(int i) { return m_Objects[size_t(i)]; }

    RenderNodeQueue m_Nodes{kMemTempJobAlloc};
    RenderObjectList m_Objects{kMemTempJobAlloc};
    ForwardPassEntry m_Entries[2] = {{nullptr, 0, kForwardPassFirstOfObject}, {nullptr, 1, kForwardPassFirstOfObject}};
};

template<class Less>
void ExpectEachCaseMovesTheSecondFirst(std::initializer_list<TwoEntryScene::Case> cases)
{
    for (const TwoEntryScene::Case& c : cases)
    {
        // Each case gets a fresh scene, since a change stays in it and would otherwise carry over
        // to the next key.
        TwoEntryScene scene;
        scene.ExpectSecondFirst<Less>(c);
    }
}
}

TEST(ForwardPassSortTest, EqualKeysKeepListOrder)
{
    TwoEntryScene scene;
    // With the index as the last key no two entries tie, so even an unstable sort gives a
    // repeatable order.
    const ForwardSortData data{scene.m_Nodes, scene.m_Objects, true};
    EXPECT_TRUE(OpaquePassLess{&data}(scene.m_Entries[0], scene.m_Entries[1]));
    EXPECT_FALSE(OpaquePassLess{&data}(scene.m_Entries[1], scene.m_Entries[0]));
    EXPECT_TRUE(TransparentPassLess{&data}(scene.m_Entries[0], scene.m_Entries[1]));
    EXPECT_FALSE(TransparentPassLess{&data}(scene.m_Entries[1], scene.m_Entries[0]));
}

TEST(ForwardPassSortTest, EachOpaqueKeyDecidesInItsDirection)
{
    // The two distance keys pull opposite ways. In the coarse one 4 goes ahead of 400; in the fine
    // one 4.5 goes ahead of 4, which can show only because both share the same coarse value.
    // Changing one key at a time fixes its direction, not its rank among the others.
    ExpectEachCaseMovesTheSecondFirst<OpaquePassLess>({
        {"sorting layer", [](TwoEntryScene& t) { t.Node(0).rendererData.sortKey = t.Node(1).rendererData.sortKey + 1; }},
        {"queue", [](TwoEntryScene& t) { t.Object(0).queue = 2001; }},
        {"first pass", [](TwoEntryScene& t) { t.m_Entries[0].flags = 0; }},
        {"coarse distance", [](TwoEntryScene& t) { t.Object(0).sortDistance = 400.0f; }},
        {"lightmaps", [](TwoEntryScene& t) { t.Node(1).rendererData.lightmapIndex = 0; }},
        {"static batch mesh, descending", [](TwoEntryScene& t) { t.Node(1).staticBatchMeshID = 5; }},
        {"material", [](TwoEntryScene& t) { t.Object(0).materialID = 7; }},
        {"pass index", [](TwoEntryScene& t) { t.m_Entries[0].flags |= 1; }},
        {"mesh, descending", [](TwoEntryScene& t) { t.Object(1).meshKey = 1u << 16; }},
        {"distance, nearer first", [](TwoEntryScene& t) { t.Object(1).sortDistance = 4.5f; }},
        {"probe volume, descending", [](TwoEntryScene& t) { t.Node(0).proxyVolumeIndex = 3; }},
    });
}

TEST(ForwardPassSortTest, EachTransparentKeyDecidesInItsDirection)
{
    // Here the smaller sortDistance goes first, 3 ahead of 4. The probe volume case sets both
    // nodes, to 3 and 4, so its result does not hang on the default index.
    ExpectEachCaseMovesTheSecondFirst<TransparentPassLess>({
        {"sorting layer", [](TwoEntryScene& t) { t.Node(0).rendererData.sortKey = t.Node(1).rendererData.sortKey + 1; }},
        {"queue", [](TwoEntryScene& t) { t.Object(0).queue = 3001; }},
        {"distance, farther first", [](TwoEntryScene& t) { t.Object(1).sortDistance = 3.0f; }},
        {"probe volume", [](TwoEntryScene& t) { t.Node(1).proxyVolumeIndex = 3; t.Node(0).proxyVolumeIndex = 4; }},
        {"material slot", [](TwoEntryScene& t) { t.Object(0).materialSlot = 1; }},
        {"first pass", [](TwoEntryScene& t) { t.m_Entries[0].flags = 0; }},
        {"lightmaps", [](TwoEntryScene& t) { t.Node(1).rendererData.lightmapIndex = 0; }},
        {"static batch mesh, descending", [](TwoEntryScene& t) { t.Node(1).staticBatchMeshID = 5; }},
        {"material", [](TwoEntryScene& t) { t.Object(0).materialID = 7; }},
        {"pass index", [](TwoEntryScene& t) { t.m_Entries[0].flags |= 1; }},
    });
}
