#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/Archive/Compression/Lz4Compressor.h"
#include "Runtime/Serialize/Archive/Compression/Lz4Decompressor.h"
#include "Runtime/Serialize/Archive/Compression/LzmaCompressor.h"
#include "Runtime/Serialize/Archive/Compression/LzmaDecompressor.h"

ICompressor* CreateCompressor(CompressionType type, MemoryLabel label)
{
    return type == kCompressionLz4 ? QUORL_NEW(Lz4Compressor, label) : nullptr;
}

ICompressor* CreateAuthoringCompressor(CompressionType type, MemoryLabel label)
{
    return type == kCompressionLzma ? QUORL_NEW(LzmaCompressor, label) : CreateCompressor(type, label);
}

IDecompressor* CreateDecompressor(CompressionType type, MemoryLabel label)
{
    switch (type)
    {
        case kCompressionLzma: return QUORL_NEW(LzmaDecompressor, label);
        case kCompressionLz4:
        case kCompressionLz4HC: return QUORL_NEW(Lz4Decompressor, label);
        default: return nullptr;
    }
}
