// Compute work is recorded in order with the draws around it. The client names compute programs
// by handle cells, because in threaded mode the real program exists only once the worker has
// replayed the creation; a display list may carry them whichever way the client runs.
#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/ComputeTypes.h"
#include "Runtime/GfxDevice/GpuTextureId.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedRecords.h"

void GfxDeviceClient::UpdateComputeBuffer(ComputeBufferId id, const void* data, uint32_t size)
{
    if (!m_Serialize)
        return m_Real->UpdateComputeBuffer(id, data, size);
    Record(kGfxCmd_SetComputeBufferData, id, uint64_t(size));
    m_Writer.WriteData(data, size, false);
}

void GfxDeviceClient::GetComputeBufferData(ComputeBufferId id, void* destination, uint32_t size)
{
    if (!m_Serialize)
        return m_Real->GetComputeBufferData(id, destination, size);
    Record(kGfxCmd_GetComputeBufferData, id, uint64_t(size), destination);
    m_Writer.Publish();
    m_Worker->WaitForSignal();
}

void GfxDeviceClient::SetComputeBufferData(ComputeBufferId id, uint32_t counterValue)
{
    if (!m_Serialize)
        return m_Real->SetComputeBufferData(id, counterValue);
    Record(kGfxCmd_SetComputeBufferCounterValue, id, counterValue);
}

void GfxDeviceClient::CopyComputeBufferCount(ComputeBufferId source, ComputeBufferId destination,
                                             uint32_t destinationOffset)
{
    if (!m_Serialize)
        return m_Real->CopyComputeBufferCount(source, destination, destinationOffset);
    Record(kGfxCmd_CopyComputeBufferCount, source, destination, destinationOffset);
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int32_t index, GpuTextureId textureId)
{
    m_RandomWriteTargetsBound = true;
    if (!m_Serialize)
        return m_Real->SetRandomWriteTargetTexture(index, textureId);
    Record(kGfxCmd_SetRandomWriteTargetTexture, index, textureId);
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int32_t index, ComputeBufferId bufferId)
{
    m_RandomWriteTargetsBound = true;
    if (!m_Serialize)
        return m_Real->SetRandomWriteTargetBuffer(index, bufferId);
    Record(kGfxCmd_SetRandomWriteTargetBuffer, index, bufferId);
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    m_RandomWriteTargetsBound = false;
    if (!m_Serialize)
        return m_Real->ClearRandomWriteTargets();
    Record(kGfxCmd_ClearRandomWriteTargets);
}

bool GfxDeviceClient::HasRandomWriteTargets()
{
    return m_RandomWriteTargetsBound;
}

ComputeProgram* GfxDeviceClient::CreateComputeProgram(const uint8_t* code, size_t size)
{
    ThreadedComputeProgram* cell = QUORL_NEW(ThreadedComputeProgram, kMemGfxThread);
    if (!m_Serialize)
    {
        cell->real = m_Real->CreateComputeProgram(code, size);
        return cell;
    }
    Record(kGfxCmd_CreateComputeProgram, static_cast<ComputeProgram*>(cell), uint64_t(size));
    m_Writer.WriteData(code, uint32_t(size), false);
    return cell;
}

void GfxDeviceClient::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program == nullptr)
        return;
    if (m_Serialize)
        Record(kGfxCmd_DestroyComputeProgram, program);
    else
        DestroyComputeProgramCell(*m_Real, program);
    program = nullptr;
}

void GfxDeviceClient::ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelResources& resources,
                                                     ComputeKernelConstantBuffers& constantBuffers,
                                                     ComputeKernelUniforms& uniforms, bool update)
{
    if (!m_Serialize)
        return m_Real->ResolveComputeProgramResources(RealComputeProgramOf(program), resources, constantBuffers,
                                                      uniforms, update);
    Record(kGfxCmd_ResolveComputeProgramResources,
           ResolveComputeRecord { program, &resources, &constantBuffers, &uniforms, uint8_t(update) });
    m_Writer.Publish();
    m_Worker->WaitForSignal();
}

void GfxDeviceClient::CreateComputeBuffer(ComputeBufferId id, size_t count, size_t stride, uint32_t flags)
{
    if (!m_Serialize)
        return m_Real->CreateComputeBuffer(id, count, stride, flags);
    Record(kGfxCmd_CreateComputeBuffer, id, uint64_t(count), uint64_t(stride), flags);
}

void GfxDeviceClient::DestroyComputeBuffer(ComputeBufferId id)
{
    if (id == 0)
        return;
    if (!m_Serialize)
        return m_Real->DestroyComputeBuffer(id);
    Record(kGfxCmd_DestroyComputeBuffer, id);
}

