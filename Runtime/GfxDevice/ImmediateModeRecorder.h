#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"

class GfxBuffer;
class GfxDevice;

// One vertex as immediate mode writes it: every attribute in 32-bit floats, texture coordinates
// of units 0-3 with three components each.
struct ImmediateVertexData
{
    float position[3];
    float normal[3];
    float color[4];
    float texCoords[4][3];
};
static_assert(sizeof(ImmediateVertexData) == 88);

// Vertex-at-a-time drawing for full-screen quads, clears drawn with a quad and the built-in
// shapes. Vertices go straight into mapped GPU memory, 768 at a time: through the device's
// DynamicVBO when the capabilities ask for it, else through a buffer of its own. A primitive is
// open from Begin until End; a full buffer is drawn and writing starts again (a triangle strip
// carries its last two vertices over).
class ImmediateModeRecorder
{
public:
    static constexpr uint32_t kMaxVertices = 768;
    static constexpr uint32_t kVertexSize = sizeof(ImmediateVertexData);
    static constexpr uint32_t kBufferBytes = kMaxVertices * kVertexSize;
    static constexpr uint32_t kQuadIndexCount = kMaxVertices / 4 * 6;

    // Reads the use-DynamicVBO flag and the vertex input numbering from the device capabilities.
    explicit ImmediateModeRecorder(GfxDevice& device);
    ImmediateModeRecorder(const ImmediateModeRecorder&) = delete;
    ImmediateModeRecorder& operator=(const ImmediateModeRecorder&) = delete;
    // Deletes its buffers through the device.
    ~ImmediateModeRecorder();

    // Ignored while a primitive is open; a null binding uses the recorder's own.
    void Begin(GfxPrimitiveType primitive, const VertexChannelBinding* binding);
    // Inline: full-screen passes and shapes call it once per vertex.
    void Vertex(float x, float y, float z)
    {
        // A write cursor rather than a count: the vertex's address is the cursor itself, and the
        // only state carried from call to call is one pointer.
        uint8_t* out = m_WriteCursor;
        if (out == nullptr)
            return;
        m_WriteCursor = out + kVertexSize;
        // The position and the first normal component go out as one 16-byte store, the rest of the
        // current attributes straight after it: no position is stored twice or read back.
        const float head[4] = { x, y, z, m_Current.normal[0] };
        std::memcpy(out, head, sizeof(head));
        std::memcpy(out + sizeof(head), reinterpret_cast<const uint8_t*>(&m_Current) + sizeof(head),
                    kVertexSize - sizeof(head));
        if (out >= m_WritePointer + size_t(kMaxVertices - 2) * kVertexSize)
        {
            m_Current.position[0] = x;
            m_Current.position[1] = y;
            m_Current.position[2] = z;
            HandleNearlyFullBuffer();
        }
    }
    void Normal(float x, float y, float z);
    void Color(float r, float g, float b, float a);
    void TexCoordAll(float x, float y, float z);
    // Units above 3 are ignored.
    void TexCoord(int32_t unit, float x, float y, float z);
    void End();
    // Position and normal 0, colour white, texture coordinates 0.
    void ResetCurrentAttributes();

    bool IsOpen() const { return m_WritePointer != nullptr; }
    bool UsesDynamicVBO() const { return m_UseDynamicVBO; }
    const VertexChannelBinding& GetChannelBinding() const { return m_ChannelBinding; }

private:
    bool OpenWrites();
    uint32_t VertexCount() const { return uint32_t((m_WriteCursor - m_WritePointer) / kVertexSize); }
    void Flush();
    void DrawOwnBuffer(VertexDeclaration* declaration, uint32_t vertexCount);
    GfxBuffer* GetQuadIndexBuffer();
    void Append(const ImmediateVertexData& vertex);
    // After the 767th vertex a strip keeps it; after the 768th the buffer is drawn and reopened.
    void HandleNearlyFullBuffer();

    GfxDevice& m_Device;
    VertexChannelBinding m_ChannelBinding;
    VertexChannelBinding m_CurrentBinding;
    GfxPrimitiveType m_Primitive = kPrimitiveTriangles;
    MeshVertexFormat m_Format;
    GfxBuffer* m_VertexBuffer = nullptr;
    GfxBuffer* m_QuadIndexBuffer = nullptr;
    uint8_t* m_WritePointer = nullptr;
    // Where the next vertex goes; null while no primitive is open.
    uint8_t* m_WriteCursor = nullptr;
    DynamicVBOChunkHandle m_Chunk;
    ImmediateVertexData m_Current {};
    ImmediateVertexData m_Saved {};
    bool m_UseDynamicVBO;
};
