/*
 * Turns vertex-at-a-time calls into draws from mapped buffer memory. Begin opens a write range,
 * the attribute setters change the current vertex, Vertex copies it to the write cursor, and End
 * flushes. Flush closes the range, draws what was written and clears both pointers, and a null
 * write pointer is what marks the recorder as closed. The DynamicVBO path and the own-buffer path
 * differ in how a range is opened, closed and drawn; the vertex format and the cursor arithmetic
 * are shared.
 */
#include "Runtime/GfxDevice/ImmediateModeRecorder.h"

#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"

namespace
{
// Buffer mode of the recorder's vertex buffer: rewritten every flush.
constexpr int32_t kDynamicBufferMode = 1;

VertexChannelLayout ImmediateVertexLayout()
{
    VertexChannelLayout layout {};
    layout.channels[kVertexChannelPosition] = { 0, offsetof(ImmediateVertexData, position), kChannelFormatFloat, 3 };
    layout.channels[kVertexChannelNormal] = { 0, offsetof(ImmediateVertexData, normal), kChannelFormatFloat, 3 };
    layout.channels[kVertexChannelColor] = { 0, offsetof(ImmediateVertexData, color), kChannelFormatFloat, 4 };
    // Each unit takes three floats, 12 bytes. The coordinates start at byte 40, so unit 3 starts
    // at 76 and ends at 88, the vertex size.
    for (int unit = 0; unit < 4; ++unit)
        layout.channels[kVertexChannelTexCoord0 + unit] = {
            0, uint8_t(offsetof(ImmediateVertexData, texCoords) + 12 * unit), kChannelFormatFloat, 3
        };
    return layout;
}

// The two numberings order colour and normal differently: 0, 1, 2 are position, colour, normal,
// while 12, 13, 14 are position, normal, colour. Adding one offset to the first set would
// therefore swap the two attributes.
VertexChannelBinding ImmediateChannelBinding(bool alternativeSlots)
{
    const int32_t base = alternativeSlots ? 12 : 0;
    VertexChannelBinding binding;
    binding.Clear();
    binding.Bind(kVertexChannelPosition, base);
    binding.Bind(kVertexChannelColor, alternativeSlots ? 14 : 1);
    binding.Bind(kVertexChannelNormal, alternativeSlots ? 13 : 2);
    for (int unit = 0; unit < 4; ++unit)
        binding.Bind(VertexChannel(kVertexChannelTexCoord0 + unit), (alternativeSlots ? 15 : 4) + unit);
    return binding;
}

void Set3(float* target, float x, float y, float z)
{
    target[0] = x;
    target[1] = y;
    target[2] = z;
}
}

// The last format argument makes it take its declarations from the rendering-thread device. The
// current binding is copied from the recorder's own, which must be initialised before it.
ImmediateModeRecorder::ImmediateModeRecorder(GfxDevice& device)
    : m_Device(device),
      m_ChannelBinding(ImmediateChannelBinding(GetDeviceCapabilities().usesAlternativeVertexInputSlots)),
      m_CurrentBinding(m_ChannelBinding),
      m_Format(0, ImmediateVertexLayout(), true),
      m_UseDynamicVBO(GetDeviceCapabilities().usesImmediateDynamicVBO)
{
    ResetCurrentAttributes();
}

ImmediateModeRecorder::~ImmediateModeRecorder()
{
    if (m_VertexBuffer != nullptr)
    {
        // A primitive that is still open is closed with zero bytes written, so its vertices are
        // dropped without a draw. The write has to end before the buffer is deleted.
        if (m_WritePointer != nullptr && !m_UseDynamicVBO)
            m_Device.EndBufferWrite(m_VertexBuffer, 0);
        m_Device.DeleteBuffer(m_VertexBuffer);
    }
    if (m_QuadIndexBuffer != nullptr)
        m_Device.DeleteBuffer(m_QuadIndexBuffer);
}

