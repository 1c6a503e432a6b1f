#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/AllocationHeader.h"

// A word in front of a block's raw memory that names the allocator owning the block, so that
// ownership is answered from the block itself: no lock, no shared table, one cache line that the
// caller is about to touch anyway. The word mixes the owner's address with the block's own user
// pointer, so a stale word copied elsewhere, a freed block (its word is cleared) or another
// allocator's block never matches by accident.
//
// The word and the header are only read where they lie in the user pointer's own page: a foreign
// pointer never makes the check touch a page it does not itself point into. The few blocks whose
// front reaches back into the previous page (about one in a hundred small blocks, every block
// aligned to a page) are answered by the owner's pointer registry instead.
// The reads in front of a pointer that may not be ours are hidden from the sanitizers. Under them
// g++ must neither inline these readers nor clone them (its by-value clone of Peek moved the read
// into the instrumented caller, which then reported a neighbour's freed bytes), so there they
// stay calls of their own; elsewhere they inline as usual.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#define QUORL_UNCHECKED_FRONT_READ __attribute__((noipa, no_sanitize_address, no_sanitize_thread))
#else
#define QUORL_UNCHECKED_FRONT_READ __attribute__((no_sanitize_address, no_sanitize_thread))
#endif

namespace OwnerWord
{
// Room taken in front of the raw block: the word plus 8 bytes that keep the raw block 16-aligned.
inline constexpr size_t kRoom = 16;
inline constexpr uintptr_t kPageSize = 4096;

// The owner's part of its words, worked out once per owner.
inline uint64_t KeyOf(const void* owner)
{
    constexpr uint64_t kSalt = 0x51A7C0DE0DDBA11ull;
    return reinterpret_cast<uintptr_t>(owner) ^ kSalt;
}

inline uint64_t For(uint64_t ownerKey, const void* user) { return ownerKey ^ (reinterpret_cast<uintptr_t>(user) * 0x9E3779B97F4A7C15ull); }

inline uintptr_t PageOffset(const void* user) { return reinterpret_cast<uintptr_t>(user) & (kPageSize - 1); }

// Bytes from the word to the user pointer when the padding is p.
inline constexpr size_t FrontBytes(size_t padding) { return kRoom + padding + AllocationHeader::kHeaderSize; }

// Whether a block whose word lies at base keeps its word (true) or is in the registry: the word
// must lie in the user pointer's own page.
inline bool FitsInPage(const void* base, const void* user)
{
    return ((reinterpret_cast<uintptr_t>(base) ^ reinterpret_cast<uintptr_t>(user)) & ~(kPageSize - 1)) == 0;
}

// The word is written with release and taken back with acquire, so a block freed on another
// thread orders the writes made before its allocation ahead of the free (as a lock would).
inline void Publish(uint64_t* slot, uint64_t word) { __atomic_store_n(slot, word, __ATOMIC_RELEASE); }

// Clears a word read as ours; false when it changed meanwhile (freed twice at once).
inline bool Retire(uint64_t* slot, uint64_t word)
{
    if (__atomic_load_n(slot, __ATOMIC_ACQUIRE) != word)
        return false;
    __atomic_store_n(slot, uint64_t(0), __ATOMIC_RELEASE);
    return true;
}

// Where the word in front of any pointer would lie, decoded once for the whole free path: null
// when the header, padding count or word would lie outside the pointer's page (the caller then
// asks its registry). The bytes read may belong to another allocator's block or its user data,
// which other threads may be writing; the value only ever matches our own word, so the reads are
// hidden from the sanitizers.
QUORL_UNCHECKED_FRONT_READ inline uint64_t* Locate(const void* user)
{
    const uintptr_t offset = PageOffset(user);
    if (offset < AllocationHeader::kHeaderSize + sizeof(uint32_t))
        return nullptr;
    const char* bytes = static_cast<const char*>(user);
    uint64_t header;
    std::memcpy(&header, bytes - AllocationHeader::kHeaderSize, sizeof(header));
    uint32_t padding = 0;
    if ((header & 1) != 0)
        std::memcpy(&padding, bytes - AllocationHeader::kHeaderSize - sizeof(uint32_t), sizeof(padding));
    if (padding >= kPageSize || FrontBytes(padding) > offset)
        return nullptr;
    return reinterpret_cast<uint64_t*>(const_cast<char*>(bytes) - FrontBytes(padding));
}

// Front bytes of the usual block: a 16-aligned platform block and an alignment up to 16 always
// give 8 bytes of padding.
inline constexpr size_t kUsualFrontBytes = FrontBytes(sizeof(uint64_t));

// Locate for the usual block only: null for anything else (a foreign pointer, another padding, a
// front outside the page), which Locate then answers. Hidden from the sanitizers as Locate is.
QUORL_UNCHECKED_FRONT_READ inline uint64_t* LocateUsual(const void* user)
{
    if (PageOffset(user) < kUsualFrontBytes)
        return nullptr;
    const char* bytes = static_cast<const char*>(user);
    uint64_t header;
    uint64_t padding;
    std::memcpy(&header, bytes - AllocationHeader::kHeaderSize, sizeof(header));
    std::memcpy(&padding, bytes - AllocationHeader::kHeaderSize - sizeof(padding), sizeof(padding));
    if ((header & 1) == 0 || padding != AllocationHeader::kEightBytePadding)
        return nullptr;
    return reinterpret_cast<uint64_t*>(const_cast<char*>(bytes) - kUsualFrontBytes);
}

// Reads a word Locate found (see there for why the read is hidden from the sanitizers).
QUORL_UNCHECKED_FRONT_READ inline uint64_t Peek(const uint64_t* slot)
{
    uint64_t word;
    std::memcpy(&word, slot, sizeof(word));
    return word;
}
}
