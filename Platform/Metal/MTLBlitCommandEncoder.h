/*
 * Declares the encoder for mipmap generation and for copies between textures or between buffers.
 * Its constructor is private, so outside code gets one from MTLCommandBuffer::blitCommandEncoder.
 */
#pragma once

#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTypes.h"

class MTLBuffer;
class MTLCommandBuffer;
class MTLTexture;

class MTLBlitCommandEncoder : public MTLObject
{
public:
    void generateMipmapsForTexture(MTLTexture* texture);
    void copyFromTexture(MTLTexture* source, uint64_t sourceSlice, uint64_t sourceLevel, MTLOrigin sourceOrigin, MTLSize size,
                         MTLTexture* destination, uint64_t destinationSlice, uint64_t destinationLevel,
                         MTLOrigin destinationOrigin);
    void copyFromBuffer(MTLBuffer* source, uint64_t sourceOffset, MTLBuffer* destination, uint64_t destinationOffset,
                        uint64_t size);
    void endEncoding();

private:
    friend class MTLCommandBuffer;
    explicit MTLBlitCommandEncoder(MTLCommandBuffer* commandBuffer) : m_CommandBuffer(commandBuffer) {}

    /* A plain pointer that takes no reference: it stays valid only while someone else keeps the
       command buffer alive. */
    MTLCommandBuffer* m_CommandBuffer;
};
