#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"

// The sort every render loop orders its draw list with: an introsort whose smaller partitions may
// run as worker jobs (at most four at once), so a long list sorts on several threads while the
// main thread goes on preparing. The comparator must be a strict total order (the loops end theirs
// with the entry's list index), which makes the result the same for any number of workers.
namespace renderentrysort
{
// Partitions and ranges up to this size are finished by insertion sort, never handed to a job.
constexpr ptrdiff_t kInsertionSortThreshold = 31;
// Above this size the pivot is a median of three medians of three.
constexpr ptrdiff_t kNintherThreshold = 64;
constexpr int kJobSlotCount = 4;

// floor(log2(count)) - 5, clamped to 0..4: how many ranges may be sorted by jobs.
inline int ComputeJobBudget(size_t count)
{
    int log2 = -1;
    for (size_t n = count; n != 0; n >>= 1)
        ++log2;
    return std::clamp(log2 - 5, 0, kJobSlotCount);
}

template<class T, class Less>
void InsertionSort(T* first, T* last, Less& less)
{
    for (T* i = first + 1; i < last; ++i)
    {
        T value = std::move(*i);
        T* j = i;
        for (; j > first && less(value, *(j - 1)); --j)
            *j = std::move(*(j - 1));
        *j = std::move(value);
    }
}

template<class T, class Less>
T* MedianOfThree(T* a, T* b, T* c, Less& less)
{
    if (less(*a, *b))
        return less(*b, *c) ? b : (less(*a, *c) ? c : a);
    return less(*a, *c) ? a : (less(*b, *c) ? c : b);
}

template<class T, class Less>
T* ChoosePivot(T* first, T* last, Less& less)
{
    const ptrdiff_t n = last - first;
    T* middle = first + n / 2;
    if (n <= kNintherThreshold)
        return MedianOfThree(first, middle, last - 1, less);
    const ptrdiff_t step = n / 8;
    T* low = MedianOfThree(first, first + step, first + 2 * step, less);
    T* mid = MedianOfThree(middle - step, middle, middle + step, less);
    T* high = MedianOfThree(last - 1 - 2 * step, last - 1 - step, last - 1, less);
    return MedianOfThree(low, mid, high, less);
}

// Hoare partition around the chosen pivot; answers where the pivot ends: everything before it is
// not greater, everything after it not less.
template<class T, class Less>
T* Partition(T* first, T* last, Less& less)
{
    std::iter_swap(first, ChoosePivot(first, last, less));
    T* lo = first + 1;
    T* hi = last - 1;
    for (;;)
    {
        while (lo <= hi && less(*lo, *first))
            ++lo;
        while (lo <= hi && less(*first, *hi))
            --hi;
        if (lo >= hi)
            break;
        std::iter_swap(lo, hi);
        ++lo, --hi;
    }
    std::iter_swap(first, hi);
    return hi;
}

// One sort: the comparator, the job record's four slots with their ranges, and the slot counter.
template<class T, class Less>
struct SortState
{
    struct SlotTask
    {
        SortState* state;
        T* first;
        T* last;
        size_t depthBudget;
    };

    SortState(Less comparator, int budget) : less(std::move(comparator)), jobBudget(budget) {}

    // The slot for a range to sort on a job; -1 when all the budget's slots are taken.
    int ClaimSlot()
    {
        const int slot = slotCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
        if (slot >= 0 && slot < jobBudget)
            return slot;
        slotCounter.store(jobBudget, std::memory_order_release);
        return -1;
    }

    void SortOnSlot(int slot, T* first, T* last, size_t depthBudget)
    {
        tasks[slot] = SlotTask{this, first, last, depthBudget};
        SubmitJob(slots[slot], &RunSlot, &tasks[slot]);
    }

    static void RunSlot(void* userData)
    {
        SlotTask& task = *static_cast<SlotTask*>(userData);
        task.state->SortRange(task.first, task.last, task.depthBudget);
    }

    void SortRange(T* first, T* last, size_t depthBudget)
    {
        while (last - first > kInsertionSortThreshold)
        {
            if (depthBudget == 0)
            {
                std::make_heap(first, last, less);
                std::sort_heap(first, last, less);
                return;
            }
            depthBudget = depthBudget / 4 + depthBudget / 2;
            T* pivot = Partition(first, last, less);
            const bool leftIsSmaller = pivot - first < last - (pivot + 1);
            T* smallFirst = leftIsSmaller ? first : pivot + 1;
            T* smallLast = leftIsSmaller ? pivot : last;
            if (leftIsSmaller)
                first = pivot + 1;
            else
                last = pivot;
            if (smallLast - smallFirst <= kInsertionSortThreshold)
                InsertionSort(smallFirst, smallLast, less);
            else if (const int slot = HasWorkerJobQueue() ? ClaimSlot() : -1; slot >= 0)
                SortOnSlot(slot, smallFirst, smallLast, depthBudget);
            else
                SortRange(smallFirst, smallLast, depthBudget);
        }
        InsertionSort(first, last, less);
    }

    // Slot k is always claimed by a job of a lower slot, so once slots 0..k are done every
    // claimed slot up to k + 1 has its handle.
    void WaitForSlots()
    {
        for (int slot = 0; slot < jobBudget && slot <= slotCounter.load(std::memory_order_acquire); ++slot)
            WaitForJobSet(slots[slot]);
    }

    Less less;
    int jobBudget;
    std::atomic<int32_t> slotCounter{-1};
    JobSetHandle slots[kJobSlotCount];
    SlotTask tasks[kJobSlotCount];
};

template<class T, class Less>
void CompleteSort(void* userData)
{
    auto* state = static_cast<SortState<T, Less>*>(userData);
    state->WaitForSlots();
    QUORL_DELETE(state, kMemTempJobAlloc);
}
}

// Sorts the entries by the comparator. Lists of 64 entries or more start sorting on a worker job
// and the call returns at once: the answer is the job set that ends when the list is sorted
// (empty when the sort already finished on the calling thread). The entries and whatever the
// comparator reads must stay untouched until then.
template<class T, class Less>
JobSetHandle SortRenderEntries(T* entries, size_t count, Less less)
{
    using namespace renderentrysort;
    const int budget = ComputeJobBudget(count);
    if (count <= size_t(kInsertionSortThreshold) || budget == 0 || !HasWorkerJobQueue())
    {
        SortState<T, Less> state(std::move(less), 0);
        state.SortRange(entries, entries + count, count);
        return JobSetHandle();
    }
    using State = SortState<T, Less>;
    auto* state = QUORL_NEW(State, kMemTempJobAlloc, std::move(less), budget);
    const int slot = state->ClaimSlot();
    state->SortOnSlot(slot, entries, entries + count, count);
    JobSetHandle done;
    SubmitJobAfter(done, &CompleteSort<T, Less>, state, state->slots[0]);
    return done;
}

// The same, waiting for the sort to finish.
template<class T, class Less>
void SortRenderEntriesAndWait(T* entries, size_t count, Less less)
{
    JobSetHandle done = SortRenderEntries(entries, count, std::move(less));
    if (!done.IsEmpty())
        WaitForJobSet(done);
}
