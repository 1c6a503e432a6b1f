#pragma once
// The file the GL frame recorder writes and the frame replay reads: one frame's GL work as a
// sequence of chunks, each a tag, a byte count and that many bytes. Resources come before the first
// draw that uses them; each draw is preceded by the state, vertex arrays, buffer contents, uniforms
// and textures it reads, and the frame ends with the pixels the frame left in the framebuffer
// it shows, so that a replay can check it reached the same picture.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace GlFrameRecord
{
constexpr uint32_t kMagic = 0x464c4751u; // "QGLF"
constexpr uint32_t kVersion = 1;

enum Tag : uint32_t
{
    kProgram = 1,   // u32 id, u32 attribute count {u32 location, string name}, string vertex, string fragment
    kTexture,       // TextureRecord, [width*height*4 RGBA8 bytes when it has pixels]
    kFramebuffer,   // FramebufferRecord
    kBufferData,    // u32 id, u32 setup (1: the contents before the frame), u32 buffer size, u32 offset, the changed bytes
    kState,         // DrawState
    kVertexArray,   // u32 elements buffer, u32 count {VertexAttribute}
    kUniforms,      // u32 program, u32 count {i32 location, u32 type, i32 elements, bytes}, u32 blocks {u32 index, u32 binding}
    kBufferBindings,// u32 count {BufferBinding}
    kTextures,      // u32 count {TextureBinding}
    kDraw,          // DrawCall
    kClear,         // ClearCall
    kFrameEnd,      // u32 framebuffer shown, i32 width, height, width*height*4 RGBA8 bytes
};

struct TextureRecord
{
    uint32_t id;
    int32_t width, height;
    uint32_t internalFormat;
    uint32_t hasPixels; // 0 for a texture the frame renders into, or one the recorder could not read
};

// Attachments that are 0 are absent.
struct FramebufferRecord
{
    uint32_t id;
    uint32_t colourTexture, colourRenderbufferFormat, depthStencilFormat;
    int32_t width, height;
};

struct DrawState
{
    uint32_t framebuffer;
    uint32_t program;
    int32_t viewport[4];
    int32_t scissor[4];
    uint32_t scissorTest, blend, depthTest, cullFace, stencilTest, polygonOffsetFill;
    uint32_t blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEquationRgb, blendEquationAlpha;
    uint32_t colourMask[4];
    uint32_t depthMask, depthFunc, cullMode, frontFace;
    uint32_t stencilFunc, stencilRef, stencilValueMask, stencilWriteMask, stencilFail, stencilDepthFail, stencilPass;
    float polygonOffset[2];
    bool operator==(const DrawState&) const = default;
};

struct VertexAttribute
{
    uint32_t index, buffer, size, type, normalized, integer, stride, divisor;
    uint64_t offset;
    bool operator==(const VertexAttribute&) const = default;
};

struct SamplerState
{
    uint32_t minFilter, magFilter, wrapS, wrapT;
    bool operator==(const SamplerState&) const = default;
};

struct TextureBinding
{
    uint32_t unit, texture;
    SamplerState sampler;
};

// A uniform buffer range; size 0 binds the whole buffer.
struct BufferBinding
{
    uint32_t point, buffer;
    uint64_t offset, size;
};

struct DrawCall
{
    uint32_t mode, indexed, indexType;
    int32_t first, count, baseVertex, instances;
    uint64_t indexOffset;
};

struct ClearCall
{
    uint32_t mask;
    float colour[4];
    float depth;
    int32_t stencil;
};

// Builds one chunk's payload.
class ChunkWriter
{
public:
    template <typename T>
    void Put(const T& value)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + sizeof(T));
    }
    void PutBytes(const void* data, size_t size)
    {
        Put(static_cast<uint32_t>(size));
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
    }
    void PutString(const std::string& text) { PutBytes(text.data(), text.size()); }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    void Append(const ChunkWriter& other) { m_Bytes.insert(m_Bytes.end(), other.m_Bytes.begin(), other.m_Bytes.end()); }
    void WriteTo(std::FILE* file, Tag tag) const
    {
        const uint32_t header[2] = {tag, static_cast<uint32_t>(m_Bytes.size())};
        std::fwrite(header, sizeof(header), 1, file);
        std::fwrite(m_Bytes.data(), 1, m_Bytes.size(), file);
    }

private:
    std::vector<uint8_t> m_Bytes;
};

// Reads one chunk's payload; reads past its end give zeros and mark it broken.
class ChunkReader
{
public:
    ChunkReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    template <typename T>
    T Get()
    {
        T value{};
        if (m_At + sizeof(T) > m_Size)
        {
            m_Broken = true;
            return value;
        }
        std::memcpy(&value, m_Data + m_At, sizeof(T));
        m_At += sizeof(T);
        return value;
    }
    // The next counted bytes, left in place; nullptr when they run past the end.
    const uint8_t* GetBytes(uint32_t& size)
    {
        size = Get<uint32_t>();
        if (m_Broken || m_At + size > m_Size)
        {
            m_Broken = true;
            size = 0;
            return nullptr;
        }
        const uint8_t* bytes = m_Data + m_At;
        m_At += size;
        return bytes;
    }
    std::string GetString()
    {
        uint32_t size = 0;
        const uint8_t* bytes = GetBytes(size);
        return bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
    }
    bool Broken() const { return m_Broken; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
    bool m_Broken = false;
};
}
