#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "Runtime/Core/Allocator/MemoryLabel.h"

// The engine's allocation entry points. Every block is allocated under a MemoryLabel and must be
// freed with the same label; the allocation router picks the allocator that serves it.

// Allocation options (bit set passed with every allocate and reallocate).
enum AllocateOptions : uint32_t
{
    kAllocateOptionNone = 0,
    // A request that cannot be met returns null without the out-of-memory report.
    kAllocateOptionMayFail = 1 << 0,
};

void* AllocateMemoryThroughRouter(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
// A block cut from the calling thread's load arena chunk when label is that arena's and the chunk
// has room; else null.
void* TryCutLoadBlock(size_t size, size_t alignment, MemoryLabel label);

// A load makes each object and its arrays under a load arena's (custom) label, so such a label
// first tries the arena's cut: a call of three arguments, which saves few registers, where the
// router's call of six saved and restored every argument around each cut. A built-in label known
// here goes straight to the router.
inline void* AllocateMemory(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    if (label >= kMemFirstCustomLabel)
        if (void* cut = TryCutLoadBlock(size, alignment, label))
            return cut;
    return AllocateMemoryThroughRouter(size, alignment, label, options, file, line);
}
void* AllocateMemoryNoOptions(size_t size, MemoryLabel label, size_t alignment, const char* file, int line);
void* AllocateZeroedMemory(size_t count, size_t elementSize, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
void* ReallocateMemory(void* pointer, size_t newSize, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
void FreeMemory(void* pointer, MemoryLabel label);
void FreeMemoryNoexcept(void* pointer, MemoryLabel label) noexcept;

#define QUORL_MALLOC(label, size) AllocateMemory((size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define QUORL_MALLOC_ALIGNED(label, size, align) AllocateMemory((size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
#define QUORL_CALLOC(label, count, size) AllocateZeroedMemory((count), (size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define QUORL_REALLOC(label, ptr, size) ReallocateMemory((ptr), (size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define QUORL_REALLOC_ALIGNED(label, ptr, size, align) ReallocateMemory((ptr), (size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
#define QUORL_FREE(label, ptr) FreeMemory((ptr), (label))

// Constructs a T in memory of the given label; destroy it with QuorlDelete and the same label.
template<class T, class... Args>
T* QuorlNew(MemoryLabel label, const char* file, int line, Args&&... args)
{
    void* memory = AllocateMemory(sizeof(T), alignof(T) < 16 ? 16 : alignof(T), label, kAllocateOptionNone, file, line);
    return new (memory) T(std::forward<Args>(args)...);
}

template<class T>
void QuorlDelete(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeMemory(const_cast<void*>(static_cast<const void*>(object)), label);
}

#define QUORL_NEW(T, label, ...) QuorlNew<T>((label), __FILE__, __LINE__ __VA_OPT__(,) __VA_ARGS__)
#define QUORL_DELETE(ptr, label) QuorlDelete((ptr), (label))
