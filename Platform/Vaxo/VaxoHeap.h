#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/Vaxo/VaxoMetadata.h"

// The collected heap: allocation, collection, finalizers and the liveness walk.
namespace Vaxo
{
// Starts the collector once (on the main thread); later calls do nothing.
void InitializeHeap();
bool IsHeapInitialized();

// Zeroed memory of the collected heap. Unscanned memory may not hold references.
void* AllocateScanned(size_t size);
void* AllocateUnscanned(size_t size);
// Zeroed memory that is scanned but never collected; freed with FreeUncollectable.
void* AllocateUncollectable(size_t size);
void FreeUncollectable(void* block);

// The object's memory, zeroed, with its class set and its finalizer registered; null when the
// heap is exhausted. No constructor runs.
VObject* AllocateObjectMemory(VClass* klass, size_t size);
// As AllocateObjectMemory for a class without references, but only the first clearedBytes are
// zeroed: the caller writes the rest before managed code can see the object.
VObject* AllocateUnscannedObjectForOverwrite(VClass* klass, size_t size, size_t clearedBytes);

// Hands every registered static root (VaxoStaticRoots.h) to visit.
void ForEachStaticRoot(void (*visit)(const void* begin, size_t bytes, void* userData), void* userData);

void CollectGarbage();
uint64_t GetCollectionCount();
size_t GetHeapSize();
// Every byte the heap handed out since it started: the difference over a stretch of code is what
// that code allocated on the collected heap.
uint64_t GetAllocatedBytesTotal();

// Runs the finalizers of the objects found dead so far. Finalizers run only here, on the main
// thread, once per frame; on any other thread this does nothing. Returns how many ran.
int32_t RunPendingFinalizers();
// GC.SuppressFinalize: the object's finalizer will not run (an object that let go of what it held).
void SuppressFinalize(VObject* object);

// The marking walk: reports every object reachable from the given roots whose class is or derives
// from the filter class (every object when it is null), each once per walk.
using LivenessReport = void (*)(VObject* object, void* userData);
struct LivenessWalk;
LivenessWalk* BeginLivenessWalk(VClass* filter, LivenessReport report, void* userData);
void WalkFromObject(LivenessWalk* walk, VObject* root);
// Roots: every registered static field of every image.
void WalkFromStatics(LivenessWalk* walk);
void EndLivenessWalk(LivenessWalk* walk);
}
