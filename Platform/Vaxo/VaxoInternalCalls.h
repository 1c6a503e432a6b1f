#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Vaxo/VaxoException.h"

// Natively implemented managed members, registered by full name ("Namespace.Class::Member")
// before the runtime starts. Each body is registered with a fingerprint of its C++ type and each
// wrapper compares its own on resolution, so a body and a wrapper that disagree on how arguments
// and the result are passed fail with the call's name instead of corrupting memory.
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
template<class T>
constexpr uint64_t PassingCode()
{
    using U = typename InternalCallPassing<std::remove_cv_t<T>>::As;
    if constexpr (std::is_void_v<U>)
        return 1;
    else if constexpr (std::is_pointer_v<U> || std::is_reference_v<U> || std::is_member_pointer_v<U>)
        return 2;
    else if constexpr (std::is_floating_point_v<U>)
        return 0x100 | sizeof(U);
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
        return 0x200 | sizeof(U);
    else if constexpr (std::is_class_v<U> && sizeof(U) == sizeof(void*) && requires(U u) { u.Get(); })
        return 2;   // a reference handle (Vaxo::Ref)
    else
        return 0x300 | sizeof(U);
}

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

// A body and the fingerprint of its C++ type.
struct InternalCallBody
{
    const void* function = nullptr;
    uint64_t fingerprint = 0;
};

template<class R, class... A>
InternalCallBody BodyOf(R (*function)(A...))
{
    return InternalCallBody { reinterpret_cast<const void*>(function), Detail::FingerprintOf<R (*)(A...)>::kValue };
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

// Resolves a wrapper's call, raising System.MissingMethodException when no body is registered
// or the body's fingerprint differs from the wrapper's.
const void* ResolveCheckedInternalCall(const char* signature, uint64_t fingerprint);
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
// racing to fill it store the same function.
template<class Fn>
class InternalCall
{
public:
    explicit InternalCall(const char* signature) : m_Signature(signature)
    {
        Detail::ListInternalCallSlot(signature, Detail::FingerprintOf<Fn>::kValue);
    }

    Fn Get()
    {
        Fn function = m_Function.load(std::memory_order_relaxed);
        if (function != nullptr)
            return function;
        function = reinterpret_cast<Fn>(const_cast<void*>(ResolveCheckedInternalCall(m_Signature, Detail::FingerprintOf<Fn>::kValue)));
        m_Function.store(function, std::memory_order_relaxed);
        return function;
    }

private:
    const char* m_Signature;
    std::atomic<Fn> m_Function { nullptr };
};
}
