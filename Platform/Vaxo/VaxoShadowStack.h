#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoMetadata.h"
#include "Platform/Vaxo/VaxoSourcePlace.h"

// The managed frames of the running thread: every thunk entry (calls from native code, virtual,
// interface and delegate dispatch) pushes the method it enters and pops it on the way out,
// unwinding included. The frames are linked through the native stack, innermost first, so a push
// is two stores. A raised exception copies them into its stack trace.
namespace Vaxo
{
class ScopedManagedFrame;

// initial-exec: the engine is linked into its executables and into the shared library they load at
// start, never opened later, so the slot is a plain offset from the thread pointer. Reaching it
// calls nothing, so a thunk saves no registers to keep its values across the access.
inline constinit thread_local const ScopedManagedFrame* t_InnermostManagedFrame __attribute__((tls_model("initial-exec"))) = nullptr;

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

// The methods of the running thread's frames, innermost first, leaving out the innermost `skipped`.
std::vector<const VMethod*> CaptureShadowStack(int32_t skipped = 0);

// The simple name of a type ("Int32", "Object"); empty for none.
std::string TypeDisplayName(const VType* type);
// The simple names of the method's parameter types, in order, separated by `separator`.
std::string ParameterTypeList(const VMethod* method, const char* separator);

// The class library's text of the running thread's frames, innermost first, one
// "  at Namespace.Class:Method(Types)" line each (followed by "  in file:line" when the declaration
// gave one), leaving out the innermost `skipped` ones; empty outside managed code. A raise point in
// script code stands for the innermost frame's declaration: it is where that frame faulted.
std::string DescribeShadowStack(int32_t skipped = 0, const SourcePlace* raisedAt = nullptr);
}