void ImmediateModeRecorder::ResetCurrentAttributes()
{
    m_Current = ImmediateVertexData {};
    for (float& component : m_Current.color)
        component = 1.0f;
}

void ImmediateModeRecorder::Begin(GfxPrimitiveType primitive, const VertexChannelBinding* binding)
{
    if (IsOpen())
        return;
    m_Primitive = primitive;
    m_CurrentBinding = binding != nullptr ? *binding : m_ChannelBinding;
    OpenWrites();
    // An opened primitive starts from the default attributes, so Normal, Color and TexCoord calls
    // made before Begin do not reach it.
    ResetCurrentAttributes();
}

// Runs only while both pointers are null. A failure leaves them null, so the recorder counts as
// closed: Vertex drops its input and End does nothing.
bool ImmediateModeRecorder::OpenWrites()
{
    if (m_UseDynamicVBO)
    {
        if (!m_Device.GetDynamicVBO().BeginChunk(kVertexSize, kMaxVertices, 0, m_Primitive, m_Chunk))
        {
            m_Chunk = DynamicVBOChunkHandle {};
            return false;
        }
        m_WritePointer = m_WriteCursor = static_cast<uint8_t*>(m_Chunk.vertexData);
        return m_WritePointer != nullptr;
    }
    if (m_VertexBuffer == nullptr)
    {
        m_VertexBuffer = m_Device.CreateVertexBuffer();
        if (m_VertexBuffer == nullptr)
            return false;
        // Storage is sized once, without contents, for 768 vertices of 88 bytes, 67584 bytes in
        // all. Later flushes write into the same buffer.
        m_Device.UpdateBuffer(m_VertexBuffer, kDynamicBufferMode, kDynamicBufferMode, kBufferBytes, nullptr, 0);
    }
    m_WritePointer = m_WriteCursor = static_cast<uint8_t*>(m_Device.BeginBufferWrite(m_VertexBuffer, 0, kBufferBytes));
    return m_WritePointer != nullptr;
}

// Skips the fullness check that Vertex makes, so the caller must know there is room. It is used
// for the two vertices carried into a freshly opened range.
void ImmediateModeRecorder::Append(const ImmediateVertexData& vertex)
{
    std::memcpy(m_WriteCursor, &vertex, kVertexSize);
    m_WriteCursor += kVertexSize;
}

void ImmediateModeRecorder::HandleNearlyFullBuffer()
{
    const bool strip = m_Primitive == kPrimitiveTriangleStrip;
    // Vertex stores the position in m_Current only for the last two slots of the buffer, so
    // m_Current is a complete vertex here but not after earlier calls.
    if (VertexCount() == kMaxVertices - 1)
    {
        if (strip)
            m_Saved = m_Current;
        return;
    }
    // 768 is a multiple of 3 and of 4, so triangle and quad lists are cut between whole
    // primitives.
    Flush();
    if (!OpenWrites() || !strip)
        return;
    // The last two vertices open the next strip, so the triangle that spans the cut is still
    // drawn. The first buffer holds 766 triangles, an even number, so the alternating winding
    // continues unchanged; changing the capacity to an odd count would flip it.
    Append(m_Saved);
    Append(m_Current);
}

void ImmediateModeRecorder::Normal(float x, float y, float z)
{
    Set3(m_Current.normal, x, y, z);
}

void ImmediateModeRecorder::Color(float r, float g, float b, float a)
{
    m_Current.color[0] = r;
    m_Current.color[1] = g;
    m_Current.color[2] = b;
    m_Current.color[3] = a;
}

void ImmediateModeRecorder::TexCoordAll(float x, float y, float z)
{
    for (float* unit : m_Current.texCoords)
        Set3(unit, x, y, z);
}

void ImmediateModeRecorder::TexCoord(int32_t unit, float x, float y, float z)
{
    if (unit < 0 || unit > 3)
        return;
    Set3(m_Current.texCoords[unit], x, y, z);
}

