// The device client's buffers, draws, skinning, shared releases and textures.
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedRecords.h"

namespace
{
// Null stays null, so draws without an index buffer and empty stream slots pass through unchanged.
GfxBuffer* RealBufferOf(GfxBuffer* buffer)
{
    return buffer != nullptr ? static_cast<ThreadedBuffer*>(buffer)->real : nullptr;
}

GPUSkinPoseBuffer* RealPoseBufferOf(GPUSkinPoseBuffer* buffer)
{
    return buffer != nullptr ? static_cast<ThreadedGPUSkinPoseBuffer*>(buffer)->real : nullptr;
}
}


// The caller gets the proxy at once. On the direct path its real buffer is set on return; on the
// recorded path it is not, and client code must not count on it. Records name the proxy by
// address, so it has to stay in place until its delete command has been played.
GfxBuffer* GfxDeviceClient::CreateIndexBuffer()
{
    ThreadedBuffer* buffer = QUORL_NEW(ThreadedBuffer, kMemGfxThread, kGfxBufferKindIndex);
    RegisterBuffer(buffer);
    if (m_Serialize)
    {
        Record(kGfxCmd_CreateIndexBuffer, buffer);
        m_Writer.Publish();
    }
    else
        buffer->real = m_Real->CreateIndexBuffer();
    return buffer;
}

// Follows the same two paths as CreateIndexBuffer; only the kind and the command differ.
GfxBuffer* GfxDeviceClient::CreateVertexBuffer()
{
    ThreadedBuffer* buffer = QUORL_NEW(ThreadedBuffer, kMemGfxThread, kGfxBufferKindVertex);
    RegisterBuffer(buffer);
    if (m_Serialize)
    {
        Record(kGfxCmd_CreateVertexBuffer, buffer);
        m_Writer.Publish();
    }
    else
        buffer->real = m_Real->CreateVertexBuffer();
    return buffer;
}

void GfxDeviceClient::UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t mode, uint32_t size, const void* data,
                                   uint32_t flags)
{
    ThreadedBuffer* proxy = static_cast<ThreadedBuffer*>(buffer);
    // The proxy keeps usage, mode and size on the client side for both paths, so a later
    // BeginBufferWrite knows the size without waiting for the replay.
    proxy->usage = usage;
    proxy->mode = mode;
    proxy->SetBufferSize(size);
    if (!m_Serialize)
    {
        m_Real->UpdateBuffer(proxy->real, usage, mode, size, data, flags);
        return;
    }
    // The pointer alone may travel only if the caller promises that the data stays valid, and
    // never inside a recording: a display list can be played again long after this call, so it has
    // to hold its own bytes.
    const bool byPointer = (flags & kGfxBufferDataStaysValid) != 0 && !IsRecording();
    // The last two fields tell the reader what follows the record: nothing, the bytes themselves
    // or a pointer to them. Null data is allowed and sets the size without any contents.
    Record(kGfxCmd_UpdateBuffer,
           UpdateBufferRecord { proxy, usage, mode, size, flags, uint32_t(data != nullptr), uint32_t(byPointer) });
    if (data != nullptr)
        m_Writer.WriteData(data, size, byPointer);
    else
        m_Writer.Publish();
}

// On the direct path the real device supplies the memory. When recording, the caller writes into a
// staging block kept on the proxy, and EndBufferWrite sends it. The proxy has a single staging
// slot, so each begin needs its end before the next begin on the same buffer.
void* GfxDeviceClient::BeginBufferWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size)
{
    ThreadedBuffer* proxy = static_cast<ThreadedBuffer*>(buffer);
    if (!m_Serialize)
        return m_Real->BeginBufferWrite(proxy->real, offset, size);
    // Zero offset with zero size stands for the whole buffer: after an UpdateBuffer of 1024 bytes,
    // a call with 0 and 0 gets a block of 1024 bytes. A zero size at another offset is left at
    // zero.
    if (offset == 0 && size == 0)
        size = proxy->GetBufferSize();
    // At least one byte is allocated, even for an empty buffer, because EndBufferWrite takes a
    // null staging pointer to mean that the write began on the real device.
    proxy->staging = static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemGfxThread, std::max<uint32_t>(size, 1), 32));
    proxy->stagingOffset = offset;
    proxy->stagingSize = size;
    return proxy->staging;
}

