/*
 * Connects managed AsyncOperation handles to native operations through the pointer in the handle's
 * first field. NewManagedAsyncOperation stores the caller's reference there, the accessors reach
 * the operation through it, and InternalDestroy gives the reference back.
 */
#include "Runtime/Mono/Bindings/AsyncOperationBindings.h"

#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/AsyncOperation.h"

namespace
{
// Yields the field itself, so it can be cleared or set, and accepts an empty one; the accessors
// use Operation, which raises instead.
AsyncOperation*& OperationField(ManagedObjectPtr self) { return NativeRecordField<AsyncOperation>(self); }

AsyncOperation& Operation(ManagedObjectPtr self) { return NativeRecordOrThrow<AsyncOperation>(self); }
}

namespace AsyncOperationBindings
{
// The field is cleared first, so a second finalization releases nothing.
void InternalDestroy(ManagedObjectPtr self)
{
    AsyncOperation* operation = OperationField(self);
    OperationField(self) = nullptr;
    if (operation != nullptr)
        operation->Release();
}

bool GetIsDone(ManagedObjectPtr self) { return Operation(self).IsDone(); }
float GetProgress(ManagedObjectPtr self) { return Operation(self).GetProgress(); }
int32_t GetPriority(ManagedObjectPtr self) { return Operation(self).GetPriority(); }
void SetPriority(ManagedObjectPtr self, int32_t priority) { SetAsyncOperationPriorityFromScript(Operation(self), priority); }
bool GetAllowSceneActivation(ManagedObjectPtr self) { return Operation(self).GetAllowSceneActivation(); }
void SetAllowSceneActivation(ManagedObjectPtr self, bool allow) { Operation(self).SetAllowSceneActivation(allow); }
}

ManagedObjectPtr NewManagedAsyncOperation(AsyncOperation* operation, ManagedClassPtr klass)
{
    if (operation == nullptr)
        return nullptr;
    ManagedObjectPtr handle = NewManagedObject(klass != nullptr ? klass : ScriptingClassTable::Get().asyncOperation);
    if (handle == nullptr)
    {
        // The caller has already handed over its reference, so without a handle to hold it the
        // reference must be dropped here or it would leak.
        operation->Release();
        return nullptr;
    }
    OperationField(handle) = operation;
    return handle;
}
