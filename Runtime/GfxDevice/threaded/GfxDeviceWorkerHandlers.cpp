// What the worker does for each record: read its items in the order the client wrote them, put
// the real objects in place of the client's proxies and call the real device.
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/GfxDevice/ComputeTypes.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/threaded/ThreadedProxies.h"
#include "Runtime/GfxDevice/threaded/ThreadedRecords.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
// Turns the client's buffer pointer into the device's own. The static_cast is unchecked, so a
// non-null pointer in a record must name a ThreadedBuffer. Null passes through as null, which lets
// a draw without an index buffer or a skinning record without a source use the same path.
GfxBuffer* RealBuffer(GfxBuffer* buffer)
{
    return buffer != nullptr ? static_cast<ThreadedBuffer*>(buffer)->real : nullptr;
}

// Looks up the real state behind a client state when the set command runs, not when it was
// recorded. The matching create command stands earlier in the stream and has filled real by then.
// A null state stays null and reaches the device as null.
template<class Base> const Base* RealState(const Base* state)
{
    return state != nullptr ? static_cast<const ClientStateRecord<Base>*>(state)->real : nullptr;
}

// Reads a state pointer and gives write access to the client's record behind it. The stream
// carries a pointer to const Base, so the value must be read as that type before it is cast down;
// the const is dropped because the create commands store the new device object in the record's
// real field.
template<class Base> ClientStateRecord<Base>* StateRecord(GfxCommandReader& r)
{
    return const_cast<ClientStateRecord<Base>*>(static_cast<const ClientStateRecord<Base>*>(r.Read<const Base*>()));
}
}

// Performs one record whose id has already been read. The two display list commands are handled
// here because they change the playback itself, while the other handlers need only its reader.
// False means that no handler took the id, and then the length of the record is unknown.
bool GfxDeviceWorker::ExecuteCommand(Playback& playback, GfxCommandId id)
{
    GfxCommandReader& r = playback.reader;
    switch (id)
    {
        case kGfxCmd_PlayDisplayList:
        {
            ThreadedDisplayList* list = r.Read<ThreadedDisplayList*>();
            // The patch values follow the list pointer in the stream that holds the play command.
            // They have to be taken from it before PlayDisplayList moves this playback on to the
            // list's own stream.
            list->ReadPatchValues(r);
            PlayDisplayList(playback, list);
            return true;
        }
        case kGfxCmd_EndDisplayList:
            // At level 0 no list is being played, so there is nothing to return to. The command
            // then counts as not handled instead of taking the level below zero.
            if (playback.level == 0)
                return false;
            EndDisplayList(playback);
            return true;
        default:
            break;
    }
    // The helpers are tried in turn, and the first that knows the id ends the chain. This works
    // because their default branches return false before reading from the stream, so the next
    // helper finds the reader still at the record's first item. A SetTextureName id, for example,
    // falls through seven helpers and is performed by the eighth. A new helper has to keep that
    // rule.
    return ExecuteStateCommand(r, id) || ExecuteResourceCommand(r, id) || ExecuteTargetCommand(r, id) ||
           ExecuteFrameCommand(r, id) || ExecuteTextureCommand(r, id) || ExecuteComputeCommand(r, id) || ExecuteComputeBindingCommand(r, id) ||
           ExecuteNameCommand(r, id);
}

