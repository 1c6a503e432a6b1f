/*
 * A mark-and-sweep over the loaded objects, run to its end in one call. UnloadUnusedAssets finds
 * the live objects, maps them, has MarkLiveObjects mark from the roots, and deletes what stayed
 * unmarked. The object count taken at the start serves twice: it reveals objects loaded during
 * marking, and the log derives the number of deleted objects from it. The clock readings between
 * phases feed the timing log alone.
 */
#include "Runtime/SceneManager/UnloadUnusedAssets.h"

#include <chrono>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ManagedReferenceScanner.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Services/BatchDeleteObjects.h"
#include "Runtime/SceneManager/GenericSlowGarbageCollector.h"

namespace
{
using Clock = std::chrono::steady_clock;

// 2,500,000 ns becomes 0.0025 s and then 2.5 ms.
float Milliseconds(Clock::time_point from, Clock::time_point to)
{
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count();
    return static_cast<float>(static_cast<double>(nanoseconds) * 1e-9) * 1000.0f;
}

// The scanner passes its context back untyped, so this must be the collector that MarkLiveObjects
// gave to BeginLivenessWalk.
void MarkFromManagedHeap(InstanceID id, void* collector)
{
    static_cast<GenericSlowGarbageCollector*>(collector)->MarkInstanceID(id);
}

// Returns whether the marking is trustworthy: an object loaded while marking was never seen by the
// scan and may be referenced only by what is about to be deleted.
bool MarkLiveObjects(GenericSlowGarbageCollector& collector, bool includeManaged, size_t objectsBefore)
{
    collector.MarkGlobalManagers();
    ManagedReferenceScanner& scanner = GetManagedReferenceScanner();
    // The walk opens before the additional roots are gathered and closes after MarkAll, so the
    // callback is in place for the whole of the marking.
    if (includeManaged)
        scanner.BeginLivenessWalk(&MarkFromManagedHeap, &collector);
    GlobalCallbacks::Get().garbageCollectAdditionalRoots.Invoke(collector);
    if (includeManaged)
        scanner.MarkStaticFieldReferences();
    collector.MarkAll();
    if (includeManaged)
        scanner.EndLivenessWalk();
    // 500 objects at the start and 501 here make the result false, and the caller then deletes
    // nothing.
    return GetInstanceIDMap().size() == objectsBefore;
}
}

void UnloadUnusedAssets(bool includeManagedReferences)
{
    const size_t objectsBefore = GetInstanceIDMap().size();
    const Clock::time_point start = Clock::now();
    GenericSlowGarbageCollector collector(includeManagedReferences);
    collector.FindLiveObjects();
    const Clock::time_point found = Clock::now();
    collector.CreateObjectMapping();
    const Clock::time_point mapped = Clock::now();
    const bool consistent = MarkLiveObjects(collector, includeManagedReferences, objectsBefore);
    const Clock::time_point marked = Clock::now();

    if (!consistent)
    {
        // Deleting now could free objects the newly loaded ones refer to: this pass deletes nothing.
        PostLogMessage("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes.",
                       0, __FILE__, __LINE__, kLogModeError);
        return;
    }

    std::vector<InstanceID> unused;
    std::vector<InstanceID> unusedScripts;
    collector.CollectUnmarked(unused, unusedScripts);
    // Has to come before the deletion, while the script objects on the list still exist.
    GetManagedReferenceScanner().NotifyScriptObjectsUnloading(unusedScripts);
    DeleteObjectsByID(unused.data(), unused.size());
    const Clock::time_point deleted = Clock::now();

    // With 500 objects at the start and 420 now, the log reports 80 unloaded.
    const size_t objectsNow = GetInstanceIDMap().size();
    PrintConsoleVerbose("Unloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                 static_cast<int>(objectsBefore - objectsNow), static_cast<int>(objectsNow));
    PrintConsoleVerbose("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: %f ms)\n",
                 Milliseconds(start, deleted), Milliseconds(start, found), Milliseconds(found, mapped),
                 Milliseconds(mapped, marked), Milliseconds(marked, deleted));
}