void GfxDeviceClient::EndBufferWrite(GfxBuffer* buffer, uint32_t bytesWritten)
{
    ThreadedBuffer* proxy = static_cast<ThreadedBuffer*>(buffer);
    // The staging pointer decides the path here, not m_Serialize, so a write ends the way it began
    // even if the mode has changed in between.
    if (proxy->staging == nullptr)
    {
        m_Real->EndBufferWrite(proxy->real, bytesWritten);
        return;
    }
    // With nothing written no record is needed, but the staging block is still freed below.
    if (bytesWritten != 0)
    {
        Record(kGfxCmd_EndBufferWrite, EndBufferWriteRecord { proxy, proxy->stagingOffset, bytesWritten });
        // Copied into the stream, never sent by pointer, because the staging block is freed right
        // after.
        m_Writer.WriteData(proxy->staging, bytesWritten, false);
    }
    QUORL_FREE(kMemGfxThread, proxy->staging);
    proxy->staging = nullptr;
    proxy->stagingOffset = 0;
    proxy->stagingSize = 0;
}

// Null is ignored. On the recorded path the proxy is not deleted here: records written earlier may
// still name it, and the delete command takes its place behind them. Only the direct path frees
// the proxy at once, after its real buffer.
void GfxDeviceClient::DeleteBuffer(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    ThreadedBuffer* proxy = static_cast<ThreadedBuffer*>(buffer);
    UnregisterBuffer(proxy);
    if (m_Serialize)
    {
        Record(kGfxCmd_DeleteBuffer, proxy);
        m_Writer.Publish();
        return;
    }
    if (proxy->real != nullptr)
        m_Real->DeleteBuffer(proxy->real);
    QUORL_DELETE(proxy, kMemGfxThread);
}

VertexDeclaration* GfxDeviceClient::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    // This is a declaration of the client's own cache. The direct draw path turns it into one of
    // the real device with ResolveVertexDeclaration.
    return m_DeclarationCache->GetVertexDeclaration(layout);
}

// The usual draw repeats the last one's inputs: it writes its range alone, and everything else
// is out of line, so that this path saves next to no registers. Only draws recorded for a worker or a
// display list keep their inputs, so a match also says that this draw records.
void GfxDeviceClient::DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                                  const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                                  uint32_t channelMask)
{
    // The short record has room for exactly one range, hence the first test. Three single-range
    // draws in a row with the same inputs become one full DrawBuffers record and two short ones,
    // as long as nothing makes m_SentDrawInputs forget in between.
    if (rangeCount == 1 && m_SentDrawInputs.Matches(indexBuffer, streams, uint32_t(streamCount), declaration, channelMask)) [[likely]]
    {
        m_Writer.WriteRecord(kGfxCmd_DrawBuffersAgain, *ranges);
        m_Writer.PublishBatched();
        BeforeDrawCall();
        return;
    }
    DrawBuffersWithOtherInputs(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channelMask);
}

