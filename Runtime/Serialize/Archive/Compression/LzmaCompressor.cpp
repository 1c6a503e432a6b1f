#include "Runtime/Serialize/Archive/Compression/LzmaCompressor.h"

#include <algorithm>
#include <cstring>
#include <lzma/LzmaEnc.h>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/Archive/Compression/LzmaAllocator.h"

namespace
{
struct LzmaCompressStream
{
    int level = 5;
    std::vector<unsigned char> input;
    std::vector<unsigned char> output;
    size_t outputHandedOut = 0;
    bool encoded = false;
};

bool EncodeLzma(const void* source, size_t sourceSize, void* destination, size_t& destinationSize, int level)
{
    if (destinationSize < LZMA_PROPS_SIZE)
        return false;
    CLzmaEncProps properties;
    LzmaEncProps_Init(&properties);
    properties.level = std::clamp(level, 0, 9);
    properties.reduceSize = sourceSize < 0xFFFFFFFFu ? static_cast<UInt32>(sourceSize) : 0xFFFFFFFFu;
    properties.numThreads = 1;

    Byte* output = static_cast<Byte*>(destination);
    SizeT propertiesSize = LZMA_PROPS_SIZE;
    SizeT dataSize = destinationSize - LZMA_PROPS_SIZE;
    SRes result = LzmaEncode(output + LZMA_PROPS_SIZE, &dataSize, static_cast<const Byte*>(source), sourceSize, &properties,
                             output, &propertiesSize, 0, nullptr, GetLzmaAllocator(), GetLzmaAllocator());
    if (result != SZ_OK || propertiesSize != LZMA_PROPS_SIZE)
        return false;
    destinationSize = LZMA_PROPS_SIZE + dataSize;
    return true;
}

bool EncodeGatheredInput(LzmaCompressStream& stream, const LzmaCompressor& compressor)
{
    size_t capacity = compressor.GetMaxCompressedSize(stream.input.size());
    stream.output.resize(capacity);
    if (!EncodeLzma(stream.input.data(), stream.input.size(), stream.output.data(), capacity, stream.level))
        return false;
    stream.output.resize(capacity);
    stream.input.clear();
    stream.input.shrink_to_fit();
    stream.encoded = true;
    return true;
}
}

size_t LzmaCompressor::GetMaxCompressedSize(size_t size) const
{
    // Incompressible input grows by a few percent at most; the margin covers the properties and the
    // range coder's flush.
    return size + size / 3 + 128;
}

bool LzmaCompressor::Compress(const void* source, size_t sourceSize, void* destination, size_t& destinationSize, int level) const
{
    return EncodeLzma(source, sourceSize, destination, destinationSize, level);
}

bool LzmaCompressor::CreateStreamContext(void*& context, int level) const
{
    LzmaCompressStream* stream = static_cast<LzmaCompressStream*>(context);
    if (stream != nullptr)
        QUORL_DELETE(stream, kMemFile);
    stream = QUORL_NEW(LzmaCompressStream, kMemFile);
    stream->level = level;
    context = stream;
    return true;
}

void LzmaCompressor::DestroyStreamContext(void* context) const
{
    QUORL_DELETE(static_cast<LzmaCompressStream*>(context), kMemFile);
}

bool LzmaCompressor::CompressStream(void* context, const void* source, size_t& sourceSize, void* destination,
                                    size_t& destinationSize, bool finish) const
{
    LzmaCompressStream* stream = static_cast<LzmaCompressStream*>(context);
    if (stream == nullptr)
        return false;
    if (stream->encoded && sourceSize > 0)
        return false; // the stream was already finished
    if (sourceSize > 0)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(source);
        stream->input.insert(stream->input.end(), bytes, bytes + sourceSize);
    }
    if (finish && !stream->encoded && !EncodeGatheredInput(*stream, *this))
        return false;

    size_t handed = 0;
    if (stream->encoded)
    {
        handed = std::min(destinationSize, stream->output.size() - stream->outputHandedOut);
        std::memcpy(destination, stream->output.data() + stream->outputHandedOut, handed);
        stream->outputHandedOut += handed;
    }
    destinationSize = handed;
    return true;
}
