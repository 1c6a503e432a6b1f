#pragma once
#include <cstddef>

#include "Runtime/Serialize/Archive/Compression/CompressionType.h"

// Decodes data of one CompressionType, either a whole buffer in one call or a continuous stream in
// pieces. Implementations hold no state: one object serves any number of threads; a stream context
// serves one stream on one thread at a time. Every failure is a false result; callers decide what
// to report.
class IDecompressor
{
public:
    virtual ~IDecompressor() = default;

    virtual CompressionType GetType() const = 0;
    // destinationSize holds the capacity on entry and the output length on return.
    virtual bool Decompress(const void* source, size_t& sourceSize, void* destination, size_t& destinationSize) const = 0;

    // Makes a context, or resets the one given.
    virtual bool CreateStreamContext(void*& context) const = 0;
    virtual void DestroyStreamContext(void* context) const = 0;
    // sourceSize returns the bytes consumed, destinationSize the bytes produced.
    virtual bool DecompressStream(void* context, const void* source, size_t& sourceSize, void* destination,
                                  size_t& destinationSize, bool final) const = 0;
};