// Marks the bound surfaces last, when no argument is needed any more: nothing it marks is written
// into the record.
void GfxDeviceClient::DrawBuffersWithOtherInputs(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                                                 const DrawBuffersRange* ranges, int32_t rangeCount,
                                                 VertexDeclaration* declaration, uint32_t channelMask)
{
    if (!RecordsThreadedFamily())
    {
        // The caller's array is const and holds proxies, so the real device gets a temporary copy
        // with each buffer swapped for its real one and the strides unchanged.
        dynamic_array<VertexStreamSource> realStreams(size_t(streamCount), VertexStreamSource(), kMemTempAlloc);
        for (int32_t i = 0; i < streamCount; ++i)
            realStreams[i] = VertexStreamSource { RealBufferOf(streams[i].buffer), streams[i].stride };
        m_Real->DrawBuffers(RealBufferOf(indexBuffer), realStreams.data(), streamCount, ranges, rangeCount,
                            ResolveVertexDeclaration(declaration, *m_Real), channelMask);
        BeforeDrawCall();
        return;
    }
    // The record is written in three parts: the fixed fields, the streams, then the ranges. The
    // two counts in the fixed part are all the reader has to find the length of the rest, so the
    // order and the sizes must match on the reading side. Nothing is published until the last part
    // is in place.
    DrawBuffersRecord* record = m_Writer.WriteCommandAndReserve<DrawBuffersRecord>(kGfxCmd_DrawBuffers);
    record->indexBuffer = indexBuffer;
    record->declaration = declaration;
    record->streamCount = uint32_t(streamCount);
    record->rangeCount = uint32_t(rangeCount);
    record->channelMask = channelMask;
    // With no streams nothing is reserved, not even padding for the alignment of 8, so the reader
    // has to skip this part in the same way.
    if (streamCount != 0)
        std::memcpy(m_Writer.Reserve(uint32_t(streamCount) * sizeof(VertexStreamSource), 8), streams,
                    size_t(streamCount) * sizeof(VertexStreamSource));
    // Done before publishing, while the record is still the writer's: once it is published, the
    // reader may consume it and its space in the ring may be used again. From here on a
    // single-range draw with the same inputs can take the short path of DrawBuffers.
    m_SentDrawInputs.Keep(*record, streams);
    // The usual single range as one item of fixed size (the bytes and place WriteBytes gives it),
    // copied inline instead of through the out-of-line copy of any length.
    if (rangeCount == 1)
        m_Writer.Write(*ranges);
    else
        m_Writer.WriteBytes(ranges, uint32_t(rangeCount) * sizeof(DrawBuffersRange));
    m_Writer.PublishBatched();
    BeforeDrawCall();
}

void GfxDeviceClient::ReleaseSharedMeshData(ThreadSharedObject* data)
{
    // The release is queued behind the records already written, so commands that use the data are
    // played before it is let go. Releasing directly while such commands wait would take the data
    // from under them.
    if (RecordsThreadedFamily())
        Record(kGfxCmd_ReleaseSharedMeshData, data);
    else
        m_Real->ReleaseSharedMeshData(data);
}

void GfxDeviceClient::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    if (RecordsThreadedFamily())
        Record(kGfxCmd_ReleaseSharedTextureData, data);
    else
        m_Real->ReleaseSharedTextureData(data);
}

// Recorded under the render-data command; the mesh and texture releases above have commands of
// their own.
void GfxDeviceClient::ReleaseThreadSharedObject(ThreadSharedObject* object)
{
    if (RecordsThreadedFamily())
        Record(kGfxCmd_ReleaseSharedRenderData, object);
    else
        m_Real->ReleaseThreadSharedObject(object);
}

// Works like the buffer creations, except that the proxy is not registered with the client and
// that RecordsThreadedFamily chooses the path. On the recorded path the real buffer is not yet set
// on return.
GPUSkinPoseBuffer* GfxDeviceClient::CreateGPUSkinPoseBuffer()
{
    ThreadedGPUSkinPoseBuffer* buffer = QUORL_NEW(ThreadedGPUSkinPoseBuffer, kMemGfxThread);
    if (RecordsThreadedFamily())
    {
        Record(kGfxCmd_CreateGPUSkinPoseBuffer, buffer);
        m_Writer.Publish();
    }
    else
        buffer->real = m_Real->CreateGPUSkinPoseBuffer();
    return buffer;
}

// As in DeleteBuffer, the recorded path leaves the proxy alive for the records ahead of the
// delete, and the direct path frees it here.
void GfxDeviceClient::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    ThreadedGPUSkinPoseBuffer* proxy = static_cast<ThreadedGPUSkinPoseBuffer*>(buffer);
    if (RecordsThreadedFamily())
    {
        Record(kGfxCmd_DeleteGPUSkinPoseBuffer, proxy);
        m_Writer.Publish();
        return;
    }
    if (proxy->real != nullptr)
        m_Real->DeleteGPUSkinPoseBuffer(proxy->real);
    QUORL_DELETE(proxy, kMemGfxThread);
}

