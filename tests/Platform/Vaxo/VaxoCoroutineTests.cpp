/*
 * Steps coroutine iterators by hand and checks what they yield, that they outlive garbage
 * collections between steps, and that an exception ends them. One test calls MoveNext and
 * get_Current through the IEnumerator interface, the other calls CoroutineMoveNext directly.
 */
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "VaxoTestRuntime.h"

namespace
{
// Keeps managed objects only in its own locals between steps.
VIterator CountDown(int32_t from)
{
    // Used only after the loop, so it has to stay alive in the coroutine's frame through each
    // earlier step and the collections between them.
    VString* label = Vaxo::NewStringUtf8("step");
    VArray* scratch = Vaxo::NewArray(VClassOf<int32_t>::Get(), 4);
    for (int32_t i = from; i > 0; --i)
    {
        Vaxo::ArrayAt<int32_t>(scratch, 0) = i;
        int32_t value = Vaxo::ArrayAt<int32_t>(scratch, 0);
        co_yield Vaxo::Box(VClassOf<int32_t>::Get(), &value);
    }
    co_yield label;
}

VIterator FailsOnSecondStep()
{
    co_yield nullptr;
    Vaxo::RaiseCoreException("InvalidOperationException", "second step");
}

void ChurnTheHeap()
{
    for (int i = 0; i < 20000; ++i)
        Vaxo::NewArray(VClassOf<VObject>::Get(), 8);
    Vaxo::CollectGarbage();
}

// Kept out of line so that the pointer to the iterator stays in a frame that is gone on return,
// leaving the test with only the handle.
__attribute__((noinline)) GCHandleId StartCountDown()
{
    return Vaxo::NewGCHandle(CountDown(3), kGCHandleNormal);
}
}

TEST_F(VaxoTest, CoroutinesYieldAcrossStepsAndSurviveCollections)
{
    GCHandleId handle = StartCountDown();
    VMethod* moveNext = Vaxo::FindMethod(Vaxo::FindClassInCoreLibrary("System.Collections", "IEnumerator"), "MoveNext", 0);
    VMethod* current = Vaxo::FindMethod(Vaxo::FindClassInCoreLibrary("System.Collections", "IEnumerator"), "get_Current", 0);
    std::vector<std::string> seen;
    for (;;)
    {
        ChurnTheHeap();
        // Fetched again after each collection, so no raw pointer is carried from one step to the
        // next.
        VObject* enumerator = Vaxo::GetGCHandleTarget(handle);
        if (!Vaxo::CallVirtual<bool>(enumerator, moveNext))
            break;
        VObject* value = Vaxo::CallVirtual<VObject*>(enumerator, current);
        seen.push_back(value->klass == VClassOf<VString>::Get() ? Vaxo::StringToUtf8(static_cast<VString*>(value))
                                                                  : std::to_string(*static_cast<int32_t*>(Vaxo::Unbox(value))));
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "3", "2", "1", "step" }));
    // A finished iterator keeps answering false.
    EXPECT_FALSE(Vaxo::CoroutineMoveNext(static_cast<VCoroutineEnumerator*>(Vaxo::GetGCHandleTarget(handle))));
    Vaxo::FreeGCHandle(handle);
}

TEST_F(VaxoTest, ExceptionInACoroutineReachesTheCallerAndEndsIt)
{
    VCoroutineEnumerator* enumerator = FailsOnSecondStep().GetEnumerator();
    EXPECT_TRUE(Vaxo::CoroutineMoveNext(enumerator));
    EXPECT_THROW(Vaxo::CoroutineMoveNext(enumerator), VaxoExceptionWrapper);
    EXPECT_FALSE(Vaxo::CoroutineMoveNext(enumerator));
}
