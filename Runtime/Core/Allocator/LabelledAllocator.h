/*
 * Adapts the engine's labelled memory functions to standard containers. One form fixes the label
 * in the type and holds no state; the other carries it in each instance, which decides how copies
 * and comparisons behave.
 */
#pragma once
#include <cstddef>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

// A stateless standard-library allocator in the pre-C++20 form (pointer typedefs and rebind) that
// sparsehash's tables require. Memory gives the blocks: static Allocate(bytes, alignment) and
// Free(block, bytes).
template<class T, class Memory>
class TableAllocator
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;

    // Tables use this to get an allocator for their internal types from the same Memory.
    template<class U>
    struct rebind
    {
        using other = TableAllocator<U, Memory>;
    };

    TableAllocator() = default;
    // There is no state to copy; the conversion exists so that rebound allocators can be built
    // from each other.
    template<class U>
    TableAllocator(const TableAllocator<U, Memory>&) {}

    pointer allocate(size_type count, const void* = nullptr)
    {
        // Blocks are aligned to at least 16 bytes: a type aligned to 4 gets 16, one aligned to 32
        // keeps 32.
        return static_cast<pointer>(Memory::Allocate(count * sizeof(T), alignof(T) < 16 ? 16 : alignof(T)));
    }
    void deallocate(pointer memory, size_type count) { Memory::Free(memory, count * sizeof(T)); }
    // The largest count whose size in bytes still fits in size_type.
    size_type max_size() const { return static_cast<size_type>(-1) / sizeof(T); }

    void construct(pointer where, const T& value) { new (where) T(value); }
    void destroy(pointer where) { where->~T(); }

    // Any instance may free what another allocated, since Memory is part of the type.
    template<class U>
    bool operator==(const TableAllocator<U, Memory>&) const { return true; }
    template<class U>
    bool operator!=(const TableAllocator<U, Memory>&) const { return false; }
};

// Blocks under a fixed memory label.
template<MemoryLabel Label>
struct LabelledMemory
{
    static void* Allocate(size_t bytes, size_t alignment)
    {
        return AllocateMemory(bytes, alignment, Label, kAllocateOptionNone, __FILE__, __LINE__);
    }
    // The size is dropped; the block and its label are enough for FreeMemory.
    static void Free(void* block, size_t) { FreeMemory(block, Label); }
};

template<class T, MemoryLabel Label>
using LabelledAllocator = TableAllocator<T, LabelledMemory<Label>>;

// The same for containers whose owner picks the label at run time.
template<class T>
class RuntimeLabelledAllocator
{
public:
    using value_type = T;

    explicit RuntimeLabelledAllocator(MemoryLabel label) : m_Label(label) {}
    // Rebinding keeps the label, so a container's internal nodes land under the label its owner
    // chose.
    template<class U>
    RuntimeLabelledAllocator(const RuntimeLabelledAllocator<U>& other) : m_Label(other.GetLabel()) {}

    T* allocate(size_t count)
    {
        return static_cast<T*>(AllocateMemory(count * sizeof(T), alignof(T) < 16 ? 16 : alignof(T), m_Label,
                                              kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(T* memory, size_t) { FreeMemory(memory, m_Label); }
    MemoryLabel GetLabel() const { return m_Label; }

    // Memory must be freed under the label it was allocated with, so allocators with different
    // labels are unequal and containers may not hand storage between them.
    template<class U>
    bool operator==(const RuntimeLabelledAllocator<U>& other) const { return m_Label == other.GetLabel(); }

private:
    MemoryLabel m_Label;
};
