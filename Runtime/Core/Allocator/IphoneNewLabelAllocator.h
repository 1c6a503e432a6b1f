#pragma once
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/PointerRegistry.h"
#include "Runtime/Core/Threads/Mutex.h"

// The platform heap behind the global allocation operators. It keeps no statistics, but it does
// keep a registry of its live blocks: the owner search asks it about arbitrary pointers, and the
// heap's own size query is only safe on pointers the heap handed out.
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* pointer, size_t size, int alignment) override;
    void Deallocate(void* pointer) override { TryDeallocate(pointer); }
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetPtrSize(const void* pointer) override;

private:
    void* Register(void* pointer);
    bool Unregister(void* pointer);

    PointerRegistry m_Registry;
    Mutex m_Mutex;
};
