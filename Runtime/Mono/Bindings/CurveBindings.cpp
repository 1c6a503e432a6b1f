/*
 * Makes and frees the native curve and gradient records that managed objects hold, and copies a
 * managed key array into a new curve. Records are allocated under kMemNewDelete, and the cleanup
 * functions have to pass that same label.
 */
#include "Runtime/Mono/Bindings/CurveBindings.h"

#include <algorithm>

#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Core/Math/Curves/Gradient.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
// Managed keys are read in place: the managed Keyframe has the engine's layout.
static_assert(sizeof(Keyframe) == 16, "a managed Keyframe is time, value, in slope, out slope");

void SetKeysFromManaged(AnimationCurve& curve, ManagedArrayPtr keys)
{
    const int32_t count = GetManagedArrayLength(keys);
    if (count == 0)
        return;
    const auto* first = static_cast<const Keyframe*>(ManagedArrayElementAddress(keys, 0, sizeof(Keyframe)));
    curve.GetKeys().assign(first, first + count);
    // Invalid keys leave before the sort, because a NaN time would break the strict ordering
    // std::sort requires.
    curve.RemoveInvalidKeys();
    curve.InvalidateCache();
    std::sort(curve.GetKeys().begin(), curve.GetKeys().end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curve.InvalidateCache();
}
}

namespace CurveBindings
{
void InitCurve(ManagedObjectPtr self, ManagedArrayPtr keys)
{
    AnimationCurve* curve = QUORL_NEW(AnimationCurve, kMemNewDelete);
    curve->GetKeys().set_memory_label(kMemDynamicArray);
    if (keys != nullptr)
        SetKeysFromManaged(*curve, keys);
    // Stored last, so the field never points at a half-filled curve.
    NativeRecordField<AnimationCurve>(self) = curve;
}

void CleanupCurve(ManagedObjectPtr self) { FreeNativeRecord<AnimationCurve>(self, kMemNewDelete); }

void InitGradient(ManagedObjectPtr self) { NativeRecordField<Gradient>(self) = QUORL_NEW(Gradient, kMemNewDelete); }

void CleanupGradient(ManagedObjectPtr self) { FreeNativeRecord<Gradient>(self, kMemNewDelete); }
}