// Handles fixed state, matrices, textures, shaders and constants. A case must read exactly the
// items that the client wrote, in type and order, since the next command id is expected right
// behind them; one item too many or too few shifts everything that follows.
bool GfxDeviceWorker::ExecuteStateCommand(GfxCommandReader& r, GfxCommandId id)
{
    GfxThreadableDevice& device = *m_Device;
    switch (id)
    {
        case kGfxCmd_ResetCachedState: device.ResetCachedState(); return true;
        case kGfxCmd_Clear:
        {
            const ClearRecord item = r.Read<ClearRecord>();
            device.Clear(item.flags, item.color, item.depth, item.stencil);
            return true;
        }
        // Booleans travel as whole 32-bit words and are compared with zero here. Reading a bool
        // instead would take a different number of bytes from the stream than was written.
        case kGfxCmd_SetUserBackfaceMode: device.SetUserBackfaceMode(r.Read<uint32_t>() != 0); return true;
        case kGfxCmd_SetForceCullMode: device.SetForceCullMode(r.Read<int32_t>()); return true;
        case kGfxCmd_SetProjectionFlip: device.SetProjectionFlip(r.Read<uint32_t>() != 0); return true;
        case kGfxCmd_CreateBlendState:
        {
            ClientBlendState* record = StateRecord<DeviceBlendState>(r);
            // The result goes into the client's record, not back to the client. The client can
            // hand out the record as its state at once, and later set commands find the device
            // object through RealState. The depth, stencil and raster cases work the same way.
            record->real = device.CreateBlendState(record->descriptor);
            return true;
        }
        case kGfxCmd_CreateDepthState:
        {
            ClientDepthState* record = StateRecord<DeviceDepthState>(r);
            record->real = device.CreateDepthState(record->descriptor);
            return true;
        }
        case kGfxCmd_CreateStencilState:
        {
            ClientStencilState* record = StateRecord<DeviceStencilState>(r);
            record->real = device.CreateStencilState(record->descriptor);
            return true;
        }
        case kGfxCmd_CreateRasterState:
        {
            ClientRasterState* record = StateRecord<DeviceRasterState>(r);
            record->real = device.CreateRasterState(record->descriptor);
            return true;
        }
        case kGfxCmd_SetBlendState: device.SetBlendState(RealState(r.Read<const DeviceBlendState*>())); return true;
        case kGfxCmd_SetDepthState: device.SetDepthState(RealState(r.Read<const DeviceDepthState*>())); return true;
        case kGfxCmd_SetRasterState: device.SetRasterState(RealState(r.Read<const DeviceRasterState*>())); return true;
        case kGfxCmd_SetStencilState:
        {
            // The state is read in its own statement because C++ does not fix the order in which
            // function arguments are evaluated. With both reads inside the call, the reference
            // value could be taken from the stream before the pointer. The handlers below follow
            // the same pattern: at most one read is left in the argument list.
            const DeviceStencilState* state = RealState(r.Read<const DeviceStencilState*>());
            device.SetStencilState(state, r.Read<int32_t>());
            return true;
        }
        case kGfxCmd_SetSRGBWrite: device.SetSRGBWrite(r.Read<uint32_t>() != 0); return true;
        case kGfxCmd_SetWorldMatrix: device.SetWorldMatrix(r.Read<Matrix4x4f>()); return true;
        case kGfxCmd_SetViewMatrix: device.SetViewMatrix(r.Read<Matrix4x4f>()); return true;
        case kGfxCmd_SetProjectionMatrix: device.SetProjectionMatrix(r.Read<Matrix4x4f>()); return true;
        case kGfxCmd_UpdateViewProjectionMatrix: device.UpdateViewProjectionMatrix(); return true;
        case kGfxCmd_SetInvertWinding: device.SetInvertWinding(r.Read<uint32_t>() != 0); return true;
        case kGfxCmd_SetViewport: device.SetViewport(r.Read<GfxRectInt>()); return true;
        case kGfxCmd_SetScissorRect: device.SetScissorRect(r.Read<GfxRectInt>()); return true;
        case kGfxCmd_DisableScissor: device.DisableScissor(); return true;
        case kGfxCmd_SetTextures:
        {
            const ShaderStage stage = ShaderStage(r.Read<uint32_t>());
            const uint32_t count = r.Read<uint32_t>();
            // With a count of 0 no item is read, so the writer must not have written one, and the
            // device gets a null pointer. Otherwise the bindings are used where they lie in the
            // stream memory, without a copy, and are meant only for the length of the call.
            const GfxTextureBinding* bindings =
                static_cast<const GfxTextureBinding*>(count != 0 ? r.ReadItem(count * sizeof(GfxTextureBinding)) : nullptr);
            device.SetTextures(stage, int32_t(count), bindings);
            return true;
        }
        case kGfxCmd_SetTextureParams:
        {
            const TextureParamsRecord item = r.Read<TextureParamsRecord>();
            device.SetTextureParams(item.textureId, item.dimension, item.filterMode, item.wrapMode, item.anisoLevel,
                                    item.mipBias, item.hasMipMap != 0, item.colorSpace, item.compareMode);
            return true;
        }
        case kGfxCmd_SetShaderPropertiesShared:
        {
            ShaderPropertySheet* sheet = r.Read<ShaderPropertySheet*>();
            // The sheet is shared with the client, not copied into the stream. The reference is
            // dropped only after the device call, since releasing it first could destroy the sheet
            // while its values are being read. The device must be done with the sheet when the
            // call returns.
            device.SetShaderPropertiesCopied(*sheet);
            sheet->Release();
            return true;
        }
        case kGfxCmd_SetShaders:
        {
            GpuProgram* program = r.Read<GpuProgram*>();
            const GpuProgramParameters* parameters = r.Read<const GpuProgramParameters*>();
            const uint32_t size = r.Read<uint32_t>();
            // The program and its parameters are passed on as they are, because GPU programs have
            // no proxy on the client side. The parameter values follow as a block of size bytes,
            // and ReadBlock is called even when size is 0, unlike the optional items of
            // SetTextures.
            device.SetShadersThreadable(program, parameters, static_cast<const uint8_t*>(r.ReadBlock(size)));
            return true;
        }
        case kGfxCmd_DestroyShaderProgramData: device.DestroyShaderProgramData(r.Read<ShaderProgramData*>()); return true;
        case kGfxCmd_DestroyGpuProgram: device.DestroyGpuProgram(r.Read<GpuProgram*>()); return true;
        case kGfxCmd_UpdateConstantBuffer:
        {
            const int32_t nameId = r.Read<int32_t>();
            const uint32_t size = r.Read<uint32_t>();
            const bool hasData = r.Read<uint32_t>() != 0;
            // The size is passed on even when no data follows. In that case no block is read and
            // the device gets null, so the flag word decides whether the next bytes in the stream
            // are constants or the next command.
            device.UpdateConstantBuffer(nameId, size, hasData ? r.ReadBlock(size) : nullptr);
            return true;
        }
        case kGfxCmd_SetGlobalDepthBias:
        {
            const float bias = r.Read<float>();
            device.SetGlobalDepthBias(bias, r.Read<float>());
            return true;
        }
        case kGfxCmd_SetWireframe: device.SetWireframe(r.Read<uint32_t>() != 0); return true;
        case kGfxCmd_IssuePluginEventCallback:
        {
            PluginRenderEventFunction callback = r.Read<PluginRenderEventFunction>();
            // The callback is issued at its place in the command order, on the thread that runs
            // this record. Plugin code therefore sees the device after the earlier records and
            // before the later ones, and does not run on the client's thread when a worker thread
            // exists.
            device.IssuePluginEvent(callback, r.Read<int32_t>());
            return true;
        }
        case kGfxCmd_SetActiveDisplay: device.SetActiveDisplay(r.Read<int32_t>()); return true;
        case kGfxCmd_SetActiveContext: device.SetActiveContext(r.Read<void*>()); return true;
        // The command carries no items; it only marks a point where the request queue is served.
        // All requests waiting at that moment are served, not just one. The result is ignored
        // because the queue may already have been emptied between commands or while the worker was
        // idle, and an empty queue is no error.
        case kGfxCmd_CreateGpuProgram: CreateQueuedGpuPrograms(); return true;
        default: return false;
    }
}

// The streams' proxies are resolved at every draw: a buffer the client updated may have a new
// real buffer behind the same proxy.
void GfxDeviceWorker::DrawWithInputs(const DrawBuffersRecord& item, const VertexStreamSource* streams, const DrawBuffersRange* ranges)
{
    GfxThreadableDevice& device = *m_Device;
    // The usual draw keeps its translated streams on the stack and allocates nothing. A
    // streamCount equal to kMaxStreams still fits here; only a larger one takes the temporary
    // array below.
    VertexStreamSource fewStreams[SentDrawInputs::kMaxStreams];
    // Sized by the record's count: a draw may bind any number of streams.
    dynamic_array<VertexStreamSource> manyStreams(kMemTempAlloc);
    VertexStreamSource* realStreams = fewStreams;
    if (item.streamCount > SentDrawInputs::kMaxStreams)
    {
        manyStreams.resize_initialized(item.streamCount, VertexStreamSource());
        realStreams = manyStreams.data();
    }
    // The source array still holds client proxies and may lie in stream memory or in
    // m_SentDrawInputs, so the translated streams go into a separate array. This leaves the kept
    // inputs usable for the next repeated draw. With a streamCount of 0 the loop does not run and
    // a null streams pointer is not touched.
    for (uint32_t i = 0; i < item.streamCount; ++i)
        realStreams[i] = VertexStreamSource { RealBuffer(streams[i].buffer), streams[i].stride };
    device.DrawBuffers(RealBuffer(item.indexBuffer), realStreams, int32_t(item.streamCount), ranges, int32_t(item.rangeCount),
                       ResolveVertexDeclaration(item.declaration, device), item.channelMask);
}

