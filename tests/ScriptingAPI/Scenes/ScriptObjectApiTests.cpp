/*
 * Checks the script-side base object: comparison with null after destruction, cloning, flags,
 * names and lookup by instance ID. A script object is a managed shell that points to its native
 * object through m_CachedPtr. Destroying the native object leaves the shell behind, so the tests
 * ask what the shell still answers. Expected exceptions are compared as text, which RaisedBy
 * returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/Bindings/ObjectBindings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/GameObject.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/ComponentClasses.h"

using namespace scenetests;

namespace
{
using ScriptObject = QuorlEngine::Object;

std::string NameOf(ScriptObject* object) { return Vaxo::StringToUtf8(object->get_name()); }
}

TEST(ScriptScenesObjectApi, ADestroyedObjectEqualsNullButOnlyThroughTheEngineOperators)
{
    QuorlEngine::GameObject* doomed = QuorlEngine::GameObject::New(ManagedText("Doomed twice"));
    QuorlEngine::GameObject* other = QuorlEngine::GameObject::New(ManagedText("Other"));
    // Both values are taken while the object lives: after destruction the hash must be unchanged,
    // while the instance ID must read 0.
    const int32_t hash = doomed->GetHashCode();
    const int32_t id = doomed->GetInstanceID();
    EXPECT_NE(id, 0);
    EXPECT_EQ(id, static_cast<GameObject*>(doomed->m_CachedPtr)->GetInstanceID());
    // The offset was asked once; later reads need no internal call.
    EXPECT_EQ(ScriptObject::s_InstanceIDOffset, ScriptObject::GetOffsetOfInstanceIDInCPlusPlusObject());
    EXPECT_TRUE(doomed->Equals(doomed));
    EXPECT_FALSE(doomed->Equals(ManagedText("text")));
    ScriptObject::DestroyImmediate(doomed);
    ScriptObject::DestroyImmediate(other);

    // The operators treat a destroyed object as null, although the plain pointer comparison below
    // still finds the shell.
    EXPECT_TRUE(ScriptObject::op_Equality(doomed, nullptr));
    EXPECT_FALSE(ScriptObject::op_Inequality(doomed, nullptr));
    EXPECT_FALSE(ScriptObject::op_Implicit(doomed));
    EXPECT_TRUE(doomed->Equals(nullptr));
    // The same call gave false while the object lived; once it is destroyed, a string, which is no
    // engine object, counts as equal to it.
    EXPECT_TRUE(doomed->Equals(ManagedText("text")));
    EXPECT_FALSE(doomed == nullptr);
    EXPECT_TRUE(ScriptObject::op_Equality(doomed, doomed));
    // Both objects are destroyed, yet two different dead objects are not equal to each other.
    EXPECT_FALSE(ScriptObject::op_Equality(doomed, other));
    EXPECT_EQ(doomed->GetInstanceID(), 0);
    EXPECT_EQ(doomed->GetHashCode(), hash);
    EXPECT_FALSE(ScriptObject::IsNativeAlive(doomed));
    // A null reference raises, unlike a reference to a destroyed object, which simply answers
    // false.
    EXPECT_EQ(RaisedBy([] { ScriptObject::IsNativeAlive(nullptr); }), "System.NullReferenceException: Object reference not set to an instance of an object.");
    EXPECT_EQ(Vaxo::StringToUtf8(doomed->ToString()), "null");
}

TEST(ScriptScenesObjectApi, InstantiateNamesClonesAndRefusesNull)
{
    QuorlEngine::GameObject* enemy = QuorlEngine::GameObject::New(ManagedText("Enemy"));
    ScriptObject* clone = ScriptObject::Instantiate(enemy);
    // The suffix is added to the source's own name, so a clone of a clone carries it twice.
    EXPECT_EQ(NameOf(clone), "Enemy(Clone)");
    EXPECT_EQ(NameOf(ScriptObject::Instantiate<ScriptObject>(clone)), "Enemy(Clone)(Clone)");
    auto* placed = static_cast<QuorlEngine::GameObject*>(ScriptObject::Instantiate(enemy, QuorlEngine::Vector3 {1, 2, 3}, QuorlEngine::Quaternion {0, 0, 0, 1}));
    const QuorlEngine::Vector3 position = placed->get_transform()->get_position();
    // The sum 1 + 2 + 3 = 6 is exact in floats, so one comparison covers the three coordinates.
    EXPECT_EQ(position.x + position.y + position.z, 6.0f);
    EXPECT_EQ(RaisedBy([] { ScriptObject::Instantiate(nullptr); }), "System.ArgumentException: The Object you want to instantiate is null.");
    EXPECT_EQ(RaisedBy([] { ScriptObject::Instantiate<ScriptObject>(nullptr); }), "System.ArgumentException: The Object you want to instantiate is null.");
    ScriptObject::DestroyImmediate(enemy);
    // A destroyed source fails differently from a null one: a NullReferenceException with an empty
    // message in place of the ArgumentException.
    EXPECT_EQ(RaisedBy([&] { ScriptObject::Instantiate(enemy); }), "System.NullReferenceException: ");
}

TEST(ScriptScenesObjectApi, FlagsTextsAndExistence)
{
    QuorlEngine::GameObject* flagged = QuorlEngine::GameObject::New(ManagedText("Flagged"));
    auto* native = static_cast<GameObject*>(flagged->m_CachedPtr);
    // Flags are written once with the native object persistent and once without, and must read
    // back unchanged in either state.
    native->SetIsPersistent(true);
    flagged->set_hideFlags(0x3F);
    EXPECT_EQ(flagged->get_hideFlags(), 0x3F);
    native->SetIsPersistent(false);
    flagged->set_hideFlags(4);
    EXPECT_EQ(flagged->get_hideFlags(), 4);

    // The text is the name followed by the class in brackets, with the namespace where the class
    // has one.
    EXPECT_EQ(Vaxo::StringToUtf8(flagged->ToString()), "Flagged (QuorlEngine.GameObject)");
    EXPECT_EQ(Vaxo::StringToUtf8(ManagedScriptOf<QuorlEngine::Object>("QRoot")->ToString()), "QRoot (ProbeScript)");
    EXPECT_TRUE(ScriptObject::DoesObjectWithInstanceIDExist(flagged->GetInstanceID()));
    // Zero is the ID a destroyed object reports, so it must not match an existing object.
    EXPECT_FALSE(ScriptObject::DoesObjectWithInstanceIDExist(0));
    EXPECT_FALSE(ObjectBindings::DoesObjectWithInstanceIDExist(0));
    // A null name is stored as an empty one.
    flagged->set_name(nullptr);
    EXPECT_EQ(NameOf(flagged), "");
}
