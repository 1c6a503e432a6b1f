#pragma once
#include <cstddef>
#include <cstdint>

// MurmurHash64A (multiplier 0xc6a4a7935bd1e995, shift 47).
uint64_t MurmurHash64A(const void* bytes, size_t length, uint64_t seed);
// The incremental 32-bit MurmurHash2A: the length is mixed in last, not first.
uint32_t MurmurHash2A(const void* bytes, size_t length, uint32_t seed);
// The published 32-bit MurmurHash2: the length is mixed into the seed first.
uint32_t MurmurHash2(const void* bytes, size_t length, uint32_t seed);
