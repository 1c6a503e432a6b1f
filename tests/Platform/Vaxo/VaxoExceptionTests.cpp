/*
 * Checks how runtime exceptions are raised, described and kept alive, and how internal calls are
 * looked up. The exception tests raise through native frames or by helper, catch
 * VaxoExceptionWrapper and compare the text from DescribeException, which has the form
 * "Namespace.Type: message". The lookup tests register native functions under signatures or bare
 * names, then resolve them directly or through InternalCall, whose Get raises when nothing
 * matches. Registered calls and the reasons for missing ones are shared state, so each test uses
 * names of its own.
 */
#include <functional>
#include <utility>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "VaxoTestRuntime.h"

namespace
{
// Native frames between the raise and the catch, each holding some garbage of its own.
__attribute__((noinline)) void RaiseThroughFrames(int depth)
{
    if (depth < 0)
        return;
    Vaxo::NewArray(VClassOf<VObject>::Get(), 64);
    if (depth > 0)
        RaiseThroughFrames(depth - 1);
    // Only the frame at depth 0 gets this far. A start at 10 recurses through eleven frames, and
    // the raise unwinds the other ten from inside their recursive call.
    Vaxo::RaiseCoreException("InvalidOperationException", "deep %d", 7);
}

// Allocates 20000 arrays of 16 references that nothing keeps, then collects, so an exception
// object that was not held would be likely to be lost.
void CollectAfterManyArrays()
{
    for (int i = 0; i < 20000; ++i)
        Vaxo::NewArray(VClassOf<VObject>::Get(), 16);
    Vaxo::CollectGarbage();
}
}

TEST_F(VaxoTest, ExceptionsCrossNativeFramesAndSurviveCollection)
{
    try
    {
        RaiseThroughFrames(10);
        FAIL() << "should have raised";
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        CollectAfterManyArrays();
        VObject* exception = wrapper.GetException();
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(Vaxo::DescribeException(exception), "System.InvalidOperationException: deep 7");
        // A copied wrapper refers to the same exception object and does not clone it.
        VaxoExceptionWrapper copy(wrapper);
        EXPECT_EQ(copy.GetException(), exception);
    }
}

TEST_F(VaxoTest, ExceptionsAreMadeByImageNamespaceAndName)
{
    VObject* exception = Vaxo::NewException(Vaxo::GetCoreLibraryImage(), "System", "NotSupportedException", "nope");
    ASSERT_NE(exception, nullptr);
    EXPECT_TRUE(Vaxo::IsSubclassOf(exception->klass, Vaxo::FindClassInCoreLibrary("System", "SystemException"), false));
    // An unknown class name gives nullptr instead of a second exception.
    EXPECT_EQ(Vaxo::NewException(Vaxo::GetCoreLibraryImage(), "System", "NoSuchException", "x"), nullptr);
    try
    {
        Vaxo::RaiseArgumentNullException("target");
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        EXPECT_EQ(Vaxo::DescribeException(wrapper.GetException()), "System.ArgumentNullException: Value cannot be null.\nParameter name: target");
    }
}

TEST_F(VaxoTest, LongMessagesAreCut)
{
    std::string longText(10000, 'x');
    try
    {
        Vaxo::RaiseCoreException("ArgumentException", "%s", longText.c_str());
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        VException* exception = static_cast<VException*>(wrapper.GetException());
        // The text is 10000 characters long, so equality with the limit shows that it was cut
        // there.
        EXPECT_EQ(exception->message->length, Vaxo::kMaxExceptionMessageLength);
    }
}

namespace
{
int32_t AddNative(int32_t a, int32_t b) { return a + b; }
// The extra 1000 gives this a body different from AddNative's; the test tells the two apart by
// address.
int32_t AddExact(int32_t a, int32_t b) { return a + b + 1000; }
}

TEST_F(VaxoTest, InternalCallsResolveBySignatureThenByName)
{
    Vaxo::RegisterInternalCall("Tests.Math::Add", &AddNative);
    Vaxo::RegisterInternalCall("Tests.Math::Exact(System.Int32,System.Int32)", &AddExact);
    Vaxo::RegisterInternalCall("Tests.Math::Exact", &AddNative);

    // Only the bare name Tests.Math::Add is registered, so the full signature resolves by dropping
    // its parameter list.
    static Vaxo::InternalCall<int32_t (*)(int32_t, int32_t)> add("Tests.Math::Add(System.Int32,System.Int32)");
    EXPECT_EQ(add.Get()(2, 3), 5);
    EXPECT_EQ(Vaxo::ResolveInternalCall("Tests.Math::Exact(System.Int32,System.Int32)"), reinterpret_cast<const void*>(&AddExact));
    // No entry has a System.Single parameter, so the lookup falls back to the bare Exact entry,
    // which is AddNative.
    EXPECT_EQ(Vaxo::ResolveInternalCall("Tests.Math::Exact(System.Single)"), reinterpret_cast<const void*>(&AddNative));
    // Names must match whole: Ad is only the start of Add.
    EXPECT_EQ(Vaxo::ResolveInternalCall("Tests.Math::Ad(System.Int32)"), nullptr);

    // Creating the InternalCall does not raise, even for an unknown name; the lookup fails in Get.
    static Vaxo::InternalCall<void (*)()> missing("Tests.Math::Missing()");
    try
    {
        missing.Get();
        FAIL() << "should have raised";
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        EXPECT_EQ(Vaxo::DescribeException(wrapper.GetException()), "System.MissingMethodException: Tests.Math::Missing()");
    }
}

// A call that a build leaves out on purpose names the reason, given for its class or namespace;
// the most specific prefix wins, and a call under no prefix keeps the bare signature.
TEST_F(VaxoTest, MissingInternalCallsNameTheReasonGivenForTheirPrefix)
{
    Vaxo::ExplainMissingInternalCalls("Tests.LeftOut.", "belongs to the outer module, which this build leaves out");
    // Inner::Call matches both prefixes and takes this longer one, while Outer::Call matches only
    // the first.
    Vaxo::ExplainMissingInternalCalls("Tests.LeftOut.Inner::", "belongs to the inner module, which this build leaves out");
    static Vaxo::InternalCall<void (*)(int32_t)> outer("Tests.LeftOut.Outer::Call(System.Int32)");
    static Vaxo::InternalCall<void (*)()> inner("Tests.LeftOut.Inner::Call()");
    // The dot that ends "Tests.LeftOut." keeps this class from matching, so its message has no
    // reason.
    static Vaxo::InternalCall<void (*)()> elsewhere("Tests.LeftOutside::Call()");
    // With a reason the message drops the parameter list, so "(System.Int32)" is gone from the
    // first case; without one the "()" stays.
    const std::pair<std::function<void()>, const char*> cases[] = {
        { [] { outer.Get(); }, "System.MissingMethodException: Tests.LeftOut.Outer::Call belongs to the outer module, which this build leaves out" },
        { [] { inner.Get(); }, "System.MissingMethodException: Tests.LeftOut.Inner::Call belongs to the inner module, which this build leaves out" },
        { [] { elsewhere.Get(); }, "System.MissingMethodException: Tests.LeftOutside::Call()" },
    };
    for (const auto& [call, described] : cases)
    {
        try
        {
            call();
            // ADD_FAILURE records the miss and goes on, so the remaining cases still run.
            ADD_FAILURE() << "should have raised: " << described;
        }
        catch (const VaxoExceptionWrapper& wrapper)
        {
            EXPECT_EQ(Vaxo::DescribeException(wrapper.GetException()), described);
        }
    }
}
