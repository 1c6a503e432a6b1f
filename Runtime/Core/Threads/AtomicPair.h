#pragma once
#include <cstdint>

// Without a native 16-byte compare-and-swap the compiler would route these operations through
// libatomic, which takes a lock: the structures built on them would no longer be lock-free.
#if !defined(__GCC_HAVE_SYNC_COMPARE_AND_SWAP_16)
#error "The lock-free structures need a native 16-byte compare-and-swap (x86-64: build with -mcx16)"
#endif

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
#endif

struct PointerAndCounter
{
    void* pointer;
    uint64_t counter;
};

inline bool operator==(const PointerAndCounter& a, const PointerAndCounter& b)
{
    return a.pointer == b.pointer && a.counter == b.counter;
}

// A 16-byte cell {pointer, counter} that changes only as one unit. Every change goes through the
// processor's 16-byte compare-and-swap (a full barrier), so pointer and counter never separate.
//
// The single-word loads read what a 16-byte compare-and-swap published: on the processor they
// are ordered after it like any acquire load, but ThreadSanitizer keys synchronisation by the
// address an atomic operation names, and relates neither the second word's address nor a load of
// eight bytes to the sixteen-byte write of the cell. Each such load therefore also acquires on the
// cell's own address, where the compare-and-swap released.
class alignas(16) AtomicPair
{
public:
    AtomicPair() { m_Cell.halves = { nullptr, 0 }; }
    AtomicPair(const AtomicPair&) = delete;
    AtomicPair& operator=(const AtomicPair&) = delete;

    // One consistent snapshot of both words.
    PointerAndCounter Load()
    {
        Bits bits = __sync_val_compare_and_swap(&m_Cell.bits, Bits(0), Bits(0));
        return Unpack(bits);
    }

    // Each word read on its own: the two may come from different moments. Only a first guess for
    // a compare-and-swap loop, which corrects it on its first failure.
    PointerAndCounter LoadGuess() const
    {
        PointerAndCounter guess { __atomic_load_n(&m_Cell.halves.pointer, __ATOMIC_ACQUIRE),
                                  __atomic_load_n(&m_Cell.halves.counter, __ATOMIC_ACQUIRE) };
        AcquireCellForSanitizer();
        return guess;
    }

    void* LoadPointer() const
    {
        void* pointer = __atomic_load_n(&m_Cell.halves.pointer, __ATOMIC_ACQUIRE);
        AcquireCellForSanitizer();
        return pointer;
    }
    uint64_t LoadCounter() const
    {
        uint64_t counter = __atomic_load_n(&m_Cell.halves.counter, __ATOMIC_ACQUIRE);
        AcquireCellForSanitizer();
        return counter;
    }

    // On failure `expected` receives the current value.
    bool CompareExchange(PointerAndCounter& expected, PointerAndCounter desired)
    {
        Bits old = Pack(expected);
        Bits seen = __sync_val_compare_and_swap(&m_Cell.bits, old, Pack(desired));
        if (seen == old)
            return true;
        expected = Unpack(seen);
        return false;
    }

    PointerAndCounter Exchange(PointerAndCounter desired)
    {
        PointerAndCounter current = LoadGuess();
        while (!CompareExchange(current, desired)) {}
        return current;
    }

    void Store(PointerAndCounter desired) { Exchange(desired); }

private:
    typedef unsigned __int128 Bits;

    void AcquireCellForSanitizer() const
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_acquire(const_cast<Cell*>(&m_Cell));
#endif
    }

    static Bits Pack(PointerAndCounter value)
    {
        return (Bits(value.counter) << 64) | Bits(reinterpret_cast<uintptr_t>(value.pointer));
    }
    static PointerAndCounter Unpack(Bits bits)
    {
        return { reinterpret_cast<void*>(static_cast<uintptr_t>(bits)), static_cast<uint64_t>(bits >> 64) };
    }

    union Cell
    {
        Bits bits;
        PointerAndCounter halves;
    } m_Cell;
};

static_assert(sizeof(AtomicPair) == 16 && alignof(AtomicPair) == 16, "one 16-byte unit");
