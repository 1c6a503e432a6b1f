/*
 * Destroys the native group held by a managed culling group, through one helper that takes the
 * destroy function as its argument.
 */
#include "Runtime/RenderLoops/CullingGroupBindings.h"

#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/RenderLoops/CullingGroups.h"

namespace
{
void DestroyCullingGroupOf(ManagedObjectPtr self, void (*destroy)(CullingGroup*))
{
    if (self == nullptr)
        return;
    CullingGroup*& group = NativeRecordField<CullingGroup>(self);
    destroy(group);
    // The reference points into the managed object itself, so this clears the managed field and a
    // later call finds null instead of the freed group.
    group = nullptr;
}
}

namespace CullingGroupBindings
{
void Dispose(ManagedObjectPtr self)
{
    DestroyCullingGroupOf(self, &DestroyCullingGroup);
}

void FinalizerFailure(ManagedObjectPtr self)
{
    DestroyCullingGroupOf(self, &DestroyUndisposedCullingGroup);
}

InternalCallModule GetInternalCalls()
{
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.CullingGroup::Dispose", Vaxo::BodyOf(&Dispose) },
        { "QuorlEngine.CullingGroup::FinalizerFailure", Vaxo::BodyOf(&FinalizerFailure) },
    };
    return { "CullingGroup", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
