/*
 * Builds command streams byte by byte for tests and picks the related messages out of the console.
 * A command method starts the command, appends its fields in stream order and returns the writer,
 * so calls can be chained. The bytes gather in one vector, which MakeBuffer hands to a real
 * command buffer, whole or cut short.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "tests/TestSupport/ConsoleCapture.h"

// Writes commands in the packed form the command-buffer walks read: each command at a multiple of
// 4 with its int32 type, payloads holding pointers at the next multiple of 8. Prepared pointer
// fields are written as zeros.
class CommandBufferWriter
{
public:
    // Copied as raw bytes, so the order and width of these members are part of the stream layout:
    // 12 bytes without padding.
    struct TargetID
    {
        int32_t instanceID = 0;
        int32_t builtinType = 0;
        int32_t nameID = -1;
    };

    CommandBufferWriter& SetRenderTarget(TargetID target)
    {
        Begin(RenderCommandType::kSetRenderTarget, true);
        Put(target);
        // With the 12 bytes of the target these three make 24, so the zeroed pointer after them
        // starts at a multiple of 8.
        Put<int32_t>(0), Put<int32_t>(-1), Put<int32_t>(0);
        return Zeros(8);
    }
    // The prepared fields (shader, material data, node index) hold the given stale bytes.
    CommandBufferWriter& DrawRenderer(int32_t rendererID, int32_t materialID, int16_t pass, uint8_t stalePrepared = 0)
    {
        Begin(RenderCommandType::kDrawRenderer, true);
        Put(rendererID), Put(materialID), Put<int16_t>(0), Put(pass), Put<int32_t>(0);
        // These 20 bytes follow 16 bytes of fields. Filling them with junk lets a test tell
        // whether a walk reads them before preparing them; the last 4 stay zero and bring the
        // payload to 40.
        m_Bytes.insert(m_Bytes.end(), 20, stalePrepared);
        return Zeros(4);
    }
    // The mesh's sub-mesh placed by the matrix, with the serialized property block after the command.
    CommandBufferWriter& DrawMesh(const Matrix4x4f& matrix, int32_t meshID, int32_t materialID, int16_t subMesh, int16_t pass,
                                  const std::vector<uint8_t>& propertyBlock)
    {
        Begin(RenderCommandType::kDrawMesh, true);
        // Sub-mesh and pass take 16 bits each here, while DrawProcedural writes its pass with 32.
        // The stored size is that of the block without its padding.
        Put(matrix), Put(meshID), Put(materialID), Put(subMesh), Put(pass), Put(int32_t(propertyBlock.size()));
        Zeros(24);
        return PropertyBlock(propertyBlock);
    }
    // Procedural geometry placed by the matrix, with the serialized property block after the command.
    CommandBufferWriter& DrawProcedural(const Matrix4x4f& matrix, int32_t materialID, int32_t pass, int32_t topology, int32_t vertexCount,
                                        int32_t instanceCount, const std::vector<uint8_t>& propertyBlock)
    {
        Begin(RenderCommandType::kDrawProcedural, true);
        Put(matrix), Put(materialID), Put(pass), Put(topology), Put(vertexCount), Put(instanceCount);
        Put(int32_t(propertyBlock.size()));
        Zeros(16);
        return PropertyBlock(propertyBlock);
    }
    CommandBufferWriter& Clear(int32_t flags, float r, float g, float b, float a)
    {
        Begin(RenderCommandType::kClearRenderTarget, false);
        Put(r), Put(g), Put(b), Put(a), Put(flags), Put(1.0f), Put<int32_t>(0);
        return *this;
    }
    CommandBufferWriter& GetTemporaryRT(int32_t nameID, int32_t width, int32_t height)
    {
        Begin(RenderCommandType::kGetTemporaryRT, true);
        Put(nameID), Put(width), Put(height), Put<int32_t>(0), Put<int32_t>(0), Put<int32_t>(0), Put<int32_t>(1), Put<int32_t>(1);
        return Zeros(8);
    }
    CommandBufferWriter& SetGlobalFloat(int32_t nameID, float value)
    {
        Begin(RenderCommandType::kSetGlobalFloat, false);
        Put(nameID), Put(value);
        return *this;
    }
    CommandBufferWriter& SetGlobalVector(int32_t nameID, float x, float y, float z, float w)
    {
        Begin(RenderCommandType::kSetGlobalVector, false);
        Put(nameID), Put(x), Put(y), Put(z), Put(w);
        return *this;
    }
    CommandBufferWriter& SetGlobalFloatArray(int32_t nameID, const std::vector<float>& values, int32_t count)
    {
        Begin(RenderCommandType::kSetGlobalFloatArray, false);
        // The count is written as given, not taken from the vector, so a test can announce more
        // values than follow.
        Put(nameID), Put(count);
        for (float value : values)
            Put(value);
        return *this;
    }
    CommandBufferWriter& SetShadowSamplingMode(TargetID target, int32_t mode)
    {
        Begin(RenderCommandType::kSetShadowSamplingMode, true);
        Put(target), Put(mode);
        return Zeros(8);
    }
    CommandBufferWriter& IssuePluginEvent(PluginRenderEventFunction callback, int32_t eventID)
    {
        Begin(RenderCommandType::kIssuePluginEvent, true);
        Put(callback), Put(eventID);
        return Zeros(4);
    }
    // A bare type with nothing after it.
    CommandBufferWriter& Type(int32_t type)
    {
        Align(4);
        Put(type);
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

    // A buffer holding the first `size` bytes written (all of them for a negative size).
    RenderingCommandBuffer* MakeBuffer(const char* name, long size = -1) const
    {
        // Nothing here releases the buffer; that falls to the caller. A size must not exceed the
        // bytes written, and a smaller one may end the data inside a command.
        auto* buffer = QUORL_NEW(RenderingCommandBuffer, kMemRenderer);
        buffer->SetData(m_Bytes.data(), size < 0 ? m_Bytes.size() : size_t(size));
        buffer->name = name;
        return buffer;
    }

private:
    // Offsets count from the start of the stream. A command at 0 has its type in bytes 0 to 3,
    // four zeros, then an aligned payload at 8; a command at 4 also has its payload at 8, with no
    // gap.
    void Begin(RenderCommandType type, bool alignedPayload)
    {
        Type(int32_t(type));
        if (alignedPayload)
            Align(8);
    }
    void Align(size_t multiple)
    {
        while (m_Bytes.size() % multiple != 0)
            m_Bytes.push_back(0);
    }
    CommandBufferWriter& PropertyBlock(const std::vector<uint8_t>& bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        // A 6-byte block gets two zeros here, so that the stream stays at a multiple of 4 for the
        // next command.
        Align(4);
        return *this;
    }
    CommandBufferWriter& Zeros(size_t count)
    {
        m_Bytes.insert(m_Bytes.end(), count, 0);
        return *this;
    }
    template<class T>
    void Put(const T& value)
    {
        // The argument's type decides how many bytes are written, so changing a parameter from
        // int32_t to int16_t shifts all that follows it. T must be trivially copyable for memcpy.
        const size_t at = m_Bytes.size();
        m_Bytes.resize(at + sizeof(T));
        std::memcpy(m_Bytes.data() + at, &value, sizeof(T));
    }

    std::vector<uint8_t> m_Bytes;
};

// The first lines of the console's command-buffer messages.
inline std::vector<std::string> CommandBufferMessages(const ConsoleCapture& console)
{
    std::vector<std::string> texts;
    // Messages keep the console's order. One without a line break is taken whole, because find
    // then returns npos and substr runs to the end.
    for (const std::string& text : console.Texts())
        if (text.find("RenderingCommandBuffer") != std::string::npos || text.find("CommandBuffer:") != std::string::npos)
            texts.push_back(text.substr(0, text.find('\n')));
    return texts;
}
