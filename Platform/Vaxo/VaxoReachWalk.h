#pragma once
#include <cstddef>

// What managed code reaches from chosen roots, found the way the collector finds it: every word of
// a scanned block that points into the collected heap is taken for a reference. Nothing is read by
// its type, so what the declared fields do not show is crossed too: coroutine frames, the members
// of native script classes, the storage of collections. Pinned handles, through which the engine's
// objects keep their own wrappers, are no roots here: with them everything would be reached.
namespace Vaxo
{
struct ReachWalk;
// Called once for every block reached: its start and its size.
using ReachReport = void (*)(const void* block, size_t bytes, void* userData);

// Collections wait until EndReachWalk, so no block reached can be freed under the walk.
ReachWalk* BeginReachWalk(ReachReport report, void* userData);
// Roots: the registered statics (script classes' static fields, native static roots) and the
// targets of normal handles.
void ReachFromRoots(ReachWalk* walk);
void ReachFromBlock(ReachWalk* walk, const void* block);
void EndReachWalk(ReachWalk* walk);
}