void GfxDeviceClient::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeBufferId* outIds)
{
    if (!m_Serialize)
        return m_Real->CreateComputeConstantBuffers(count, sizes, outIds);
    Record(kGfxCmd_CreateComputeConstantBuffers, uint32_t(count));
    for (int32_t i = 0; i < count; ++i)
    {
        outIds[i] = NextComputeBufferId();
        m_Writer.Write(outIds[i]);
        m_Writer.Write(sizes[i]);
    }
}

void GfxDeviceClient::DestroyComputeConstantBuffers(int32_t count, ComputeBufferId* ids)
{
    if (!m_Serialize)
        return m_Real->DestroyComputeConstantBuffers(count, ids);
    Record(kGfxCmd_DestroyComputeConstantBuffers, uint32_t(count));
    m_Writer.WriteBytes(ids, uint32_t(count) * sizeof(ComputeBufferId));
    std::fill(ids, ids + count, ComputeBufferId(0));
}

namespace
{
// The bytes of the constant-buffer data the dirty buffers read: the devices upload only those.
uint32_t DirtyConstantDataSize(int32_t count, uint32_t dirtyMask, const uint32_t* sizes, const uint32_t* offsets)
{
    uint32_t end = 0;
    for (int32_t i = 0; i < count && i < 32; ++i)
        if ((dirtyMask & (1u << i)) != 0)
            end = std::max(end, offsets[i] + sizes[i]);
    return end;
}
}

void GfxDeviceClient::UpdateComputeResources(int32_t count, const ComputeBufferId* ids, uint32_t dirtyMask,
                                             const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                             const int32_t* bindPoints)
{
    if (count <= 0)
        return;
    if (!m_Serialize)
        return m_Real->UpdateComputeResources(count, ids, dirtyMask, data, sizes, offsets, bindPoints);
    Record(kGfxCmd_UpdateComputeConstantBuffers, uint32_t(count), dirtyMask);
    for (int32_t i = 0; i < count; ++i)
        m_Writer.Write(ConstantBufferUpdateRecord { ids[i], sizes[i], offsets[i], bindPoints[i] });
    const uint32_t dataSize = DirtyConstantDataSize(count, dirtyMask, sizes, offsets);
    m_Writer.Write(uint64_t(dataSize));
    m_Writer.WriteData(data, dataSize, false);
}

void GfxDeviceClient::SetComputeTextures(const ComputeResourceBindings& bindings)
{
    if (!m_Serialize)
        return m_Real->SetComputeTextures(bindings);
    Record(kGfxCmd_UpdateComputeResources, uint32_t(bindings.textures.size()));
    m_Writer.WriteBytes(bindings.textures.data(), uint32_t(bindings.textures.size() * sizeof(ComputeTextureBinding)));
    for (const dynamic_array<ComputeBufferBinding>* list : { &bindings.readBuffers, &bindings.written })
    {
        m_Writer.Write(uint32_t(list->size()));
        m_Writer.WriteBytes(list->data(), uint32_t(list->size() * sizeof(ComputeBufferBinding)));
    }
}

void GfxDeviceClient::PrepareComputeProgram(ComputeProgram* program)
{
    if (program == nullptr)
        return;
    if (!m_Serialize)
        return m_Real->PrepareComputeProgram(RealComputeProgramOf(program));
    Record(kGfxCmd_NotifyComputeProgram, program);
}

void GfxDeviceClient::DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z)
{
    if (program == nullptr)
        return;
    if (!m_Serialize)
        return m_Real->DispatchCompute(RealComputeProgramOf(program), x, y, z);
    Record(kGfxCmd_DispatchComputeProgram, program, x, y, z);
}

void GfxDeviceClient::DispatchComputeIndirect(ComputeProgram* program, ComputeBufferId buffer, uint32_t offset)
{
    if (program == nullptr)
        return;
    if (!m_Serialize)
        return m_Real->DispatchComputeIndirect(RealComputeProgramOf(program), buffer, offset);
    Record(kGfxCmd_DispatchComputeProgramIndirect, program, buffer, offset);
}

void GfxDeviceClient::DrawNullGeometry(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount)
{
    if (!m_Serialize)
        return m_Real->DrawNullGeometry(topology, vertexCount, instanceCount);
    Record(kGfxCmd_DrawNullGeometry, topology, vertexCount, instanceCount);
}

void GfxDeviceClient::DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferId buffer, uint32_t offset)
{
    if (!m_Serialize)
        return m_Real->DrawNullGeometryIndirect(topology, buffer, offset);
    Record(kGfxCmd_DrawNullGeometryIndirect, topology, buffer, offset);
}
