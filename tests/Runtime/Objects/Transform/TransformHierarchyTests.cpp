/*
 * Checks transform parenting, scene membership, path lookup, repair of bad data and serialization
 * on small node trees. The fixture installs its own scene list as the active one around each test.
 * Nodes come from MakeNode, whose third argument makes a node a listener, so that its messages
 * land in HeardMessages. Tests that read those messages clear them after building the nodes, so
 * what remains comes from the call being tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Fixtures/TransformFixtures.h"
#include "Runtime/Objects/Fixtures/StoredObject.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
using namespace transformtest;

class TransformHierarchyTest : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        SetActiveSceneRoots(&m_Scene);
    }
    void TearDown() override
    {
        // The base teardown runs while m_Scene is still installed. The active list is reset
        // afterwards because m_Scene dies with the fixture and must not stay installed beyond it.
        TransformTest::TearDown();
        SetActiveSceneRoots(nullptr);
    }

    Transform& MakeActiveNode(const char* name, Transform* parent = nullptr)
    {
        Transform& node = MakeNode(name, parent);
        // Lookups limited to active nodes pass over an object that is not switched on.
        node.GetGameObject().SetActive(true);
        return node;
    }

    SceneRoots m_Scene;
};

TEST_F(TransformHierarchyTest, SettingTheCurrentFatherDoesNothing)
{
    Transform& root = MakeNode("root");
    Transform& child = MakeNode("child", &root, true);
    HeardMessages().clear();
    // Asking for the father a node already has counts as success, yet the listening child hears
    // nothing.
    EXPECT_TRUE(child.SetParent(&root));
    EXPECT_TRUE(HeardMessages().empty());
}

TEST_F(TransformHierarchyTest, RefusedParentsChangeNothing)
{
    Transform& root = MakeNode("root");
    Transform& child = MakeNode("child", &root);
    Transform& grandchild = MakeNode("grandchild", &child);
    // grandchild sits below child, so either call would close a loop in the parent chain.
    // SetParent returns false and leaves the existing links alone.
    EXPECT_FALSE(child.SetParent(&grandchild));
    EXPECT_FALSE(child.SetParent(&child));
    EXPECT_EQ(child.GetParent(), &root);
    EXPECT_EQ(grandchild.GetParent(), &child);

    Transform& other = MakeNode("other");
    other.GetGameObject().PrepareForDestroy();
    // A transform whose object is being torn down is refused as a father too, and root still lists
    // its one child.
    EXPECT_FALSE(child.SetParent(&other));
    EXPECT_EQ(root.GetChildCount(), 1);
}

TEST_F(TransformHierarchyTest, ReparentingSendsItsMessagesInOrder)
{
    Transform& oldFather = MakeNode("old", nullptr, true);
    Transform& newFather = MakeNode("new", nullptr, true);
    Transform& child = MakeNode("child", &oldFather, true);
    HeardMessages().clear();
    ASSERT_TRUE(child.SetParent(&newFather));

    std::vector<std::string> names;
    for (const Heard& heard : HeardMessages())
        names.push_back(heard.message);
    // The last two names are the same, so the counts further down check that the old and the new
    // father heard one each.
    EXPECT_EQ(names, (std::vector<std::string>{"OnBeforeTransformParentChanged", "OnTransformChanged", "OnTransformParentChanged",
                                               "OnTransformChildrenChanged", "OnTransformChildrenChanged"}));
    // 0x4B is 0x40 + 0x08 + 0x02 + 0x01, where 0x01 and 0x02 are the position and rotation bits.
    EXPECT_EQ(HeardBy(child, "OnTransformChanged")[0].argument, 0x4B);
    EXPECT_EQ(HeardBy(oldFather, "OnTransformChildrenChanged").size(), 1u);
    EXPECT_EQ(HeardBy(newFather, "OnTransformChildrenChanged").size(), 1u);
}

TEST_F(TransformHierarchyTest, SceneRootsFollowReparenting)
{
    SceneRoots other;
    Transform& root = MakeNode("root");
    // root goes into a list that is not the active one. When child becomes a root below, this
    // tells the scene taken over from its old root apart from the active scene.
    other.Add(root.GetSceneRootNode());
    Transform& child = MakeNode("child", &root);
    Transform& loose = MakeNode("loose");
    m_Scene.Add(loose.GetSceneRootNode());

    ASSERT_TRUE(child.SetParent(nullptr));
    EXPECT_TRUE(other.Contains(child));
    EXPECT_EQ(child.GetScene(), &other);

    // Gaining a father ends the node's time as a scene root: it leaves m_Scene and reports the
    // scene of its new root.
    ASSERT_TRUE(loose.SetParent(&root));
    EXPECT_FALSE(m_Scene.Contains(loose));
    EXPECT_EQ(loose.GetScene(), &other);
}

TEST_F(TransformHierarchyTest, RelativePathsWalkChildrenWithBacktracking)
{
    Transform& root = MakeNode("root");
    Transform& firstA = MakeNode("A", &root);
    Transform& secondA = MakeNode("A", &root);
    Transform& b = MakeNode("B", &secondA);
    MakeNode("Bx", &firstA);

    // The first A holds only Bx, which is no whole match for B, so the search has to back out and
    // try the second A.
    EXPECT_EQ(root.FindRelativeTransformWithPath("A/B", false), &b);
    EXPECT_EQ(root.FindRelativeTransformWithPath("A", false), &firstA);
    EXPECT_EQ(root.FindRelativeTransformWithPath("", false), &root);
    EXPECT_EQ(b.FindRelativeTransformWithPath("..", false), &secondA);
    // Two steps up from b reach root, then A/B leads down again with the same backtracking.
    EXPECT_EQ(b.FindRelativeTransformWithPath("../../A/B", false), &b);
    EXPECT_EQ(root.FindRelativeTransformWithPath("..", false), nullptr);
    EXPECT_EQ(root.FindRelativeTransformWithPath("A/C", false), nullptr);
    // Only a part that is exactly two dots steps up; with more characters it is an ordinary name,
    // and no child has it.
    EXPECT_EQ(root.FindRelativeTransformWithPath("..x", false), nullptr);
    // The path leaves out the name of the start node. With a null start it runs from the top and
    // includes the root's name.
    EXPECT_EQ(Transform::CalculateTransformPath(b, &root), "A/B");
    EXPECT_EQ(Transform::CalculateTransformPath(b, nullptr), "root/A/B");
    EXPECT_EQ(Transform::CalculateTransformPath(b, &b), "");
}

TEST_F(TransformHierarchyTest, ActiveOnlyLookupsSkipInactiveChildren)
{
    Transform& root = MakeActiveNode("root");
    // The inactive node is created first, so it is the first match whenever inactive children
    // count.
    Transform& hidden = MakeNode("item", &root);
    Transform& shown = MakeActiveNode("item", &root);
    hidden.GetGameObject().SetActive(false);
    EXPECT_EQ(root.FindRelativeTransformWithPath("item", true), &shown);
    EXPECT_EQ(root.FindRelativeTransformWithPath("item", false), &hidden);
}

TEST_F(TransformHierarchyTest, GlobalLookupMatchesWholeNamesAndRootsWithALeadingSlash)
{
    Transform& camera = MakeActiveNode("Camera");
    Transform& x = MakeActiveNode("x", &camera);
    Transform& rig = MakeActiveNode("Rig");
    Transform& nested = MakeActiveNode("Camera", &rig);
    // Cam is a prefix of Camera and has no child x, so Cam/x would only be found if names were
    // compared by prefix.
    MakeActiveNode("Cam");

    EXPECT_EQ(Transform::FindActiveTransformWithPath("Camera/x"), &x);
    EXPECT_EQ(Transform::FindActiveTransformWithPath("/Camera"), &camera);
    EXPECT_EQ(Transform::FindActiveTransformWithPath("/Rig/Camera"), &nested);
    EXPECT_EQ(Transform::FindActiveTransformWithPath("Cam/x"), nullptr);
    EXPECT_EQ(Transform::FindActiveTransformWithPath("/"), nullptr);
    camera.GetGameObject().SetActive(false);
    // Without a leading slash the match may lie below a root, so the Camera under Rig is found
    // once the root one is inactive.
    EXPECT_EQ(Transform::FindActiveTransformWithPath("Camera"), &nested);
}

TEST_F(TransformHierarchyTest, ConsistencyRepairsValuesAndChildLists)
{
    Transform& root = MakeNode("root");
    Transform& child = MakeNode("child", &root);
    Transform& stranger = MakeNode("stranger");
    // The list now holds child twice, plus a node whose parent is not root. The repair must keep a
    // single entry for child.
    root.GetChildrenInternal().push_back(&child);
    root.GetChildrenInternal().push_back(&stranger);
    root.SetSerializedValues(Vector3f(std::nanf(""), 1, 2), Quaternionf(0, 0, 0, 0), Vector3f(1, INFINITY, 1));
    ConsoleCapture console;
    root.CheckConsistency();
    EXPECT_EQ(root.GetSerializedPosition(), Vector3f(0, 1, 2));
    EXPECT_EQ(root.GetSerializedRotation(), Quaternionf::Identity());
    EXPECT_EQ(root.GetSerializedScale(), Vector3f(1, 0, 1));
    ASSERT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(&root.GetChild(0), &child);
}

TEST_F(TransformHierarchyTest, TransferWritesTheLiveValuesAndReadsLinksBack)
{
    Transform& root = MakeNode("root");
    Transform& child = MakeNode("child", &root);
    child.SetLocalPositionAndNotify(Vector3f(4, 5, 6));
    // The setter changes only the live value; the serialized copy stays at zero until the
    // transform is stored.
    EXPECT_EQ(child.GetSerializedPosition(), Vector3f());
    const storedobject::StoredObject stored = storedobject::Store(child);

    for (bool checked : {false, true})
    {
        auto* copy = static_cast<Transform*>(Object::Produce(kClassIDTransform, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(checked ? storedobject::ReadChecked(*copy, stored) : storedobject::ReadPlain(*copy, stored));
        EXPECT_EQ(copy->GetSerializedPosition(), Vector3f(4, 5, 6));
        EXPECT_EQ(copy->GetParent(), &root);
        EXPECT_EQ(copy->GetGameObjectPtr(), child.GetGameObjectPtr());
        // The copy took over the links to root and to child's game object by reading them, so both
        // are cleared before it is destroyed.
        copy->SetFatherInternal(nullptr);
        copy->SetGameObjectInternal(nullptr);
        Object::DestroyAndFree(copy);
    }
    for (const char* field : {"m_LocalRotation", "m_LocalPosition", "m_LocalScale"})
    {
        const TypeTree& tree = stored.tree;
        size_t node = 0;
        // The search stops at the node count when the field is missing, and the assertion then
        // fails before GetNode is given that index.
        while (node < tree.GetNodeCount() && std::string(tree.GetNameText(node)) != field)
            ++node;
        ASSERT_LT(node, tree.GetNodeCount()) << field;
        EXPECT_EQ(tree.GetNode(node).m_MetaFlag, 0x200800u) << field;
    }
    // Without the links: ten floats after the component's fields.
    const storedobject::StoredObject bare = storedobject::Store(child, kTransferOptionIgnoreGameObjectOfComponent);
    // Four floats of rotation and three each of position and scale make 40 bytes.
    EXPECT_EQ(bare.bytes.size(), 10 * sizeof(float));
}
}