// Handles buffers, draws, dynamic vertex data, shared objects and GPU skinning. Proxies are made
// by the client, but their real member is filled in and their memory is freed here, in stream
// order, so a record never meets a proxy that an earlier record has yet to finish with.
bool GfxDeviceWorker::ExecuteResourceCommand(GfxCommandReader& r, GfxCommandId id)
{
    GfxThreadableDevice& device = *m_Device;
    switch (id)
    {
        case kGfxCmd_CreateIndexBuffer:
        case kGfxCmd_CreateVertexBuffer:
        {
            ThreadedBuffer* proxy = r.Read<ThreadedBuffer*>();
            proxy->real = id == kGfxCmd_CreateIndexBuffer ? device.CreateIndexBuffer() : device.CreateVertexBuffer();
            return true;
        }
        case kGfxCmd_DeleteBuffer:
        {
            ThreadedBuffer* proxy = r.Read<ThreadedBuffer*>();
            if (proxy->real != nullptr)
                device.DeleteBuffer(proxy->real);
            // The proxy is deleted here and not by the client, because records queued before this
            // one may still point to it. It goes even if it never got a real buffer. No record
            // behind this one may name the proxy.
            QUORL_DELETE(proxy, kMemGfxThread);
            return true;
        }
        case kGfxCmd_UpdateBuffer:
        {
            // The data may come by pointer only if the client set kGfxBufferDataStaysValid and the
            // record also says byPointer. One of the two alone is not enough. Without data the
            // size still reaches the device, together with a null pointer.
            const UpdateBufferRecord item = r.Read<UpdateBufferRecord>();
            const void* data =
                item.hasData != 0 ? r.ReadData(item.size, (item.flags & kGfxBufferDataStaysValid) != 0 && item.byPointer)
                                  : nullptr;
            device.UpdateBuffer(item.buffer->real, item.usage, item.mode, item.size, data, item.flags);
            return true;
        }
        case kGfxCmd_EndBufferWrite:
        {
            const EndBufferWriteRecord item = r.Read<EndBufferWriteRecord>();
            // The data is read before the range is checked. If the check fails, the reader already
            // stands behind the whole record and the next command can be read as usual.
            const void* data = r.ReadData(item.size, false);
            GfxBuffer* real = item.buffer->real;
            const uint32_t capacity = real != nullptr ? real->GetBufferSize() : 0;
            // The range is tested by subtraction so that large values cannot wrap. With a capacity
            // of 256, offset 192 and size 64 leave exactly 64 bytes and pass, while size 65 is
            // refused. A 32-bit sum of offset 4294967280 and size 32 would wrap to 16 and look
            // valid; here the offset alone already exceeds the capacity. A proxy without a real
            // buffer has capacity 0, so a write of one byte or more is refused.
            if (item.offset > capacity || item.size > capacity || capacity - item.offset < item.size)
            {
                // A refused write is reported and dropped, but the command still counts as
                // handled. Returning false would mean an unknown id, although this record was read
                // completely.
                ErrorString("Illegal offset/size in BeginBufferWrite()");
                return true;
            }
            // The device may return no memory. The copy is then skipped, and so is EndBufferWrite,
            // which belongs only to a write that was begun.
            if (void* target = device.BeginBufferWrite(real, item.offset, item.size))
            {
                std::memcpy(target, data, item.size);
                device.EndBufferWrite(real, item.size);
            }
            return true;
        }
        case kGfxCmd_DrawBuffers:
        {
            const DrawBuffersRecord item = r.Read<DrawBuffersRecord>();
            const VertexStreamSource* streams = static_cast<const VertexStreamSource*>(
                item.streamCount != 0 ? r.ReadItem(item.streamCount * sizeof(VertexStreamSource), 8) : nullptr);
            const DrawBuffersRange* ranges = static_cast<const DrawBuffersRange*>(
                item.rangeCount != 0 ? r.ReadItem(item.rangeCount * sizeof(DrawBuffersRange)) : nullptr);
            // Keeps the client's proxies, not the device's buffers, for the DrawBuffersAgain
            // records that may follow. Since DrawWithInputs translates them again for each draw, a
            // real buffer replaced in between is picked up. Skipping this call would make the next
            // repeated draw use the inputs of an older one.
            m_SentDrawInputs.Keep(item, streams);
            DrawWithInputs(item, streams, ranges);
            return true;
        }
        case kGfxCmd_DrawBuffersAgain:
        {
            // The short form of a draw carries one range and nothing else. Buffers, streams,
            // declaration and channel mask come from the last full draw record, so a full one must
            // have been executed before it. The record is copied so that setting rangeCount to 1
            // does not alter the kept one.
            const DrawBuffersRange* range = static_cast<const DrawBuffersRange*>(r.ReadItem(sizeof(DrawBuffersRange)));
            DrawBuffersRecord item = m_SentDrawInputs.record;
            item.rangeCount = 1;
            DrawWithInputs(item, m_SentDrawInputs.streams, range);
            return true;
        }
        // The reader itself is handed over, so ThreadedDynamicVBO both reads the items of this
        // record and performs them. Its reading code has to match what it wrote when the chunk was
        // recorded.
        case kGfxCmd_DynamicVBOChunkEnd: ThreadedDynamicVBO::ReplayChunkEnd(device, r); return true;
        case kGfxCmd_DynamicVBOChunkDraw: ThreadedDynamicVBO::ReplayChunkDraw(device, r); return true;
        case kGfxCmd_DynamicVBOFrameStep: device.NextFrameDynamicVBO(r.Read<uint32_t>()); return true;
        // The object dies here, after every earlier record that used it.
        case kGfxCmd_ReleaseSharedMeshData:
        case kGfxCmd_ReleaseSharedTextureData:
        case kGfxCmd_ReleaseSharedRenderData: r.Read<ThreadSharedObject*>()->Release(); return true;
        case kGfxCmd_CreateGPUSkinPoseBuffer: r.Read<ThreadedGPUSkinPoseBuffer*>()->real = device.CreateGPUSkinPoseBuffer(); return true;
        case kGfxCmd_DeleteGPUSkinPoseBuffer:
        {
            ThreadedGPUSkinPoseBuffer* proxy = r.Read<ThreadedGPUSkinPoseBuffer*>();
            if (proxy->real != nullptr)
                device.DeleteGPUSkinPoseBuffer(proxy->real);
            QUORL_DELETE(proxy, kMemGfxThread);
            return true;
        }
        case kGfxCmd_UpdateSkinPoseBuffer:
        {
            ThreadedGPUSkinPoseBuffer* proxy = r.Read<ThreadedGPUSkinPoseBuffer*>();
            const int32_t boneCount = r.Read<int32_t>();
            // The number of bytes is not in the record but follows from the bone count. With 16
            // floats of 4 bytes in a matrix, 30 bones take 1920 bytes.
            const void* bones = r.ReadData(uint32_t(boneCount) * sizeof(Matrix4x4f), false);
            device.UpdateSkinPoseBuffer(proxy->real, static_cast<const Matrix4x4f*>(bones), boneCount);
            return true;
        }
        case kGfxCmd_SkinOnGPU:
        {
            const SkinRecord item = r.Read<SkinRecord>();
            // The pose buffer has its own kind of proxy, so RealBuffer cannot translate it. It may
            // be null like the others, and the device then gets a null pose.
            GPUSkinPoseBuffer* pose =
                item.poseBuffer != nullptr ? static_cast<ThreadedGPUSkinPoseBuffer*>(item.poseBuffer)->real : nullptr;
            device.SkinOnGPU(VertexStreamSource { RealBuffer(item.source.buffer), item.source.stride },
                             RealBuffer(item.skinBuffer), pose, RealBuffer(item.destination), item.vertexCount,
                             item.bonesPerVertex, item.channelMask, item.flush != 0);
            return true;
        }
        default: return false;
    }
}

