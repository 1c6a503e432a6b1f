#pragma once
#include <cstdint>
#include <cstring>
#include <exception>
#include <type_traits>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// Delegates and their invocation lists: earlier entries run first.
namespace Vaxo
{
// A delegate of the class for the method and target. Raises System.ArgumentException when the
// method does not fit the delegate type's Invoke (a parameter may take a base of what Invoke
// passes) or when an instance method gets no target.
VDelegate* NewDelegate(VClass* delegateClass, VObject* target, const VMethod* method);

// A delegate of the declared method M (a member pointer given to the declaration form).
template<auto M>
VDelegate* Bind(VClass* delegateClass, VObject* target)
{
    const VMethod* method = Detail::FindMethodByKey(&Detail::kMethodKey<M>);
    if (method == nullptr)
        RaiseCoreException("ArgumentException", "The method bound to a delegate was never declared.");
    return NewDelegate(delegateClass, target, method);
}

// The delegate of type D that calls M on target (null for a static method), the one-line
// subscribe of script code: `button->add_Pressed(Vaxo::Bind<ServiceCallback, &Menu::OnPress>(this))`.
template<class D, auto M>
D* Bind(VObject* target)
{
    return static_cast<D*>(Bind<M>(VClassOf<D>::Get(), target));
}

namespace Detail
{
// The method record of one closure type: its class holds the captures after the header.
const VMethod* NewClosureMethod(size_t captureSize, void* thunk, void (*describe)(VMethod*));

template<class Call>
struct ClosureTraits;

template<class L, class R, class... A>
struct ClosureTraits<R (L::*)(A...) const>
{
    static R Thunk(VObject* self, A... args)
    {
        try
        {
            return (*reinterpret_cast<const L*>(reinterpret_cast<const uint8_t*>(self) + kVObjectHeaderSize))(args...);
        }
        catch (const std::exception& exception)
        {
            RaiseFromNativeException(exception);
        }
    }
    static void Describe(VMethod* method) { Signature<R, A...>::Describe(method); }
};
}

// A delegate of type D (declared with Vaxo::Delegate<D>) calling the lambda. The captures are
// copied into a collected object that the delegate holds: capture managed references and plain
// values only, which the collector sees there.
template<class D, class Lambda>
VDelegate* Closure(Lambda lambda)
{
    static_assert(std::is_trivially_copyable_v<Lambda> && std::is_trivially_destructible_v<Lambda>, "capture managed references and plain values only");
    static_assert(alignof(Lambda) <= kVObjectHeaderSize, "captures follow the object header");
    using Traits = Detail::ClosureTraits<decltype(&Lambda::operator())>;
    static const VMethod* const method = Detail::NewClosureMethod(sizeof(Lambda), reinterpret_cast<void*>(&Traits::Thunk), &Traits::Describe);
    VObject* closure = NewObject(method->klass);
    std::memcpy(reinterpret_cast<uint8_t*>(closure) + kVObjectHeaderSize, &lambda, sizeof(Lambda));
    return NewDelegate(VClassOf<D>::Get(), closure, method);
}
// a followed by b; either may be null.
VDelegate* CombineDelegates(VDelegate* a, VDelegate* b);
// Removes the last occurrence of value's entries, in order, from source; null when none remain.
VDelegate* RemoveDelegate(VDelegate* source, VDelegate* value);
int32_t GetDelegateEntryCount(const VDelegate* delegate);
VDelegate* GetDelegateEntry(const VDelegate* delegate, int32_t index);

// Calls every entry in order and returns the last entry's result.
template<class R, class... A>
R InvokeDelegate(VDelegate* delegate, A... args)
{
    CheckNotNull(delegate);
    int32_t count = GetDelegateEntryCount(delegate);
    for (int32_t i = 0; i + 1 < count; ++i)
    {
        VDelegate* entry = GetDelegateEntry(delegate, i);
        CallMethod<R>(entry->method, entry->target, args...);
    }
    VDelegate* last = GetDelegateEntry(delegate, count - 1);
    return CallMethod<R>(last->method, last->target, args...);
}

// Runs a delegate with its arguments by address on the runtime's worker pool; the delegate and
// its reference arguments stay alive until the call ends. A raised exception is logged.
void BeginInvokeDelegate(VDelegate* delegate, void** args, int32_t argCount);
// Waits until every asynchronous call queued so far has finished.
void WaitForAsyncDelegates();
}
