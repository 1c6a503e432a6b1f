/*
 * Flattens the visible renderers of a pass into a queue, first in jobs over ranges of the visible
 * sequence, then on the main thread for what the jobs deferred. PrepareRenderNodes sizes the node
 * array to one entry per visible renderer, so each range has its own stretch to write; a combining
 * step then closes the gaps that skipped and deferred renderers leave. FinishRenderNodes waits,
 * appends the deferred nodes, sets the final counts and frees the preparation. A non-null
 * preparation must be finished before its queue is read or destroyed, as until then the array may
 * hold unwritten nodes.
 */
#include "Runtime/RenderNodes/RenderNodePreparation.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

namespace
{
struct PreparerEntry
{
    RenderNodeKindDataCreate create = nullptr;
    RenderNodeKindDataDestroy destroy = nullptr;
    RenderNodeMainThreadPreparer mainThread = nullptr;
    RenderNodeJobPreparer job = nullptr;
};

// Indexed by renderer type and read by jobs without a lock. The destroy entry is looked up again
// when a preparation ends, so registrations must stay unchanged between PrepareRenderNodes and
// FinishRenderNodes.
PreparerEntry s_Preparers[kRenderNodePreparerTypeCount];

void DeferRun(RenderNodePreparationSlot& slot, int first, int end, void*)
{
    for (int position = first; position < end; ++position)
        slot.deferred.push_back(position);
}

bool CastsNoShadows(const BaseRenderer& renderer)
{
    return renderer.GetFlags().GetCastShadows() == 0;
}
}

class RenderNodePreparation
{
public:
    RenderNodePreparation(RenderNodeQueue& queue, const RenderNodePreparationInput& input) : m_Queue(queue), m_Input(input)
    {
        int offset = 0;
        for (int source = 0; source < kRendererSourceCount; ++source)
        {
            m_SourceStart[source] = offset;
            offset += input.visible[source].count;
        }
        m_Total = offset;
        // One object per kind serves all ranges, so job preparers of the same kind may use the
        // same pointer at the same time. A kind without a create function gets null.
        for (int type = 0; type < kRenderNodePreparerTypeCount; ++type)
            m_KindData[type] = s_Preparers[type].create != nullptr ? s_Preparers[type].create() : nullptr;
    }
    ~RenderNodePreparation()
    {
        for (int type = 0; type < kRenderNodePreparerTypeCount; ++type)
        {
            if (s_Preparers[type].destroy != nullptr)
                s_Preparers[type].destroy(m_KindData[type]);
        }
        for (int i = 0; i < m_SlotCount; ++i)
            GetSlot(i).~RenderNodePreparationSlot();
    }

    int GetTotal() const { return m_Total; }

    const SceneNode& GetSceneNode(int position) const
    {
        int source = kRendererSourceCount - 1;
        // Searching from the last source skips empty lists, whose start equals that of the next
        // one. With counts 3, 0, 2, 0, 0 the starts are 0, 3, 3, 5, 5, and position 3 stops at
        // source 2, entry 0 of its list.
        while (position < m_SourceStart[source])
            --source;
        const int visibleIndex = m_Input.visible[source].indices[position - m_SourceStart[source]];
        return m_Input.sources[source].nodes[visibleIndex];
    }

    // A renderer removed since culling (its entry waits, marked) gets no node, nor, in a
    // shadow-caster pass, one that casts no shadows.
    bool GetsNoNode(int position) const
    {
        const SceneNode& node = GetSceneNode(position);
        // The removal mark is tested first, so the renderer of a marked entry is not touched.
        return node.removalPending != 0 || ((m_Input.flags & kPrepareShadowCasters) != 0 && CastsNoShadows(*node.renderer));
    }

