/*
 * Tests how the engine's script component gets, replaces and loses its managed instance. A class
 * reaches the component directly through SetScriptClass or RebuildScriptInstance, or through a
 * script reference that is assigned or read from bytes. In each case the component either ends up
 * with one constructed instance that points back to it, or has none and logs why. Components are
 * made by NewBehaviour, and each test destroys what it made.
 */
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "ScriptingTestScripts.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// An image of its own, so the abstract class does not mix with the shared game scripts.
constexpr const char* kBehaviourImage = "BehaviourTests.dll";

struct AbstractMover : MonoBehaviour {};

// Registers the image on first use and then only looks up. FinishImage has to come after the last
// class and before the first lookup, so further test classes belong above it.
ManagedClassPtr BehaviourClass(const char* name)
{
    static const bool registered = []
    {
        Vaxo::Class<AbstractMover, MonoBehaviour>(kBehaviourImage, "", "AbstractMover").Flags(kVTypeAttrPublic | kVTypeAttrAbstract);
        Vaxo::FinishImage(kBehaviourImage);
        return true;
    }();
    (void)registered;
    return Vaxo::FindClass(Vaxo::FindImage(kBehaviourImage), "", name);
}

// The engine's script component; this program's class tree registers a stand-in under its ClassID.
::MonoBehaviour* NewBehaviour()
{
    Object* made = ProduceObjectOfClass<::MonoBehaviour>(kMemBaseObject, kCreateObjectDefault);
    return static_cast<::MonoBehaviour*>(Object::AssignNewInstanceID(made));
}
}

TEST(MonoBehaviourBinding, AClassBindsOneConstructedInstanceThatPointsBack)
{
    ::MonoBehaviour* behaviour = NewBehaviour();
    behaviour->SetScriptClass(GameClass("Moves", "Mover"));
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(GetWrapperNativePtr(behaviour->GetInstance()), behaviour);
    // Exactly one construction: binding must neither skip the constructor nor run it twice.
    EXPECT_EQ(static_cast<Mover*>(behaviour->GetInstance())->constructions, 1);
    EXPECT_EQ(behaviour->GetScriptType(), kScriptTypeMonoBehaviourDerived);
    EXPECT_EQ(behaviour->GetScriptFullName(), "Moves.Mover");
    EXPECT_EQ(GetManagedObjectForPPtr(behaviour->GetInstanceID(), 0), behaviour->GetInstance());
    // The loading flag makes no difference once the instance exists: both lookups return it.
    EXPECT_EQ(GetManagedObjectForPPtr(behaviour->GetInstanceID(), kTransferLoadForPersistentManager), behaviour->GetInstance());
    EXPECT_EQ(GetManagedObjectForPPtr(kInstanceIDNone, 0), nullptr);

    // Rebinding drops the old instance before making the new one.
    ManagedObjectPtr first = behaviour->GetInstance();
    behaviour->RebuildScriptInstance(GameClass("Moves", "Mover"), nullptr, nullptr);
    EXPECT_NE(behaviour->GetInstance(), first);
    // The old instance may still be referenced by scripts, so its native pointer has to be
    // cleared; otherwise two managed objects would claim the same component.
    EXPECT_EQ(GetWrapperNativePtr(first), nullptr);
    Object::DestroyAndFree(behaviour);
}

TEST(MonoBehaviourBinding, AnAbstractClassGetsItsWarningAndNoInstance)
{
    LogCapture log;
    ::MonoBehaviour* behaviour = NewBehaviour();
    behaviour->SetScriptClass(BehaviourClass("AbstractMover"));
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    // The script type records the reason, so a caller can tell an abstract class from a missing
    // one.
    EXPECT_EQ(behaviour->GetScriptType(), kScriptTypeClassIsAbstract);
    EXPECT_TRUE(log.Contains("The class named 'AbstractMover' is abstract. The script class can't be abstract!"));
    Object::DestroyAndFree(behaviour);
}

TEST(MonoBehaviourBinding, AMissingScriptWithoutGameObjectNamesNullAndTheNameIsOwn)
{
    LogCapture log;
    ::MonoBehaviour* behaviour = NewBehaviour();
    behaviour->SetScriptClass(nullptr);
    EXPECT_TRUE(log.Contains("The referenced script on this Behaviour (Game Object '<null>') is missing!"));
    // Without a game object to take a name from, the component keeps and returns its own.
    behaviour->SetName("Lonely");
    EXPECT_STREQ(behaviour->GetName(), "Lonely");
    Object::DestroyAndFree(behaviour);
}

// Both warnings about a lost script say where the component sits, so a user can find it.
TEST(MonoBehaviourBinding, AMissingScriptOnAGameObjectNamesItAndTheComponentIndex)
{
    GameObject* gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName("Hero");
    // The transform takes component index 0, so the behaviour added next has index 1, the number
    // that both messages must show.
    gameObject->AddComponentInternal(static_cast<Quorl::Component*>(Object::Produce(kClassIDTransform, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
    ::MonoBehaviour* behaviour = NewBehaviour();
    gameObject->AddComponentInternal(behaviour);
    LogCapture log;
    // Rebuilding with no class and setting a null class are separate routes, each with its own
    // wording; both are checked for the name and the index.
    behaviour->RebuildScriptInstance(nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("The referenced script on this Behaviour is missing! (Game Object 'Hero', component index 1)"));
    behaviour->SetScriptClass(nullptr);
    EXPECT_TRUE(log.Contains("The referenced script on this Behaviour (Game Object 'Hero') is missing! (component index 1)"));
    Object::DestroyAndFree(gameObject);
}

TEST(MonoBehaviourBinding, ReadingTheScriptReferenceBindsTheReadBehaviour)
{
    MonoScript* script = MonoScript::CreateForClass(GameClass("Moves", "Mover"));
    ASSERT_NE(script->GetClass(), nullptr);
    ::MonoBehaviour* written = NewBehaviour();
    // Assigning the reference is enough to bind: no class is set directly, yet an instance exists
    // two lines later.
    written->SetScript(PPtr<MonoScript>(script->GetInstanceID()));
    written->SetName("Named");
    ASSERT_NE(written->GetInstance(), nullptr);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(*written, bytes, 0);

    ::MonoBehaviour* read = NewBehaviour();
    // The second component starts without any script. Reading the bytes restores the reference and
    // the name, and the instance is then built from the class that the reference leads to.
    ASSERT_TRUE(ReadObjectFromBytes(*read, bytes, 0));
    EXPECT_EQ(read->GetScript().GetInstanceID(), script->GetInstanceID());
    EXPECT_STREQ(read->GetName(), "Named");
    ASSERT_NE(read->GetInstance(), nullptr);
    EXPECT_EQ(GetManagedObjectClass(read->GetInstance()), GameClass("Moves", "Mover"));

    // The same reference read again keeps the instance.
    ManagedObjectPtr instance = read->GetInstance();
    // Rebuilding here would throw away the state of a live script, so an unchanged reference must
    // leave the same instance in place.
    ASSERT_TRUE(ReadObjectFromBytes(*read, bytes, 0));
    EXPECT_EQ(read->GetInstance(), instance);
    Object::DestroyAndFree(written);
    Object::DestroyAndFree(read);
    // Destroyed last, since both components still refer to it.
    Object::DestroyAndFree(script);
}
}
