/*
 * Provides a fake graphics device, a client wired to it and a log recorder for tests of the
 * threaded device layer. A test issues calls on the client; they reach the fake, directly or
 * through the worker, and the fake turns them into strings in one list that its dynamic VBO also
 * writes to. That list has no lock, so FakeClient finishes the client before handing it out. Some
 * calls also keep their arguments or bytes, so tests can check contents as well as order. Entries
 * are matched as exact text, which makes the format of a logged string part of what tests depend
 * on.
 */
#pragma once
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/GfxDevice/ComputeTypes.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

// A DynamicVBO over plain memory that logs what reaches it.
class LoggingDynamicVBO : public DynamicVBO
{
public:
    // Keeps a reference to the device's own list, so chunk entries land in order among the device
    // calls. The list must outlive this object.
    explicit LoggingDynamicVBO(std::vector<std::string>& log) : m_Log(log) {}

    std::vector<uint8_t> vertices;
    std::vector<uint8_t> indices;

    // One chunk object serves all handles, so this fake does not tell chunks apart.
    DynamicVBOChunk* GetChunk(const DynamicVBOChunkHandle&, bool) override { return &m_Chunk; }

protected:
    void* AllocateVertexSpace(uint32_t bytes, const DynamicVBOChunkHandle&) override
    {
        // Replaces the previous chunk's bytes, so a test sees the latest allocation. The returned
        // pointer holds until the next allocation resizes the vector.
        vertices.assign(bytes, 0);
        return vertices.data();
    }
    void* AllocateIndexSpace(uint32_t bytes, const DynamicVBOChunkHandle&) override
    {
        indices.assign(bytes, 0);
        return indices.data();
    }
    void DrawChunkRanges(const DynamicVBOChunkHandle&, uint32_t, uint32_t, VertexDeclaration*, DrawBuffersRange*,
                         uint32_t rangeCount, uint32_t) override
    {
        // Logs the number of ranges, not vertices: a draw with a single range reads DrawChunk(1)
        // whatever its size.
        m_Log.push_back("DrawChunk(" + std::to_string(rangeCount) + ")");
    }
    void CommitChunk(const DynamicVBOChunkHandle&, uint32_t vertexCount, uint32_t indexCount) override
    {
        m_Log.push_back("CommitChunk(" + std::to_string(vertexCount) + "," + std::to_string(indexCount) + ")");
    }

private:
    std::vector<std::string>& m_Log;
    DynamicVBOChunk m_Chunk;
};

// A threadable device that logs the calls that reach it. The log is read by the test thread only
// after a command it waited for (finish, readback, ownership, destruction).
class FakeThreadableDevice : public GfxDeviceNull
{
public:
    // Stands for a real device buffer. Having its own type lets the draw and naming calls use
    // dynamic_cast to tell it from any other GfxBuffer.
    class Buffer : public GfxBuffer
    {
    public:
        explicit Buffer(GfxBufferKind kind) : GfxBuffer(kind) {}
        std::vector<uint8_t> bytes;
    };

    // The threadable flag is set here because the null device is the base and the client is to run
    // this one behind a worker.
    FakeThreadableDevice() : GfxDeviceNull(kGfxRendererOpenGLES3x) { m_IsThreadable = true; }
    ~FakeThreadableDevice() override
    {
        // Cleanup is done in this destructor because virtual calls made from the base destructor
        // would no longer reach the overrides here. The members are still alive too, which the
        // dynamic VBO needs, as it holds a reference to the call list.
        ReleaseDeviceResources();
        DestroyDynamicVBO();
        destroyedOnThread = CurrentThread::GetID();
        ++s_Destroyed;
    }

