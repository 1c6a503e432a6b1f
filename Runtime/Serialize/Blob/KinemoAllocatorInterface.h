#pragma once
#include <cstddef>
#include <new>

namespace kinemo::memory
{
// Where the records of the animation runtime get their memory. Every create routine takes one and
// the matching destroy routine gives the memory back through the same one.
class Allocator
{
public:
    virtual ~Allocator() = default;
    // Null when no memory is left.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;

    template<class T>
    T* Construct()
    {
        void* memory = Allocate(sizeof(T), alignof(T));
        return memory != nullptr ? new (memory) T() : nullptr;
    }
};
}
