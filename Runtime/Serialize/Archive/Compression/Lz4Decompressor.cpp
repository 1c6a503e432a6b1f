#include "Runtime/Serialize/Archive/Compression/Lz4Decompressor.h"

#include <lz4.h>

namespace
{
constexpr size_t kLz4DecodeSizeLimit = 2147483646;
}

bool Lz4Decompressor::Decompress(const void* source, size_t& sourceSize, void* destination, size_t& destinationSize) const
{
    if (sourceSize > kLz4DecodeSizeLimit || destinationSize > kLz4DecodeSizeLimit)
        return false;
    int produced = LZ4_decompress_safe(static_cast<const char*>(source), static_cast<char*>(destination),
                                       static_cast<int>(sourceSize), static_cast<int>(destinationSize));
    destinationSize = produced > 0 ? static_cast<size_t>(produced) : 0;
    return produced > 0;
}
