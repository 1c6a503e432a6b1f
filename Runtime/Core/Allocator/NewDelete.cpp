// The program's global allocation operators: every object allocation goes through the router
// under the NewDelete label.
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
// Serves the operators that take no std::align_val_t. A type aligned more strictly reaches the
// overloads that carry its own alignment.
constexpr size_t kNewAlignment = 16;

// The router has already printed the out-of-memory report; callers of new never test for null.
void* AllocateOrThrow(size_t size, size_t alignment, const char* file)
{
    // A zero-byte new must still answer a non-null pointer that differs from other live blocks, so
    // size 0 asks for 4 bytes. An operator cannot see who called it: a fixed text goes in place of
    // the file name, and 0 in place of the line.
    void* result = AllocateMemory(size == 0 ? 4 : size, alignment, kMemNewDelete, kAllocateOptionNone, file, 0);
    if (result == nullptr)
        throw std::bad_alloc();
    return result;
}

// For the nothrow operators: a null result goes back to the caller, who must test for it, where
// AllocateOrThrow would raise std::bad_alloc.
void* AllocateOrNull(size_t size, size_t alignment) noexcept
{
    return AllocateMemory(size, alignment, kMemNewDelete, kAllocateOptionNone, "Overloaded New", 0);
}

size_t AlignmentOf(std::align_val_t alignment) { return static_cast<size_t>(alignment); }
}

// Defining these replaces the library's operators for the whole program, so standard containers
// using std::allocator allocate here too.
void* operator new(size_t size) { return AllocateOrThrow(size, kNewAlignment, "Overloaded New"); }
void* operator new[](size_t size) { return AllocateOrThrow(size, kNewAlignment, "Overloaded New[]"); }
void* operator new(size_t size, std::align_val_t alignment) { return AllocateOrThrow(size, AlignmentOf(alignment), "Overloaded New"); }
void* operator new[](size_t size, std::align_val_t alignment) { return AllocateOrThrow(size, AlignmentOf(alignment), "Overloaded New[]"); }

void* operator new(size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, kNewAlignment); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, kNewAlignment); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return AllocateOrNull(size, AlignmentOf(alignment)); }
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return AllocateOrNull(size, AlignmentOf(alignment)); }

// Each form of delete frees under kMemNewDelete, the label both helpers allocate with, since a
// block must be freed under its own label.
void operator delete(void* pointer) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
void operator delete[](void* pointer) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
// The compiler picks among the sized and aligned forms by what it knows of the type. The extra
// arguments are dropped, because pointer and label are all the free takes.
void operator delete(void* pointer, size_t) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
void operator delete[](void* pointer, size_t) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
void operator delete(void* pointer, std::align_val_t) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
void operator delete[](void* pointer, std::align_val_t) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
void operator delete(void* pointer, size_t, std::align_val_t) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
// A delete expression never picks the nothrow forms. They run when a constructor throws after new
// (std::nothrow) has obtained the memory.
void operator delete(void* pointer, const std::nothrow_t&) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { FreeMemoryNoexcept(pointer, kMemNewDelete); }
