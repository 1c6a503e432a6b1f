#pragma once
#include <cstdint>

// How a block of an archive is stored: the low 6 bits of the header flags and of each block's flags.
enum CompressionType : uint32_t
{
    kCompressionNone = 0,
    kCompressionLzma = 1,  // 5 bytes of LZMA properties, then the LZMA data
    kCompressionLz4 = 2,
    kCompressionLz4HC = 3, // a second kind of LZ4 block, decoded exactly like kCompressionLz4
};

constexpr uint32_t kCompressionTypeMask = 0x3F;
// Types at or above this have no decoder.
constexpr uint32_t kCompressionTypeCount = 4;
