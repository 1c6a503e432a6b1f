/*
 * Lets the engine create, construct, box and call managed objects, and drives garbage collection,
 * handles, reach walks and thread attachment through Vaxo. Creating an object and running its
 * default constructor are separate calls. The constructor functions differ in what becomes of a
 * managed exception, which is left to unwind, handed back or logged. A reach walk is begun, fed
 * from the roots or from single objects, and ended, with the same walk pointer throughout.
 */
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoReachWalk.h"
#include "Platform/Vaxo/VaxoThread.h"
#include "Runtime/Mono/ScriptingGlue.h"

ManagedClassPtr GetManagedObjectClass(ManagedObjectPtr object) { return object->klass; }
ManagedObjectPtr GetNullManagedObject() { return nullptr; }
ManagedObjectPtr NewManagedObject(ManagedClassPtr klass) { return Vaxo::TryNewObject(klass); }
void RunManagedDefaultConstructor(ManagedObjectPtr object) { Vaxo::RunDefaultConstructor(object); }

// The out pointer is required and is cleared first, so null afterwards means the constructor threw
// nothing managed. C++ exceptions of other types are not caught and go on unwinding.
void RunManagedDefaultConstructorCatch(ManagedObjectPtr object, ManagedObjectPtr* exception)
{
    *exception = nullptr;
    try
    {
        Vaxo::RunDefaultConstructor(object);
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        *exception = wrapper.GetException();
    }
}

void RunManagedDefaultConstructorLogged(ManagedObjectPtr object)
{
    // Lets the result of a failed NewManagedObject be passed straight in.
    if (object == nullptr)
        return;
    ManagedObjectPtr exception = nullptr;
    RunManagedDefaultConstructorCatch(object, &exception);
    if (exception != nullptr)
        Vaxo::LogManagedException(exception);
}

ManagedObjectPtr BoxManagedValue(ManagedClassPtr klass, const void* value) { return Vaxo::Box(klass, value); }
void* UnboxManagedValue(ManagedObjectPtr object) { return Vaxo::Unbox(object); }

ManagedObjectPtr InvokeManagedMethod(ManagedMethodPtr method, ManagedObjectPtr target, void** args, ManagedObjectPtr* exception)
{
    // Gives the runtime a place to store the exception when the caller passed none. Such a caller
    // cannot tell a failed call from one that returned null.
    ManagedObjectPtr ignored = nullptr;
    return Vaxo::Invoke(method, target, args, exception != nullptr ? exception : &ignored);
}

// The object stays pinned until the handle goes back through FreeGCHandle.
GCHandleId NewPinnedGCHandle(ManagedObjectPtr object) { return Vaxo::NewGCHandle(object, kGCHandlePinned); }
ManagedObjectPtr GetGCHandleTarget(GCHandleId handle) { return Vaxo::GetGCHandleTarget(handle); }
void FreeGCHandle(GCHandleId handle) { Vaxo::FreeGCHandle(handle); }
void CollectManagedGarbage() { Vaxo::CollectGarbage(); }
int32_t RunPendingManagedFinalizers() { return Vaxo::RunPendingFinalizers(); }

ManagedReachWalk* BeginManagedReachWalk(ManagedReachCallback report, void* userData) { return Vaxo::BeginReachWalk(report, userData); }
void ReachManagedFromRoots(ManagedReachWalk* walk) { Vaxo::ReachFromRoots(walk); }
void ReachManagedFromObject(ManagedReachWalk* walk, ManagedObjectPtr root) { Vaxo::ReachFromBlock(walk, root); }
void EndManagedReachWalk(ManagedReachWalk* walk) { Vaxo::EndReachWalk(walk); }
ManagedDomainPtr GetManagedRootDomain() { return Vaxo::GetRootDomain(); }
ManagedThreadPtr GetCurrentManagedThread() { return Vaxo::GetCurrentThread(); }
ManagedThreadPtr AttachManagedThread(ManagedDomainPtr domain) { return Vaxo::AttachThread(domain); }
void DetachManagedThread(ManagedThreadPtr thread) { Vaxo::DetachThread(thread); }