    void Schedule()
    {
        JobIndexRange ranges[kMaxPreparationJobs];
        m_SlotCount = SplitIndexRange(ranges, m_Total, ComputeJobCountForRange(m_Total, kMinimumNodesPerPreparationJob));
        for (int i = 0; i < m_SlotCount; ++i)
        {
            RenderNodePreparationSlot& slot = *new (&m_Slots[i]) RenderNodePreparationSlot(m_Queue);
            slot.preparation = this;
            slot.start = static_cast<int32_t>(ranges[i].start);
            slot.length = static_cast<int32_t>(ranges[i].count);
            slot.outputCursor = slot.start;
        }
        m_CountBefore = m_Queue.GetSize();
        // Sized before any job starts: growing the array later could move nodes that other ranges
        // are writing.
        m_Queue.GetNodes().resize_uninitialized(static_cast<size_t>(m_Total));
        if (!HasWorkerJobQueue())
        {
            // Without workers the same two steps run here, Combine last because it reads every
            // slot's output cursor.
            for (int i = 0; i < m_SlotCount; ++i)
                PrepareRange(this, static_cast<unsigned>(i));
            Combine(this);
            return;
        }
        SubmitJobForEach(m_Fence, &PrepareRange, this, m_SlotCount, &Combine);
    }

    bool Finish()
    {
        WaitForJobSet(m_Fence);
        // Deferred nodes go after the combined ones, so node order is not the visible order. The
        // jobs are done by now, so their page cursors can be used further from here.
        int next = m_CombinedCount;
        for (int i = 0; i < m_SlotCount; ++i)
        {
            RenderNodePreparationSlot& slot = GetSlot(i);
            for (int32_t position : slot.deferred)
                next = PrepareOnMainThread(slot, position, next);
        }
        m_Queue.SetCounts(next, 0);
        return m_Queue.GetSize() != m_CountBefore;
    }

private:
    RenderNodePreparationSlot& GetSlot(int index) { return *std::launder(reinterpret_cast<RenderNodePreparationSlot*>(&m_Slots[index])); }

    static void PrepareRange(void* userData, unsigned index)
    {
        auto& self = *static_cast<RenderNodePreparation*>(userData);
        RenderNodePreparationSlot& slot = self.GetSlot(static_cast<int>(index));
        const int end = slot.start + slot.length;
        for (int first = slot.start; first < end;)
        {
            if (self.GetsNoNode(first))
            {
                ++first;
                continue;
            }
            const uint32_t type = self.GetSceneNode(first).renderer->GetRendererType();
            int runEnd = first + 1;
            // A run also ends at a position that gets no node, so a job preparer need not test for
            // those: types A, A, skipped, A give the runs [0, 2) and [3, 4).
            while (runEnd < end && !self.GetsNoNode(runEnd) && self.GetSceneNode(runEnd).renderer->GetRendererType() == type)
                ++runEnd;
            const bool prepared = type < kRenderNodePreparerTypeCount && s_Preparers[type].mainThread != nullptr;
            if (prepared)
                s_Preparers[type].job(slot, first, runEnd, self.m_KindData[type]);
            else
                DeferRun(slot, first, runEnd, nullptr);
            first = runEnd;
        }
    }

    // Fills the holes each range left after its written nodes with the last nodes of the
    // highest-numbered ranges that still have some, so that the nodes end up contiguous.
    static void Combine(void* userData)
    {
        // Say two ranges start at 0 and 4 and wrote 2 and 3 nodes. Hole 2 takes node 6, hole 3
        // takes node 5, and the nodes fill 0 to 4, a count of 5.
        auto& self = *static_cast<RenderNodePreparation*>(userData);
        int32_t written[kMaxPreparationJobs];
        for (int i = 0; i < self.m_SlotCount; ++i)
            written[i] = self.GetSlot(i).outputCursor - self.GetSlot(i).start;
        dynamic_array<RenderNode>& nodes = self.m_Queue.GetNodes();
        int donor = self.m_SlotCount - 1;
        for (int i = 0; i < self.m_SlotCount - 1; ++i)
        {
            const int32_t rangeEnd = self.GetSlot(i + 1).start;
            for (int32_t hole = self.GetSlot(i).start + written[i]; hole < rangeEnd; ++hole)
            {
                while (donor > i && written[donor] == 0)
                    --donor;
                if (donor <= i)
                    break;
                nodes[hole] = nodes[self.GetSlot(donor).start + written[donor] - 1];
                --written[donor];
                ++written[i];
            }
        }
        self.m_CombinedCount = 0;
        // The last range that still has nodes marks the end, since the ranges before it were
        // filled up.
        for (int i = self.m_SlotCount - 1; i >= 0; --i)
        {
            if (written[i] > 0)
            {
                self.m_CombinedCount = self.GetSlot(i).start + written[i];
                break;
            }
        }
    }

