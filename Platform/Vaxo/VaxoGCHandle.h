#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// Handles through which native code holds managed objects. A GCHandleId keeps its kind + 1 in the
// low three bits and its slot above them; 0 is no handle.
using GCHandleId = uint32_t;

enum GCHandleKind : int32_t
{
    kGCHandleWeak = 0,                      // cleared when the target becomes unreachable
    kGCHandleWeakTrackResurrection = 1,     // cleared only once the target is reclaimed
    kGCHandleNormal = 2,                    // keeps the target alive
    kGCHandlePinned = 3,                    // keeps it alive at its address (objects never move)
    kGCHandleKindCount = 4,
};

namespace Vaxo
{
GCHandleId NewGCHandle(VObject* target, GCHandleKind kind);
// Null for a handle that is not in use or whose weak target was collected.
VObject* GetGCHandleTarget(GCHandleId handle);
// A handle that is not in use is ignored.
void FreeGCHandle(GCHandleId handle);
bool IsGCHandleInUse(GCHandleId handle);
// Hands the target of every strong handle of the kind (normal or pinned) to visit.
void ForEachHandleTarget(GCHandleKind kind, void (*visit)(VObject* target, void* userData), void* userData);
inline GCHandleKind GetGCHandleKind(GCHandleId handle) { return static_cast<GCHandleKind>((handle & 7) - 1); }
}
