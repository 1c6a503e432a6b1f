#pragma once
#include <atomic>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Vaxo/VaxoException.h"

// Natively implemented managed members, registered by full name ("Namespace.Class::Member")
// before the runtime starts. Each body is registered with a fingerprint of its C++ type and each
// wrapper compares its own on resolution, so a body and a wrapper that disagree on how arguments
// and the result are passed fail with the call's name instead of corrupting memory.
// A wrapper and its body usually name different types that are passed alike (a script class
// pointer and VObject*, the script Vector3 and the engine's), and calling a function through
// another function type is undefined, so neither calls the other's type: both sides turn each
// value into one carrier type per passing kind, and the body is entered through a thunk made with
// its own type (EnterBody).
namespace Vaxo
{
// How an argument type is passed, for the fingerprint: a type that travels as another (a struct
// wrapping one managed reference travels as that reference) says so by specialising this.
template<class T>
struct InternalCallPassing
{
    using As = T;
};

namespace Detail
{
// Pointers, references and reference handles are one kind (they are passed alike); numbers count
// by kind and size, enums as their underlying integers; other values by size.
// Passing codes: a kind, with the size in the low bits for numbers and values.
constexpr uint64_t kPassedSizeMask = 0xffffffffull;
constexpr uint64_t kPassedAsNothing = 1;
constexpr uint64_t kPassedAsReference = 2;
constexpr uint64_t kPassedAsFloat = 1ull << 32;
constexpr uint64_t kPassedAsInteger = 2ull << 32;
constexpr uint64_t kPassedAsBytes = 3ull << 32;

template<class T>
constexpr uint64_t PassingCode()
{
    using U = typename InternalCallPassing<std::remove_cv_t<T>>::As;
    if constexpr (std::is_void_v<U>)
        return kPassedAsNothing;
    else if constexpr (std::is_pointer_v<U> || std::is_reference_v<U> || std::is_member_pointer_v<U>)
        return kPassedAsReference;
    else if constexpr (std::is_floating_point_v<U>)
        return kPassedAsFloat | sizeof(U);
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
        return kPassedAsInteger | sizeof(U);
    else if constexpr (std::is_class_v<U> && sizeof(U) == sizeof(void*) && requires(U u) { u.Get(); })
        return kPassedAsReference;   // a reference handle (Vaxo::Ref)
    else
        return kPassedAsBytes | sizeof(U);
}

// The carrier of each passing code: equal codes give one carrier type, so a wrapper and a body
// with equal fingerprints enter the thunk through its own function type.
template<size_t Size>
struct CarriedBytes
{
    unsigned char bytes[Size];
};

template<uint64_t Code>
auto CarrierOfCode()
{
    constexpr uint64_t kind = Code & ~kPassedSizeMask;
    constexpr size_t size = Code & kPassedSizeMask;
    if constexpr (Code == kPassedAsNothing)
        return;
    else if constexpr (Code == kPassedAsReference)
        return static_cast<void*>(nullptr);
    else if constexpr (kind == kPassedAsFloat && size == sizeof(float))
        return float {};
    else if constexpr (kind == kPassedAsFloat && size == sizeof(double))
        return double {};
    else
        return CarriedBytes<size> {};
}

template<class T>
using Carrier = decltype(CarrierOfCode<PassingCode<T>()>());

// A value (or what a reference refers to) as its carrier, and back as the type the other side
// names; values keep their bytes, as they would passed alike.
template<class T>
Carrier<T> ToCarrier(T value)
{
    if constexpr (std::is_reference_v<T>)
        return const_cast<void*>(static_cast<const volatile void*>(&value));
    else
        return std::bit_cast<Carrier<T>>(value);
}

template<class T>
T FromCarrier(Carrier<T> carried)
{
    if constexpr (std::is_reference_v<T>)
        return static_cast<T>(*static_cast<std::remove_reference_t<T>*>(carried));
    else
        return std::bit_cast<T>(carried);
}

// Enters a body of type R (*)(A...) from the carriers of its arguments.
template<class R, class... A>
Carrier<R> EnterBody(const void* function, Carrier<A>... args)
{
    auto body = reinterpret_cast<R (*)(A...)>(const_cast<void*>(function));
    if constexpr (std::is_void_v<R>)
        body(FromCarrier<A>(args)...);
    else
        return ToCarrier<R>(body(FromCarrier<A>(args)...));
}

// Enters the body Function itself, whichever body it is handed: a call through it is a direct
// call, with the body compiled in where its definition is seen.
template<auto Function, class R, class... A>
Carrier<R> EnterKnownBody(const void*, Carrier<A>... args)
{
    if constexpr (std::is_void_v<R>)
        Function(FromCarrier<A>(args)...);
    else
        return ToCarrier<R>(Function(FromCarrier<A>(args)...));
}

template<class R, class... A>
using EnterBodyFunction = Carrier<R> (*)(const void*, Carrier<A>...);
using ErasedEnterBody = void (*)();

constexpr uint64_t MixFingerprint(uint64_t hash, uint64_t code)
{
    return (hash ^ code) * 0x100000001b3ull;
}

template<class Fn>
struct FingerprintOf;

template<class R, class... A>
struct FingerprintOf<R (*)(A...)>
{
    static constexpr uint64_t Compute()
    {
        uint64_t hash = MixFingerprint(0xcbf29ce484222325ull, PassingCode<R>());
        ((hash = MixFingerprint(hash, PassingCode<A>())), ...);
        return MixFingerprint(hash, sizeof...(A));
    }
    static constexpr uint64_t kValue = Compute();
};
}

// A body, the fingerprint of its C++ type and the thunk that enters it (a Detail::EnterBodyFunction
// of the body's carriers).
struct InternalCallBody
{
    const void* function = nullptr;
    uint64_t fingerprint = 0;
    Detail::ErasedEnterBody enter = nullptr;
};

template<class R, class... A>
InternalCallBody BodyOf(R (*function)(A...))
{
    return InternalCallBody { reinterpret_cast<const void*>(function), Detail::FingerprintOf<R (*)(A...)>::kValue,
                              reinterpret_cast<Detail::ErasedEnterBody>(&Detail::EnterBody<R, A...>) };
}

namespace Detail
{
template<auto Function, class R, class... A>
InternalCallBody KnownBodyOf(R (*)(A...))
{
    return InternalCallBody { reinterpret_cast<const void*>(Function), FingerprintOf<R (*)(A...)>::kValue,
                              reinterpret_cast<ErasedEnterBody>(&EnterKnownBody<Function, R, A...>) };
}
}

// The body of a call made many times a frame, known when the call is registered: its thunk is its
// own and enters it without the jump through a pointer (an inline body is compiled into it).
template<auto Function>
InternalCallBody BodyOf()
{
    return Detail::KnownBodyOf<Function>(Function);
}

void RegisterInternalCall(const char* name, const InternalCallBody& body);
template<class R, class... A>
void RegisterInternalCall(const char* name, R (*function)(A...))
{
    RegisterInternalCall(name, BodyOf(function));
}

// The body registered under the signature, else under its text before "("; empty when none.
InternalCallBody ResolveInternalCallBody(const char* signature);
inline const void* ResolveInternalCall(const char* signature) { return ResolveInternalCallBody(signature).function; }

// Why this build has no bodies for the calls whose names start with namePrefix (a class,
// "Namespace.Class::", or a namespace, "Namespace."): their wrappers' System.MissingMethodException
// then reads "<call> <reason>". The longest matching prefix gives the reason.
void ExplainMissingInternalCalls(const char* namePrefix, const char* reason);

// Resolves a wrapper's call, raising System.MissingMethodException when no body is registered
// (with the reason given for its name, if any) or the body's fingerprint differs from the wrapper's.
InternalCallBody ResolveCheckedInternalCall(const char* signature, uint64_t fingerprint);
// The self-check over every wrapper slot in the program: logs each one whose registered body has
// another fingerprint, by its call's name; true when none has.
bool CheckInternalCalls();
// The calls of the program's wrapper slots that have no registered body, in declaration order.
std::vector<std::string> ListInternalCallsWithoutBody();

namespace Detail
{
void ListInternalCallSlot(const char* signature, uint64_t fingerprint);
}

// The resolved-function slot of one managed wrapper: resolved on first use and kept. Two threads
// racing to fill it store the same body. Get() gives the body callable as the wrapper's type.
template<class Fn>
class InternalCall;

template<class R, class... A>
class InternalCall<R (*)(A...)>
{
    using Enter = Detail::EnterBodyFunction<R, A...>;
    static constexpr uint64_t kFingerprint = Detail::FingerprintOf<R (*)(A...)>::kValue;

public:
    class Body
    {
    public:
        Body(const void* function, Enter enter) : m_Function(function), m_Enter(enter) {}
        R operator()(A... args) const
        {
            if constexpr (std::is_void_v<R>)
                m_Enter(m_Function, Detail::ToCarrier<A>(std::forward<A>(args))...);
            else
                return Detail::FromCarrier<R>(m_Enter(m_Function, Detail::ToCarrier<A>(std::forward<A>(args))...));
        }

    private:
        const void* m_Function;
        Enter m_Enter;
    };

    explicit InternalCall(const char* signature) : m_Signature(signature)
    {
        Detail::ListInternalCallSlot(signature, kFingerprint);
    }

    Body Get()
    {
        // The thunk is published after the function it enters.
        if (Enter enter = m_Enter.load(std::memory_order_acquire))
            return Body(m_Function.load(std::memory_order_relaxed), enter);
        const InternalCallBody body = ResolveCheckedInternalCall(m_Signature, kFingerprint);
        // Equal fingerprints mean equal carriers, so the thunk has exactly this type.
        const Enter enter = reinterpret_cast<Enter>(body.enter);
        m_Function.store(body.function, std::memory_order_relaxed);
        m_Enter.store(enter, std::memory_order_release);
        return Body(body.function, enter);
    }

private:
    const char* m_Signature;
    std::atomic<const void*> m_Function { nullptr };
    std::atomic<Enter> m_Enter { nullptr };
};
}