void GfxDeviceClient::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* boneMatrices, int32_t boneCount)
{
    ThreadedGPUSkinPoseBuffer* proxy = static_cast<ThreadedGPUSkinPoseBuffer*>(buffer);
    // The bone count is kept on the proxy for both paths, ahead of any replay.
    proxy->boneCount = boneCount;
    if (!RecordsThreadedFamily())
    {
        m_Real->UpdateSkinPoseBuffer(proxy->real, boneMatrices, boneCount);
        return;
    }
    Record(kGfxCmd_UpdateSkinPoseBuffer, proxy, boneCount);
    // The matrices are copied into the stream, so the caller may refill its array for the next
    // pose as soon as this returns.
    m_Writer.WriteData(boneMatrices, uint32_t(boneCount) * sizeof(Matrix4x4f), false);
}

// The direct path has to unwrap four proxies: the buffer inside the source stream, the skin
// buffer, the pose buffer and the destination. The record keeps the proxies as they are, because
// their real buffers may not exist yet when it is written.
void GfxDeviceClient::SkinOnGPU(const VertexStreamSource& source, GfxBuffer* skinBuffer, GPUSkinPoseBuffer* poseBuffer,
                                GfxBuffer* destination, int32_t vertexCount, int32_t bonesPerVertex,
                                uint32_t channelMask, bool flush)
{
    if (!RecordsThreadedFamily())
    {
        m_Real->SkinOnGPU(VertexStreamSource { RealBufferOf(source.buffer), source.stride }, RealBufferOf(skinBuffer),
                          RealPoseBufferOf(poseBuffer), RealBufferOf(destination), vertexCount, bonesPerVertex,
                          channelMask, flush);
        return;
    }
    Record(kGfxCmd_SkinOnGPU, SkinRecord { source, skinBuffer, poseBuffer, destination, vertexCount, bonesPerVertex,
                                         channelMask, uint32_t(flush) });
    m_Writer.Publish();
}

void GfxDeviceClient::RegisterNativeTexture(GpuTextureId id, void* nativeTexture)
{
    if (!m_Serialize)
    {
        m_Real->RegisterNativeTexture(id, nativeTexture);
        return;
    }
    // Only the pointer travels, so the native texture has to stay alive until the command has been
    // played.
    Record(kGfxCmd_RegisterNativeTexture, id, nativeTexture);
    m_Writer.Publish();
}

void GfxDeviceClient::UnregisterNativeTexture(GpuTextureId id)
{
    if (!m_Serialize)
    {
        m_Real->UnregisterNativeTexture(id);
        return;
    }
    // Queued in order, so commands written earlier still find the texture registered.
    Record(kGfxCmd_UnregisterNativeTexture, id);
    m_Writer.Publish();
}

// Upload records carry their bytes by the data rule, always copied: the caller's memory may
// change as soon as the call returns.
void GfxDeviceClient::UploadTexture2D(GpuTextureId id, TextureDimension dimension, const uint8_t* data, size_t dataSize,
                                      int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                      uint32_t uploadFlags, int32_t colorSpace)
{
    // The direct call is made only without a worker thread and outside a recording. With a worker,
    // the upload goes through the stream even while m_Serialize is false. The other uploads and
    // the texture copies use the same test, so they keep their order among themselves.
    if (!m_Serialize && !m_Threaded)
    {
        m_Real->UploadTexture2D(id, dimension, data, dataSize, width, height, format, mipCount, uploadFlags, colorSpace);
        return;
    }
    // The record holds the size in 32 bits, so dataSize has to stay below 4 GiB. The same holds
    // for the other uploads.
    Record(kGfxCmd_UploadTexture2D, Upload2DRecord { id, dimension, uint32_t(dataSize), width, height, format, mipCount,
                                                   uploadFlags, colorSpace });
    m_Writer.WriteData(data, uint32_t(dataSize), false);
}

void GfxDeviceClient::UploadTextureSubData2D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                             int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                             int32_t colorSpace)
{
    if (!m_Serialize && !m_Threaded)
    {
        m_Real->UploadTextureSubData2D(id, data, dataSize, mipLevel, x, y, width, height, format, colorSpace);
        return;
    }
    // The size is that of the bytes passed for this rectangle of one mip level, not of the whole
    // texture.
    Record(kGfxCmd_UploadTextureSubData2D,
           UploadSubRecord { id, uint32_t(dataSize), mipLevel, x, y, width, height, format, colorSpace });
    m_Writer.WriteData(data, uint32_t(dataSize), false);
}

