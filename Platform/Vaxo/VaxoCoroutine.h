#pragma once
#include <coroutine>
#include <cstddef>
#include <type_traits>

#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// Script iterators. A script method returning VIterator is a C++20 coroutine; `co_yield value`
// hands out the next element and `co_return` ends it. The caller receives a managed IEnumerator
// object. The coroutine frame lives on the collected heap and is kept alive by that object, so
// references held in the coroutine's locals are seen by the collector. A coroutine that is
// stopped at a yield (its behaviour destroyed, the player quitting) is reclaimed without running
// destructors: a local that lives across a yield must need none (a native string there leaks).
namespace Vaxo
{
void* AllocateCoroutineFrame(size_t size);
VCoroutineEnumerator* NewCoroutineEnumerator(void* frame);
// The next step: false once the coroutine has ended. A managed exception raised by the body
// propagates to the caller and ends the coroutine.
bool CoroutineMoveNext(VCoroutineEnumerator* enumerator);
}

class VIterator
{
public:
    struct promise_type
    {
        VObject* current = nullptr;

        // The frame is never destroyed, so parameters (copied into it) must need no destructor.
        template<class... Args>
        explicit promise_type(Args&&...)
        {
            static_assert((std::is_trivially_destructible_v<std::decay_t<Args>> && ...), "coroutine parameters are kept in a frame that is never destroyed");
        }
        promise_type() = default;

        static void* operator new(size_t size) { return Vaxo::AllocateCoroutineFrame(size); }
        // Frames are reclaimed by the collector; destroying one early only runs its destructors.
        static void operator delete(void*) {}

        VIterator get_return_object()
        {
            return VIterator(Vaxo::NewCoroutineEnumerator(std::coroutine_handle<promise_type>::from_promise(*this).address()));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(VObject* value)
        {
            current = value;
            return {};
        }
        void return_void() { current = nullptr; }
        void unhandled_exception() { throw; }
    };

    using Handle = std::coroutine_handle<promise_type>;

    VCoroutineEnumerator* GetEnumerator() const { return m_Enumerator; }
    operator VObject*() const { return m_Enumerator; }

private:
    explicit VIterator(VCoroutineEnumerator* enumerator) : m_Enumerator(enumerator) {}

    VCoroutineEnumerator* m_Enumerator;
};

// To reflection and invocation a script iterator is the System.Collections.IEnumerator it returns.
template<>
inline constexpr bool Vaxo::kIsReferenceHandle<VIterator> = true;

template<>
struct Vaxo::ClassOfTypeImpl<VIterator>
{
    static VClass* Get() { return VClassOf<VIEnumerator>::Get(); }
};
