#pragma once
#include "Runtime/Serialize/Archive/Compression/ICompressor.h"

// LZMA encoding through the LZMA SDK; the output starts with the 5 property bytes, as the decoder
// expects. The SDK's encoder pulls its whole input, so the stream form gathers the input and encodes
// it when asked to finish, then hands the output out in pieces.
class LzmaCompressor : public ICompressor
{
public:
    CompressionType GetType() const override { return kCompressionLzma; }
    size_t GetMaxCompressedSize(size_t size) const override;
    bool Compress(const void* source, size_t sourceSize, void* destination, size_t& destinationSize, int level) const override;

    bool CreateStreamContext(void*& context, int level) const override;
    void DestroyStreamContext(void* context) const override;
    bool CompressStream(void* context, const void* source, size_t& sourceSize, void* destination,
                        size_t& destinationSize, bool finish) const override;
};
