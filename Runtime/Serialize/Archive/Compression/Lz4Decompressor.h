#pragma once
#include "Runtime/Serialize/Archive/Compression/IDecompressor.h"

// Safe LZ4 block decoding through liblz4; serves both LZ4 kinds. No stream form: the stream calls fail.
class Lz4Decompressor : public IDecompressor
{
public:
    CompressionType GetType() const override { return kCompressionLz4; }
    bool Decompress(const void* source, size_t& sourceSize, void* destination, size_t& destinationSize) const override;

    bool CreateStreamContext(void*&) const override { return false; }
    void DestroyStreamContext(void*) const override {}
    bool DecompressStream(void*, const void*, size_t&, void*, size_t&, bool) const override { return false; }
};