// Handles render surfaces. The client refers to a surface by its own record, and RealSurfaceOf
// finds the device's record behind it. The device calls here get only the device's records, never
// the client's.
bool GfxDeviceWorker::ExecuteTargetCommand(GfxCommandReader& r, GfxCommandId id)
{
    GfxThreadableDevice& device = *m_Device;
    switch (id)
    {
        case kGfxCmd_AllocRenderSurface:
        {
            // The client has already made its record and may have queued further commands that use
            // it. Only the device's half is created here, and it is reached through real by the
            // records that come later in the stream.
            ClientRenderSurface* record = static_cast<ClientRenderSurface*>(r.Read<RenderSurfaceRef*>());
            record->real = device.AllocRenderSurfaceRecord(r.Read<uint32_t>() != 0);
            return true;
        }
        case kGfxCmd_FreeRenderSurface:
        {
            RenderSurfaceRef* record = r.Read<RenderSurfaceRef*>();
            // If the device never made a record, only the client's half is freed. The client's
            // record must be freed last, because the pointer to the device's half is stored in it.
            if (RealSurfaceOf(record) != nullptr)
                device.FreeRenderSurfaceRecord(RealSurfaceOf(record));
            QUORL_FREE(kMemGfxThread, record);
            return true;
        }
        case kGfxCmd_CreateColorSurfacePlatform:
        case kGfxCmd_CreateDepthSurfacePlatform:
        {
            RenderSurfaceRef* record = r.Read<RenderSurfaceRef*>();
            const int32_t format = r.Read<int32_t>();
            RenderSurfaceRef* real = RealSurfaceOf(record);
            // The client's description and the device's record are separate objects with fields in
            // common. They are brought into line before the platform call, which sees only the
            // device's record.
            CopyCommonSurfaceFields(*real, *record);
            const bool created = id == kGfxCmd_CreateColorSurfacePlatform ? device.CreateColorSurfacePlatform(real, format)
                                                                          : device.CreateDepthSurfacePlatform(real, format);
            // The client has long gone on when creation fails, so no return value can reach it.
            // The failure is noted as a flag on both records instead, which keeps the two in
            // agreement. The client's copy shows it only after this command has run.
            if (!created)
            {
                real->flags |= kSurfaceCreateNoStorage;
                record->flags |= kSurfaceCreateNoStorage;
            }
            return true;
        }
        case kGfxCmd_DestroyRenderSurfacePlatform: device.DestroyRenderSurfacePlatform(RealSurfaceOf(r.Read<RenderSurfaceRef*>())); return true;
        case kGfxCmd_DiscardContents:
        {
            // The device takes the address of a pointer. It gets that of a local variable, so if
            // the call changes the pointer, the client's record does not notice and keeps its real
            // surface.
            RenderSurfaceRef* real = RealSurfaceOf(r.Read<RenderSurfaceRef*>());
            device.DiscardContents(&real);
            return true;
        }
        case kGfxCmd_CopyRenderSurface:
        {
            // The destination comes first in this record, whereas ResolveColorSurface below has
            // the source first. The two reads have the same type, so exchanging them would compile
            // and copy the wrong way.
            RenderSurfaceRef* destination = RealSurfaceOf(r.Read<RenderSurfaceRef*>());
            device.CopyRenderSurfaceRecord(destination, RealSurfaceOf(r.Read<RenderSurfaceRef*>()));
            return true;
        }
        case kGfxCmd_SetRenderTargets:
        {
            // The setup is a local copy, so the client's surfaces can be replaced in place without
            // touching stream memory. Entries from colorCount upwards are not translated. With a
            // colorCount of 2 and a second surface that has no real record, color[0] becomes its
            // real surface and color[1] the back buffer's. Depth is decided on its own, whatever
            // the colors are.
            RenderTargetSetup setup = r.Read<RenderTargetSetup>();
            // A missing surface, or one whose real record does not exist, is the back buffer's.
            for (int32_t i = 0; i < setup.colorCount && i < kMaxColorRenderTargets; ++i)
            {
                RenderSurfaceRef* real = RealSurfaceOf(setup.color[i]);
                setup.color[i] = real != nullptr ? real : device.GetBackBufferColorSurface();
            }
            RenderSurfaceRef* depth = RealSurfaceOf(setup.depth);
            setup.depth = depth != nullptr ? depth : device.GetBackBufferDepthSurface();
            device.SetRenderTargets(setup);
            return true;
        }
        case kGfxCmd_ResolveColorSurface:
        {
            RenderSurfaceRef* source = RealSurfaceOf(r.Read<RenderSurfaceRef*>());
            device.ResolveColorSurface(source, RealSurfaceOf(r.Read<RenderSurfaceRef*>()));
            return true;
        }
        case kGfxCmd_ResolveDepthIntoTexture:
        {
            RenderSurfaceRef* color = RealSurfaceOf(r.Read<RenderSurfaceRef*>());
            device.ResolveDepthIntoTexture(color, RealSurfaceOf(r.Read<RenderSurfaceRef*>()));
            return true;
        }
        case kGfxCmd_SetSurfaceUsageHint:
        {
            RenderSurfaceRef* surface = RealSurfaceOf(r.Read<RenderSurfaceRef*>());
            const int32_t kind = r.Read<int32_t>();
            device.SetSurfaceUsageHint(surface, kind, r.Read<int32_t>());
            return true;
        }
        case kGfxCmd_SetBackBufferSurfaces:
        {
            // The client recorded its own records; the device copies from the ones behind them.
            RenderSurfaceRef* color = RealSurfaceOf(r.Read<RenderSurfaceRef*>());
            device.SetBackBufferColorDepthSurface(color, RealSurfaceOf(r.Read<RenderSurfaceRef*>()));
            return true;
        }
        case kGfxCmd_GrabIntoRenderTexture:
        {
            const GrabRecord item = r.Read<GrabRecord>();
            device.GrabIntoRenderTexture(RealSurfaceOf(item.surface), item.x, item.y, item.width, item.height);
            return true;
        }
        default: return false;
    }
}

