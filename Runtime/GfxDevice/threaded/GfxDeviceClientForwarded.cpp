// Operations without records of their own: names, sparse textures, asynchronous uploads and
// compute reach the real device on the calling thread, which takes the device from the worker
// for the call when the worker owns it. Their handles are the real device's own.
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

void GfxDeviceClient::SetTextureName(GpuTextureId id, const char* name)
{
    ForwardOwned([&](GfxDevice& real) { return real.SetTextureName(id, name); });
}

void GfxDeviceClient::SetTextureShadowSamplingMode(GpuTextureId textureId, int32_t mode)
{
    ForwardOwned([&](GfxDevice& real) { real.SetTextureShadowSamplingMode(textureId, mode); });
}

void GfxDeviceClient::SetBufferName(GfxBuffer* buffer, const char* name)
{
    GfxBuffer* realBuffer = buffer != nullptr ? static_cast<ThreadedBuffer*>(buffer)->real : nullptr;
    ForwardOwned([&](GfxDevice& real) { real.SetBufferName(realBuffer, name); });
}

void GfxDeviceClient::SetGpuProgramName(GpuProgram* program, const char* name)
{
    ForwardOwned([&](GfxDevice& real) { return real.SetGpuProgramName(program, name); });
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

void GfxDeviceClient::UpdateComputeBuffer(ComputeBufferId id, const void* data, uint32_t size)
{
    ForwardOwned([&](GfxDevice& real) { return real.UpdateComputeBuffer(id, data, size); });
}

void GfxDeviceClient::GetComputeBufferData(ComputeBufferId id, void* destination, uint32_t size)
{
    ForwardOwned([&](GfxDevice& real) { return real.GetComputeBufferData(id, destination, size); });
}

void GfxDeviceClient::SetComputeBufferData(ComputeBufferId id, uint32_t counterValue)
{
    ForwardOwned([&](GfxDevice& real) { return real.SetComputeBufferData(id, counterValue); });
}

void GfxDeviceClient::CopyComputeBufferCount(ComputeBufferId source, ComputeBufferId destination, uint32_t
                                             destinationOffset)
{
    ForwardOwned([&](GfxDevice& real) { return real.CopyComputeBufferCount(source, destination, destinationOffset); });
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int32_t index, GpuTextureId textureId)
{
    ForwardOwned([&](GfxDevice& real) { return real.SetRandomWriteTargetTexture(index, textureId); });
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int32_t index, ComputeBufferId bufferId)
{
    ForwardOwned([&](GfxDevice& real) { return real.SetRandomWriteTargetBuffer(index, bufferId); });
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    ForwardOwned([&](GfxDevice& real) { return real.ClearRandomWriteTargets(); });
}

bool GfxDeviceClient::HasRandomWriteTargets()
{
    return ForwardOwned([&](GfxDevice& real) { return real.HasRandomWriteTargets(); });
}

ComputeProgram* GfxDeviceClient::CreateComputeProgram(const uint8_t* code, size_t size)
{
    return ForwardOwned([&](GfxDevice& real) { return real.CreateComputeProgram(code, size); });
}

void GfxDeviceClient::DestroyComputeProgram(ComputeProgram*& program)
{
    ForwardOwned([&](GfxDevice& real) { return real.DestroyComputeProgram(program); });
}

void GfxDeviceClient::ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelResources& resources,
                                                     ComputeKernelConstantBuffers& constantBuffers,
                                                     ComputeKernelUniforms& uniforms, bool update)
{
    ForwardOwned([&](GfxDevice& real) {
        return real.ResolveComputeProgramResources(program, resources, constantBuffers, uniforms, update);
    });
}

void GfxDeviceClient::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeBufferId* outIds)
{
    ForwardOwned([&](GfxDevice& real) { return real.CreateComputeConstantBuffers(count, sizes, outIds); });
}

void GfxDeviceClient::DestroyComputeConstantBuffers(int32_t count, ComputeBufferId* ids)
{
    ForwardOwned([&](GfxDevice& real) { return real.DestroyComputeConstantBuffers(count, ids); });
}

void GfxDeviceClient::CreateComputeBuffer(ComputeBufferId id, size_t count, size_t stride, uint32_t flags)
{
    ForwardOwned([&](GfxDevice& real) { return real.CreateComputeBuffer(id, count, stride, flags); });
}

void GfxDeviceClient::DestroyComputeBuffer(ComputeBufferId id)
{
    ForwardOwned([&](GfxDevice& real) { return real.DestroyComputeBuffer(id); });
}

void GfxDeviceClient::UpdateComputeConstantBuffers(ComputeProgram* program, const ComputeUniformDesc& uniform, uint32_t
                                                   byteSize, const void* data)
{
    ForwardOwned([&](GfxDevice& real) { return real.UpdateComputeConstantBuffers(program, uniform, byteSize, data); });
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

void GfxDeviceClient::PrepareComputeProgram(ComputeProgram* program)
{
    ForwardOwned([&](GfxDevice& real) { return real.PrepareComputeProgram(program); });
}

void GfxDeviceClient::DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z)
{
    ForwardOwned([&](GfxDevice& real) { return real.DispatchCompute(program, x, y, z); });
}

void GfxDeviceClient::DispatchComputeIndirect(ComputeProgram* program, ComputeBufferId buffer, uint32_t offset)
{
    ForwardOwned([&](GfxDevice& real) { return real.DispatchComputeIndirect(program, buffer, offset); });
}

void GfxDeviceClient::DrawNullGeometry(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount)
{
    ForwardOwned([&](GfxDevice& real) { return real.DrawNullGeometry(topology, vertexCount, instanceCount); });
}

void GfxDeviceClient::DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferId buffer, uint32_t offset)
{
    ForwardOwned([&](GfxDevice& real) { return real.DrawNullGeometryIndirect(topology, buffer, offset); });
}

void GfxDeviceClient::SetRenderSurfaceName(RenderSurfaceRef* surface, const char* name)
{
    ForwardOwned([&](GfxDevice& real) { real.SetRenderSurfaceName(RealSurfaceOf(surface), name); });
}
