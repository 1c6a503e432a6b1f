#pragma once
#include <cstdint>
#include <string>

#include "Platform/Vaxo/VaxoMetadata.h"

// The managed frames of the running thread: every thunk entry (calls from native code, virtual,
// interface and delegate dispatch) pushes the method it enters and pops it on the way out,
// unwinding included. The frames are linked through the native stack, innermost first, so a push
// is two stores. A raised exception copies them into its stack trace.
namespace Vaxo
{
class ScopedManagedFrame;

inline constinit thread_local const ScopedManagedFrame* t_InnermostManagedFrame = nullptr;

class ScopedManagedFrame
{
public:
    explicit ScopedManagedFrame(const VMethod* method) : m_Method(method), m_Caller(t_InnermostManagedFrame) { t_InnermostManagedFrame = this; }
    ~ScopedManagedFrame() { t_InnermostManagedFrame = m_Caller; }
    ScopedManagedFrame(const ScopedManagedFrame&) = delete;
    ScopedManagedFrame& operator=(const ScopedManagedFrame&) = delete;

    const VMethod* GetMethod() const { return m_Method; }
    const ScopedManagedFrame* GetCaller() const { return m_Caller; }

private:
    const VMethod* m_Method;
    const ScopedManagedFrame* m_Caller;
};

// The running thread's frames, innermost first, one "  at Namespace.Class.Method ()" line each
// (followed by " (at file:line)" when the declaration gave one), leaving out the innermost
// `skipped` ones; empty outside managed code.
std::string DescribeShadowStack(int32_t skipped = 0);
}
