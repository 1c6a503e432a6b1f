#pragma once
#include <atomic>

#include "Platform/Vaxo/VaxoException.h"

// Natively implemented managed members, registered by full name ("Namespace.Class::Member")
// before the runtime starts.
namespace Vaxo
{
void RegisterInternalCall(const char* name, const void* function);
// The function registered under the signature, else under its text before "("; null when none.
const void* ResolveInternalCall(const char* signature);

// The resolved-function slot of one managed wrapper: resolved on first use and kept. Two threads
// racing to fill it store the same function.
template<class Fn>
class InternalCall
{
public:
    explicit constexpr InternalCall(const char* signature) : m_Signature(signature) {}

    Fn Get()
    {
        Fn function = m_Function.load(std::memory_order_relaxed);
        if (function != nullptr)
            return function;
        function = reinterpret_cast<Fn>(const_cast<void*>(ResolveInternalCall(m_Signature)));
        if (function == nullptr)
            RaiseMissingMethodException(m_Signature);
        m_Function.store(function, std::memory_order_relaxed);
        return function;
    }

private:
    const char* m_Signature;
    std::atomic<Fn> m_Function { nullptr };
};
}
