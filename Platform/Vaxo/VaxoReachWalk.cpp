/*
 * Traverses the collected heap as a graph, with the blocks already seen and those still to scan
 * kept in the ReachWalk. Each new block is queued once, reported, then searched for further
 * pointers. One walk may take several starting points between BeginReachWalk and EndReachWalk, and
 * a block reached from two of them is reported for the first only. Every begun walk must be ended,
 * since collection stays disabled until then.
 */
#include "Platform/Vaxo/VaxoReachWalk.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoGCInternal.h"
#include "Platform/Vaxo/VaxoHeap.h"

#include <gc/gc_inline.h>

namespace Vaxo
{
struct ReachWalk
{
    ReachReport report;
    void* userData;
    std::unordered_set<const void*> visited;
    std::vector<const void*> pending;

    void VisitWord(const void* word)
    {
        // GC_base maps a pointer into the middle of a block to the block's start and gives null
        // for a word outside the heap, so two pointers into one block count as one visit.
        const void* block = GC_base(const_cast<void*>(word));
        if (block != nullptr && visited.insert(block).second)
            pending.push_back(block);
    }

    void ScanRange(const void* begin, size_t bytes)
    {
        // Rounds up to the next pointer boundary: with 8-byte pointers, 0x1003 becomes 0x1008.
        const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + alignof(void*) - 1) & ~(uintptr_t(alignof(void*)) - 1);
        const uintptr_t last = reinterpret_cast<uintptr_t>(begin) + bytes;
        for (uintptr_t at = first; at + sizeof(void*) <= last; at += sizeof(void*))
            VisitWord(*reinterpret_cast<void* const*>(at));
    }

    // The explicit list keeps a long chain of objects from deepening the native stack.
    void Drain()
    {
        while (!pending.empty())
        {
            const void* block = pending.back();
            pending.pop_back();
            size_t bytes = 0;
            const int kind = GC_get_kind_and_size(block, &bytes);
            report(block, bytes, userData);
            // Blocks allocated as pointer-free hold plain data, whose bytes could pass for
            // addresses by chance.
            if (kind != GC_I_PTRFREE)
                ScanRange(block, bytes);
        }
    }
};

ReachWalk* BeginReachWalk(ReachReport report, void* userData)
{
    GC_disable();
    return new ReachWalk { report, userData, {}, {} };
}

void ReachFromRoots(ReachWalk* walk)
{
    ForEachStaticRoot([](const void* begin, size_t bytes, void* self) { static_cast<ReachWalk*>(self)->ScanRange(begin, bytes); }, walk);
    ForEachHandleTarget(kGCHandleNormal, [](VObject* target, void* self) { static_cast<ReachWalk*>(self)->VisitWord(target); }, walk);
    walk->Drain();
}

void ReachFromBlock(ReachWalk* walk, const void* block)
{
    walk->VisitWord(block);
    walk->Drain();
}

void EndReachWalk(ReachWalk* walk)
{
    delete walk;
    GC_enable();
}
}
