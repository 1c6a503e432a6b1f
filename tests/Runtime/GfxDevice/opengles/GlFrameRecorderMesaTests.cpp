/*
 * Records a frame drawn on a real Mesa context to a file and reads the file back to check its
 * contents. The environment setting names the frame number and the path, and must be in place
 * before the GlApi is made. The helper scene draws and presents frames through that GlApi, and the
 * chunk reader then splits the file into tagged payloads. The tests compare those payloads with
 * the sources, sizes and pixels that the scene is known to have used.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "MesaGlContext.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/GlFrameRecordFormat.h"
#include "Runtime/GfxDevice/opengles/GlFrameRecorder.h"

namespace
{
using namespace GlFrameRecord;

constexpr int kSize = 8;

const char* kVertexSource = "#version 300 es\nin vec2 position;\nvoid main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
const char* kFragmentSource = "#version 300 es\nprecision mediump float;\nuniform vec4 tint;\nout vec4 colour;\nvoid main() { colour = tint; }\n";

struct Chunk
{
    Tag tag;
    std::vector<uint8_t> bytes;
    // Every call starts a new reader at the first byte, so reading a chunk twice does not depend
    // on how far an earlier reader got.
    ChunkReader Reader() const { return ChunkReader(bytes.data(), bytes.size()); }
};

// Reads two header words, then chunks made of a tag, a byte count and that many bytes. A file that
// cannot be opened or that lacks the magic number gives an empty list, and a chunk cut short by
// the end of the file is dropped while those before it are kept.
std::vector<Chunk> ReadChunks(const std::string& path)
{
    std::vector<Chunk> chunks;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return chunks;
    uint32_t header[2] = {};
    if (std::fread(header, sizeof(header), 1, file) == 1 && header[0] == kMagic)
    {
        uint32_t chunkHeader[2];
        while (std::fread(chunkHeader, sizeof(chunkHeader), 1, file) == 1)
        {
            Chunk chunk{static_cast<Tag>(chunkHeader[0]), std::vector<uint8_t>(chunkHeader[1])};
            if (std::fread(chunk.bytes.data(), 1, chunk.bytes.size(), file) != chunk.bytes.size())
                break;
            chunks.push_back(std::move(chunk));
        }
    }
    std::fclose(file);
    return chunks;
}

// The pointers refer to elements of the given vector, so it must outlive the result and must not
// grow or shrink meanwhile. File order is kept.
std::vector<const Chunk*> ChunksTagged(const std::vector<Chunk>& chunks, Tag tag)
{
    std::vector<const Chunk*> found;
    for (const Chunk& chunk : chunks)
        if (chunk.tag == tag)
            found.push_back(&chunk);
    return found;
}

// Sets QUORL_GL_RECORD_FRAME for the GlApi made while it lives.
struct RecordSetting
{
    explicit RecordSetting(const std::string& value) { setenv("QUORL_GL_RECORD_FRAME", value.c_str(), 1); }
    ~RecordSetting() { unsetenv("QUORL_GL_RECORD_FRAME"); }
};

// Two frames drawn through the GlApi: a quad of two triangles into an 8x8 framebuffer, its
// second triangle moved in the second frame by rewriting only that triangle's vertices.
class RecordedFrames
{
public:
    explicit RecordedFrames(GlApi& api) : gl(api)
    {
        gl.glGenRenderbuffers(1, &m_Colour);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, m_Colour);
        gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Colour);
        gl.glViewport(0, 0, kSize, kSize);
        m_Program = gl.glCreateProgram();
        for (auto [stage, source] : {std::pair{GL_VERTEX_SHADER, kVertexSource}, std::pair{GL_FRAGMENT_SHADER, kFragmentSource}})
        {
            const GLuint shader = gl.glCreateShader(stage);
            // The null length array makes GL read the source up to its terminating zero.
            gl.glShaderSource(shader, 1, &source, nullptr);
            gl.glCompileShader(shader);
            gl.glAttachShader(m_Program, shader);
        }
        gl.glLinkProgram(m_Program);
        gl.glUseProgram(m_Program);
        const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        // glUniform4fv acts on the program in use, so this must come after glUseProgram.
        gl.glUniform4fv(gl.glGetUniformLocation(m_Program, "tint"), 1, green);
        gl.glGenBuffers(1, &m_Vertices);
        gl.glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
        const float quad[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        gl.glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_DYNAMIC_DRAW);
        // Two floats per vertex with stride 0 means tightly packed, 8 bytes each, so the six
        // vertices fill 48 bytes and the last one starts at byte 40.
        gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        gl.glEnableVertexAttribArray(0);
    }

    // Clear and draw go through the GlApi wrappers, and RecordPresent closes the frame. The
    // recorder numbers frames by these presents, so the second DrawFrame on a new context is frame
    // 2.
    void DrawFrame()
    {
        const float black[4] = {0, 0, 0, 1};
        gl.Clear(GL_COLOR_BUFFER_BIT, black, false, 0, 1.0f);
        gl.DrawArrays(kPrimitiveTriangles, 0, 6, 1);
        gl.RecordPresent(framebuffer, kSize, kSize);
    }

    // Moves the second triangle's last vertex: bytes 40..47 of the buffer.
    void MoveSecondTriangle()
    {
        const float corner[2] = {1, -1};
        gl.glBufferSubData(GL_ARRAY_BUFFER, 40, sizeof(corner), corner);
    }

    std::vector<uint8_t> Pixels()
    {
        // Four bytes per RGBA pixel: 8 * 8 * 4 = 256 bytes.
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        gl.glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    GlApi& gl;
    GLuint framebuffer = 0;

private:
    GLuint m_Colour = 0, m_Program = 0, m_Vertices = 0;
};

class GlFrameRecorderMesa : public ::testing::Test
{
protected:
    void TearDown() override { std::filesystem::remove(m_Path); }
    // The process id keeps test runs that go on at the same time from writing to one file.
    std::string m_Path = (std::filesystem::temp_directory_path() / ("quorl-recorder-" + std::to_string(getpid()) + ".glframe")).string();
};

TEST_F(GlFrameRecorderMesa, RecordsTheNamedFrameWithItsChangesSinceTheFrameBeforeAndItsPixels)
{
    RecordSetting setting("2:" + m_Path);
    MesaGlContext context(kGlContextLevelES30);
    ASSERT_TRUE(context.IsReady());
    RecordedFrames frames(context.api);
    frames.DrawFrame();
    frames.MoveSecondTriangle();
    frames.DrawFrame();
    const std::vector<uint8_t> shown = frames.Pixels();
    // A third frame follows the recorded one; the single draw and clear expected below show that
    // it adds nothing to the file.
    frames.DrawFrame();

    const std::vector<Chunk> chunks = ReadChunks(m_Path);
    ASSERT_FALSE(chunks.empty());
    ASSERT_EQ(ChunksTagged(chunks, kProgram).size(), 1u);
    ChunkReader program = ChunksTagged(chunks, kProgram)[0]->Reader();
    // Skips the leading word, which this test does not check. Next come the attribute count, then
    // the location and name of the one attribute, then both shader sources.
    program.Get<uint32_t>();
    ASSERT_EQ(program.Get<uint32_t>(), 1u);
    EXPECT_EQ(program.Get<uint32_t>(), 0u);
    EXPECT_EQ(program.GetString(), "position");
    EXPECT_EQ(program.GetString(), kVertexSource);
    EXPECT_EQ(program.GetString(), kFragmentSource);

    ASSERT_EQ(ChunksTagged(chunks, kFramebuffer).size(), 1u);
    const auto target = ChunksTagged(chunks, kFramebuffer)[0]->Reader().Get<FramebufferRecord>();
    EXPECT_EQ(target.colourRenderbufferFormat, static_cast<uint32_t>(GL_RGBA8));
    EXPECT_EQ(target.width, kSize);

    // The buffer as the first frame left it, then only the 8 bytes the second frame rewrote.
    const std::vector<const Chunk*> uploads = ChunksTagged(chunks, kBufferData);
    ASSERT_EQ(uploads.size(), 2u);
    ChunkReader before = uploads[0]->Reader();
    before.Get<uint32_t>();
    // The flag is 1 here, where the whole buffer is stored, and 0 for the partial change below.
    // Then come the buffer size, 12 floats of 4 bytes = 48, and the start offset 0.
    EXPECT_EQ(before.Get<uint32_t>(), 1u);
    EXPECT_EQ(before.Get<uint32_t>(), 48u);
    EXPECT_EQ(before.Get<uint32_t>(), 0u);
    uint32_t size = 0;
    const auto* old = reinterpret_cast<const float*>(before.GetBytes(size));
    ASSERT_EQ(size, 48u);
    // Float 10 is the x of the last vertex, at byte 40. It must still be -1, the value before
    // MoveSecondTriangle wrote 1; otherwise the first upload would already hold the second frame's
    // data.
    EXPECT_EQ(old[10], -1.0f);
    ChunkReader change = uploads[1]->Reader();
    change.Get<uint32_t>();
    EXPECT_EQ(change.Get<uint32_t>(), 0u);
    change.Get<uint32_t>();
    const uint32_t offset = change.Get<uint32_t>();
    change.GetBytes(size);
    // The bounds allow a change trimmed to fewer than the 8 rewritten bytes, but not one that
    // reaches outside bytes 40 to 47 or is empty.
    EXPECT_GE(offset, 40u);
    EXPECT_LE(offset + size, 48u);
    EXPECT_GT(size, 0u);

    ASSERT_EQ(ChunksTagged(chunks, kDraw).size(), 1u);
    EXPECT_EQ(ChunksTagged(chunks, kDraw)[0]->Reader().Get<DrawCall>().count, 6);
    EXPECT_EQ(ChunksTagged(chunks, kClear).size(), 1u);

    // The end chunk closes the file and carries the presented framebuffer, its size and its
    // pixels, which must equal what was read back right after that frame.
    ASSERT_EQ(chunks.back().tag, kFrameEnd);
    ChunkReader end = chunks.back().Reader();
    EXPECT_EQ(end.Get<uint32_t>(), frames.framebuffer);
    EXPECT_EQ(end.Get<int32_t>(), kSize);
    EXPECT_EQ(end.Get<int32_t>(), kSize);
    const uint8_t* pixels = end.GetBytes(size);
    ASSERT_EQ(size, shown.size());
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + size), shown);
}

TEST_F(GlFrameRecorderMesa, TheSettingNamesAFrameFromOneAndAFile)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"3:" + m_Path, true}, {"0:" + m_Path, false}, {"3", false}, {"3:", false}, {"frame:" + m_Path, false}, {"-1:" + m_Path, false}};
    for (const auto& [value, records] : cases)
    {
        RecordSetting setting(value);
        EXPECT_EQ(GlFrameRecorder::FromEnvironment() != nullptr, records) << value;
    }
}}
