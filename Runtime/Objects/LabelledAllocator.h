/*
 * Lets standard containers draw their memory from the engine's memory manager under a label. One
 * allocator carries the label in its type and has no state; the other stores it in each instance
 * and hands it on when a container converts the allocator to another element type. Both free under
 * the label they allocated with.
 */
#pragma once
#include <cstddef>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

// A standard-library allocator that allocates under a fixed memory label, in the pre-C++20 form
// (pointer typedefs and rebind) that sparsehash's tables require.
template<class T, MemoryLabel Label>
class LabelledAllocator
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;

    // Must be spelled out: the standard library can derive a rebind only for templates whose
    // parameters are all types, and Label is a value.
    template<class U>
    struct rebind
    {
        using other = LabelledAllocator<U, Label>;
    };

    LabelledAllocator() = default;
    // Node-based containers convert the allocator to their node type through this; there is no
    // state to copy.
    template<class U>
    LabelledAllocator(const LabelledAllocator<U, Label>&) {}

    pointer allocate(size_type count, const void* = nullptr)
    {
        // Alignment is at least 16 bytes: a 4-byte-aligned type gets 16, a 32-byte-aligned one
        // keeps 32.
        return static_cast<pointer>(AllocateMemory(count * sizeof(T), alignof(T) < 16 ? 16 : alignof(T), Label,
                                                   kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(pointer memory, size_type) { FreeMemory(memory, Label); }
    size_type max_size() const { return static_cast<size_type>(-1) / sizeof(T); }

    void construct(pointer where, const T& value) { new (where) T(value); }
    void destroy(pointer where) { where->~T(); }

    // Equal for every element type under the same label, so containers may take over each other's
    // memory.
    template<class U>
    bool operator==(const LabelledAllocator<U, Label>&) const { return true; }
    template<class U>
    bool operator!=(const LabelledAllocator<U, Label>&) const { return false; }
};

// The same for containers whose owner picks the label at run time.
template<class T>
class RuntimeLabelledAllocator
{
public:
    using value_type = T;

    // There is no default constructor, so a container must be given its allocator explicitly.
    explicit RuntimeLabelledAllocator(MemoryLabel label) : m_Label(label) {}
    template<class U>
    RuntimeLabelledAllocator(const RuntimeLabelledAllocator<U>& other) : m_Label(other.GetLabel()) {}

    T* allocate(size_t count)
    {
        return static_cast<T*>(AllocateMemory(count * sizeof(T), alignof(T) < 16 ? 16 : alignof(T), m_Label,
                                              kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(T* memory, size_t) { FreeMemory(memory, m_Label); }
    MemoryLabel GetLabel() const { return m_Label; }

    // With different labels a container's move assignment moves the elements one by one, because
    // the memory must be freed under its own label.
    template<class U>
    bool operator==(const RuntimeLabelledAllocator<U>& other) const { return m_Label == other.GetLabel(); }

private:
    MemoryLabel m_Label;
};