// Handles frames, synchronisation with the main thread, statistics, immediate mode and reading
// back pixels. Where a thread waits for a command, the signal comes last in the case, after the
// device call and after results are stored, because the waiting thread may go on at once.
bool GfxDeviceWorker::ExecuteFrameCommand(GfxCommandReader& r, GfxCommandId id)
{
    GfxThreadableDevice& device = *m_Device;
    switch (id)
    {
        case kGfxCmd_BeginFrame: device.BeginFrame(); return true;
        case kGfxCmd_EndFrame: device.EndFrame(); return true;
        case kGfxCmd_PresentFrame:
        {
            const uint32_t flags = r.Read<uint32_t>();
            // The count is not used here but is part of the record. Without this read the next
            // command id would be taken from it.
            r.Read<uint32_t>();  // present count
            device.PresentDeviceFrame();
            // The semaphore is signalled only for presents that carry the flag, and only after the
            // present is done. Signals and waits have to pair up: a signal without a waiter would
            // let a later WaitForPresent return too early, and a missing one would leave it
            // blocked.
            if ((flags & kPresentRecordSignal) != 0)
                m_PresentSemaphore.Signal();
            return true;
        }
        case kGfxCmd_Flush: device.Flush(); return true;
        case kGfxCmd_Finish:
            device.Finish();
            Acknowledge();
            return true;
        // The fence needs no data from the stream. Commands run in order, so when this one is
        // reached, the records before it have been performed, and that is what a thread in
        // WaitOnCPUFence is waiting for.
        case kGfxCmd_InsertCPUFence: CompleteFence(); return true;
        // The command is named from the client's side: the client wants the device, so this thread
        // gives it up. The acknowledgement must follow the release, or the client could try to
        // take over a context that is still bound here.
        case kGfxCmd_AcquireThreadOwnership:
            device.ReleaseThreadOwnership();
            Acknowledge();
            return true;
        // The reverse handover: the client has let go and this thread takes the device back. It
        // also registers itself as the render thread again before the acknowledgement, so both are
        // settled when the waiting client continues.
        case kGfxCmd_ReleaseThreadOwnership:
            device.AcquireThreadOwnership();
            SetRenderThreadId();
            Acknowledge();
            return true;
        case kGfxCmd_Quit:
            // The thread ends: the context must not stay bound to it when the device is destroyed.
            device.ReleaseThreadOwnership();
            // Set before the acknowledgement, so the thread that wakes from WaitForSignal already
            // sees the worker as quitting.
            m_Quit = true;
            Acknowledge();
            return true;
        case kGfxCmd_ResetFrameStats: device.ResetFrameStats(); return true;
        // The reader's wait time is reset together with the start of the timing. EndFrameStats
        // subtracts it, and waits from before this frame must not be counted.
        case kGfxCmd_BeginFrameStats:
            device.BeginFrameTiming();
            r.GetStream()->ResetReaderWaitTime();
            return true;
        case kGfxCmd_EndFrameStats:
            // The timing is closed first and the correction applied to the result. If the frame
            // took 16 ms in all and the reader waited 6 ms of it for commands, 10 ms remain as
            // render thread time.
            device.EndFrameTiming();
            // Time spent waiting for commands is not rendering time.
            device.GetFrameStats().renderThreadFrameTime -= static_cast<float>(r.GetStream()->GetReaderWaitTime());
            return true;
        case kGfxCmd_SaveStats: device.SaveStats(); return true;
        case kGfxCmd_RestoreStats: device.RestoreStats(); return true;
        case kGfxCmd_SynchronizeStats:
        {
            // The snapshot is read by another thread through GetLastFrameStats while the device
            // goes on counting. Copying under the lock keeps a reader holding the same lock from
            // seeing half of one frame's numbers and half of another's.
            std::lock_guard<std::mutex> lock(m_StatsMutex);
            m_StatsSnapshot.CopyDrawStats(device.GetFrameStats());
            return true;
        }
        case kGfxCmd_ImmediateVertex:
        case kGfxCmd_ImmediateNormal:
        case kGfxCmd_ImmediateTexCoordAll:
        {
            // The three commands share one layout, so their floats are read before the id is
            // looked at. Separate declarators in one declaration are evaluated from left to right,
            // which fixes the order x, y, z; three reads as call arguments would not.
            const float x = r.Read<float>(), y = r.Read<float>(), z = r.Read<float>();
            if (id == kGfxCmd_ImmediateVertex)
                device.ImmediateVertex(x, y, z);
            else if (id == kGfxCmd_ImmediateNormal)
                device.ImmediateNormal(x, y, z);
            else
                device.ImmediateTexCoordAll(x, y, z);
            return true;
        }
        case kGfxCmd_ImmediateColor:
        {
            const float red = r.Read<float>(), green = r.Read<float>(), blue = r.Read<float>(), alpha = r.Read<float>();
            device.ImmediateColor(red, green, blue, alpha);
            return true;
        }
        case kGfxCmd_ImmediateTexCoord:
        {
            const int32_t unit = r.Read<int32_t>();
            const float x = r.Read<float>(), y = r.Read<float>(), z = r.Read<float>();
            device.ImmediateTexCoord(unit, x, y, z);
            return true;
        }
        case kGfxCmd_ImmediateBegin:
        {
            const GfxPrimitiveType primitive = r.Read<GfxPrimitiveType>();
            const bool hasBinding = r.Read<uint32_t>() != 0;
            // The binding is in the stream only when the flag word says so, and reading it without
            // the flag would swallow the next command. The device gets the address of a local
            // variable, so it may not hold on to the pointer after the call.
            VertexChannelBinding binding {};
            if (hasBinding)
                binding = r.Read<VertexChannelBinding>();
            device.ImmediateBegin(primitive, hasBinding ? &binding : nullptr);
            return true;
        }
        case kGfxCmd_ImmediateEnd: device.ImmediateEnd(); return true;
        case kGfxCmd_CaptureScreenshot:
        {
            // The result pointer and the destination belong to the thread that asked. They must
            // stay valid until the acknowledgement, which comes only after the result is stored,
            // so the requester can read it as soon as it wakes. ReadbackImage follows the same
            // rule.
            const ScreenshotRecord item = r.Read<ScreenshotRecord>();
            *item.result = device.CaptureScreenshot(item.x, item.y, item.width, item.height, item.destination);
            Acknowledge();
            return true;
        }
        case kGfxCmd_ReadbackImage:
        {
            const ReadbackRecord item = r.Read<ReadbackRecord>();
            *item.result = device.ReadbackImage(*item.image, item.x, item.y, item.width, item.height, item.destX, item.destY);
            Acknowledge();
            return true;
        }
        default: return false;
    }
}

