#pragma once
#include <cstddef>

#include "Runtime/Serialize/Archive/Compression/CompressionType.h"

// Encodes data of one CompressionType, either a whole buffer in one call or a continuous stream in
// pieces. Implementations hold no state: one object serves any number of threads; a stream context
// serves one stream on one thread at a time.
class ICompressor
{
public:
    virtual ~ICompressor() = default;

    virtual CompressionType GetType() const = 0;
    // Worst-case output size for an input size.
    virtual size_t GetMaxCompressedSize(size_t size) const = 0;
    // destinationSize holds the capacity on entry and the output length on return.
    virtual bool Compress(const void* source, size_t sourceSize, void* destination, size_t& destinationSize, int level) const = 0;

    virtual bool CreateStreamContext(void*& context, int level) const = 0;
    virtual void DestroyStreamContext(void* context) const = 0;
    // sourceSize returns the bytes consumed, destinationSize the bytes produced; finish asks for all
    // remaining output.
    virtual bool CompressStream(void* context, const void* source, size_t& sourceSize, void* destination,
                                size_t& destinationSize, bool finish) const = 0;
};
