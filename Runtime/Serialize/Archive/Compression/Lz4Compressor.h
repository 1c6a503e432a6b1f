#pragma once
#include "Runtime/Serialize/Archive/Compression/ICompressor.h"

// LZ4 block compression through liblz4. LZ4 has no stream form here: the stream calls fail.
class Lz4Compressor : public ICompressor
{
public:
    CompressionType GetType() const override { return kCompressionLz4; }
    size_t GetMaxCompressedSize(size_t size) const override;
    bool Compress(const void* source, size_t sourceSize, void* destination, size_t& destinationSize, int level) const override;

    bool CreateStreamContext(void*&, int) const override { return false; }
    void DestroyStreamContext(void*) const override {}
    bool CompressStream(void*, const void*, size_t&, void*, size_t&, bool) const override { return false; }
};
