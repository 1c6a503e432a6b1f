#include "Runtime/Serialize/Archive/Compression/Lz4Compressor.h"

#include <lz4.h>

namespace
{
constexpr size_t kLz4SizeLimit = 2147483647;
}

size_t Lz4Compressor::GetMaxCompressedSize(size_t size) const
{
    if (size > LZ4_MAX_INPUT_SIZE)
        return 0;
    return static_cast<size_t>(LZ4_COMPRESSBOUND(size));
}

bool Lz4Compressor::Compress(const void* source, size_t sourceSize, void* destination, size_t& destinationSize, int) const
{
    if (sourceSize >= kLz4SizeLimit || destinationSize >= kLz4SizeLimit)
        return false;
    // The default entry keeps its hash table on this call's stack and stops at the capacity.
    int written = LZ4_compress_default(static_cast<const char*>(source), static_cast<char*>(destination),
                                       static_cast<int>(sourceSize), static_cast<int>(destinationSize));
    destinationSize = written > 0 ? static_cast<size_t>(written) : 0;
    return written > 0;
}
