/*
 * Checks how call names lead to native bodies, how a managed object's members reach those bodies,
 * and which exceptions native code raises. Names go into one table for the whole program, so
 * registrations outlast the test that made them and the tests use names under "Tests." for their
 * own entries. Raised runs a callable and returns the class name and message of what it threw; an
 * empty class name means that nothing was thrown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/Fixtures/ObjectFixtures.h"
#include "Runtime/Objects/Fixtures/TestClassTree.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "ScriptingAPI/Object.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// Only the addresses of these two matter; they are never called. Their different results keep the
// bodies distinct, so a linker that merges identical functions cannot give both the same address.
int32_t First() { return 1; }
int32_t Second() { return 2; }
}

TEST(InternalCallRegistration, CoreNamesAreDistinctAndCarryNoArgumentList)
{
    const InternalCallModule core = GetCoreInternalCalls();
    std::set<std::string> names;
    for (size_t i = 0; i < core.count; ++i)
    {
        // Lookup falls back from a full signature to the name before the parenthesis, so a table
        // name with an argument list would not match that short form.
        EXPECT_EQ(std::strchr(core.calls[i].name, '('), nullptr) << core.calls[i].name;
        EXPECT_NE(core.calls[i].body.function, nullptr);
        // insert reports false for a name already seen. A later registration replaces an earlier
        // one, so a duplicate would silently hide the first body.
        EXPECT_TRUE(names.insert(core.calls[i].name).second) << core.calls[i].name;
        // Relies on the core calls having been registered before this test starts.
        EXPECT_EQ(Vaxo::ResolveInternalCall(core.calls[i].name), core.calls[i].body.function);
    }
}

TEST(InternalCallRegistration, ResolvesByFullSignatureThroughTheShortName)
{
    RegisterInternalCallByName("Tests.Registry::Pick", Vaxo::BodyOf(&First));
    EXPECT_EQ(Vaxo::ResolveInternalCall("Tests.Registry::Pick(System.Int32,QuorlEngine.Vector3&)"), reinterpret_cast<const void*>(&First));
    // The same name again: the newer body wins, and a signature with other arguments still leads
    // to it, since the argument list plays no part in this match.
    RegisterInternalCallByName("Tests.Registry::Pick", Vaxo::BodyOf(&Second));
    EXPECT_EQ(Vaxo::ResolveInternalCall("Tests.Registry::Pick()"), reinterpret_cast<const void*>(&Second));
    EXPECT_EQ(Vaxo::ResolveInternalCall("Tests.Registry::Absent(System.Int32)"), nullptr);
    EXPECT_EQ(Vaxo::ResolveInternalCall("Tests.Registry::Absent"), nullptr);
}

TEST(InternalCallRegistration, AddedModulesAreRegisteredWithTheCore)
{
    // Static because the module refers to this array by pointer and the registration outlives the
    // test. The count passed with it must match the number of entries.
    static const InternalCallRegistration calls[] = { { "Tests.Module::Call", Vaxo::BodyOf(&First) } };
    AddInternalCallModule({ "Tests", calls, 1 });
    RegisterAllInternalCalls();
    EXPECT_EQ(Vaxo::ResolveInternalCall("Tests.Module::Call()"), reinterpret_cast<const void*>(&First));
}

TEST(InternalCallRegistration, AWrapperWithoutABodyRaisesMissingMethodOnEveryCall)
{
    static Vaxo::InternalCall<void (*)()> missing("QuorlEngine.Nothing::Here()");
    // The second attempt shows that a failed lookup is not remembered as a usable body: it must
    // raise again and not hand back null.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(Raised([] { missing.Get(); }).first, "MissingMethodException");
}

class ObjectBindingTest : public testtree::ObjectTest
{
};

TEST_F(ObjectBindingTest, ManagedObjectMembersReachTheirNativeBodies)
{
    ::Transform* transform = Make<::Transform>();
    transform->SetHideFlags(5);
    auto* wrapper = static_cast<QuorlEngine::Object*>(GetOrCreateManagedWrapper(transform));
    EXPECT_EQ(wrapper->get_hideFlags(), 5);
    EXPECT_EQ(QuorlEngine::Object::GetOffsetOfInstanceIDInCPlusPlusObject(), 8);
    EXPECT_TRUE(QuorlEngine::Object::DoesObjectWithInstanceIDExist(transform->GetInstanceID()));
    EXPECT_FALSE(QuorlEngine::Object::DoesObjectWithInstanceIDExist(0));
    // A component without a game object is named after its class.
    EXPECT_EQ(ManagedStringToUtf8(wrapper->ToString()), "Transform (QuorlEngine.Transform)");
    // An empty class name: on the main thread the check passes without raising.
    EXPECT_EQ(Raised([] { QuorlEngine::Object::EnsureRunningOnMainThread(); }).first, "");

    // The managed wrapper outlives the native object. ToString copes with that and answers "null",
    // while get_name needs the native object and raises with an empty message.
    Object::DestroyAndFree(transform);
    EXPECT_EQ(ManagedStringToUtf8(wrapper->ToString()), "null");
    EXPECT_EQ(Raised([wrapper] { wrapper->get_name(); }), std::make_pair(std::string("NullReferenceException"), std::string()));
}

TEST(ScriptingExceptions, RaiseTheStandardClassesWithTheirMessages)
{
    const std::string longText(6000, 'x');
    struct Case
    {
        std::pair<std::string, std::string> raised;
        const char* className;
        std::string message;
    };
    // Each throw happens while the array is being filled; the loop then only compares. The last
    // row passes 6000 characters and expects the first 5119, so long messages are cut and not
    // refused.
    const Case cases[] = {
        { Raised([] { ThrowManagedNullReference("no %s", "object"); }), "NullReferenceException", "no object" },
        { Raised([] { ThrowManagedArgumentError("bad %d", 3); }), "ArgumentException", "bad 3" },
        { Raised([] { ThrowManagedInvalidOperation("later"); }), "InvalidOperationException", "later" },
        { Raised([] { ThrowManagedInvalidCast("Invalid cast between unrelated Playable types"); }), "InvalidCastException",
          "Invalid cast between unrelated Playable types" },
        { Raised([] { ThrowManagedEngineException("engine %s", "failure"); }), "QuorlException", "engine failure" },
        { Raised([] { ThrowManagedExceptionOfClass("System", "FormatException", "%s", "odd"); }), "FormatException", "odd" },
        { Raised([] { RequireManagedArgument(static_cast<int*>(nullptr)); }), "NullReferenceException", "(null)" },
        { Raised([] { ThrowWrapperNullReference(nullptr); }), "NullReferenceException", "" },
        { Raised([&longText] { ThrowManagedArgumentError("%s", longText.c_str()); }), "ArgumentException", longText.substr(0, 5119) },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.raised.first, c.className);
        EXPECT_EQ(c.raised.second, c.message) << c.className;
    }
    // Kept out of the table because only the class is checked here, not the message.
    EXPECT_EQ(Raised([] { ThrowManagedArgumentNull("target"); }).first, "ArgumentNullException");
}
}
