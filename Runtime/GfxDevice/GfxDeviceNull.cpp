/*
 * Lets the device layer run without a GPU by accepting state and buffer requests and drawing
 * nothing. Construction sets up small back-buffer records so that size queries have something to
 * read. State creation stores the descriptor in the device itself, and the dynamic buffer refuses
 * every chunk.
 */
#include "Runtime/GfxDevice/GfxDeviceNull.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

namespace
{
// Hands out no space, so nothing is ever drawn from it.
class NullDynamicVBO : public DynamicVBO
{
public:
    bool GetChunk(uint32_t, uint32_t, uint32_t, GfxPrimitiveType, DynamicVBOChunkHandle&) override { return false; }
    void ReleaseChunk(DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}
    void DrawChunk(const DynamicVBOChunkHandle&, const VertexChannelBinding&, uint32_t, VertexDeclaration*) override {}
    void NextFrame(uint16_t) override {}
};

// A back buffer of the size the statistics assume until the shell says otherwise.
RenderSurfaceRef MakeBackBufferRecord(bool isColor)
{
    RenderSurfaceRef record {};
    record.width = 64;
    record.height = 64;
    record.depth = 1;
    record.samples = 1;
    record.dimension = kTexDim2D;
    record.isColor = isColor ? 1 : 0;
    return record;
}
}

// The two records are locals; SetBackBufferColorDepthSurface copies them into records the device
// owns.
GfxDeviceNull::GfxDeviceNull(GfxRendererKind kind)
{
    m_Renderer = kind;
    RenderSurfaceRef color = MakeBackBufferRecord(true);
    RenderSurfaceRef depth = MakeBackBufferRecord(false);
    SetBackBufferColorDepthSurface(&color, &depth);
}

GfxDeviceNull::~GfxDeviceNull()
{
    // Done here rather than left to the base destructor, because virtual calls reach this class's
    // overrides only while this destructor runs.
    ReleaseDeviceResources();
    DestroyDynamicVBO();
}

const DeviceBlendState* GfxDeviceNull::CreateBlendState(const BlendStateDescriptor& descriptor)
{
    // One object serves all blend states: each call returns the same address, and its descriptor
    // is the latest one given. The depth, stencil and raster versions work alike.
    m_BlendState.descriptor = descriptor;
    return &m_BlendState;
}

const DeviceDepthState* GfxDeviceNull::CreateDepthState(const DepthStateDescriptor& descriptor)
{
    m_DepthState.descriptor = descriptor;
    return &m_DepthState;
}

const DeviceStencilState* GfxDeviceNull::CreateStencilState(const StencilStateDescriptor& descriptor)
{
    m_StencilState.descriptor = descriptor;
    return &m_StencilState;
}

const DeviceRasterState* GfxDeviceNull::CreateRasterState(const RasterStateDescriptor& descriptor)
{
    m_RasterState.descriptor = descriptor;
    return &m_RasterState;
}

void GfxDeviceNull::SetScissorRect(const GfxRectInt& rect)
{
    // Setting a rectangle also turns the scissor on.
    m_Scissor = rect;
    m_ScissorEnabled = true;
}

DynamicVBO* GfxDeviceNull::CreateDynamicVBO()
{
    return QUORL_NEW(NullDynamicVBO, kMemGfxDevice);
}