// Handles textures. The client's texture ids are used for the device unchanged, so unlike buffers
// and surfaces there is no proxy to look through.
bool GfxDeviceWorker::ExecuteTextureCommand(GfxCommandReader& r, GfxCommandId id)
{
    GfxThreadableDevice& device = *m_Device;
    switch (id)
    {
        case kGfxCmd_RegisterNativeTexture:
        {
            const GpuTextureId textureId = r.Read<GpuTextureId>();
            device.RegisterNativeTexture(textureId, r.Read<void*>());
            return true;
        }
        case kGfxCmd_UnregisterNativeTexture: device.UnregisterNativeTexture(r.Read<GpuTextureId>()); return true;
        case kGfxCmd_UploadTexture2D:
        {
            const Upload2DRecord item = r.Read<Upload2DRecord>();
            const uint8_t* data = static_cast<const uint8_t*>(r.ReadData(item.dataSize, false));
            device.UploadTexture2D(item.id, item.dimension, data, item.dataSize, item.width, item.height, item.format,
                                   item.mipCount, item.uploadFlags, item.colorSpace);
            // Staging memory is freed only when the upload call has returned, because the pixel
            // data just read may lie in it. The other uploads keep the same order.
            r.FreeStaging();
            return true;
        }
        case kGfxCmd_UploadTextureSubData2D:
        {
            const UploadSubRecord item = r.Read<UploadSubRecord>();
            const uint8_t* data = static_cast<const uint8_t*>(r.ReadData(item.dataSize, false));
            device.UploadTextureSubData2D(item.id, data, item.dataSize, item.mipLevel, item.x, item.y, item.width,
                                          item.height, item.format, item.colorSpace);
            r.FreeStaging();
            return true;
        }
        case kGfxCmd_UploadTextureCube:
        {
            const UploadCubeRecord item = r.Read<UploadCubeRecord>();
            // elementSize is the size of one face, while the stream holds all six in one piece.
            // With 1024 bytes for a face, 6144 are read, but the device is told 1024 and finds the
            // faces from that.
            const uint8_t* data = static_cast<const uint8_t*>(r.ReadData(item.elementSize * 6, false));
            device.UploadTextureCube(item.id, data, item.elementSize, item.size, item.format, item.mipCount,
                                     item.uploadFlags, item.colorSpace);
            r.FreeStaging();
            return true;
        }
        case kGfxCmd_UploadTexture3D:
        {
            const Upload3DRecord item = r.Read<Upload3DRecord>();
            const uint8_t* data = static_cast<const uint8_t*>(r.ReadData(item.dataSize, false));
            device.UploadTexture3D(item.id, data, item.dataSize, item.width, item.height, item.depth, item.format,
                                   item.mipCount, item.uploadFlags);
            r.FreeStaging();
            return true;
        }
        case kGfxCmd_UploadTexture2DArray:
        {
            const UploadArrayRecord item = r.Read<UploadArrayRecord>();
            // As with the cube, the record gives the size of one layer. For 8 layers of 4096
            // bytes, 32768 bytes are read, and the device gets the layer size and the layer count
            // separately.
            const uint8_t* data =
                static_cast<const uint8_t*>(r.ReadData(item.elementSize * uint32_t(item.layerCount), false));
            device.UploadTexture2DArray(item.id, data, item.elementSize, item.width, item.height, item.layerCount,
                                        item.format, item.mipCount, item.uploadFlags, item.colorSpace);
            r.FreeStaging();
            return true;
        }
        case kGfxCmd_DeleteTexture: device.DeleteTexture(r.Read<GpuTextureId>()); return true;
        case kGfxCmd_CopyTexture:
        {
            const GpuTextureId source = r.Read<GpuTextureId>();
            device.CopyTexture(source, r.Read<GpuTextureId>());
            return true;
        }
        case kGfxCmd_CopyTextureElement:
        {
            const CopyElementRecord item = r.Read<CopyElementRecord>();
            device.CopyTextureElement(item.source, item.sourceElement, item.sourceMip, item.destination,
                                      item.destinationElement, item.destinationMip);
            return true;
        }
        case kGfxCmd_CopyTextureRegion:
        {
            const CopyRegionRecord item = r.Read<CopyRegionRecord>();
            device.CopyTextureRegion(item.source, item.sourceElement, item.sourceMip, item.sourceX, item.sourceY,
                                     item.width, item.height, item.destination, item.destinationElement,
                                     item.destinationMip, item.destinationX, item.destinationY);
            return true;
        }
        default: return false;
    }
}

