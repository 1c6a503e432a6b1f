#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/BaseAllocator.h"

// The 8-byte header in front of blocks that come straight from the platform heap: it holds
// (size << 1) | padded. Padding bytes (0xAA) in front of the header align the user pointer; when
// present their count sits in the 4 bytes directly before the header.
namespace AllocationHeader
{
inline constexpr size_t kHeaderSize = 8;
inline constexpr unsigned char kPaddingByte = 0xAA;
// Eight padding bytes as they lie in memory: 0xAA four times, then the count 8 as 32 bits.
inline constexpr uint64_t kEightBytePadding = std::endian::native == std::endian::little ? 0x00000008AAAAAAAAull : 0xAAAAAAAA00000008ull;

// Raw bytes needed for a block of size bytes at the alignment; false when that overflows.
inline bool RawSize(size_t size, size_t alignment, size_t* rawSize)
{
    return !__builtin_add_overflow(size, alignment - 1 + kHeaderSize, rawSize);
}

inline size_t PaddingFor(const void* raw, size_t alignment)
{
    return (alignment - 1) & (static_cast<uintptr_t>(-8) - reinterpret_cast<uintptr_t>(raw));
}

inline uint64_t& HeaderWord(void* user) { return *reinterpret_cast<uint64_t*>(static_cast<char*>(user) - kHeaderSize); }
inline uint64_t HeaderWord(const void* user) { return *reinterpret_cast<const uint64_t*>(static_cast<const char*>(user) - kHeaderSize); }

inline size_t GetSize(const void* user) { return static_cast<size_t>(HeaderWord(user) >> 1); }

inline size_t GetPadding(const void* user)
{
    if ((HeaderWord(user) & 1) == 0)
        return 0;
    uint32_t padding;
    std::memcpy(&padding, static_cast<const char*>(user) - kHeaderSize - sizeof(uint32_t), sizeof(padding));
    return padding;
}

inline void* GetRaw(void* user) { return static_cast<char*>(user) - kHeaderSize - GetPadding(user); }

// Write for the usual padding (8 bytes: a 16-aligned raw block at 16-byte alignment): four 0xAA
// bytes and the count in one store, then the header.
inline void* WriteEightBytePadded(void* raw, size_t size)
{
    std::memcpy(raw, &kEightBytePadding, sizeof(kEightBytePadding));
    char* user = static_cast<char*>(raw) + sizeof(kEightBytePadding) + kHeaderSize;
    HeaderWord(user) = (static_cast<uint64_t>(size) << 1) | 1u;
    return user;
}

// Writes padding and header into the raw block and answers the user pointer.
inline void* Write(void* raw, size_t size, size_t alignment)
{
    size_t padding = PaddingFor(raw, alignment);
    if (padding == sizeof(uint64_t))
        return WriteEightBytePadded(raw, size);
    char* user = static_cast<char*>(raw) + padding + kHeaderSize;
    if (padding != 0)
    {
        std::memset(raw, kPaddingByte, padding);
        uint32_t stored = static_cast<uint32_t>(padding);
        std::memcpy(user - kHeaderSize - sizeof(uint32_t), &stored, sizeof(stored));
    }
    HeaderWord(user) = (static_cast<uint64_t>(size) << 1) | (padding != 0 ? 1u : 0u);
    return user;
}
}
