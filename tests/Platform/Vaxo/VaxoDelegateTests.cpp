/*
 * Builds delegates over native listeners and checks their order, removal, asynchronous calls and
 * error cases. Listen makes a delegate bound to a tagged TestListener, whose Hear appends
 * "tag:value " to g_Calls, so that one string shows who ran, in what order and with which
 * argument. CallsOf clears the log before it invokes, while the asynchronous test clears it by
 * hand.
 */
#include <string>

#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "VaxoTestRuntime.h"

namespace
{
std::string g_Calls;

struct TestListener : VObject
{
    int32_t tag;
    void Hear(int32_t value)
    {
        g_Calls += std::to_string(tag) + ":" + std::to_string(value) + " ";
    }
};

struct TestDelegateTypes
{
    VClass* action;
    VMethod* hear;
};

TestDelegateTypes& Types()
{
    // Runs once per process. The Listener class and its Hear method are registered first, because
    // the FindMethod call below looks Hear up by name and parameter count.
    static TestDelegateTypes types = [] {
        Vaxo::Class<TestListener>("DelegateTests.dll", "Tests", "Listener").Method<&TestListener::Hear>("Hear");
        VClass* action = Vaxo::DerivedClass<VDelegate>(Vaxo::FindClassInCoreLibrary("System", "MulticastDelegate"), "DelegateTests.dll", "Tests", "IntAction").Get();
        return TestDelegateTypes { action, Vaxo::FindMethod(VClassOf<TestListener>::Get(), "Hear", 1) };
    }();
    return types;
}

VDelegate* Listen(int32_t tag)
{
    const TestDelegateTypes& types = Types();
    TestListener* listener = static_cast<TestListener*>(Vaxo::NewObject(VClassOf<TestListener>::Get()));
    listener->tag = tag;
    return Vaxo::NewDelegate(types.action, listener, types.hear);
}

struct Handler : VObject
{
    static inline VObject* s_Seen = nullptr;
    void Handle(VObject*, VUnhandledExceptionEventArgs* args) { s_Seen = args->exception; }
};
// s_Seen is a native static that points at a heap object, so its address is handed over as a root.
const Vaxo::StaticRoot kSeenRoot { &Handler::s_Seen };

std::string CallsOf(VDelegate* delegate)
{
    g_Calls.clear();
    // Removing the last entry yields nullptr, which reads here as an empty log.
    if (delegate != nullptr)
        Vaxo::InvokeDelegate<void>(delegate, 5);
    return g_Calls;
}
}

TEST_F(VaxoTest, DelegatesRunInCombineOrderAndRemoveTheLastMatch)
{
    VDelegate* one = Listen(1);
    VDelegate* two = Listen(2);
    VDelegate* three = Listen(3);
    VDelegate* all = Vaxo::CombineDelegates(Vaxo::CombineDelegates(one, two), three);
    EXPECT_EQ(CallsOf(all), "1:5 2:5 3:5 ");
    VDelegate* repeated = Vaxo::CombineDelegates(all, one);
    // The list is 1 2 3 1; dropping the first match instead would leave 2 3 1.
    EXPECT_EQ(CallsOf(Vaxo::RemoveDelegate(repeated, one)), "1:5 2:5 3:5 ");
    EXPECT_EQ(CallsOf(Vaxo::RemoveDelegate(all, Vaxo::CombineDelegates(two, three))), "1:5 ");
    // 3 2 never occurs as a run in 1 2 3, so nothing is removed.
    EXPECT_EQ(CallsOf(Vaxo::RemoveDelegate(all, Vaxo::CombineDelegates(three, two))), "1:5 2:5 3:5 ");
    EXPECT_EQ(Vaxo::RemoveDelegate(one, one), nullptr);
    EXPECT_EQ(Vaxo::CombineDelegates(nullptr, two), two);
    EXPECT_EQ(CallsOf(all), "1:5 2:5 3:5 ");  // combining never changes its inputs
}

TEST_F(VaxoTest, AsynchronousDelegatesRunOnTheWorkerPool)
{
    int32_t value = 9;
    void* args[] = { &value };
    g_Calls.clear();
    Vaxo::BeginInvokeDelegate(Vaxo::CombineDelegates(Listen(1), Listen(2)), args, 1);
    // g_Calls has no lock, so it may be read only after this wait.
    Vaxo::WaitForAsyncDelegates();
    EXPECT_EQ(g_Calls, "1:9 2:9 ");
    // Hear takes one parameter; a count of 0 raises here, in the caller.
    EXPECT_THROW(Vaxo::BeginInvokeDelegate(Listen(1), args, 0), VaxoExceptionWrapper);
}

TEST_F(VaxoTest, UnhandledExceptionsReachTheDomainsHandlers)
{
    static VMethod* handle = [] {
        Vaxo::Class<Handler>("DelegateTests.dll", "Tests", "Handler").Method<&Handler::Handle>("Handle");
        return Vaxo::FindMethod(VClassOf<Handler>::Get(), "Handle", 2);
    }();
    VClass* handlerType = Vaxo::DerivedClass<VDelegate>(Vaxo::FindClassInCoreLibrary("System", "MulticastDelegate"), "DelegateTests.dll", "Tests", "UnhandledHandler").Get();
    VDelegate* handler = Vaxo::NewDelegate(handlerType, Vaxo::NewObject(VClassOf<Handler>::Get()), handle);
    Vaxo::AddUnhandledExceptionHandler(handler);
    VObject* exception = Vaxo::NewCoreException("InvalidOperationException", "boom");
    Vaxo::ReportUnhandledException(exception);
    EXPECT_EQ(Handler::s_Seen, exception);
    Vaxo::RemoveUnhandledExceptionHandler(handler);
}

TEST_F(VaxoTest, DelegatesNeedADelegateClass)
{
    // Registers the types outside EXPECT_THROW, so a failure here cannot pass for the expected
    // exception.
    Types();
    EXPECT_THROW(Vaxo::NewDelegate(VClassOf<VObject>::Get(), nullptr, Types().hear), VaxoExceptionWrapper);
    EXPECT_THROW(Vaxo::NewDelegate(Types().action, nullptr, nullptr), VaxoExceptionWrapper);
}
