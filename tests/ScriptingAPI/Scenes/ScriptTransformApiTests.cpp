/*
 * Exercises the script Transform API on game objects the tests make themselves: moving and
 * turning, parenting, finding by path and enumerating children. Small helpers create named
 * transforms, compare vectors within a tolerance and turn a found transform into its name. Poses
 * use right angles and whole numbers, so an expected vector can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Vaxo/VaxoString.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/RectTransform.h"
#include "tests/TestSupport/ConsoleCapture.h"

using namespace scenetests;

namespace
{
using QuorlEngine::Quaternion;
using ScriptTransform = QuorlEngine::Transform;
using QuorlEngine::Vector3;

// The parent is set with false, so the new transform keeps its local values and starts at the
// parent's own pose instead of at the world origin.
ScriptTransform* NewTransform(const char* name, ScriptTransform* parent = nullptr)
{
    ScriptTransform* transform = QuorlEngine::GameObject::New(ManagedText(name))->get_transform();
    if (parent != nullptr)
        transform->SetParent(parent, false);
    return transform;
}

// Null becomes "(none)", so a failed find can sit in the same table of expected names as a
// successful one.
std::string NameOfTransform(ScriptTransform* transform) { return transform == nullptr ? "(none)" : Vaxo::StringToUtf8(transform->get_name()); }

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what)
{
    // The tolerance absorbs the rounding of the trip from Euler angles to quaternion and back,
    // where exact equality would fail.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
}

TEST(ScriptScenesTransformApi, TranslateAndRotateInBothSpaces)
{
    ScriptTransform* turned = NewTransform("Turned");
    turned->set_eulerAngles(Vector3 {0, 90, 0});
    turned->Translate(Vector3 {1, 0, 0}, QuorlEngine::Space::World);
    ExpectNear(turned->get_position(), Vector3 {1, 0, 0}, "world translate");
    // Without a space argument the move follows the own axes. The turn of 90 about y points the
    // own x axis along world -z, so (1, 0, 0) becomes (1, 0, -1).
    turned->Translate(Vector3 {1, 0, 0});
    ExpectNear(turned->get_position(), Vector3 {1, 0, -1}, "self translate follows the own x axis");

    ScriptTransform* parent = NewTransform("Tilted");
    parent->set_eulerAngles(Vector3 {0, 0, 90});
    ScriptTransform* child = NewTransform("Spun", parent);
    child->Rotate(0, 90, 0);
    ExpectNear(child->get_localEulerAngles(), Vector3 {0, 90, 0}, "self rotate turns the local rotation");
    // Back to the identity, so that the next turn does not add to the last one.
    child->set_localRotation(Quaternion {0, 0, 0, 1});
    // The tilted parent tells the two spaces apart: the world y axis carries the forward (0, 0, 1)
    // to (1, 0, 0), while a turn about the child's own y axis would carry it to (0, 1, 0).
    child->Rotate(Vector3 {0, 90, 0}, QuorlEngine::Space::World);
    ExpectNear(child->get_rotation() * Vector3 {0, 0, 1}, Vector3 {1, 0, 0}, "world rotate turns about the world y axis");
    child->set_localRotation(Quaternion {0, 0, 0, 1});
    child->Rotate(Vector3 {0, 1, 0}, 90.0f);
    ExpectNear(child->get_localEulerAngles(), Vector3 {0, 90, 0}, "axis rotate in the own space");
    ExpectNear(child->get_forward(), child->get_rotation() * Vector3 {0, 0, 1}, "forward");
}

TEST(ScriptScenesTransformApi, LookAtTurnsTheForwardAxisUnlessThereIsNothingToLookAt)
{
    ScriptTransform* looker = NewTransform("Looker");
    looker->set_position(Vector3 {1, 1, 1});
    looker->LookAt(Vector3 {1, 1, 5});
    ExpectNear(looker->get_forward(), Vector3 {0, 0, 1}, "ahead");
    // The target lies right along the default up vector, where forward and up alone fix no roll;
    // the forward axis still has to reach it.
    looker->LookAt(Vector3 {1, 5, 1});
    ExpectNear(looker->get_forward(), Vector3 {0, 1, 0}, "straight up, along the up vector");
    const Quaternion before = looker->get_rotation();
    // The looker's own position gives no direction, so the rotation must stay bit for bit as it
    // was, hence the exact comparison.
    looker->LookAt(Vector3 {1, 1, 1});
    EXPECT_EQ(looker->get_rotation().w, before.w);
    EXPECT_EQ(looker->get_rotation().x, before.x);

    ScriptTransform* target = NewTransform("Target");
    target->set_position(Vector3 {-4, 1, 1});
    // The wrapper outlives its native object, and looking at such a target must leave the rotation
    // alone.
    QuorlEngine::Object::DestroyImmediate(target->get_gameObject());
    looker->LookAt(target);
    EXPECT_EQ(looker->get_rotation().w, before.w);
}

TEST(ScriptScenesTransformApi, ParentsChildrenAndRelativeFinds)
{
    ScriptTransform* root = NewTransform("Root");
    ScriptTransform* first = NewTransform("First", root);
    ScriptTransform* second = NewTransform("Second", root);
    NewTransform("Leaf", second);
    // An empty path finds the transform itself, ".." climbs one parent and gives nothing above a
    // root, and a leading slash starts from the root objects instead of the caller.
    const struct
    {
        ScriptTransform* from;
        const char* path;
        const char* found;
    } finds[] = {
        {first, "", "First"}, {first, "..", "Root"}, {first, "../Second", "Second"}, {root, "Second/Leaf", "Leaf"},
        {root, "Missing", "(none)"}, {root, "..", "(none)"}, {first, "/Root/First", "First"},
    };
    for (const auto& find : finds)
        EXPECT_EQ(NameOfTransform(find.from->Find(ManagedText(find.path))), find.found) << find.path;

    // Each "First/.." nests the search once more; past 2,000 levels it gives up.
    auto nested = [&](int pairs) {
        std::string path;
        for (int i = 0; i < pairs; ++i)
            path += "First/../";
        return NameOfTransform(root->Find(ManagedText((path + "First").c_str())));
    };
    // A pair is two steps: 900 pairs and the last name make 1,801, under the limit, while 1,001
    // pairs make 2,003 and find nothing.
    EXPECT_EQ(nested(900), "First");
    EXPECT_EQ(nested(1001), "(none)");

    EXPECT_EQ(root->get_childCount(), 2);
    EXPECT_EQ(root->GetChild(1), second);
    // With two children the valid indices are 0 and 1, so 2 and -1 are the nearest ones outside on
    // either side.
    EXPECT_EQ(RaisedBy([&] { root->GetChild(2); }), "QuorlEngine.QuorlException: Transform child out of bounds");
    EXPECT_EQ(RaisedBy([&] { root->GetChild(-1); }), "QuorlEngine.QuorlException: Transform child out of bounds");
    EXPECT_EQ(first->get_root(), root);
    EXPECT_EQ(root->get_root(), root);
    EXPECT_EQ(first->get_parent(), root);
}

TEST(ScriptScenesTransformApi, ReparentingKeepsTheWorldOrTheLocalPose)
{
    ScriptTransform* parent = NewTransform("Holder");
    parent->set_position(Vector3 {10, 0, 0});
    ScriptTransform* kept = NewTransform("KeepsWorld", parent);
    kept->set_localPosition(Vector3 {1, 0, 0});
    // World x is 10 from the holder plus 1 local, so 11 has to become the local value once there
    // is no parent.
    kept->set_parent(nullptr);
    ExpectNear(kept->get_position(), Vector3 {11, 0, 0}, "set_parent(null) keeps the world pose");

    ScriptTransform* local = NewTransform("KeepsLocal", parent);
    local->set_localPosition(Vector3 {1, 0, 0});
    local->SetParent(nullptr, false);
    ExpectNear(local->get_position(), Vector3 {1, 0, 0}, "SetParent(null, false) keeps the local values");

    // The same parent again changes nothing.
    local->SetParent(parent);
    // Read after the parent was set with the world pose kept: world x 1 under a holder at 10 is
    // local -9. Were the next call treated as a real move, this value could change.
    const Vector3 before = local->get_localPosition();
    local->SetParent(parent, false);
    ExpectNear(local->get_localPosition(), before, "same parent");
}

// The parent property on a user-interface transform warns (SetParent can keep its local scale) and
// re-parents all the same; on an ordinary transform it is silent, and so is SetParent.
TEST(ScriptScenesTransformApi, TheParentPropertyWarnsOnARectTransformAndStillReparents)
{
    ScriptTransform* parent = NewTransform("Canvas");
    // Adding a RectTransform gives the object its transform of that kind, so the returned
    // component is used as the transform from here on.
    ScriptTransform* rect = QuorlEngine::GameObject::New(ManagedText("Panel"))->AddComponent<QuorlEngine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    ScriptTransform* plain = NewTransform("Plain");
    // The capture lives just for the one action, so a warning from an earlier call is not counted
    // again. Each matching text adds 1.
    const auto warningsWhile = [](auto action) {
        ConsoleCapture console;
        action();
        int count = 0;
        for (const std::string& text : console.Texts())
            count += text.find("Parent of RectTransform is being set with the parent property") != std::string::npos;
        return count;
    };
    EXPECT_EQ(warningsWhile([&] { rect->set_parent(parent); }), 1);
    EXPECT_EQ(rect->get_parent(), parent);
    EXPECT_EQ(warningsWhile([&] { rect->SetParent(nullptr, false); }), 0);
    EXPECT_EQ(warningsWhile([&] { plain->set_parent(parent); }), 0);
    EXPECT_EQ(plain->get_parent(), parent);
}

TEST(ScriptScenesTransformApi, EnumerationStopsWhenChildrenLeave)
{
    ScriptTransform* parent = NewTransform("Crowd");
    for (const char* name : {"A", "B", "C", "D"})
        NewTransform(name, parent);
    VIEnumerator* children = parent->GetEnumerator();
    // The interface pointer is viewed as the concrete enumerator, so its methods can be called
    // directly.
    auto* enumerator = reinterpret_cast<QuorlEngine::TransformEnumerator*>(children);
    std::string visited;
    while (enumerator->MoveNext())
    {
        auto* child = static_cast<ScriptTransform*>(enumerator->get_Current());
        visited += Vaxo::StringToUtf8(child->get_name());
        // Detaching moves the later children down one index. After A leaves, index 1 is C, so B is
        // skipped; after C leaves, B and D remain and index 2 is past the end, which gives "AC".
        child->SetParent(nullptr);
    }
    EXPECT_EQ(visited, "AC");
    // Starting over finds the children that stayed, B and D.
    enumerator->Reset();
    EXPECT_TRUE(enumerator->MoveNext());
}
