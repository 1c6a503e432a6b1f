/*
 * Clones small hierarchies and checks what is copied, what is remapped and what stays shared.
 * Linker components carry the references: a target inside the cloned subtree must lead to its
 * counterpart in the clone, while a target outside it must stay as it was. The other tests cover
 * cloning from a component, naming, and placing the clone in the world.
 */
#include <gtest/gtest.h>

#include "Fixtures/TransformFixtures.h"
#include "Runtime/Objects/ObjectCloning.h"

namespace
{
using namespace transformtest;

class ObjectCloningTest : public TransformTest
{
protected:
    // Index 1 is right only for nodes made without a listener and with the linker attached first,
    // since the transform holds index 0. The cast itself checks nothing.
    static Linker& LinkerOf(Transform& transform) { return static_cast<Linker&>(transform.GetGameObject().GetComponentAtIndex(1)); }
    static Transform& TransformOf(Object& gameObject)
    {
        return *static_cast<Transform*>(static_cast<GameObject&>(gameObject).FindTransformComponent());
    }
};

// root -> (arm -> hand), leg; the hand's linker points at the leg (inside) and at an outside object.
TEST_F(ObjectCloningTest, AThreeLevelCloneRemapsInternalReferencesOnly)
{
    Transform& outside = MakeNode("outside");
    Transform& root = MakeNodeAt("root", nullptr, Vector3f(1, 0, 0), Quaternionf::Identity(), Vector3f(1, 1, 1));
    Transform& arm = MakeNodeAt("arm", &root, Vector3f(0, 2, 0), Quaternionf::Identity(), Vector3f(2, 2, 2));
    Transform& hand = MakeNodeAt("hand", &arm, Vector3f(0, 0, 3), Quaternionf::Identity(), Vector3f(1, 1, 1));
    Transform& leg = MakeNode("leg", &root);
    Linker& handLinker = Attach<Linker>(hand);
    handLinker.m_Target = PPtr<Object>(leg.GetGameObject().GetInstanceID());
    handLinker.m_Value = 42;
    Linker& legLinker = Attach<Linker>(leg);
    // This target is not below root, so the clone of the leg must keep pointing at the very same
    // object.
    legLinker.m_Target = PPtr<Object>(outside.GetGameObject().GetInstanceID());

    Object* clone = CloneObject(root.GetGameObject());
    ASSERT_NE(clone, nullptr);
    // Only the top object's name gets the suffix; the arm and the hand below keep theirs.
    EXPECT_STREQ(clone->GetName(), "root(Clone)");
    Transform& rootClone = TransformOf(*clone);
    EXPECT_EQ(rootClone.GetParent(), nullptr);
    ASSERT_EQ(rootClone.GetChildCount(), 2);
    Transform& armClone = rootClone.GetChild(0);
    Transform& legClone = rootClone.GetChild(1);
    ASSERT_EQ(armClone.GetChildCount(), 1);
    Transform& handClone = armClone.GetChild(0);
    EXPECT_STREQ(armClone.GetName(), "arm");
    EXPECT_STREQ(handClone.GetName(), "hand");
    EXPECT_NE(&handClone, &hand);
    EXPECT_EQ(handClone.GetParent(), &armClone);

    // Depth-first store of exactly the subtree's size, local values copied.
    EXPECT_EQ(rootClone.GetTree()->capacity, 4u);
    // Depth-first order gives root 0, arm 1, hand 2 and leg 3, which makes four entries in all.
    EXPECT_EQ(handClone.GetTreeIndex(), 2u);
    // Both hands stand at (1, 2, 6): root's 1 in x, arm's 2 in y, and 3 in z doubled by arm's
    // scale.
    EXPECT_EQ(handClone.GetWorldPosition(), hand.GetWorldPosition());

    Linker& handCloneLinker = LinkerOf(handClone);
    // The component's link to its own game object must be remapped as well, or the copy would
    // still name the original hand.
    EXPECT_EQ(handCloneLinker.GetGameObjectPtr(), handClone.GetGameObjectPtr());
    EXPECT_EQ(handCloneLinker.m_Value, 42);
    EXPECT_EQ(handCloneLinker.m_Target.GetInstanceID(), legClone.GetGameObject().GetInstanceID());
    EXPECT_EQ(LinkerOf(legClone).m_Target.GetInstanceID(), outside.GetGameObject().GetInstanceID());
    // Remapping must touch the copy only, so the original still points at the original leg.
    EXPECT_EQ(handLinker.m_Target.GetInstanceID(), leg.GetGameObject().GetInstanceID());
}

TEST_F(ObjectCloningTest, CloningAComponentClonesItsGameObjectsHierarchyWithoutTheParent)
{
    Transform& parent = MakeNode("parent");
    Transform& node = MakeNode("node", &parent);
    MakeNode("below", &node);
    Linker& linker = Attach<Linker>(node);

    // Given a component, cloning returns the matching component of the new hierarchy, and the new
    // game object is reached through it.
    Object* clone = CloneObject(linker);
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->GetClassID(), Linker::kClassID);
    GameObject* owner = static_cast<Linker*>(clone)->GetGameObjectPtr();
    ASSERT_NE(owner, nullptr);
    EXPECT_NE(owner, &node.GetGameObject());
    EXPECT_STREQ(owner->GetName(), "node(Clone)");
    Transform& cloneTransform = TransformOf(*owner);
    EXPECT_EQ(cloneTransform.GetParent(), nullptr);
    // The one child is the copy of "below": children come along, the parent does not.
    EXPECT_EQ(cloneTransform.GetChildCount(), 1);
}

TEST_F(ObjectCloningTest, CloningAClonedNameAppendsAgain)
{
    // An existing suffix is neither recognized nor replaced.
    Transform& node = MakeNode("node(Clone)");
    Object* clone = CloneObject(node.GetGameObject());
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetName(), "node(Clone)(Clone)");
}

TEST_F(ObjectCloningTest, CloneAtPlacesTheCloneInTheWorld)
{
    Transform& node = MakeNodeAt("node", nullptr, Vector3f(5, 5, 5), Quaternionf::Identity(), Vector3f(2, 2, 2));
    // A quarter turn about y: both parts are the sine and cosine of 45 degrees.
    const Quaternionf rotation(0, 0.70710677f, 0, 0.70710677f);
    Object* clone = CloneObjectAt(node.GetGameObject(), Vector3f(1, 2, 3), rotation);
    ASSERT_NE(clone, nullptr);
    Transform& placed = TransformOf(*clone);
    EXPECT_EQ(placed.GetWorldPosition(), Vector3f(1, 2, 3));
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // in all four parts at once.
    EXPECT_NEAR(Dot(placed.GetWorldRotation(), rotation), 1.0f, 1e-5f);
    // Only position and rotation are replaced; the scale comes from the original.
    EXPECT_EQ(placed.GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(node.GetWorldPosition(), Vector3f(5, 5, 5));
}
}