void ImmediateModeRecorder::End()
{
    Flush();
}

void ImmediateModeRecorder::Flush()
{
    if (!IsOpen())
        return;
    const uint32_t vertexCount = VertexCount();
    // Can be 0, for example with two vertices of a triangle list. The write range must still be
    // closed then; only the draw is left out.
    const uint32_t primitiveCount = uint32_t(PrimitiveCountOf(m_Primitive, vertexCount));
    // Only channels the immediate vertex has: a draw of it provides no default streams.
    const uint32_t channels = m_CurrentBinding.sourceMask & m_Format.GetChannelMask();
    VertexDeclaration* declaration = m_Format.GetVertexDeclaration(channels);
    if (m_UseDynamicVBO)
    {
        DynamicVBO& vbo = m_Device.GetDynamicVBO();
        vbo.EndChunk(m_Chunk, vertexCount, 0);
        if (primitiveCount > 0)
            vbo.DrawChunk(m_Chunk, m_CurrentBinding.sourceMask, m_Format.GetChannelMask(), declaration, nullptr, 0);
        m_Chunk = DynamicVBOChunkHandle {};
    }
    else
    {
        // Passes the bytes really written, for example 352 for four vertices, and ends the write
        // before the draw reads the buffer.
        m_Device.EndBufferWrite(m_VertexBuffer, vertexCount * kVertexSize);
        if (primitiveCount > 0)
            DrawOwnBuffer(declaration, vertexCount);
    }
    // Closes the recorder. HandleNearlyFullBuffer opens a new range right after this, while after
    // End vertices are ignored until the next Begin.
    m_WritePointer = m_WriteCursor = nullptr;
}

void ImmediateModeRecorder::DrawOwnBuffer(VertexDeclaration* declaration, uint32_t vertexCount)
{
    const VertexStreamSource stream { m_VertexBuffer, kVertexSize };
    DrawBuffersRange range;
    range.topology = m_Primitive;
    range.vertexCount = vertexCount;
    GfxBuffer* indices = nullptr;
    // Without native quads, each group of four vertices is drawn as two indexed triangles. The
    // integer division drops an incomplete quad: 10 vertices give 2 quads and 12 indices.
    if (m_Primitive == kPrimitiveQuads && !GetDeviceCapabilities().hasNativeQuads)
    {
        indices = GetQuadIndexBuffer();
        if (indices == nullptr)
            return;
        range.topology = kPrimitiveTriangles;
        range.indexCount = vertexCount / 4 * 6;
    }
    m_Device.DrawBuffers(indices, &stream, 1, &range, 1, declaration, m_CurrentBinding.sourceMask);
}

// Built on first use and kept until destruction. One table serves every flush because vertices are
// written from the start of the buffer; it covers 192 quads, and its highest index, 767, fits 16
// bits.
GfxBuffer* ImmediateModeRecorder::GetQuadIndexBuffer()
{
    if (m_QuadIndexBuffer != nullptr)
        return m_QuadIndexBuffer;
    m_QuadIndexBuffer = m_Device.CreateIndexBuffer();
    if (m_QuadIndexBuffer == nullptr)
        return nullptr;
    uint16_t indices[kQuadIndexCount];
    for (uint32_t quad = 0; quad < kMaxVertices / 4; ++quad)
    {
        const uint16_t a = uint16_t(quad * 4);
        // The two triangles share the diagonal from corner 0 to corner 2 and keep the quad's
        // winding. Quad 1 gives 5, 6, 4 and 6, 7, 4.
        const uint16_t pattern[6] = { uint16_t(a + 1), uint16_t(a + 2), a, uint16_t(a + 2), uint16_t(a + 3), a };
        std::memcpy(indices + quad * 6, pattern, sizeof(pattern));
    }
    m_Device.UpdateBuffer(m_QuadIndexBuffer, 0, 0, sizeof(indices), indices, 0);
    return m_QuadIndexBuffer;
}
