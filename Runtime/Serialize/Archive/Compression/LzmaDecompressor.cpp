#include "Runtime/Serialize/Archive/Compression/LzmaDecompressor.h"

#include <algorithm>
#include <cstring>
#include <lzma/LzmaDec.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/Archive/Compression/LzmaAllocator.h"

namespace
{
struct LzmaStreamContext
{
    CLzmaDec decoder;
    bool propertiesRead = false;
    // The properties may arrive split over pieces of input: they gather here first.
    Byte properties[LZMA_PROPS_SIZE];
    size_t propertiesGathered = 0;
};

constexpr SizeT kFirstDictionarySize = 1 << 16;

// The dictionary grows with the output, doubling, up to the size the stream's properties declare;
// only then does it wrap around. A damaged stream that declares gigabytes costs memory only as
// far as it really decodes. Until the first wrap the history is one run from the start, so the
// decoder reads it the same from a larger buffer.
bool GrowDictionary(CLzmaDec& decoder)
{
    ISzAlloc* allocator = GetLzmaAllocator();
    const SizeT size = std::min<SizeT>(decoder.prop.dicSize, std::max(kFirstDictionarySize, decoder.dicBufSize * 2));
    Byte* grown = static_cast<Byte*>(allocator->Alloc(allocator, size));
    if (grown == nullptr)
        return false;
    if (decoder.dic != nullptr)
    {
        std::memcpy(grown, decoder.dic, decoder.dicPos);
        allocator->Free(allocator, decoder.dic);
    }
    decoder.dic = grown;
    decoder.dicBufSize = size;
    return true;
}

// The decoder's dictionary is this file's (freed by LzmaDec_Free all the same, through the one
// allocator).
bool ReadProperties(LzmaStreamContext& stream, const Byte* properties)
{
    LzmaDec_Construct(&stream.decoder);
    stream.decoder.dicBufSize = 0;
    stream.decoder.dicPos = 0;
    if (LzmaDec_AllocateProbs(&stream.decoder, properties, LZMA_PROPS_SIZE, GetLzmaAllocator()) != SZ_OK)
        return false;
    if (!GrowDictionary(stream.decoder))
    {
        LzmaDec_FreeProbs(&stream.decoder, GetLzmaAllocator());
        return false;
    }
    LzmaDec_Init(&stream.decoder);
    stream.propertiesRead = true;
    return true;
}

// Makes room after the decoded run: a larger dictionary while it is below its declared size,
// else the start of the full one.
bool MakeRoom(CLzmaDec& decoder)
{
    if (decoder.dicPos < decoder.dicBufSize)
        return true;
    if (decoder.dicBufSize < decoder.prop.dicSize)
        return GrowDictionary(decoder);
    decoder.dicPos = 0;
    return true;
}
}

bool LzmaDecompressor::Decompress(const void* source, size_t& sourceSize, void* destination, size_t& destinationSize) const
{
    if (sourceSize < LZMA_PROPS_SIZE)
        return false;
    const Byte* bytes = static_cast<const Byte*>(source);
    SizeT consumed = sourceSize - LZMA_PROPS_SIZE;
    SizeT produced = destinationSize;
    ELzmaStatus status;
    SRes result = LzmaDecode(static_cast<Byte*>(destination), &produced, bytes + LZMA_PROPS_SIZE, &consumed, bytes,
                             LZMA_PROPS_SIZE, LZMA_FINISH_ANY, &status, GetLzmaAllocator());
    if (result != SZ_OK)
        return false;
    sourceSize = consumed + LZMA_PROPS_SIZE;
    destinationSize = produced;
    return true;
}

bool LzmaDecompressor::CreateStreamContext(void*& context) const
{
    LzmaStreamContext* stream = static_cast<LzmaStreamContext*>(context);
    if (stream == nullptr)
        stream = QUORL_NEW(LzmaStreamContext, kMemFile);
    else if (stream->propertiesRead)
        LzmaDec_Free(&stream->decoder, GetLzmaAllocator());
    stream->propertiesRead = false;
    stream->propertiesGathered = 0;
    context = stream;
    return true;
}

void LzmaDecompressor::DestroyStreamContext(void* context) const
{
    LzmaStreamContext* stream = static_cast<LzmaStreamContext*>(context);
    if (stream == nullptr)
        return;
    if (stream->propertiesRead)
        LzmaDec_Free(&stream->decoder, GetLzmaAllocator());
    QUORL_DELETE(stream, kMemFile);
}

bool LzmaDecompressor::DecompressStream(void* context, const void* source, size_t& sourceSize, void* destination,
                                        size_t& destinationSize, bool final) const
{
    LzmaStreamContext* stream = static_cast<LzmaStreamContext*>(context);
    if (stream == nullptr)
        return false;
    const Byte* input = static_cast<const Byte*>(source);
    size_t consumed = 0;
    if (!stream->propertiesRead)
    {
        consumed = std::min(sourceSize, LZMA_PROPS_SIZE - stream->propertiesGathered);
        if (consumed != 0)
            std::memcpy(stream->properties + stream->propertiesGathered, input, consumed);
        stream->propertiesGathered += consumed;
        if (stream->propertiesGathered < LZMA_PROPS_SIZE)
        {
            sourceSize = consumed;
            destinationSize = 0;
            return !final;
        }
        if (!ReadProperties(*stream, stream->properties))
            return false;
    }

    Byte* output = static_cast<Byte*>(destination);
    size_t produced = 0;
    CLzmaDec& decoder = stream->decoder;
    while (produced < destinationSize)
    {
        if (!MakeRoom(decoder))
            return false;
        // Decoded into the dictionary, then copied out; the end is asked for only when the rest
        // of the output fits before the dictionary's end.
        const SizeT start = decoder.dicPos;
        const SizeT wanted = destinationSize - produced;
        const bool fits = wanted <= decoder.dicBufSize - start;
        SizeT inputLength = sourceSize - consumed;
        ELzmaStatus status;
        SRes result = LzmaDec_DecodeToDic(&decoder, fits ? start + wanted : decoder.dicBufSize, input + consumed, &inputLength,
                                          fits && final ? LZMA_FINISH_END : LZMA_FINISH_ANY, &status);
        const SizeT decoded = decoder.dicPos - start;
        std::memcpy(output + produced, decoder.dic + start, decoded);
        consumed += inputLength;
        produced += decoded;
        if (result != SZ_OK)
            return false;
        if (status == LZMA_STATUS_FINISHED_WITH_MARK || status == LZMA_STATUS_NEEDS_MORE_INPUT)
            break;
    }
    sourceSize = consumed;
    destinationSize = produced;
    return true;
}
