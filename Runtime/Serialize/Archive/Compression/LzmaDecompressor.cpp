#include "Runtime/Serialize/Archive/Compression/LzmaDecompressor.h"

#include <lzma/LzmaDec.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/Archive/Compression/LzmaAllocator.h"

namespace
{
struct LzmaStreamContext
{
    CLzmaDec decoder;
    bool propertiesRead = false;
};

bool ReadProperties(LzmaStreamContext& stream, const Byte* properties)
{
    LzmaDec_Construct(&stream.decoder);
    if (LzmaDec_Allocate(&stream.decoder, properties, LZMA_PROPS_SIZE, GetLzmaAllocator()) != SZ_OK)
        return false;
    LzmaDec_Init(&stream.decoder);
    stream.propertiesRead = true;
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
        if (sourceSize < LZMA_PROPS_SIZE || !ReadProperties(*stream, input))
            return false;
        consumed = LZMA_PROPS_SIZE;
    }

    Byte* output = static_cast<Byte*>(destination);
    size_t produced = 0;
    while (produced < destinationSize)
    {
        SizeT inputLength = sourceSize - consumed;
        SizeT outputLength = destinationSize - produced;
        ELzmaStatus status;
        SRes result = LzmaDec_DecodeToBuf(&stream->decoder, output + produced, &outputLength, input + consumed, &inputLength,
                                          final ? LZMA_FINISH_END : LZMA_FINISH_ANY, &status);
        if (result != SZ_OK)
            return false;
        consumed += inputLength;
        produced += outputLength;
        if (status == LZMA_STATUS_FINISHED_WITH_MARK || status == LZMA_STATUS_NEEDS_MORE_INPUT)
            break;
    }
    sourceSize = consumed;
    destinationSize = produced;
    return true;
}