    std::vector<std::string> calls;
    // Returned by IsValidState; a test clears it to play a lost device. It is not atomic, so
    // change it only while the worker is idle.
    bool valid = true;
    bool createSkinBuffers = true;
    // While set, the present waits until the test lets it go.
    Semaphore* presentLatch = nullptr;
    // Atomic, unlike the call list, so a test can read it while the worker is still running or
    // held in a present.
    std::atomic<int> presents { 0 };
    RenderTargetSetup lastTargets;
    // The last draw's ranges, stream strides and channel mask as the worker handed them over.
    std::vector<DrawBuffersRange> lastDrawRanges;
    std::vector<uint32_t> lastDrawStrides;
    uint32_t lastDrawChannelMask = 0;
    std::pair<RenderSurfaceRef*, RenderSurfaceRef*> lastBackBufferSources {};
    CurrentThread::ThreadID destroyedOnThread {};
    // Static, so the count survives the devices it counts. It is not reset here, so compare it
    // with a value taken beforehand.
    static inline std::atomic<int> s_Destroyed { 0 };

    void Log(const std::string& call) { calls.push_back(call); }

    // Logs the flags as a number and drops the colour, depth and stencil values; a colour clear
    // reads Clear(1) and a depth clear Clear(2).
    void Clear(uint32_t flags, const ColorRGBAf&, float, uint32_t) override { Log("Clear(" + std::to_string(flags) + ")"); }
    void SetViewport(const GfxRectInt& rect) override
    {
        GfxDeviceNull::SetViewport(rect);
        Log("SetViewport");
    }
    const DeviceBlendState* CreateBlendState(const BlendStateDescriptor& descriptor) override
    {
        Log("CreateBlendState");
        return GfxDeviceNull::CreateBlendState(descriptor);
    }
    // A null state gets its own text, so a test can tell a reset from a real state.
    void SetBlendState(const DeviceBlendState* state) override { Log(state != nullptr ? "SetBlendState" : "SetBlendState(null)"); }
    void SetActiveContext(void* context) override
    {
        // Prints the pointer as a decimal number, so a test can pass a small made-up handle and
        // look for it in the log; null prints as 0.
        LogOnThread("SetActiveContext(" + std::to_string(reinterpret_cast<intptr_t>(context)) + ")");
    }
    void SetRenderTargets(const RenderTargetSetup& setup) override
    {
        lastTargets = setup;
        Log("SetRenderTargets");
    }
    void SetBackBufferColorDepthSurface(RenderSurfaceRef* color, RenderSurfaceRef* depth) override
    {
        // Keeps the pointers exactly as they arrived, so a test can check which surfaces the
        // client handed to the device.
        lastBackBufferSources = {color, depth};
        GfxDeviceNull::SetBackBufferColorDepthSurface(color, depth);
    }
    void BeginFrame() override
    {
        GfxDeviceNull::BeginFrame();
        Log("BeginFrame");
    }
    void EndFrame() override
    {
        GfxDeviceNull::EndFrame();
        Log("EndFrame");
    }
    void PresentDeviceFrame() override
    {
        // The wait comes before the count and the log entry, so a held present is not yet visible
        // in either.
        if (presentLatch != nullptr)
            presentLatch->WaitForSignal();
        ++presents;
        Log("Present");
    }
    void Finish() override { Log("Finish"); }
    bool IsValidState() override { return valid; }
    void AcquireThreadOwnership() override { Log("AcquireThreadOwnership"); }
    void ReleaseThreadOwnership() override { Log("ReleaseThreadOwnership"); }
    void DestroyShaderProgramData(ShaderProgramData*) override { Log("DestroyShaderProgramData"); }

