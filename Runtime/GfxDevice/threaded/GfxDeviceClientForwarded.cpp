// Operations without records of their own: sparse textures, asynchronous uploads, compute buffer
// ids, constant buffers and compute bindings reach the real device on the calling thread, which
// takes the device from the worker for the call when the worker owns it (so every record before
// them has run). Their handles are the real device's own.
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

void GfxDeviceClient::SetTextureShadowSamplingMode(GpuTextureId textureId, int32_t mode)
{
    ForwardOwned([&](GfxDevice& real) { real.SetTextureShadowSamplingMode(textureId, mode); });
}

GfxRectInt GfxDeviceClient::CreateSparseTexture(GpuTextureId id, int32_t width, int32_t height, int32_t format, int32_t
                                                mipCount)
{
    return ForwardOwned([&](GfxDevice& real) { return real.CreateSparseTexture(id, width, height, format, mipCount); });
}

void GfxDeviceClient::UploadSparseTextureTile(GpuTextureId id, int32_t tileX, int32_t tileY, int32_t mip, const uint8_t*
                                              data, size_t dataSize, int32_t rowBytes)
{
    ForwardOwned([&](GfxDevice& real) {
        return real.UploadSparseTextureTile(id, tileX, tileY, mip, data, dataSize, rowBytes);
    });
}

void GfxDeviceClient::ProcessAsyncTextureUploads(int32_t timeSliceMs, int32_t bufferSizeMB)
{
    ForwardOwned([&](GfxDevice& real) { return real.ProcessAsyncTextureUploads(timeSliceMs, bufferSizeMB); });
}

void GfxDeviceClient::WaitAsyncTextureUpload(Texture* texture, AsyncUploadRequest* request, uint32_t completedCount,
                                             int32_t bufferSizeMB)
{
    ForwardOwned([&](GfxDevice& real) {
        return real.WaitAsyncTextureUpload(texture, request, completedCount, bufferSizeMB);
    });
}

ComputeBufferId GfxDeviceClient::CreateComputeBufferId()
{
    return ForwardOwned([&](GfxDevice& real) { return real.CreateComputeBufferId(); });
}

void GfxDeviceClient::FreeComputeBufferId(ComputeBufferId id)
{
    ForwardOwned([&](GfxDevice& real) { return real.FreeComputeBufferId(id); });
}

void GfxDeviceClient::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeBufferId* outIds)
{
    ForwardOwned([&](GfxDevice& real) { return real.CreateComputeConstantBuffers(count, sizes, outIds); });
}

void GfxDeviceClient::DestroyComputeConstantBuffers(int32_t count, ComputeBufferId* ids)
{
    ForwardOwned([&](GfxDevice& real) { return real.DestroyComputeConstantBuffers(count, ids); });
}

void GfxDeviceClient::UpdateComputeConstantBuffers(ComputeProgram* program, const ComputeUniformDesc& uniform, uint32_t
                                                   byteSize, const void* data)
{
    ForwardOwned([&](GfxDevice& real) {
        return real.UpdateComputeConstantBuffers(RealComputeProgramOf(program), uniform, byteSize, data);
    });
}

void GfxDeviceClient::UpdateComputeResources(int32_t count, const ComputeBufferId* ids, uint32_t dirtyMask, const
                                             uint8_t* data, const uint32_t* sizes, const uint32_t* offsets, const
                                             int32_t* bindPoints)
{
    ForwardOwned([&](GfxDevice& real) {
        return real.UpdateComputeResources(count, ids, dirtyMask, data, sizes, offsets, bindPoints);
    });
}

void GfxDeviceClient::SetComputeTextures(const ComputeResourceBindings& bindings)
{
    ForwardOwned([&](GfxDevice& real) { return real.SetComputeTextures(bindings); });
}