void GfxDeviceClient::UploadTextureCube(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t size,
                                        int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace)
{
    if (!m_Serialize && !m_Threaded)
    {
        m_Real->UploadTextureCube(id, data, elementSize, size, format, mipCount, uploadFlags, colorSpace);
        return;
    }
    Record(kGfxCmd_UploadTextureCube,
           UploadCubeRecord { id, uint32_t(elementSize), size, format, mipCount, uploadFlags, colorSpace });
    // The size passed in is that of one face, and the data holds the six faces one after another:
    // an elementSize of 16384 sends 98304 bytes. The product is computed in 32 bits, so all six
    // faces together must fit.
    m_Writer.WriteData(data, uint32_t(elementSize) * 6, false);
}

void GfxDeviceClient::UploadTexture3D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t width,
                                      int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                      uint32_t uploadFlags)
{
    if (!m_Serialize && !m_Threaded)
    {
        m_Real->UploadTexture3D(id, data, dataSize, width, height, depth, format, mipCount, uploadFlags);
        return;
    }
    Record(kGfxCmd_UploadTexture3D,
           Upload3DRecord { id, uint32_t(dataSize), width, height, depth, format, mipCount, uploadFlags });
    // Here dataSize covers the whole volume, so it is not multiplied by the depth.
    m_Writer.WriteData(data, uint32_t(dataSize), false);
}

void GfxDeviceClient::UploadTexture2DArray(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t width,
                                           int32_t height, int32_t layerCount, int32_t format, int32_t mipCount,
                                           uint32_t uploadFlags, int32_t colorSpace)
{
    if (!m_Serialize && !m_Threaded)
    {
        m_Real->UploadTexture2DArray(id, data, elementSize, width, height, layerCount, format, mipCount, uploadFlags,
                                     colorSpace);
        return;
    }
    Record(kGfxCmd_UploadTexture2DArray, UploadArrayRecord { id, uint32_t(elementSize), width, height, layerCount, format,
                                                           mipCount, uploadFlags, colorSpace });
    // As with cubes, elementSize counts a single element, here one layer: 4 layers of 4096 bytes
    // send 16384. The product again has to fit in 32 bits.
    m_Writer.WriteData(data, uint32_t(elementSize) * uint32_t(layerCount), false);
}

void GfxDeviceClient::DeleteTexture(GpuTextureId id)
{
    // Comes first on both paths, so the deferred fences are complete before the deletion is
    // recorded or carried out.
    CompleteDeferredJobFences();
    if (m_Serialize)
        Record(kGfxCmd_DeleteTexture, id);
    else
        m_Real->DeleteTexture(id);
}

void GfxDeviceClient::CopyTexture(GpuTextureId source, GpuTextureId destination)
{
    // Same test as for the uploads: a copy written after an upload of its source is also played
    // after it.
    if (m_Serialize || m_Threaded)
        Record(kGfxCmd_CopyTexture, source, destination);
    else
        m_Real->CopyTexture(source, destination);
}

void GfxDeviceClient::CopyTextureElement(GpuTextureId source, int32_t sourceElement, int32_t sourceMip,
                                         GpuTextureId destination, int32_t destinationElement, int32_t destinationMip)
{
    if (m_Serialize || m_Threaded)
        Record(kGfxCmd_CopyTextureElement,
               CopyElementRecord { source, sourceElement, sourceMip, destination, destinationElement, destinationMip });
    else
        m_Real->CopyTextureElement(source, sourceElement, sourceMip, destination, destinationElement, destinationMip);
}

// One width and height serve both sides, so the record needs no separate size for the destination.
void GfxDeviceClient::CopyTextureRegion(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX,
                                        int32_t sourceY, int32_t width, int32_t height, GpuTextureId destination,
                                        int32_t destinationElement, int32_t destinationMip, int32_t destinationX,
                                        int32_t destinationY)
{
    if (m_Serialize || m_Threaded)
        Record(kGfxCmd_CopyTextureRegion,
               CopyRegionRecord { source, sourceElement, sourceMip, sourceX, sourceY, width, height, destination,
                                  destinationElement, destinationMip, destinationX, destinationY });
    else
        m_Real->CopyTextureRegion(source, sourceElement, sourceMip, sourceX, sourceY, width, height, destination,
                                  destinationElement, destinationMip, destinationX, destinationY);
}
