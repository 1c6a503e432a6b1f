/*
 * Drives script iterators through their managed enumerator objects. Creating one ties a collected
 * coroutine frame to the method running at that moment, and each step then resumes that frame
 * under a managed frame for the same method. Ending, whether by completion or by exception, marks
 * the enumerator so that it can't be resumed again.
 */
#include "Platform/Vaxo/VaxoCoroutine.h"

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoShadowStack.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace Vaxo
{
void* AllocateCoroutineFrame(size_t size)
{
    void* frame = AllocateScanned(size);
    if (frame == nullptr)
        RaiseCoreException("OutOfMemoryException", "Out of memory.");
    return frame;
}

VCoroutineEnumerator* NewCoroutineEnumerator(void* frame)
{
    VCoroutineEnumerator* enumerator = static_cast<VCoroutineEnumerator*>(NewObject(VClassOf<VCoroutineEnumerator>::Get()));
    enumerator->frame = frame;
    // Made inside the coroutine method's thunk: its frame is the innermost one.
    enumerator->method = t_InnermostManagedFrame != nullptr ? t_InnermostManagedFrame->GetMethod() : nullptr;
    return enumerator;
}

namespace
{
// Clearing current as well means an ended enumerator no longer keeps its last element reachable.
void Finish(VCoroutineEnumerator* enumerator)
{
    enumerator->finished = 1;
    enumerator->current = nullptr;
}
}

bool CoroutineMoveNext(VCoroutineEnumerator* enumerator)
{
    CheckNotNull(enumerator);
    // Must precede the resume: resuming a coroutine already at its final suspend point is
    // undefined behaviour.
    if (enumerator->finished != 0)
        return false;
    VIterator::Handle handle = VIterator::Handle::from_address(enumerator->frame);
    ScopedManagedFrame frame(enumerator->method);
    try
    {
        handle.resume();
    }
    catch (const std::exception& native)
    {
        // A step is an entry into script code: a C++ exception of the body becomes a managed one.
        Finish(enumerator);
        RaiseFromNativeException(native);
    }
    catch (...)
    {
        Finish(enumerator);
        throw;
    }
    if (handle.done())
    {
        Finish(enumerator);
        return false;
    }
    // The yielded value sits in the promise, so it is copied to where managed code reads it.
    enumerator->current = handle.promise().current;
    return true;
}
}
