#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/GfxDevice/ComputeTypes.h"
#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"

class GfxDevice;

// What the device client hands out for device objects. In threaded mode the real object does not
// exist yet when the caller gets the proxy: the worker creates it while replaying the creation and
// stores it into the proxy; later records name the proxy. The main thread never reads the real
// object of a proxy while a worker owns the device, except after waiting for the worker.

class ThreadedBuffer : public GfxBuffer
{
public:
    explicit ThreadedBuffer(GfxBufferKind kind) : GfxBuffer(kind) {}

    int32_t usage = 0;
    int32_t mode = 0;
    // Bytes of a write begun while recording, sent at its end.
    uint8_t* staging = nullptr;
    uint32_t stagingOffset = 0;
    uint32_t stagingSize = 0;
    GfxBuffer* real = nullptr;
};

class ThreadedGPUSkinPoseBuffer : public GPUSkinPoseBuffer
{
public:
    int32_t GetBoneCapacity() const override { return boneCount; }

    int32_t boneCount = 0;
    GPUSkinPoseBuffer* real = nullptr;
};

// The handle a threaded client gives for a compute program: the worker stores the real program
// into it when it replays the creation, and destroys both.
class ThreadedComputeProgram : public ComputeProgram
{
public:
    ComputeProgram* real = nullptr;
};

inline ComputeProgram* RealComputeProgramOf(ComputeProgram* cell)
{
    return cell != nullptr ? static_cast<ThreadedComputeProgram*>(cell)->real : nullptr;
}

// Destroys the real program of a cell on the device, then the cell.
void DestroyComputeProgramCell(GfxDevice& realDevice, ComputeProgram* cell);

// The real declaration is made by whichever side first draws with it, from the stored layout,
// and belongs to the real device's own cache.
class ThreadedVertexDeclaration : public VertexDeclaration
{
public:
    explicit ThreadedVertexDeclaration(const VertexChannelLayout& channelLayout) : layout(channelLayout) {}

    VertexChannelLayout layout;
    VertexDeclaration* real = nullptr;
};

// The real declaration behind a proxy, made on the device on first use.
VertexDeclaration* ResolveVertexDeclaration(VertexDeclaration* proxy, GfxDevice& realDevice);

// One cache of declaration proxies shared by every client of the process.
class ThreadedVertexDeclarationCache : public VertexDeclarationCache
{
public:
    ~ThreadedVertexDeclarationCache() override { Clear(); }

    // The shared cache, made by the first reference; the last release destroys it.
    static ThreadedVertexDeclarationCache& AddReference();
    static void ReleaseReference();

protected:
    VertexDeclaration* CreateDeclaration(const VertexChannelLayout& layout) override;
    void DestroyDeclaration(VertexDeclaration* declaration) override;
};

// A state object of the client: the description it was made from and the real device's object.
template<class Base> struct ClientStateRecord : Base
{
    const Base* real = nullptr;
};
using ClientBlendState = ClientStateRecord<DeviceBlendState>;
using ClientDepthState = ClientStateRecord<DeviceDepthState>;
using ClientStencilState = ClientStateRecord<DeviceStencilState>;
using ClientRasterState = ClientStateRecord<DeviceRasterState>;

// Contents of a client surface as far as the client tracks them.
enum ClientSurfaceContents : int32_t
{
    kSurfaceContentsUnknown = 0,
    kSurfaceContentsCleared = 1,
    kSurfaceContentsRendered = 2,
    kSurfaceContentsUnbound = 3,
};

// The client's render-surface record: the common fields, the real device's record behind it and
// what the client knows of its contents.
struct ClientRenderSurface : RenderSurfaceRef
{
    RenderSurfaceRef* real;
    int32_t contents;
};

// The real record behind a client surface; null for null.
inline RenderSurfaceRef* RealSurfaceOf(RenderSurfaceRef* surface)
{
    return surface != nullptr ? static_cast<ClientRenderSurface*>(surface)->real : nullptr;
}
// Copies the fields every surface record shares.
inline void CopyCommonSurfaceFields(RenderSurfaceRef& destination, const RenderSurfaceRef& source)
{
    destination = source;
}
