#pragma once
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"

// A request body source or sink that a script may hold through a managed wrapper. The handler
// keeps the wrapper pinned from the wrapper's creation until its destroy call, so a script that
// only holds the request can still be handed the very wrapper it set. The handle is touched on
// the main thread only (the scripting bindings bind and unbind it).
class ScriptBindableHandler : public ThreadSharedObject
{
public:
    // 0 when no wrapper is bound.
    GCHandleId GetWrapperHandle() const { return m_WrapperHandle; }
    void SetWrapperHandle(GCHandleId handle) { m_WrapperHandle = handle; }

    // Notices around a binding change, for handlers that keep managed state of their own.
    virtual void OnBind() {}
    virtual void OnUnbind() {}

private:
    GCHandleId m_WrapperHandle = 0;
};