    GfxBuffer* CreateVertexBuffer() override
    {
        Buffer* buffer = QUORL_NEW(Buffer, kMemGfxDevice, kGfxBufferKindVertex);
        // Registers the buffer with the base device; DeleteBuffer has to undo this before it frees
        // the memory.
        RegisterBuffer(buffer);
        return buffer;
    }
    GfxBuffer* CreateIndexBuffer() override
    {
        Buffer* buffer = QUORL_NEW(Buffer, kMemGfxDevice, kGfxBufferKindIndex);
        RegisterBuffer(buffer);
        return buffer;
    }
    void UpdateBuffer(GfxBuffer* buffer, int32_t, int32_t, uint32_t size, const void* data, uint32_t) override
    {
        Buffer* real = static_cast<Buffer*>(buffer);
        // The offset arguments are ignored and the whole contents are replaced by size bytes. With
        // null data the buffer is left holding zeros, so a size of 16 gives 16 zero bytes.
        real->bytes.assign(size, 0);
        if (data != nullptr)
            std::memcpy(real->bytes.data(), data, size);
        real->SetBufferSize(size);
        Log("UpdateBuffer");
    }
    void* BeginBufferWrite(GfxBuffer* buffer, uint32_t offset, uint32_t) override
    {
        // Points straight into the stored bytes, so an earlier UpdateBuffer must have made them
        // large enough for the offset and the write. Another UpdateBuffer may move the storage and
        // end the pointer's life.
        return static_cast<Buffer*>(buffer)->bytes.data() + offset;
    }
    void EndBufferWrite(GfxBuffer*, uint32_t bytes) override { Log("EndBufferWrite(" + std::to_string(bytes) + ")"); }
    void DeleteBuffer(GfxBuffer* buffer) override
    {
        UnregisterBuffer(buffer);
        // Cast back to the type it was created as, with the same memory label as in the create
        // calls. The buffer must come from this fake.
        QUORL_DELETE(static_cast<Buffer*>(buffer), kMemGfxDevice);
        Log("DeleteBuffer");
    }
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount, const DrawBuffersRange* ranges,
                     int32_t rangeCount, VertexDeclaration*, uint32_t channelMask) override
    {
        // Copies the ranges, and below them the strides, so that tests can read them after the
        // call has returned.
        lastDrawRanges.assign(ranges, ranges + rangeCount);
        lastDrawStrides.clear();
        for (int32_t i = 0; i < streamCount; ++i)
            lastDrawStrides.push_back(streams[i].stride);
        lastDrawChannelMask = channelMask;
        bool realBuffers = indexBuffer == nullptr || dynamic_cast<Buffer*>(indexBuffer) != nullptr;
        for (int32_t i = 0; i < streamCount; ++i)
            realBuffers = realBuffers && dynamic_cast<Buffer*>(streams[i].buffer) != nullptr;
        Log("DrawBuffers(" + std::to_string(streamCount) + "," + std::to_string(rangeCount) + (realBuffers ? ")" : ",proxy)"));
    }
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override
    {
        Log("CreateGPUSkinPoseBuffer");
        // No pose buffer is made; callers get null and the log entry is the proof that the call
        // arrived.
        return nullptr;
    }
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer*) override { Log("DeleteGPUSkinPoseBuffer"); }
    GpuProgram* CreateGpuProgram(int32_t programType, const uint8_t*, size_t size, GpuProgramParameters&) override
    {
        // Logs the byte count instead of the code, so a test can see that the whole program was
        // passed on.
        Log("CreateGpuProgram(" + std::to_string(programType) + "," + std::to_string(size) + ")");
        return QUORL_NEW(GpuProgram, kMemGfxDevice);
    }
    void DestroyGpuProgram(GpuProgram* program) override { QUORL_DELETE(program, kMemGfxDevice); }
    // Hands over this device's call list, which is how CommitChunk and DrawChunk entries end up in
    // the same log.
    DynamicVBO* CreateDynamicVBO() override { return QUORL_NEW(LoggingDynamicVBO, kMemGfxDevice, calls); }

    // Compute and names log the thread they ran on: "(main)" marks a call made on the thread that
    // created the device rather than on the worker.
    void LogOnThread(const std::string& call) { Log(call + (CurrentThread::GetID() == m_CreatingThread ? "(main)" : "")); }
    void UpdateComputeBuffer(ComputeBufferId id, const void* data, uint32_t size) override
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        // Stores a copy under the id, replacing earlier contents, so GetComputeBufferData can
        // return it later.
        computeBuffers[id].assign(bytes, bytes + size);
        LogOnThread("UpdateComputeBuffer(" + std::to_string(id) + "," + std::to_string(size) + ")");
    }
    void GetComputeBufferData(ComputeBufferId id, void* destination, uint32_t size) override
    {
        // Copies the smaller of the two sizes. With 8 bytes stored and 16 requested, 8 are written
        // and the rest of the destination keeps what it had.
        std::memcpy(destination, computeBuffers[id].data(), std::min<size_t>(size, computeBuffers[id].size()));
        LogOnThread("GetComputeBufferData(" + std::to_string(id) + ")");
    }
    void SetComputeBufferData(ComputeBufferId id, uint32_t value) override
    {
        // The logged name differs from the method's: tests have to look for
        // SetComputeBufferCounter.
        LogOnThread("SetComputeBufferCounter(" + std::to_string(id) + "," + std::to_string(value) + ")");
    }
    void CopyComputeBufferCount(ComputeBufferId source, ComputeBufferId destination, uint32_t offset) override
    {
        LogOnThread("CopyComputeBufferCount(" + std::to_string(source) + "," + std::to_string(destination) + "," +
                    std::to_string(offset) + ")");
    }
    void SetRandomWriteTargetTexture(int32_t index, GpuTextureId id) override
    {
        LogOnThread("SetRandomWriteTargetTexture(" + std::to_string(index) + "," + std::to_string(id) + ")");
    }
    void SetRandomWriteTargetBuffer(int32_t index, ComputeBufferId id) override
    {
        LogOnThread("SetRandomWriteTargetBuffer(" + std::to_string(index) + "," + std::to_string(id) + ")");
    }
    void ClearRandomWriteTargets() override { LogOnThread("ClearRandomWriteTargets"); }
    ComputeProgram* CreateComputeProgram(const uint8_t* code, size_t size) override
    {
        // Logs the code bytes as text, so a test can use a readable string as its program. The
        // size bounds it, so no terminator is needed.
        LogOnThread("CreateComputeProgram(" + std::string(reinterpret_cast<const char*>(code), size) + ")");
        return QUORL_NEW(ComputeProgram, kMemGfxDevice);
    }
    void DestroyComputeProgram(ComputeProgram*& program) override
    {
        // The kind has to be read before the delete, since it inspects the live object. The
        // reference lets the caller's pointer be cleared as well.
        LogOnThread("DestroyComputeProgram" + ProgramKind(program));
        QUORL_DELETE(program, kMemGfxDevice);
        program = nullptr;
    }
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelResources&, ComputeKernelConstantBuffers&,
                                        ComputeKernelUniforms&, bool update) override
    {
        // The update flag is appended without a separator, giving for example
        // ResolveComputeProgramResources(real)update.
        LogOnThread("ResolveComputeProgramResources" + ProgramKind(program) + (update ? "update" : ""));
    }
    void CreateComputeBuffer(ComputeBufferId id, size_t count, size_t stride, uint32_t flags) override
    {
        LogOnThread("CreateComputeBuffer(" + std::to_string(id) + "," + std::to_string(count) + "," +
                    std::to_string(stride) + "," + std::to_string(flags) + ")");
    }
    void DestroyComputeBuffer(ComputeBufferId id) override { LogOnThread("DestroyComputeBuffer(" + std::to_string(id) + ")"); }
    // Constant buffers get the fake's own ids from 100 on, so a log shows whether the device saw
    // its own ids or the client's.
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeBufferId* outIds) override
    {
        for (int32_t i = 0; i < count; ++i)
        {
            // The counter only goes up, so ids are not reused: a first call for two buffers yields
            // 100 and 101, and the next call starts at 102 even if those were destroyed.
            outIds[i] = m_NextConstantBuffer++;
            LogOnThread("CreateComputeConstantBuffer(" + std::to_string(sizes[i]) + ")=" + std::to_string(outIds[i]));
        }
    }
    void DestroyComputeConstantBuffers(int32_t count, ComputeBufferId* ids) override
    {
        for (int32_t i = 0; i < count; ++i)
        {
            LogOnThread("DestroyComputeConstantBuffer(" + std::to_string(ids[i]) + ")");
            // Clears the id in the caller's array, after it has been logged.
            ids[i] = 0;
        }
    }
    // Logs each buffer as id@bindPoint, with the bytes of the dirty ones.
    void UpdateComputeResources(int32_t count, const ComputeBufferId* ids, uint32_t dirtyMask, const uint8_t* data,
                                const uint32_t* sizes, const uint32_t* offsets, const int32_t* bindPoints) override
    {
        std::string call = "UpdateComputeResources(";
        for (int32_t i = 0; i < count; ++i)
        {
            call += std::to_string(ids[i]) + "@" + std::to_string(bindPoints[i]);
            // Bit i of the mask marks buffer i as dirty, and its bytes are then found at
            // offsets[i]. With ids 100 and 101, bind points 0 and 2, mask 2 and the bytes "abcd"
            // for the second, the entry reads UpdateComputeResources(100@0,101@2=abcd).
            if ((dirtyMask & (1u << i)) != 0)
                call += "=" + std::string(reinterpret_cast<const char*>(data + offsets[i]), sizes[i]);
            call += i + 1 < count ? "," : ")";
        }
        LogOnThread(call);
    }
    void SetComputeTextures(const ComputeResourceBindings& bindings) override
    {
        // Textures, read buffers and written buffers are prefixed t, r and w, in that order. Each
        // item ends in a comma, including the last, so one texture 7 on unit 0 logs
        // SetComputeTextures(t7@0,).
        std::string call = "SetComputeTextures(";
        for (const ComputeTextureBinding& texture : bindings.textures)
            call += "t" + std::to_string(texture.texture) + "@" + std::to_string(texture.unit) + ",";
        for (const ComputeBufferBinding& buffer : bindings.readBuffers)
            call += "r" + std::to_string(buffer.resource) + "@" + std::to_string(buffer.binding) + ",";
        for (const ComputeBufferBinding& buffer : bindings.written)
            call += "w" + std::to_string(buffer.resource) + "@" + std::to_string(buffer.binding) + ",";
        LogOnThread(call + ")");
    }
    void PrepareComputeProgram(ComputeProgram* program) override { LogOnThread("PrepareComputeProgram" + ProgramKind(program)); }
    void DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z) override
    {
        // ProgramKind brings its own brackets and the sizes follow directly, as in
        // DispatchCompute(real)4,2,1.
        LogOnThread("DispatchCompute" + ProgramKind(program) + std::to_string(x) + "," + std::to_string(y) + "," +
                    std::to_string(z));
    }
    void DispatchComputeIndirect(ComputeProgram* program, ComputeBufferId buffer, uint32_t offset) override
    {
        LogOnThread("DispatchComputeIndirect" + ProgramKind(program) + std::to_string(buffer) + "," + std::to_string(offset));
    }
    void DrawNullGeometry(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount) override
    {
        LogOnThread("DrawNullGeometry(" + std::to_string(topology) + "," + std::to_string(vertexCount) + "," +
                    std::to_string(instanceCount) + ")");
    }
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferId buffer, uint32_t offset) override
    {
        LogOnThread("DrawNullGeometryIndirect(" + std::to_string(topology) + "," + std::to_string(buffer) + "," +
                    std::to_string(offset) + ")");
    }
    void SetTextureName(GpuTextureId id, const char* name) override
    {
        LogOnThread("SetTextureName(" + std::to_string(id) + "," + name + ")");
    }
    void SetRenderSurfaceName(RenderSurfaceRef* surface, const char* name) override
    {
        LogOnThread(std::string("SetRenderSurfaceName(") + (surface != nullptr ? "surface," : "null,") + name + ")");
    }
    void SetBufferName(GfxBuffer* buffer, const char* name) override
    {
        // Reads "real" when the device was given a buffer of its own type, and "other" for a null
        // or foreign one.
        LogOnThread(std::string("SetBufferName(") + (dynamic_cast<Buffer*>(buffer) != nullptr ? "real," : "other,") + name + ")");
    }
    void SetGpuProgramName(GpuProgram* program, const char* name) override
    {
        LogOnThread(std::string("SetGpuProgramName(") + (program != nullptr ? "program," : "null,") + name + ")");
    }

    // Bytes by buffer id, filled by UpdateComputeBuffer and read by GetComputeBufferData. Creating
    // or destroying a buffer does not touch them.
    std::map<ComputeBufferId, std::vector<uint8_t>> computeBuffers;

