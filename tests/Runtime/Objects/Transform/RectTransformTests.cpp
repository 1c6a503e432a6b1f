/*
 * Checks how a RectTransform derives its rectangle and local position from anchors, pivot, size
 * delta and anchored position. MakePanel supplies a parent of known size, and MakeLaidOut applies
 * a Layout below it, so the expected numbers can be worked out by hand. The layout depends on the
 * direct parent being a RectTransform too; under a plain Transform the anchors have no effect. The
 * remaining tests cover the messages sent, reparenting, animation of the local z, and storage,
 * including a former field name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures/TransformFixtures.h"
#include "Runtime/Objects/AnimationBinding.h"
#include "Runtime/Objects/Fixtures/StoredObject.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/Transform/TransformFieldTypes.h"
#include "Runtime/Objects/Transform/RectTransform.h"
#include "Runtime/Objects/Transform/RectTransformPropertyBinding.h"

namespace
{
using namespace transformtest;
using UI::RectTransform;

// The defaults match a newly made RectTransform: 100 by 100, centred on its parent. The tests fill
// this with brace lists, so the order of the members must not change.
struct Layout
{
    Vector2f anchorMin { 0.5f, 0.5f };
    Vector2f anchorMax { 0.5f, 0.5f };
    Vector2f anchoredPosition;
    Vector2f sizeDelta { 100.0f, 100.0f };
    Vector2f pivot { 0.5f, 0.5f };
};

void ExpectRect(const Rectf& expected, const Rectf& actual, const std::string& context)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x) << context;
    EXPECT_FLOAT_EQ(expected.y, actual.y) << context;
    EXPECT_FLOAT_EQ(expected.width, actual.width) << context;
    EXPECT_FLOAT_EQ(expected.height, actual.height) << context;
}

// A fixed tolerance is used because many expected coordinates are 0, where a comparison relative
// to the value would allow almost no rounding error.
void ExpectVector(const Vector3f& expected, const Vector3f& actual, const std::string& context)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << context;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << context;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << context;
}

class RectTransformTest : public TransformTest
{
protected:
    // A game object with a RectTransform (and a listener when asked) under parent.
    RectTransform& MakeRect(const char* name, Transform* parent, bool listening = false)
    {
        auto* gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        auto* rect = static_cast<RectTransform*>(Object::Produce(RectTransform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        // The RectTransform takes the place of the plain transform as the first component, and the
        // listener is attached before parenting, as in MakeNode.
        gameObject->AddComponentInternal(rect);
        if (listening)
            Attach<Listener>(*rect);
        if (parent != nullptr)
            rect->SetParent(parent, false);
        return *rect;
    }

    RectTransform& MakeLaidOut(const char* name, Transform* parent, const Layout& layout, bool listening = false)
    {
        RectTransform& rect = MakeRect(name, parent, listening);
        // The parent is already set at this point, so the final layout is worked out against it.
        // The setters can send messages, so tests that count messages clear the list after
        // building.
        rect.SetAnchorMin(layout.anchorMin);
        rect.SetAnchorMax(layout.anchorMax);
        rect.SetPivot(layout.pivot);
        rect.SetSizeDelta(layout.sizeDelta);
        rect.SetAnchoredPosition(layout.anchoredPosition);
        return rect;
    }

    // A RectTransform whose own rectangle is (-200, -100, 400, 200), under a plain root.
    RectTransform& MakePanel(bool listening = false)
    {
        Transform& root = MakeNode("root");
        Layout panel;
        // Anchors do not count under the plain root, so the size delta is the whole size, and the
        // central pivot puts the corner at minus half of it.
        panel.sizeDelta = Vector2f(400.0f, 200.0f);
        return MakeLaidOut("panel", &root, panel, listening);
    }

    static std::vector<std::string> HeardNames(const char* message)
    {
        std::vector<std::string> names;
        for (const Heard& heard : HeardMessages())
            if (heard.message == message)
            {
                // The receiver is looked up by its id because it may be gone by now; a lost one is
                // listed as "?" so that the order of the others still shows.
                auto* listener = static_cast<Component*>(InstanceIDToObjectThreadSafe(heard.receiver, false));
                names.push_back(listener != nullptr ? listener->GetGameObject().GetName() : "?");
            }
        return names;
    }
};

TEST_F(RectTransformTest, ANewRectTransformUnderAPlainTransformIsCentredOnItsFather)
{
    Transform& root = MakeNode("root");
    RectTransform& rect = MakeRect("rect", &root);
    // Only z is off its laid-out value. The update must keep that 7, since the layout decides x
    // and y alone.
    rect.SetLocalPositionAndNotify(Vector3f(0.0f, 0.0f, 7.0f));
    rect.UpdateRectAndPropagate();
    ExpectRect({ -50.0f, -50.0f, 100.0f, 100.0f }, rect.GetRect(), "own rect");
    ExpectVector({ 0.0f, 0.0f, 7.0f }, rect.GetLocalPosition(), "local position");
}

// Each case lays a child out inside the panel's rectangle (-200, -100, 400, 200); "nested" lays a
// grandchild out inside the stretched child of the first case.
TEST_F(RectTransformTest, RectanglesFollowAnchorsPivotAndSize)
{
    struct Case
    {
        const char* name;
        Layout layout;
        bool nested;
        Rectf ownRect;
        Vector3f localPosition;
    };
    // Anchors at opposite corners with a size delta of 0 make the child exactly as large as its
    // parent.
    Layout stretch { { 0, 0 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0.5f, 0.5f } };
    // Size is the anchor span times the parent's size plus the size delta, and the rectangle
    // starts at minus pivot times size. With margins: 400 - 40 = 360 wide, at x = -200 + 10 =
    // -190. The anchor point lies between the two anchors at the pivot's fraction. In the nested
    // case the width is 200 - 20 = 180, and a pivot x of 1 picks the right anchor: -200 + 0.5 *
    // 400 = 0.
    const Case cases[] = {
        { "stretch", stretch, false, { -200, -100, 400, 200 }, { 0, 0, 0 } },
        { "stretch with margins", { { 0, 0 }, { 1, 1 }, { 10, 0 }, { -40, -20 }, { 0, 0 } }, false, { 0, 0, 360, 180 }, { -190, -100, 0 } },
        { "top-right point", { { 1, 1 }, { 1, 1 }, { -10, -5 }, { 50, 20 }, { 0, 0 } }, false, { 0, 0, 50, 20 }, { 190, 95, 0 } },
        { "centre point", Layout {}, false, { -50, -50, 100, 100 }, { 0, 0, 0 } },
        { "left half, nested", { { 0, 0 }, { 0.5f, 1 }, { 0, 0 }, { -20, 0 }, { 1, 0.5f } }, true, { -180, -100, 180, 200 }, { 0, 0, 0 } },
    };
    for (const Case& c : cases)
    {
        RectTransform& panel = MakePanel();
        Transform* parent = &panel;
        // The stretched child has the same rectangle as the panel, so the nested case can be
        // worked out with the panel's numbers.
        if (c.nested)
            parent = &MakeLaidOut("stretched", &panel, stretch);
        RectTransform& rect = MakeLaidOut(c.name, parent, c.layout);
        ExpectRect(c.ownRect, rect.GetRect(), c.name);
        ExpectVector(c.localPosition, rect.GetLocalPosition(), c.name);
    }
}

TEST_F(RectTransformTest, AParentsNewSizeReachesItsRectChildrenDeepestFirst)
{
    RectTransform& panel = MakePanel(true);
    Layout stretch { { 0, 0 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0.5f, 0.5f } };
    RectTransform& child = MakeLaidOut("child", &panel, stretch, true);
    RectTransform& grandchild = MakeLaidOut("grandchild", &child, stretch, true);
    // Under a plain Transform the layout stops: its rectangle does not depend on the panel.
    Transform& plain = MakeNode("plain", &panel);
    RectTransform& behindPlain = MakeLaidOut("behindPlain", &plain, stretch, true);
    // Building the tree has already recorded messages, and only those of the resize below should
    // count.
    HeardMessages().clear();

    panel.SetSizeDelta(Vector2f(600.0f, 300.0f));
    // The new size passes through two stretched levels unchanged, and the central pivot puts the
    // corner at (-300, -150).
    ExpectRect({ -300, -150, 600, 300 }, grandchild.GetRect(), "grandchild");
    // With no parent rectangle to stretch over, the size is the size delta alone, which is 0.
    ExpectRect({ 0, 0, 0, 0 }, behindPlain.GetRect(), "behind a plain transform");
    // Children report before their parents, so a listener on the panel runs when the rectangles
    // below it are already up to date. The one behind the plain transform hears nothing.
    EXPECT_EQ(HeardNames("OnRectTransformDimensionsChange"), (std::vector<std::string> { "grandchild", "child", "panel" }));

    // A value within 8e-5 of the current one changes nothing and sends nothing.
    HeardMessages().clear();
    // The closest float to this value is the next one after 600, about 6.1e-5 away and so still
    // within the limit.
    panel.SetSizeDelta(Vector2f(600.00005f, 300.0f));
    EXPECT_EQ(panel.GetSizeDelta(), Vector2f(600.0f, 300.0f));
    EXPECT_TRUE(HeardMessages().empty());
}

TEST_F(RectTransformTest, MovingTheTransformMovesItsAnchoredPositionAlong)
{
    RectTransform& panel = MakePanel();
    // Both anchors sit in the panel's lower left corner (-200, -100), so the anchored position
    // (20, 10) gives (-180, -90).
    Layout corner { { 0, 0 }, { 0, 0 }, { 20, 10 }, { 40, 40 }, { 0, 0 } };
    RectTransform& rect = MakeLaidOut("rect", &panel, corner);
    ExpectVector({ -180, -90, 0 }, rect.GetLocalPosition(), "laid out");

    // The move is turned back into an anchored position: -150 + 200 = 50 and -95 + 100 = 5. The
    // layout has no z, so 3 is kept as it is.
    rect.SetLocalPositionAndNotify(Vector3f(-150.0f, -95.0f, 3.0f));
    EXPECT_NEAR(rect.GetAnchoredPosition().x, 50.0f, 1e-4f);
    EXPECT_NEAR(rect.GetAnchoredPosition().y, 5.0f, 1e-4f);
    ExpectVector({ -150, -95, 3 }, rect.GetLocalPosition(), "where it was moved");
    ExpectRect({ 0, 0, 40, 40 }, rect.GetRect(), "own rect");
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionAndTheSize)
{
    RectTransform& panel = MakePanel();
    // The panel is moved off the origin so that world and local positions differ after
    // reparenting.
    panel.SetAnchoredPosition(Vector2f(10.0f, 0.0f));
    Transform& plain = MakeNode("plain");
    plain.SetLocalPositionAndNotify(Vector3f(-30.0f, 25.0f, 0.0f));
    // Stretch anchors: under a plain Transform they make no difference.
    Layout stretch { { 0, 0 }, { 1, 1 }, { 30, 40 }, { 100, 100 }, { 0.5f, 0.5f } };
    RectTransform& rect = MakeLaidOut("rect", &plain, stretch);
    const Vector3f world = rect.GetWorldPosition();
    // The plain parent at (-30, 25) plus the anchored position (30, 40).
    ExpectVector({ 0, 65, 0 }, world, "before");

    // Into a RectTransform parent: the size delta absorbs the parent's size.
    ASSERT_TRUE(rect.SetParent(&panel, true));
    ExpectVector(world, rect.GetWorldPosition(), "world position in the panel");
    ExpectRect({ -50, -50, 100, 100 }, rect.GetRect(), "own rect in the panel");
    // The anchors now span the whole panel, so the delta is the own size minus the panel's: 100 -
    // 400 = -300 and 100 - 200 = -100.
    EXPECT_FLOAT_EQ(-300.0f, rect.GetSizeDelta().x);
    EXPECT_FLOAT_EQ(-100.0f, rect.GetSizeDelta().y);
    // The world point (0, 65) seen from the panel at x = 10 is (-10, 65), and with central pivots
    // that is the anchored position.
    EXPECT_NEAR(-10.0f, rect.GetAnchoredPosition().x, 1e-4f);
    EXPECT_NEAR(65.0f, rect.GetAnchoredPosition().y, 1e-4f);

    // And back out to a plain Transform.
    ASSERT_TRUE(rect.SetParent(&plain, true));
    ExpectVector(world, rect.GetWorldPosition(), "world position under the plain transform");
    // The anchors lose their effect again, so the size delta has to take back the full size, or
    // the rectangle would change.
    ExpectRect({ -50, -50, 100, 100 }, rect.GetRect(), "own rect under the plain transform");
}

TEST_F(RectTransformTest, DeactivationAnnouncesTheRemovalToTheSubtree)
{
    RectTransform& panel = MakePanel(true);
    MakeRect("child", &panel, true);
    HeardMessages().clear();
    panel.Deactivate(1);
    // The removal goes from parent to child, the reverse of the order used for size changes.
    EXPECT_EQ(HeardNames("OnRectTransformRemoved"), (std::vector<std::string> { "panel", "child" }));
    HeardMessages().clear();
    // The argument decides: with 0 the same call announces nothing.
    panel.Deactivate(0);
    EXPECT_TRUE(HeardNames("OnRectTransformRemoved").empty());
}

TEST_F(RectTransformTest, TheAnimationBindingDrivesOnlyTheLocalZ)
{
    UI::RectTransformPropertyBinding binding;
    GenericBinding generic;
    // The layout owns x and y, so those paths are turned down. A match fills in the binding that
    // the calls below use.
    EXPECT_FALSE(binding.MatchAttribute("m_LocalPosition.x", false, generic));
    ASSERT_TRUE(binding.MatchAttribute("m_LocalPosition.z", false, generic));

    RectTransform& panel = MakePanel();
    RectTransform& rect = MakeLaidOut("rect", &panel, Layout { { 1, 1 }, { 1, 1 }, { 0, 0 }, { 10, 10 }, { 0.5f, 0.5f } });
    BoundProperty bound;
    bound.targetObject = &rect;
    EXPECT_EQ(binding.BindTarget(rect, generic, bound), kFloatValueType);
    GenericBinding other;
    // Any attribute number other than the matched one must be reported as unbound.
    other.attribute = generic.attribute + 1;
    EXPECT_EQ(binding.BindTarget(rect, other, bound), kUnboundValueType);

    // This setter leaves the anchored position alone, unlike the notifying one, so x and y are now
    // out of step with the layout.
    rect.SetLocalPosition(Vector3f(1.0f, 2.0f, 0.0f));
    binding.WriteFloat(bound, 4.0f);
    // Writing z also lays the object out again: the top right anchors put x and y back at (200,
    // 100) in place of 1 and 2.
    ExpectVector({ 200, 100, 4 }, rect.GetLocalPosition(), "z animated, x and y laid out");
    EXPECT_EQ(binding.ReadFloat(bound), 4.0f);
    BoundProperty plain;
    // A target that is a plain Transform reads as 0.
    plain.targetObject = &MakeNode("plain");
    EXPECT_EQ(binding.ReadFloat(plain), 0.0f);

    // The path query names the attribute for its own path only.
    EXPECT_EQ(binding.AttributeFromPropertyPath(rect, "m_LocalPosition.z"), "m_LocalPosition.z");
    EXPECT_EQ(binding.AttributeFromPropertyPath(rect, "m_LocalPosition.y"), "");
    EXPECT_EQ(binding.PropertyPathFromBound(bound), "m_LocalPosition.z");
}

TEST_F(RectTransformTest, TheLayoutIsStoredAfterTheTransformAndReadsUnderItsFormerName)
{
    RectTransform& rect = MakeRect("rect", nullptr);
    rect.SetAnchorMin(Vector2f(0.1f, 0.2f));
    rect.SetAnchorMax(Vector2f(0.3f, 0.4f));
    rect.SetAnchoredPosition(Vector2f(5.0f, 6.0f));
    rect.SetSizeDelta(Vector2f(7.0f, 8.0f));
    rect.SetPivot(Vector2f(0.0f, 1.0f));
    // The option leaves out the link to the game object, so the size below counts floats only:
    // rotation 4, position 3 and scale 3, then five vectors of 2.
    const storedobject::StoredObject stored = storedobject::Store(rect, kTransferOptionIgnoreGameObjectOfComponent);
    // The transform's ten floats, then the five vectors.
    EXPECT_EQ(stored.bytes.size(), 20 * sizeof(float));
    auto* copy = static_cast<RectTransform*>(Object::Produce(RectTransform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    // Reading needs the same option as storing, or it would expect a link that the bytes do not
    // hold.
    ASSERT_TRUE(storedobject::ReadChecked(*copy, stored, kTransferOptionIgnoreGameObjectOfComponent));
    EXPECT_EQ(copy->GetAnchorMin(), Vector2f(0.1f, 0.2f));
    EXPECT_EQ(copy->GetAnchorMax(), Vector2f(0.3f, 0.4f));
    EXPECT_EQ(copy->GetAnchoredPosition(), Vector2f(5.0f, 6.0f));
    EXPECT_EQ(copy->GetSizeDelta(), Vector2f(7.0f, 8.0f));
    EXPECT_EQ(copy->GetPivot(), Vector2f(0.0f, 1.0f));
    Object::DestroyAndFree(copy);

    // Older data names the anchored position "m_Position".
    const storedobject::StoredObject older = storedobject::StoreFields("RectTransform", [](auto& transfer) {
        StoredQuaternion rotation { Quaternionf::Identity() };
        StoredVector3 position { Vector3f(1, 2, 3) };
        StoredVector3 scale { Vector3f(1, 1, 1) };
        transfer.Transfer(rotation, "m_LocalRotation");
        transfer.Transfer(position, "m_LocalPosition");
        transfer.Transfer(scale, "m_LocalScale");
        // The one anchor value serves for both anchors and the pivot, since only the anchored
        // position is under test.
        Vector2f anchor(0.5f, 0.5f), anchored(-4.0f, 9.0f), size(10.0f, 10.0f);
        transfer.Transfer(anchor, "m_AnchorMin");
        transfer.Transfer(anchor, "m_AnchorMax");
        transfer.Transfer(anchored, "m_Position");
        transfer.Transfer(size, "m_SizeDelta");
        transfer.Transfer(anchor, "m_Pivot");
    });
    auto* renamed = static_cast<RectTransform*>(Object::Produce(RectTransform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(storedobject::ReadChecked(*renamed, older, kTransferOptionIgnoreGameObjectOfComponent));
    // The value is found under its former name, and the size stored right after it still arrives
    // in its own field.
    EXPECT_EQ(renamed->GetAnchoredPosition(), Vector2f(-4.0f, 9.0f));
    EXPECT_EQ(renamed->GetSizeDelta(), Vector2f(10.0f, 10.0f));
    Object::DestroyAndFree(renamed);
}
}
