#pragma once
// Every allocation the kit makes goes through the memory functions installed here (the host's
// allocator, when it installed one), tagged with the kind of memory.
#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
// Installs the host's memory functions; null functions restore the built-in ones. Call it before
// the first system is created.
Result Memory_Initialize(MemoryAllocFunction alloc, MemoryReallocFunction realloc, MemoryFreeFunction free);

void* KitAllocate(size_t size, MemoryType type);
void* KitReallocate(void* pointer, size_t size, MemoryType type);
void KitFree(void* pointer, MemoryType type);

// Base of the kit's own objects: their memory comes from the installed functions.
struct KitObject
{
    static void* operator new(size_t size);
    static void operator delete(void* pointer);
};

template <typename T, MemoryType Type = MEMORY_NORMAL>
struct KitStdAllocator
{
    typedef T value_type;
    KitStdAllocator() = default;
    template <typename U>
    KitStdAllocator(const KitStdAllocator<U, Type>&) {}
    template <typename U>
    struct rebind
    {
        typedef KitStdAllocator<U, Type> other;
    };
    T* allocate(size_t count)
    {
        void* memory = KitAllocate(count * sizeof(T), Type);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pointer, size_t) { KitFree(pointer, Type); }
    bool operator==(const KitStdAllocator&) const { return true; }
    bool operator!=(const KitStdAllocator&) const { return false; }
};

template <typename T, MemoryType Type = MEMORY_NORMAL>
using KitVector = std::vector<T, KitStdAllocator<T, Type>>;

typedef std::basic_string<char, std::char_traits<char>, KitStdAllocator<char>> KitString;

// Decoded sample data.
typedef KitVector<float, MEMORY_SAMPLEDATA> SampleBuffer;
typedef KitVector<float, MEMORY_DSP_BUFFER> MixBuffer;
typedef KitVector<unsigned char, MEMORY_STREAM_FILE> ByteBuffer;
}