private:
    // A compute program the fake made itself (the real one), or something else (a client's handle).
    static std::string ProgramKind(ComputeProgram* program)
    {
        if (program == nullptr)
            return "(null)";
        // Seeing "(handle)" in the log means the client passed its own wrapper to the device
        // instead of the program the device had created.
        return dynamic_cast<ThreadedComputeProgram*>(program) != nullptr ? "(handle)" : "(real)";
    }

    // Taken while the object is constructed, so the "(main)" mark is relative to whichever thread
    // ran the factory.
    CurrentThread::ThreadID m_CreatingThread = CurrentThread::GetID();
    ComputeBufferId m_NextConstantBuffer = 100;
};

inline GfxDevice* CreateFakeThreadableDevice(GfxRendererKind)
{
    // Ignores the requested kind, because the fake's constructor fixes it. The memory label
    // matches the one the other device objects use.
    return QUORL_NEW(FakeThreadableDevice, kMemGfxDevice);
}

// A client over the fake, started (with its worker thread when threaded).
struct FakeClient
{
    explicit FakeClient(bool threaded, uint32_t ringSize = kGfxCommandRingSize)
    {
        client = QUORL_NEW(GfxDeviceClient, kMemGfxDevice, threaded, ringSize);
        // Startup calls the factory that creates the fake, so the real device can be fetched only
        // after it. The downcast holds because that factory makes nothing else.
        started = client->Startup(kGfxRendererOpenGLES3x, &CreateFakeThreadableDevice);
        fake = static_cast<FakeThreadableDevice*>(&client->GetRealDevice());
    }
    // Deletes the client alone; the fake pointer is borrowed from it and must not be used or freed
    // afterwards.
    ~FakeClient() { QUORL_DELETE(client, kMemGfxDevice); }
    FakeClient(const FakeClient&) = delete;
    FakeClient& operator=(const FakeClient&) = delete;