// Handles compute buffers, compute programs and draws without vertex buffers. Compute buffers go
// by the client's id on the device too, but programs are reached through a cell whose real member
// is filled when the create command runs.
bool GfxDeviceWorker::ExecuteComputeCommand(GfxCommandReader& r, GfxCommandId id)
{
    GfxThreadableDevice& device = *m_Device;
    switch (id)
    {
        case kGfxCmd_SetComputeBufferData:
        {
            const ComputeBufferId buffer = r.Read<ComputeBufferId>();
            // The size is stored in 64 bits and must be read as such to keep the reader in step,
            // although the device call takes 32 bits.
            const uint32_t size = uint32_t(r.Read<uint64_t>());
            device.UpdateComputeBuffer(buffer, r.ReadData(size, false), size);
            return true;
        }
        case kGfxCmd_GetComputeBufferData:
        {
            const ComputeBufferId buffer = r.Read<ComputeBufferId>();
            const uint32_t size = uint32_t(r.Read<uint64_t>());
            // The destination is the requester's own memory and is filled directly, with no copy
            // through the stream. The requester has to keep it alive and wait for the
            // acknowledgement, which is given only after the device has written the data.
            void* destination = r.Read<void*>();
            device.GetComputeBufferData(buffer, destination, size);
            r.Release();
            Acknowledge();
            return true;
        }
        case kGfxCmd_SetComputeBufferCounterValue:
        {
            const ComputeBufferId buffer = r.Read<ComputeBufferId>();
            device.SetComputeBufferData(buffer, r.Read<uint32_t>());
            return true;
        }
        case kGfxCmd_CopyComputeBufferCount:
        {
            const ComputeBufferId source = r.Read<ComputeBufferId>();
            const ComputeBufferId destination = r.Read<ComputeBufferId>();
            device.CopyComputeBufferCount(source, destination, r.Read<uint32_t>());
            return true;
        }
        case kGfxCmd_SetRandomWriteTargetTexture:
        {
            const int32_t index = r.Read<int32_t>();
            device.SetRandomWriteTargetTexture(index, r.Read<GpuTextureId>());
            return true;
        }
        case kGfxCmd_SetRandomWriteTargetBuffer:
        {
            const int32_t index = r.Read<int32_t>();
            device.SetRandomWriteTargetBuffer(index, r.Read<ComputeBufferId>());
            return true;
        }
        case kGfxCmd_ClearRandomWriteTargets: device.ClearRandomWriteTargets(); return true;
        case kGfxCmd_CreateComputeProgram:
        {
            ThreadedComputeProgram* cell = static_cast<ThreadedComputeProgram*>(r.Read<ComputeProgram*>());
            const uint32_t size = uint32_t(r.Read<uint64_t>());
            // Only the cell learns of the real program. Commands recorded before this ran hold the
            // cell's address and look up real when they are executed, which is after this point in
            // the stream.
            cell->real = device.CreateComputeProgram(static_cast<const uint8_t*>(r.ReadData(size, false)), size);
            return true;
        }
        case kGfxCmd_DestroyComputeProgram: DestroyComputeProgramCell(device, r.Read<ComputeProgram*>()); return true;
        case kGfxCmd_ResolveComputeProgramResources:
        {
            // The record holds pointers to the requester's lists, and the device works on those
            // lists themselves. They must therefore outlive the command, and the requester may use
            // them again only after the acknowledgement.
            const ResolveComputeRecord item = r.Read<ResolveComputeRecord>();
            device.ResolveComputeProgramResources(RealComputeProgramOf(item.program), *item.resources,
                                                  *item.constantBuffers, *item.uniforms, item.update != 0);
            Acknowledge();
            return true;
        }
        case kGfxCmd_CreateComputeBuffer:
        {
            const ComputeBufferId buffer = r.Read<ComputeBufferId>();
            const size_t count = size_t(r.Read<uint64_t>());
            const size_t stride = size_t(r.Read<uint64_t>());
            device.CreateComputeBuffer(buffer, count, stride, r.Read<uint32_t>());
            return true;
        }
        case kGfxCmd_DestroyComputeBuffer: device.DestroyComputeBuffer(r.Read<ComputeBufferId>()); return true;
        case kGfxCmd_NotifyComputeProgram:
            device.PrepareComputeProgram(RealComputeProgramOf(r.Read<ComputeProgram*>()));
            return true;
        case kGfxCmd_DispatchComputeProgram:
        {
            ComputeProgram* program = RealComputeProgramOf(r.Read<ComputeProgram*>());
            const int32_t x = r.Read<int32_t>();
            const int32_t y = r.Read<int32_t>();
            device.DispatchCompute(program, x, y, r.Read<int32_t>());
            return true;
        }
        case kGfxCmd_DispatchComputeProgramIndirect:
        {
            ComputeProgram* program = RealComputeProgramOf(r.Read<ComputeProgram*>());
            const ComputeBufferId buffer = r.Read<ComputeBufferId>();
            device.DispatchComputeIndirect(program, buffer, r.Read<uint32_t>());
            return true;
        }
        case kGfxCmd_DrawNullGeometry:
        case kGfxCmd_DrawNullGeometryIndirect:
        {
            // Both commands have the same layout, but the two words mean different things. The
            // direct draw takes them as signed numbers and the indirect one as unsigned, so they
            // are read as raw words and converted only once the id is known.
            const GfxPrimitiveType topology = r.Read<GfxPrimitiveType>();
            const uint32_t first = r.Read<uint32_t>();
            const uint32_t second = r.Read<uint32_t>();
            if (id == kGfxCmd_DrawNullGeometry)
                device.DrawNullGeometry(topology, int32_t(first), int32_t(second));
            else
                device.DrawNullGeometryIndirect(topology, first, second);
            return true;
        }
        default: return false;
    }
}

