#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// Delegates and their invocation lists: earlier entries run first.
namespace Vaxo
{
VDelegate* NewDelegate(VClass* delegateClass, VObject* target, const VMethod* method);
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
