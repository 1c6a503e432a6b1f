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
namespace OwnerWord
{
// Room taken in front of the raw block: the word plus 8 bytes that keep the raw block 16-aligned.
inline constexpr size_t kRoom = 16;
inline constexpr uintptr_t kPageSize = 4096;

inline uint64_t For(const void* owner, const void* user)
{
    constexpr uint64_t kSalt = 0x51A7C0DE0DDBA11ull;
    return (reinterpret_cast<uintptr_t>(owner) ^ kSalt) ^ (reinterpret_cast<uintptr_t>(user) * 0x9E3779B97F4A7C15ull);
}

inline uintptr_t PageOffset(const void* user) { return reinterpret_cast<uintptr_t>(user) & (kPageSize - 1); }

// Bytes from the word to the user pointer when the padding is p.
inline constexpr size_t FrontBytes(size_t padding) { return kRoom + padding + AllocationHeader::kHeaderSize; }

// The word's address for one of our live blocks.
inline uint64_t* Slot(void* user) { return reinterpret_cast<uint64_t*>(static_cast<char*>(user) - FrontBytes(AllocationHeader::GetPadding(user))); }

// Whether a block of ours at user with this padding keeps its word (true) or is in the registry.
inline bool FitsInPage(const void* user, size_t padding) { return FrontBytes(padding) <= PageOffset(user); }

// The word is written with release and taken back with acquire, so a block freed on another
// thread orders the writes made before its allocation ahead of the free (as a lock would).
inline void Publish(void* user, uint64_t word) { __atomic_store_n(Slot(user), word, __ATOMIC_RELEASE); }

// Clears a word read as ours; false when it changed meanwhile (freed twice at once).
inline bool Retire(void* user, uint64_t word)
{
    if (__atomic_load_n(Slot(user), __ATOMIC_ACQUIRE) != word)
        return false;
    __atomic_store_n(Slot(user), uint64_t(0), __ATOMIC_RELEASE);
    return true;
}

// Reads the word in front of any pointer: false when the header, padding count or word would lie
// outside the pointer's page (the caller then asks its registry). The bytes read may belong to
// another allocator's block or its user data, which other threads may be writing; the value only
// ever matches our own word, so the read is hidden from the sanitizers.
__attribute__((no_sanitize_address, no_sanitize_thread)) inline bool TryRead(const void* user, uint64_t* word)
{
    const uintptr_t offset = PageOffset(user);
    if (offset < AllocationHeader::kHeaderSize + sizeof(uint32_t))
        return false;
    const char* bytes = static_cast<const char*>(user);
    uint64_t header;
    std::memcpy(&header, bytes - AllocationHeader::kHeaderSize, sizeof(header));
    uint32_t padding = 0;
    if ((header & 1) != 0)
        std::memcpy(&padding, bytes - AllocationHeader::kHeaderSize - sizeof(uint32_t), sizeof(padding));
    if (padding >= kPageSize || FrontBytes(padding) > offset)
        return false;
    std::memcpy(word, bytes - FrontBytes(padding), sizeof(*word));
    return true;
}
}