// Finds the device's id for a constant buffer. If the client's id 7 was created as 42, then 7
// gives 42, while an id 9 without an entry comes back as 9. An unknown id is therefore not
// reported here.
ComputeBufferId GfxDeviceWorker::RealConstantBufferId(ComputeBufferId clientId) const
{
    const auto found = m_ConstantBufferIds.find(clientId);
    return found != m_ConstantBufferIds.end() ? found->second : clientId;
}

namespace
{
// Reads a counted list into an array of its own. The array may start uninitialized because the
// copy overwrites all of it, and T must be a type that can be copied bytewise. With a count of 0
// no item is read, so the writer must leave it out as well.
template<class T>
void ReadComputeBindingList(GfxCommandReader& r, dynamic_array<T>& list)
{
    const uint32_t count = r.Read<uint32_t>();
    list.resize_uninitialized(count);
    if (count != 0)
        std::memcpy(list.data(), r.ReadItem(count * uint32_t(sizeof(T))), count * sizeof(T));
}
}

// Handles constant buffers and resource bindings. The client names constant buffers with ids of
// its own choosing before the device has made them, so m_ConstantBufferIds joins the two. It is
// filled, used and emptied in stream order by the thread that owns the device, and has no lock.
bool GfxDeviceWorker::ExecuteComputeBindingCommand(GfxCommandReader& r, GfxCommandId id)
{
    GfxThreadableDevice& device = *m_Device;
    switch (id)
    {
        case kGfxCmd_CreateComputeConstantBuffers:
        {
            const uint32_t count = r.Read<uint32_t>();
            for (uint32_t i = 0; i < count; ++i)
            {
                const ComputeBufferId clientId = r.Read<ComputeBufferId>();
                const uint32_t size = r.Read<uint32_t>();
                ComputeBufferId realId = 0;
                // The buffers are made one at a time, so each device id can be stored under the
                // client id read just before it. If a client id occurs again, the newer device id
                // replaces the older entry.
                device.CreateComputeConstantBuffers(1, &size, &realId);
                m_ConstantBufferIds[clientId] = realId;
            }
            r.Release();
            return true;
        }
        case kGfxCmd_DestroyComputeConstantBuffers:
        {
            const uint32_t count = r.Read<uint32_t>();
            for (uint32_t i = 0; i < count; ++i)
            {
                const ComputeBufferId clientId = r.Read<ComputeBufferId>();
                // The lookup has to come before the erase. Once the entry is gone,
                // RealConstantBufferId would return the client's id, and the device would be asked
                // to destroy a buffer under the wrong number.
                ComputeBufferId realId = RealConstantBufferId(clientId);
                m_ConstantBufferIds.erase(clientId);
                device.DestroyComputeConstantBuffers(1, &realId);
            }
            r.Release();
            return true;
        }
        case kGfxCmd_UpdateComputeConstantBuffers:
        {
            const uint32_t count = r.Read<uint32_t>();
            const uint32_t dirtyMask = r.Read<uint32_t>();
            // The stream holds one record for each buffer, but the device wants separate arrays,
            // so the records are split up. Index i means the same buffer in all four, and the ids
            // are already the device's. The data of all the buffers follows as one block behind
            // the last record.
            std::vector<ComputeBufferId> ids(count);
            std::vector<uint32_t> sizes(count), offsets(count);
            std::vector<int32_t> bindPoints(count);
            for (uint32_t i = 0; i < count; ++i)
            {
                const ConstantBufferUpdateRecord item = r.Read<ConstantBufferUpdateRecord>();
                ids[i] = RealConstantBufferId(item.id);
                sizes[i] = item.size;
                offsets[i] = item.offset;
                bindPoints[i] = item.bindPoint;
            }
            const uint32_t dataSize = uint32_t(r.Read<uint64_t>());
            const uint8_t* data = static_cast<const uint8_t*>(r.ReadData(dataSize, false));
            device.UpdateComputeResources(int32_t(count), ids.data(), dirtyMask, data, sizes.data(), offsets.data(),
                                          bindPoints.data());
            r.Release();
            return true;
        }
        case kGfxCmd_UpdateComputeResources:
        {
            ComputeResourceBindings bindings;
            // The three lists stand one behind the other, each with its own count, and have to be
            // read in the order in which they were written: textures, read buffers, written. They
            // are copies in bindings, so the device call does not depend on stream memory.
            ReadComputeBindingList(r, bindings.textures);
            ReadComputeBindingList(r, bindings.readBuffers);
            ReadComputeBindingList(r, bindings.written);
            device.SetComputeTextures(bindings);
            r.Release();
            return true;
        }
        default: return false;
    }
}

// Handles debug names. The object is read into a local variable before the label, because the
// label follows it in the stream and argument order is not fixed. Surfaces and buffers are
// translated to the device's objects, while texture ids and GPU programs are passed on unchanged.
bool GfxDeviceWorker::ExecuteNameCommand(GfxCommandReader& r, GfxCommandId id)
{
    GfxThreadableDevice& device = *m_Device;
    switch (id)
    {
        case kGfxCmd_SetTextureName:
        {
            const GpuTextureId texture = r.Read<GpuTextureId>();
            device.SetTextureName(texture, r.ReadLabel());
            return true;
        }
        case kGfxCmd_SetRenderSurfaceName:
        {
            RenderSurfaceRef* surface = RealSurfaceOf(r.Read<RenderSurfaceRef*>());
            device.SetRenderSurfaceName(surface, r.ReadLabel());
            return true;
        }
        case kGfxCmd_SetBufferName:
        {
            GfxBuffer* buffer = RealBuffer(r.Read<GfxBuffer*>());
            device.SetBufferName(buffer, r.ReadLabel());
            return true;
        }
        case kGfxCmd_SetGpuProgramName:
        {
            GpuProgram* program = r.Read<GpuProgram*>();
            device.SetGpuProgramName(program, r.ReadLabel());
            return true;
        }
        default: return false;
    }
}
