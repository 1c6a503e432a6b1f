// Operations without records of their own: sparse textures, asynchronous uploads and one uniform
// of a compute program reach the real device on the calling thread, which takes the device from
// the worker for the call when the worker owns it (so every record before them has run). Their
// handles are the real device's own.
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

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

void GfxDeviceClient::UpdateComputeConstantBuffers(ComputeProgram* program, const ComputeUniformDesc& uniform, uint32_t
                                                   byteSize, const void* data)
{
    ForwardOwned([&](GfxDevice& real) {
        return real.UpdateComputeConstantBuffers(RealComputeProgramOf(program), uniform, byteSize, data);
    });
}
