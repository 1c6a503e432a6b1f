#pragma once
#include <cstddef>
#include <cstdint>

// Bob Jenkins' SpookyHash V2, 128-bit form. The two seeds are replaced by the two result halves.
void SpookyHashV2Hash128(const void* bytes, size_t length, uint64_t* seed1, uint64_t* seed2);
