#pragma once
#include "Runtime/Serialize/Archive/Compression/IDecompressor.h"

// LZMA decoding through the LZMA SDK: data starts with the 5 property bytes. The stream form keeps
// the dictionary in its context, so a stream of any length is decoded in pieces of any size.
class LzmaDecompressor : public IDecompressor
{
public:
    CompressionType GetType() const override { return kCompressionLzma; }
    bool Decompress(const void* source, size_t& sourceSize, void* destination, size_t& destinationSize) const override;

    bool CreateStreamContext(void*& context) const override;
    void DestroyStreamContext(void* context) const override;
    bool DecompressStream(void* context, const void* source, size_t& sourceSize, void* destination,
                          size_t& destinationSize, bool final) const override;
};