    int PrepareOnMainThread(RenderNodePreparationSlot& slot, int position, int nextIndex)
    {
        const SceneNode& sceneNode = GetSceneNode(position);
        BaseRenderer& renderer = *sceneNode.renderer;
        const uint32_t type = renderer.GetRendererType();
        const RenderNodeFlattening record{&renderer, GetLODFade(m_Input.lodData, sceneNode), static_cast<uint32_t>(nextIndex), &slot.pageCursor};
        EnsureNodeCapacity(nextIndex);
        int result;
        if (type < kRenderNodePreparerTypeCount && s_Preparers[type].mainThread != nullptr)
            result = s_Preparers[type].mainThread(m_Queue, record, m_KindData[type]);
        else
            result = renderer.FillRenderNode(m_Queue, record);
        // A refused renderer leaves its index to the next one. Otherwise counting goes on from the
        // index the preparer returned.
        return result != -1 ? result + 1 : nextIndex;
    }

    void EnsureNodeCapacity(int index)
    {
        dynamic_array<RenderNode>& nodes = m_Queue.GetNodes();
        if (static_cast<size_t>(index) >= nodes.size())
            nodes.resize_uninitialized(static_cast<size_t>(index) + 1);
    }

    friend BaseRenderer& GetPreparedRenderer(const RenderNodePreparationSlot& slot, int position);
    friend float GetPreparedLODFade(const RenderNodePreparationSlot& slot, int position);
    friend RenderNodeQueue& GetPreparedQueue(const RenderNodePreparationSlot& slot);

    RenderNodeQueue& m_Queue;
    // The struct is copied, but lodData and the renderers are reached through pointers, so they
    // must stay alive until Finish is done.
    RenderNodePreparationInput m_Input;
    int m_SourceStart[kRendererSourceCount] = {};
    int m_Total = 0;
    int m_SlotCount = 0;
    int m_CountBefore = 0;
    int m_CombinedCount = 0;
    void* m_KindData[kRenderNodePreparerTypeCount] = {};
    // Raw storage, because a slot needs the queue to be constructed; only the first m_SlotCount
    // slots are built and destroyed.
    alignas(RenderNodePreparationSlot) unsigned char m_Slots[kMaxPreparationJobs][sizeof(RenderNodePreparationSlot)];
    JobSetHandle m_Fence;
};

void RegisterRenderNodePreparation(uint32_t type, RenderNodeMainThreadPreparer mainThread, RenderNodeJobPreparer job,
                                   RenderNodeKindDataCreate create, RenderNodeKindDataDestroy destroy)
{
    // A later registration for the same type replaces the earlier one. The type is used directly
    // as the index and must be below kRenderNodePreparerTypeCount.
    s_Preparers[type] = PreparerEntry{create, destroy, mainThread, job};
}

void ClearRenderNodePreparations()
{
    for (PreparerEntry& entry : s_Preparers)
        entry = PreparerEntry();
}

RenderNodePreparation* PrepareRenderNodes(RenderNodeQueue& queue, const RenderNodePreparationInput& input)
{
    // A job reads the dirty bytes: transforms changed since culling (by a script answering a
    // visibility message) reach the renderers first.
    TransformWatcher::ApplyQueued();
    int total = 0;
    for (const VisibleNodeList& visible : input.visible)
        total += visible.count;
    // With nothing visible the node array stays as it is, and FinishRenderNodes answers false for
    // the null.
    if (total == 0)
        return nullptr;
    auto* preparation = QUORL_NEW(RenderNodePreparation, kMemTempJobAlloc, queue, input);
    preparation->Schedule();
    return preparation;
}

bool FinishRenderNodes(RenderNodePreparation* preparation)
{
    if (preparation == nullptr)
        return false;
    // Finish waits for the jobs, which write into the preparation, so deletion has to come after
    // it.
    const bool changed = preparation->Finish();
    QUORL_DELETE(preparation, kMemTempJobAlloc);
    return changed;
}

BaseRenderer& GetPreparedRenderer(const RenderNodePreparationSlot& slot, int position)
{
    return *slot.preparation->GetSceneNode(position).renderer;
}

float GetPreparedLODFade(const RenderNodePreparationSlot& slot, int position)
{
    return GetLODFade(slot.preparation->m_Input.lodData, slot.preparation->GetSceneNode(position));
}

RenderNodeQueue& GetPreparedQueue(const RenderNodePreparationSlot& slot)
{
    return slot.preparation->m_Queue;
}
