/*
 * Fills collision records by hand and checks what their accessors answer: which object counts as
 * the other side, what the obsolete force sums give and how the contacts are enumerated. The tests
 * then destroy or replace parts of a record step by step, so a check depends on the state the
 * earlier ones left.
 */
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/PhysicsClasses.h"

using namespace scenetests;

namespace
{
using QuorlEngine::Collision;
using QuorlEngine::ContactPoint;

// A collision record as the physics module fills it, between a capsule and a body on one object.
Collision* RecordedCollision(VArrayOf<ContactPoint>* contacts)
{
    QuorlEngine::GameObject* hit = QuorlEngine::GameObject::New(ManagedText("Hit"));
    auto* collision = static_cast<Collision*>(Vaxo::NewObject(VClassOf<Collision>::Get()));
    // The collider sits on Hit and the rigidbody on Body, so the game object in an answer tells
    // which of the two it came from.
    collision->m_Collider = hit->AddComponent<QuorlEngine::CapsuleCollider>();
    collision->m_Rigidbody = QuorlEngine::GameObject::New(ManagedText("Body"))->AddComponent<QuorlEngine::Rigidbody>();
    collision->m_Contacts = contacts;
    collision->m_RelativeVelocity = QuorlEngine::Vector3 { 1.0f, 2.0f, 3.0f };
    return collision;
}

int32_t CountContacts(Collision* collision)
{
    // The cast gives direct access to MoveNext and get_Current, and holds only while GetEnumerator
    // returns this very class.
    auto* contacts = reinterpret_cast<QuorlEngine::ContactPointEnumerator*>(collision->GetEnumerator());
    int32_t count = 0;
    while (contacts->MoveNext())
    {
        EXPECT_EQ(contacts->get_Current()->klass, VClassOf<ContactPoint>::Get());
        ++count;
    }
    return count;
}
}

TEST(ScriptScenesCollisionApi, ACollisionWithADestroyedBodyReportsItsCollider)
{
    Collision* collision = RecordedCollision(nullptr);
    EXPECT_EQ(collision->get_other(), collision->m_Rigidbody);
    EXPECT_EQ(collision->get_gameObject(), collision->m_Rigidbody->get_gameObject());
    // The field still points to the wrapper after this, so a plain null test would not notice the
    // loss. The accessors have to see that the body is destroyed before they turn to the collider.
    QuorlEngine::Object::DestroyImmediate(collision->m_Rigidbody);
    EXPECT_EQ(collision->get_transform(), collision->m_Collider->get_transform());
    EXPECT_EQ(collision->get_gameObject(), collision->m_Collider->get_gameObject());
    EXPECT_EQ(collision->get_other(), collision->m_Collider);
    // With the collider gone as well, nothing is left to fall back on.
    collision->m_Collider = nullptr;
    EXPECT_EQ(RaisedBy([&] { collision->get_transform(); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST(ScriptScenesCollisionApi, ObsoleteAccessorsAndContactEnumeration)
{
    Collision* collision = RecordedCollision(Vaxo::NewArrayOf<ContactPoint>(2));
    const QuorlEngine::Vector3 zero = collision->get_frictionForceSum();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    // The impact sum is the relative velocity of the record, {1, 2, 3}, hence 2 for y.
    EXPECT_EQ(collision->get_impactForceSum().y, 2.0f);
    EXPECT_EQ(CountContacts(collision), 2);
    // An empty array enumerates nothing, while a null one raises in GetEnumerator itself, before
    // the first MoveNext.
    collision->m_Contacts = Vaxo::NewArrayOf<ContactPoint>(0);
    EXPECT_EQ(CountContacts(collision), 0);
    collision->m_Contacts = nullptr;
    EXPECT_EQ(RaisedBy([&] { collision->GetEnumerator(); }).rfind("System.NullReferenceException", 0), 0u);
}
