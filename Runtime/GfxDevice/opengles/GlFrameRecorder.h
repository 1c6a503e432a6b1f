#pragma once
// Writes one presented frame's GL work to a file (GlFrameRecordFormat.h) so that a plain GLES
// program can replay the same draws and compare what the engine's frame costs with what the
// driver alone costs for them. Turned on by QUORL_GL_RECORD_FRAME="N:FILE" (the Nth presented
// frame, counting from 1); GlApi holds no recorder otherwise, so the draw path pays one null test.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles/GlFrameRecordFormat.h"

class GlApi;

class GlFrameRecorder
{
public:
    // The recorder QUORL_GL_RECORD_FRAME asks for; null when it is unset or malformed.
    static std::unique_ptr<GlFrameRecorder> FromEnvironment();
    GlFrameRecorder(int frame, std::string path);
    ~GlFrameRecorder();

    void OnDraw(GlApi& gl, const GlFrameRecord::DrawCall& call);
    void OnClear(GlApi& gl, const GlFrameRecord::ClearCall& call);
    void OnPresent(GlApi& gl, uint32_t framebuffer, int width, int height);

private:
    bool Recording() const { return m_Presented + 1 == m_Frame && m_File != nullptr; }
    bool Watching() const { return m_Presented + 2 == m_Frame && m_File != nullptr; }
    // Writes chunk in the recorded frame; the frame before it writes nothing.
    void Write(const GlFrameRecord::ChunkWriter& chunk, GlFrameRecord::Tag tag);
    GlFrameRecord::DrawState CaptureState(GlApi& gl);
    void EmitState(GlApi& gl);
    void EnsureFramebuffer(GlApi& gl, uint32_t framebuffer);
    void EnsureProgram(GlApi& gl, uint32_t program);
    void EnsureTexture(GlApi& gl, uint32_t texture);
    // Writes what changed in buffer since it was last seen (and, at its first use in the recorded
    // frame, what it held before the frame).
    void EmitBufferContents(GlApi& gl, uint32_t buffer);
    void WriteBufferChunk(uint32_t buffer, uint32_t setup, const std::vector<uint8_t>& contents, size_t first, size_t last);
    void EmitVertexArray(GlApi& gl);
    // Writes the program's uniform values when they changed; returns the texture units its samplers read.
    std::vector<uint32_t> EmitUniforms(GlApi& gl, uint32_t program);
    void EmitTextures(GlApi& gl, const std::vector<uint32_t>& units);

    int m_Frame;
    int m_Presented = 0;
    std::string m_Path;
    std::FILE* m_File = nullptr;
    std::set<uint32_t> m_Framebuffers, m_Programs, m_Textures, m_RenderedTextures, m_EmittedBuffers;
    std::map<uint32_t, std::vector<uint8_t>> m_BufferContents;
    std::map<uint32_t, std::vector<uint8_t>> m_UniformValues;
    std::vector<uint8_t> m_LastVertexArray, m_LastTextures;
    GlFrameRecord::DrawState m_LastState{};
    bool m_HasState = false;
};
