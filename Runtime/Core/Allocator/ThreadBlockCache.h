#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Platform blocks the default heaps freed, kept per thread by size class, so that a thread that
// frees and allocates blocks of like sizes (most work does) takes them back with a pop from a list
// instead of a trip through the platform heap's malloc and free. The blocks are plain platform
// memory that belongs to no heap and no thread: a block freed on another thread than it was made
// on simply joins the freeing thread's lists, and whoever takes a block writes its own front.
//
// Every size class has one capacity, and every block the default heaps ask for is asked at its
// class's capacity (Capacity), so any cached block of a class serves any request of the class.
// A thread keeps at most kThreadBytes in its lists; past that a freed block goes to the platform
// heap. The lists are given back to the platform heap when the thread ends; blocks freed after
// that on the ending thread (by thread-locals destroyed later) go straight back too.
//
// A cached block's first 8 bytes are left as the heap left them (a default heap's cleared owner
// word, so that a stale pointer into the block is still refused); the link to the next block lies
// in the 8 bytes after them.
//
// AddressSanitizer must see every free to find uses after it, so under it nothing is cached.
template<class LowLevel>
class ThreadBlockCache
{
public:
    // Small classes step by 16 bytes with capacities of 16k + 8, the usable sizes of glibc's
    // blocks, so rounding a request up to its class costs no memory there; larger classes step by
    // an eighth of their power of two.
    static constexpr size_t kSmallLimit = 64 * 16 + 8;
    static constexpr uint32_t kSmallClassCount = (kSmallLimit >> 4) + 1;
    // The large classes' first power of two: the usable bytes just past the small classes.
    static constexpr size_t kFirstDoubling = kSmallLimit - 8;
    static constexpr uint32_t kStepsPerDoubling = 8;
    static constexpr uint32_t kLargeDoublings = 3;
    static constexpr uint32_t kClassCount = kSmallClassCount + kStepsPerDoubling * kLargeDoublings;
    // Requests above the last class are neither rounded nor cached.
    static constexpr uint32_t kUncached = kClassCount;
    static constexpr size_t kThreadBytes = 512 * 1024;

    static uint32_t ClassOf(size_t rawSize)
    {
        if (rawSize <= kSmallLimit)
            return static_cast<uint32_t>((rawSize + 7) >> 4);
        return LargeClassOf(rawSize);
    }

    // The platform bytes to ask for a block of rawSize bytes, whose class is sizeClass.
    static size_t Capacity(uint32_t sizeClass, size_t rawSize) { return sizeClass < kClassCount ? kCapacities[sizeClass] : rawSize; }
    static size_t Capacity(size_t rawSize) { return Capacity(ClassOf(rawSize), rawSize); }

    // A cached block of the class, or null (always for kUncached).
    static void* Take(uint32_t sizeClass)
    {
        Lists& lists = t_Lists;
        char* block = lists.heads[sizeClass];
        if (block == nullptr)
            return nullptr;
        lists.heads[sizeClass] = NextOf(block);
        lists.roomBytes += kCapacities[sizeClass];
        return block;
    }

    // Keeps a block that was asked for at Capacity(rawSize) bytes or more, or hands it to the
    // platform heap.
    static void Give(void* block, size_t rawSize)
    {
        const uint32_t sizeClass = ClassOf(rawSize);
        Lists& lists = t_Lists;
        if (sizeClass < kClassCount && kCapacities[sizeClass] <= lists.roomBytes) [[likely]]
        {
            Push(lists, sizeClass, static_cast<char*>(block));
            lists.roomBytes -= kCapacities[sizeClass];
            return;
        }
        GiveWithoutRoom(block, sizeClass, rawSize);
    }

private:
    enum State : uint8_t
    {
        kUnclaimed,
        kOpen,
        kClosed,
    };

    // Plain thread-local data: no constructor, so that reaching it is one offset from the thread
    // pointer. A thread starts with no room: its first keep sets the lists up and arranges for
    // their release at the thread's end.
    struct Lists
    {
        char* heads[kClassCount + 1];
        size_t roomBytes;
        State state;
    };

    struct ReleaseAtThreadEnd
    {
        ~ReleaseAtThreadEnd() { ReleaseAll(); }
    };

    static constexpr size_t kLinkOffset = sizeof(uint64_t);

    static constexpr std::array<size_t, kClassCount> MakeCapacities()
    {
        std::array<size_t, kClassCount> capacities {};
        for (uint32_t sizeClass = 0; sizeClass < kSmallClassCount; ++sizeClass)
            capacities[sizeClass] = sizeClass * 16 + 8;
        for (uint32_t step = 0; step < kStepsPerDoubling * kLargeDoublings; ++step)
        {
            const size_t doubling = kFirstDoubling << (step / kStepsPerDoubling);
            capacities[kSmallClassCount + step] = doubling + (doubling / kStepsPerDoubling) * (step % kStepsPerDoubling + 1) + 8;
        }
        return capacities;
    }
    static constexpr std::array<size_t, kClassCount> kCapacities = MakeCapacities();

    // Out of line: the small classes' arithmetic stays short where it is inlined.
    __attribute__((noinline)) static uint32_t LargeClassOf(size_t rawSize)
    {
        // A capacity is a power of two, some eighths of it and 8 bytes: the doubling and the step
        // are read from the bits of the request less those 8 and one more, so that a request of
        // exactly a capacity falls into that capacity's class.
        const size_t usable = rawSize - 9;
        if (usable >= (kFirstDoubling << kLargeDoublings))
            return kUncached;
        const uint32_t exponent = 63 - static_cast<uint32_t>(__builtin_clzll(usable));
        const uint32_t doubling = exponent - static_cast<uint32_t>(std::countr_zero(kFirstDoubling));
        const uint32_t step = static_cast<uint32_t>(usable >> (exponent - std::countr_zero(kStepsPerDoubling))) & (kStepsPerDoubling - 1);
        return kSmallClassCount + doubling * kStepsPerDoubling + step;
    }

    static char* NextOf(char* block)
    {
        char* next;
        std::memcpy(&next, block + kLinkOffset, sizeof(next));
        return next;
    }

    static void Push(Lists& lists, uint32_t sizeClass, char* block)
    {
        std::memcpy(block + kLinkOffset, &lists.heads[sizeClass], sizeof(char*));
        lists.heads[sizeClass] = block;
    }

    // The lists are full, or not set up yet, or already released.
    __attribute__((noinline)) static void GiveWithoutRoom(void* block, uint32_t sizeClass, size_t rawSize)
    {
        Lists& lists = t_Lists;
        if (kCaching && lists.state == kUnclaimed && sizeClass < kClassCount)
        {
            static thread_local ReleaseAtThreadEnd release;
            (void)release;
            lists.state = kOpen;
            lists.roomBytes = kThreadBytes - kCapacities[sizeClass];
            Push(lists, sizeClass, static_cast<char*>(block));
            return;
        }
        LowLevel::Free(block, Capacity(sizeClass, rawSize));
    }

    static void ReleaseAll()
    {
        Lists& lists = t_Lists;
        for (uint32_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
            while (char* block = lists.heads[sizeClass])
            {
                lists.heads[sizeClass] = NextOf(block);
                LowLevel::Free(block, kCapacities[sizeClass]);
            }
        lists.roomBytes = 0;
        lists.state = kClosed;
    }

#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kCaching = false;
#else
    static constexpr bool kCaching = true;
#endif

    // Initial-exec: one load from the thread block (the engine's code is linked into programs).
    __attribute__((tls_model("initial-exec"))) static inline thread_local Lists t_Lists {};
};