    // The fake's log once the worker has run everything recorded so far.
    const std::vector<std::string>& Calls()
    {
        // Waits for the worker, which makes reading the unlocked list possible. The result is a
        // reference to the live log, so call this again after issuing more commands.
        client->Finish();
        return fake->calls;
    }
    size_t Count(const std::string& call)
    {
        size_t count = 0;
        // The range is evaluated once, so one Count waits for the worker once. The comparison is
        // exact: an entry that ends in "(main)" is not counted for the text without it.
        for (const std::string& entry : Calls())
            count += entry == call ? 1 : 0;
        return count;
    }

    GfxDeviceClient* client = nullptr;
    FakeThreadableDevice* fake = nullptr;
    bool started = false;
};

// Collects the log messages posted while alive (from any thread; read after the worker synced).
class ThreadedLogRecorder
{
public:
    ThreadedLogRecorder()
    {
        // The messages are shared by all recorders, so a new one drops what an earlier one
        // collected. Clearing comes before registering so that no fresh message is lost, and two
        // recorders should not overlap.
        Messages().clear();
        GlobalCallbacks::Get().logMessage.Register(&Record);
    }
    ~ThreadedLogRecorder() { GlobalCallbacks::Get().logMessage.Unregister(&Record); }

    bool Contains(const std::string& part) const
    {
        // Matches a part of a message, unlike FakeClient::Count, which needs the whole entry.
        for (const std::string& message : Messages())
            if (message.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    static std::vector<std::string>& Messages()
    {
        // Static because the callback is a plain function with no pointer to a recorder. There is
        // no lock, so sync the worker before reading.
        static std::vector<std::string> s_Messages;
        return s_Messages;
    }
    static void Record(const char* message, const char*, LogType, bool) { Messages().push_back(message); }
};
