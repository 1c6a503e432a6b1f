// quorl-rendered-frame-floor: the game's rendered frame against the floor of the same GL work.
// It runs the player once with QUORL_GL_RECORD_FRAME to record one frame's GL work (programs,
// buffers, textures, state, uniforms, draws and the pixels the frame ended with), then times
//   GameRenderedFrame   the player's CPU time a frame over the N frames around K (the difference of
//                       a run of K-N/2 frames and one of K+N/2: start-up and shutdown fall out)
//   FloorRenderedFrame  that recorded frame replayed with plain GLES 3 on a pbuffer of its size
// on one rasteriser thread (LP_NUM_THREADS=0) unless the caller set another count. The replay
// checks that it reaches the recorded frame's pixels; the player side, that the recording holds
// them (the frame it drew) and that its runs exit 0. After the table one "ratio" line gives the
// floor's CPU time as a multiple of the game's, with the goal (the game within 1.2x the floor).
//
//   quorl-rendered-frame-floor [benchmark flags] [--frame K] [--frames N] -- PLAYER ARGUMENTS...
// PLAYER ARGUMENTS are a headless player command without --frames (scripts/bench-ratios.sh gives
// the game's replayed session).
#include <GLES3/gl32.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Platform/GLES/GlesContext.h"
#include "Runtime/GfxDevice/opengles/GlFrameRecordFormat.h"

using namespace GlFrameRecord;

namespace
{
// One record of the recording. Each Reader() call starts again at the first byte, so a chunk can
// be peeked at and then parsed in full, and replayed any number of times. The reader is given a
// pointer into bytes, so the chunk has to outlive it.
struct Chunk
{
    Tag tag;
    std::vector<uint8_t> bytes;
    ChunkReader Reader() const { return ChunkReader(bytes.data(), bytes.size()); }
};

struct Options
{
    // With the defaults the game is timed from a run of 700 frames and one of 1300, centred on the
    // recorded frame 1000.
    int frame = 1000;
    int frames = 600;
    std::vector<std::string> player;
};
Options g_Options;
std::vector<Chunk> g_Chunks;
uint32_t g_ShownFramebuffer = 0;
int g_Width = 0, g_Height = 0;
// Also the sign of a usable recording: while it is empty both benchmarks skip with an error.
std::vector<uint8_t> g_RecordedPixels;

// Gives no chunks when the file is missing or its header does not match. A chunk cut short ends
// the reading and is dropped while those before it stay, which is why the caller checks that the
// last one is kFrameEnd.
std::vector<Chunk> ReadRecording(const std::string& path)
{
    std::vector<Chunk> chunks;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return chunks;
    uint32_t header[2] = {};
    if (std::fread(header, sizeof(header), 1, file) == 1 && header[0] == kMagic && header[1] == kVersion)
    {
        uint32_t chunkHeader[2];
        while (std::fread(chunkHeader, sizeof(chunkHeader), 1, file) == 1)
        {
            // The second header word is the payload's size in bytes, the first its tag.
            Chunk chunk{static_cast<Tag>(chunkHeader[0]), std::vector<uint8_t>(chunkHeader[1])};
            if (std::fread(chunk.bytes.data(), 1, chunk.bytes.size(), file) != chunk.bytes.size())
                break;
            chunks.push_back(std::move(chunk));
        }
    }
    std::fclose(file);
    return chunks;
}

// The player run with frames frames in a home of its own; the CPU seconds it used, negative when it failed.
double RunPlayer(int frames, const std::string& recordSetting = std::string())
{
    // A writable array, because mkdtemp replaces the X characters in place; home then points into
    // it.
    char pattern[] = "/tmp/quorl-frame-floor-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (home == nullptr || g_Options.player.empty())
        return -1.0;
    // A copy, so that --frames is added for this run only. It has to live until execv, as argv
    // points into its strings.
    std::vector<std::string> arguments = g_Options.player;
    arguments.push_back("--frames");
    arguments.push_back(std::to_string(frames));
    const pid_t child = fork();
    if (child == 0)
    {
        // Set in the child alone: the parent's environment stays as it was, so the timing runs do
        // not inherit the record setting of the recording run.
        setenv("QUORL_HOME", home, 1);
        if (!recordSetting.empty())
            setenv("QUORL_GL_RECORD_FRAME", recordSetting.c_str(), 1);
        // The player starts inside its temporary home. execv neither searches PATH nor knows the
        // old directory, so the player has to be given by an absolute path. Exit codes 126 and 127
        // reach the parent as a failed run.
        if (chdir(home) != 0)
            _exit(126);
        // Silences the player, whose output would otherwise mix with the benchmark table and the
        // ratio line.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stdio buffers the child
        // copied from the parent.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child, where getrusage with RUSAGE_CHILDREN would add up all
    // runs so far.
    const bool waited = child > 0 && wait4(child, &status, 0, &usage) == child;
    // Removed before the status is looked at, so a failed run leaves no directory behind either.
    std::filesystem::remove_all(home);
    if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    // User and system time are added, since driver work in the kernel is part of a frame's cost.
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts the CPU time of all threads of the process, as the rusage of the player does, so work on
// driver threads enters both sides alike.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// The replay's GL objects by the recorded names, and what a frame's replay needs made once.
class FrameReplay
{
public:
    // Makes the recording's programs, textures, framebuffers and the buffers' contents before the frame.
    bool Prepare()
    {
        // One vertex array stays bound for the whole replay; ApplyVertexArray rewrites its
        // attributes and m_EnabledAttributes mirrors which are on.
        glGenVertexArrays(1, &m_VertexArray);
        glBindVertexArray(m_VertexArray);
        for (const Chunk& chunk : g_Chunks)
        {
            // A buffer chunk starts with the recorded name and a flag, 1 for contents from before
            // the frame. Testing them moves this reader on, so UploadBuffer gets a fresh one.
            ChunkReader reader = chunk.Reader();
            // The chunks are taken in file order and MakeFramebuffer looks its colour texture up
            // by name, so a texture has to stand before the framebuffers that use it.
            if (chunk.tag == kProgram)
                MakeProgram(reader);
            else if (chunk.tag == kTexture)
                MakeTexture(reader);
            else if (chunk.tag == kFramebuffer)
                MakeFramebuffer(reader);
            else if (chunk.tag == kBufferData && reader.Get<uint32_t>() != 0 && reader.Get<uint32_t>() == 1)
                UploadBuffer(chunk.Reader());
            if (reader.Broken())
                return false;
        }
        // The Make methods return nothing; a failed link or an incomplete framebuffer leaves its
        // message in m_Broken, which fails the preparation here.
        return m_Broken.empty();
    }

    // Replays the chunks in recorded order, which matters because GL state persists: a draw uses
    // whatever state, buffers, uniforms and textures the chunks before it set. Programs, textures
    // and framebuffers fall to the default case, as Prepare has made them outside the timing.
    void ReplayFrame()
    {
        for (const Chunk& chunk : g_Chunks)
        {
            ChunkReader reader = chunk.Reader();
            switch (chunk.tag)
            {
            case kState: ApplyState(reader.Get<DrawState>()); break;
            case kVertexArray: ApplyVertexArray(reader); break;
            case kBufferData: UploadFrameBuffer(chunk); break;
            case kUniforms: ApplyUniforms(reader); break;
            case kBufferBindings: ApplyBufferBindings(reader); break;
            case kTextures: ApplyTextures(reader); break;
            case kDraw: Draw(reader.Get<DrawCall>()); break;
            case kClear: Clear(reader.Get<ClearCall>()); break;
            default: break;
            }
        }
    }

    const std::string& Broken() const { return m_Broken; }
    // Recorded name 0 is the default framebuffer and stays 0, which here is the pbuffer.
    uint32_t Framebuffer(uint32_t recorded) const { return recorded != 0 ? Name(m_Framebuffers, recorded) : 0; }

private:
    // An unknown name gives 0, which GL takes as no object, so a lookup never adds an entry.
    uint32_t Name(const std::map<uint32_t, uint32_t>& names, uint32_t recorded) const
    {
        const auto found = names.find(recorded);
        return found != names.end() ? found->second : 0;
    }

    // The compile status is not read here; a shader that fails to compile makes the link fail, and
    // MakeProgram reports that.
    GLuint CompileShader(GLenum stage, const std::string& source)
    {
        const GLuint shader = glCreateShader(stage);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        return shader;
    }

    // The chunk holds the recorded name, the attribute count, a location and a name for each
    // attribute, then the vertex and the fragment source. The reads have to keep this order.
    void MakeProgram(ChunkReader& reader)
    {
        const uint32_t recorded = reader.Get<uint32_t>();
        const GLuint program = glCreateProgram();
        const uint32_t attributes = reader.Get<uint32_t>();
        for (uint32_t i = 0; i < attributes && !reader.Broken(); ++i)
        {
            // Read in a statement of its own, because C++ does not fix the order in which the
            // arguments of one call are evaluated.
            const uint32_t location = reader.Get<uint32_t>();
            glBindAttribLocation(program, location, reader.GetString().c_str());
        }
        const GLuint vertex = CompileShader(GL_VERTEX_SHADER, reader.GetString());
        const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, reader.GetString());
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute bindings take effect only at linking, so they all come before this call.
        glLinkProgram(program);
        // The shaders are still attached, so GL only marks them and frees them together with the
        // program.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked)
            m_Broken = "program " + std::to_string(recorded) + " does not link";
        m_Programs[recorded] = program;
    }

    void MakeTexture(ChunkReader& reader)
    {
        const TextureRecord record = reader.Get<TextureRecord>();
        const int32_t width = record.width, height = record.height;
        const uint32_t format = record.internalFormat;
        const bool hasPixels = record.hasPixels != 0;
        uint32_t size = 0;
        // The byte block is read only when the record says it has pixels; a texture without them
        // gets storage and no upload.
        const uint8_t* pixels = hasPixels ? reader.GetBytes(size) : nullptr;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The recorder read the texels as RGBA8; sRGB ones keep their encoding.
        const GLenum internalFormat = format == GL_SRGB8_ALPHA8 ? GL_SRGB8_ALPHA8 : hasPixels || format == 0 ? GL_RGBA8 : format;
        // A recorded GL_RGB8 texture with pixels becomes GL_RGBA8, one without pixels keeps its
        // format, and format 0 becomes GL_RGBA8. Immutable storage of a single level counts as
        // complete even under a mipmapping filter.
        glTexStorage2D(GL_TEXTURE_2D, 1, internalFormat, width, height);
        // Uploads only when the block holds exactly four bytes a texel: a 64x64 texture needs
        // 16384.
        if (pixels != nullptr && size == static_cast<uint32_t>(width) * height * 4)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        m_Textures[record.id] = texture;
    }

    void MakeFramebuffer(ChunkReader& reader)
    {
        const FramebufferRecord record = reader.Get<FramebufferRecord>();
        const uint32_t depthFormat = record.depthStencilFormat;
        const int32_t width = record.width, height = record.height;
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (record.colourTexture != 0)
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Name(m_Textures, record.colourTexture), 0);
        if (record.colourRenderbufferFormat != 0)
            AttachRenderbuffer(GL_COLOR_ATTACHMENT0, record.colourRenderbufferFormat, width, height);
        if (depthFormat != 0)
        {
            // The two packed formats carry stencil as well and need the combined attachment point;
            // other depth formats attach as depth alone.
            const bool stencil = depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
            AttachRenderbuffer(stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, depthFormat, width, height);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            m_Broken = "framebuffer " + std::to_string(record.id) + " is not complete";
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_Framebuffers[record.id] = framebuffer;
    }

    // Attaches to the currently bound framebuffer, so MakeFramebuffer calls it before it binds 0
    // again.
    static void AttachRenderbuffer(GLenum point, GLenum format, GLsizei width, GLsizei height)
    {
        GLuint renderbuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, renderbuffer);
    }

    // Takes the reader by value at the chunk's start and reads the name, the flag, the whole
    // buffer's size, the offset and the bytes. The first use of a recorded name makes the GL
    // buffer.
    void UploadBuffer(ChunkReader reader)
    {
        const uint32_t recorded = reader.Get<uint32_t>();
        reader.Get<uint32_t>();
        const uint32_t size = reader.Get<uint32_t>();
        const uint32_t offset = reader.Get<uint32_t>();
        uint32_t length = 0;
        const uint8_t* bytes = reader.GetBytes(length);
        BufferState& buffer = m_Buffers[recorded];
        if (buffer.name == 0)
            glGenBuffers(1, &buffer.name);
        // The copy target is used because binding GL_ELEMENT_ARRAY_BUFFER would change the bound
        // vertex array's index buffer.
        glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.name);
        // Storage is allocated anew only when the size changes, which discards the old contents.
        // Otherwise bytes outside the written range survive: 64 bytes at offset 256 of a 1024-byte
        // buffer change only bytes 256 to 319.
        if (buffer.size != size)
        {
            glBufferData(GL_COPY_WRITE_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
            buffer.size = size;
        }
        if (bytes != nullptr && length > 0)
            glBufferSubData(GL_COPY_WRITE_BUFFER, offset, length, bytes);
    }

    // Flag 0 marks an upload made during the frame, which is replayed each time. Contents with
    // flag 1 went up in Prepare and cost the timed frame nothing but these two reads.
    void UploadFrameBuffer(const Chunk& chunk)
    {
        ChunkReader reader = chunk.Reader();
        reader.Get<uint32_t>();
        if (reader.Get<uint32_t>() == 0)
            UploadBuffer(chunk.Reader());
    }

    static void Enable(GLenum cap, uint32_t on)
    {
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }

    // Sets every recorded value without comparing it with the last one, so a state chunk does not
    // depend on earlier ones. Only the draw framebuffer is bound; the read binding is set when the
    // pixels are checked.
    void ApplyState(const DrawState& s)
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.framebuffer != 0 ? Name(m_Framebuffers, s.framebuffer) : 0);
        glUseProgram(Name(m_Programs, s.program));
        glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
        glScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
        Enable(GL_SCISSOR_TEST, s.scissorTest);
        Enable(GL_BLEND, s.blend);
        Enable(GL_DEPTH_TEST, s.depthTest);
        Enable(GL_CULL_FACE, s.cullFace);
        Enable(GL_STENCIL_TEST, s.stencilTest);
        Enable(GL_POLYGON_OFFSET_FILL, s.polygonOffsetFill);
        glBlendFuncSeparate(s.blendSrcRgb, s.blendDstRgb, s.blendSrcAlpha, s.blendDstAlpha);
        glBlendEquationSeparate(s.blendEquationRgb, s.blendEquationAlpha);
        glColorMask(s.colourMask[0], s.colourMask[1], s.colourMask[2], s.colourMask[3]);
        glDepthMask(s.depthMask);
        glDepthFunc(s.depthFunc);
        glCullFace(s.cullMode);
        glFrontFace(s.frontFace);
        glStencilFunc(s.stencilFunc, static_cast<GLint>(s.stencilRef), s.stencilValueMask);
        glStencilMask(s.stencilWriteMask);
        glStencilOp(s.stencilFail, s.stencilDepthFail, s.stencilPass);
        glPolygonOffset(s.polygonOffset[0], s.polygonOffset[1]);
    }

    void ApplyVertexArray(ChunkReader& reader)
    {
        // The index buffer binding belongs to the vertex array. A recorded name without a buffer
        // adds an entry with name 0, which unbinds.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Buffers[reader.Get<uint32_t>()].name);
        const uint32_t count = reader.Get<uint32_t>();
        uint32_t enabled = 0;
        for (uint32_t i = 0; i < count && !reader.Broken(); ++i)
        {
            const VertexAttribute a = reader.Get<VertexAttribute>();
            glBindBuffer(GL_ARRAY_BUFFER, m_Buffers[a.buffer].name);
            // With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a byte
            // offset into it.
            const void* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(a.offset));
            if (a.integer)
                glVertexAttribIPointer(a.index, a.size, a.type, a.stride, offset);
            else
                glVertexAttribPointer(a.index, a.size, a.type, a.normalized ? GL_TRUE : GL_FALSE, a.stride, offset);
            glVertexAttribDivisor(a.index, a.divisor);
            enabled |= 1u << a.index;
        }
        // Only differences reach GL: going from attributes 0 and 1 to 0, 1 and 2 makes one enable
        // call, for 2. GLES 3 guarantees at least 16 attributes.
        for (uint32_t index = 0; index < 16; ++index)
        {
            const uint32_t bit = 1u << index;
            if ((enabled & bit) && !(m_EnabledAttributes & bit))
                glEnableVertexAttribArray(index);
            else if (!(enabled & bit) && (m_EnabledAttributes & bit))
                glDisableVertexAttribArray(index);
        }
        m_EnabledAttributes = enabled;
    }

    // The uniform calls act on the program in use, while the block bindings name theirs, so the
    // state chunk that selects this program has to come first.
    void ApplyUniforms(ChunkReader& reader)
    {
        const GLuint program = Name(m_Programs, reader.Get<uint32_t>());
        const uint32_t count = reader.Get<uint32_t>();
        for (uint32_t i = 0; i < count && !reader.Broken(); ++i)
        {
            // The recorded location is used as it stands, so the replay relies on the linker here
            // giving the uniforms the locations they had in the player.
            const GLint location = reader.Get<int32_t>();
            const uint32_t type = reader.Get<uint32_t>();
            const GLsizei elements = reader.Get<int32_t>();
            uint32_t size = 0;
            const uint8_t* bytes = reader.GetBytes(size);
            SetUniform(location, type, elements, bytes);
        }
        const uint32_t blocks = reader.Get<uint32_t>();
        for (uint32_t i = 0; i < blocks && !reader.Broken(); ++i)
        {
            const uint32_t block = reader.Get<uint32_t>();
            glUniformBlockBinding(program, block, reader.Get<uint32_t>());
        }
    }

    // n counts array elements, not numbers: a vec4[3] has n = 3 and reads 48 bytes. Matrices go up
    // untransposed. Samplers and single ints and bools reach the default case, as GL takes sampler
    // units as ints.
    static void SetUniform(GLint location, uint32_t type, GLsizei n, const uint8_t* bytes)
    {
        const auto* f = reinterpret_cast<const GLfloat*>(bytes);
        const auto* i = reinterpret_cast<const GLint*>(bytes);
        switch (type)
        {
        case GL_FLOAT: glUniform1fv(location, n, f); break;
        case GL_FLOAT_VEC2: glUniform2fv(location, n, f); break;
        case GL_FLOAT_VEC3: glUniform3fv(location, n, f); break;
        case GL_FLOAT_VEC4: glUniform4fv(location, n, f); break;
        case GL_FLOAT_MAT2: glUniformMatrix2fv(location, n, GL_FALSE, f); break;
        case GL_FLOAT_MAT3: glUniformMatrix3fv(location, n, GL_FALSE, f); break;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(location, n, GL_FALSE, f); break;
        case GL_INT_VEC2: case GL_BOOL_VEC2: glUniform2iv(location, n, i); break;
        case GL_INT_VEC3: case GL_BOOL_VEC3: glUniform3iv(location, n, i); break;
        case GL_INT_VEC4: case GL_BOOL_VEC4: glUniform4iv(location, n, i); break;
        default: glUniform1iv(location, n, i); break;
        }
    }

    void ApplyBufferBindings(ChunkReader& reader)
    {
        const uint32_t count = reader.Get<uint32_t>();
        for (uint32_t i = 0; i < count && !reader.Broken(); ++i)
        {
            const BufferBinding b = reader.Get<BufferBinding>();
            const GLuint name = m_Buffers[b.buffer].name;
            // Size 0 stands for the whole buffer and needs the Base call, because
            // glBindBufferRange rejects a size of 0.
            if (b.size != 0)
                glBindBufferRange(GL_UNIFORM_BUFFER, b.point, name, static_cast<GLintptr>(b.offset), static_cast<GLsizeiptr>(b.size));
            else
                glBindBufferBase(GL_UNIFORM_BUFFER, b.point, name);
        }
    }

    // Makes one sampler object for each distinct state and keeps it, so replays after the first
    // only search the list. A bound sampler overrides the texture's own filter and wrap settings,
    // which MakeTexture therefore leaves alone.
    GLuint Sampler(const SamplerState& state)
    {
        for (const auto& [known, sampler] : m_Samplers)
            if (known == state)
                return sampler;
        GLuint sampler = 0;
        glGenSamplers(1, &sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(state.minFilter));
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(state.magFilter));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(state.wrapS));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(state.wrapT));
        m_Samplers.emplace_back(state, sampler);
        return sampler;
    }

    void ApplyTextures(ChunkReader& reader)
    {
        const uint32_t count = reader.Get<uint32_t>();
        for (uint32_t i = 0; i < count && !reader.Broken(); ++i)
        {
            const TextureBinding b = reader.Get<TextureBinding>();
            glActiveTexture(GL_TEXTURE0 + b.unit);
            // A texture that was not recorded looks up as 0 and unbinds the unit.
            glBindTexture(GL_TEXTURE_2D, Name(m_Textures, b.texture));
            glBindSampler(b.unit, Sampler(b.sampler));
        }
    }

    static void Draw(const DrawCall& call)
    {
        if (!call.indexed)
        {
            glDrawArraysInstanced(call.mode, call.first, call.count, call.instances);
            return;
        }
        // As with attributes, this is a byte offset into the bound index buffer and not an
        // address.
        const void* indices = reinterpret_cast<const void*>(static_cast<uintptr_t>(call.indexOffset));
        // Takes the plainest call that covers the draw, so the floor does not pay for instancing
        // or a base vertex where neither is used.
        if (call.baseVertex != 0)
            glDrawElementsInstancedBaseVertex(call.mode, call.count, call.indexType, indices, call.instances, call.baseVertex);
        else if (call.instances > 1)
            glDrawElementsInstanced(call.mode, call.count, call.indexType, indices, call.instances);
        else
            glDrawElements(call.mode, call.count, call.indexType, indices);
    }

    // glClear obeys the scissor test and the write masks, so its effect depends on the state chunk
    // applied before it.
    static void Clear(const ClearCall& call)
    {
        glClearColor(call.colour[0], call.colour[1], call.colour[2], call.colour[3]);
        glClearDepthf(call.depth);
        glClearStencil(call.stencil);
        glClear(call.mask);
    }

    struct BufferState
    {
        GLuint name = 0;
        // The size last allocated, by which UploadBuffer decides whether the storage can stay.
        uint32_t size = 0;
    };
    GLuint m_VertexArray = 0;
    uint32_t m_EnabledAttributes = 0;
    std::map<uint32_t, uint32_t> m_Programs, m_Textures, m_Framebuffers;
    std::map<uint32_t, BufferState> m_Buffers;
    std::vector<std::pair<SamplerState, GLuint>> m_Samplers;
    std::string m_Broken;
};

// Pixels whose channels differ from the recorded frame's by more than the rounding of another
// rasteriser path (2 of 255).
size_t PixelsApart(const std::vector<uint8_t>& read)
{
    // Alpha is left out and a pixel counts once however many channels differ. A channel of 100
    // against 102 passes, against 103 it counts. The bytes are promoted to int, so the difference
    // may be negative before std::abs.
    size_t apart = 0;
    for (size_t i = 0; i + 3 < read.size() && i + 3 < g_RecordedPixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(read[i + c] - g_RecordedPixels[i + c]) > 2)
            {
                ++apart;
                break;
            }
    return apart;
}

void GameRenderedFrame(benchmark::State& state)
{
    if (g_RecordedPixels.empty())
    {
        state.SkipWithError("the player recorded no frame");
        return;
    }
    for (auto _ : state)
    {
        // Both runs include the same start-up and shutdown, which cancel in the difference. The
        // frame number has to be larger than half the frame count, or the shorter run has no
        // frames left.
        const double longer = RunPlayer(g_Options.frame + g_Options.frames / 2);
        const double shorter = RunPlayer(g_Options.frame - g_Options.frames / 2);
        if (longer < 0 || shorter < 0)
        {
            state.SkipWithError("a player run failed");
            return;
        }
        // Halving and doubling gives the true difference for an odd count too: 601 makes the runs
        // 600 frames apart, and 600 is the divisor.
        state.SetIterationTime((longer - shorter) / (g_Options.frames / 2 * 2));
    }
}

void FloorRenderedFrame(benchmark::State& state)
{
    // Google Benchmark may call this function several times, to settle the iteration count and for
    // repetitions. The statics keep the GL objects and their bookkeeping from being made again.
    static FrameReplay replay;
    static const bool prepared = replay.Prepare();
    if (!prepared || g_RecordedPixels.empty())
    {
        state.SkipWithError(("the recording cannot be replayed: " + replay.Broken()).c_str());
        return;
    }
    for (auto _ : state)
    {
        const double start = ProcessCpuSeconds();
        replay.ReplayFrame();
        // Waits for the queued GL work inside the timed span; without it, drawing still pending
        // would be missing from the frame's cost.
        glFinish();
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
    std::vector<uint8_t> read(g_RecordedPixels.size());
    // Reads the framebuffer the player's frame ended in, after the loop, so the check costs no
    // timed work and sees the last replay. The vector has exactly width x height x 4 bytes, which
    // RecordGameFrame made sure of.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, replay.Framebuffer(g_ShownFramebuffer));
    glReadPixels(0, 0, g_Width, g_Height, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    const size_t apart = PixelsApart(read);
    state.counters["pixels_apart"] = static_cast<double>(apart);
    if (apart != 0)
        state.SkipWithError(("the replayed frame differs from the game's in " + std::to_string(apart) + " pixels").c_str());
}

// The rendered frame's goal: the game's frame costs at most this many times the floor's.
constexpr double kGoalTimesFloor = 1.2;

// A single iteration, as each one already runs the player twice.
BENCHMARK(GameRenderedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
// With manual time the two seconds are measured in the CPU time reported above, not in wall time.
BENCHMARK(FloorRenderedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints, after the console's table, the pair's line for scripts/bench-ratios.sh: the floor's CPU time
// a frame as a multiple of the game's (medians of the repetitions; 1/1.2 or more meets the goal).
class PairReporter : public benchmark::ConsoleReporter
{
public:
    // Keeps colour codes for a terminal, so output sent to a file or a pipe stays plain text.
    PairReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    // Collects seconds a frame from the plain repetitions; aggregate rows such as means are passed
    // over, or they would count the same runs again. With manual time the accumulated time is the
    // one the benchmarks set. The function name leaves out suffixes such as the iteration count,
    // so PrintPair can look it up.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_Seconds[run.run_name.function_name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
    }

    void PrintPair()
    {
        std::vector<double>& game = m_Seconds["GameRenderedFrame"];
        std::vector<double>& floor = m_Seconds["FloorRenderedFrame"];
        // A side that was filtered out or skipped with an error has no times, and then no ratio
        // line is printed.
        if (game.empty() || floor.empty())
            return;
        // A floor of 9 ms against a game of 10 ms gives 0.9, above 1/1.2 = 0.833, and meets the
        // goal; 5 ms against 8 ms gives 0.625 and misses it.
        const double ratio = Median(floor) / Median(game);
        std::printf("ratio GameRenderedFrame against FloorRenderedFrame: %.3gx cpu, goal %.3gx %s, by cpu, results checked "
                    "(medians of %zu and %zu; game %.1f-%.1f ms, floor %.1f-%.1f ms a frame)\n",
                    ratio, 1.0 / kGoalTimesFloor, ratio >= 1.0 / kGoalTimesFloor ? "met" : "missed", game.size(), floor.size(),
                    game.front() * 1e3, game.back() * 1e3, floor.front() * 1e3, floor.back() * 1e3);
        std::fflush(stdout);
    }

private:
    // Sorts values, which the range printed after it then reads from the ends.
    static double Median(std::vector<double>& values)
    {
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        // An even count takes the mean of the middle two. The vector must not be empty, which
        // PrintPair checks first.
        return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    std::map<std::string, std::vector<double>> m_Seconds;
};

// Takes --frame, --frames and the player command after "--" out of argv; the rest is Google Benchmark's.
void TakeOptions(int& argc, char** argv)
{
    // Kept arguments are moved down inside argv, starting after the program name. kept never
    // passes i, so no unread argument is overwritten. A last --frame or --frames without a value
    // stays for Google Benchmark.
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--")
        {
            // Takes everything up to the end, even words that look like this program's options,
            // and so ends the outer loop as well.
            for (++i; i < argc; ++i)
                g_Options.player.push_back(argv[i]);
        }
        else if ((argument == "--frame" || argument == "--frames") && i + 1 < argc)
        {
            (argument == "--frame" ? g_Options.frame : g_Options.frames) = std::atoi(argv[++i]);
        }
        else
        {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
}

bool RecordGameFrame()
{
    // The process id keeps the recordings of programs running at the same time apart.
    const std::string path = std::filesystem::temp_directory_path() / ("quorl-frame-" + std::to_string(getpid()) + ".glframe");
    // The setting joins the frame number and the file, as in 1000:/tmp/quorl-frame-42.glframe, and
    // the run lasts just as many frames as it needs to reach that one.
    const bool ran = RunPlayer(g_Options.frame, std::to_string(g_Options.frame) + ":" + path) >= 0;
    g_Chunks = ReadRecording(path);
    std::filesystem::remove(path);
    // A closing kFrameEnd chunk shows that the recording was written and read to its end.
    if (!ran || g_Chunks.empty() || g_Chunks.back().tag != kFrameEnd)
        return false;
    ChunkReader end = g_Chunks.back().Reader();
    g_ShownFramebuffer = end.Get<uint32_t>();
    g_Width = end.Get<int32_t>();
    g_Height = end.Get<int32_t>();
    uint32_t size = 0;
    const uint8_t* pixels = end.GetBytes(size);
    // The pixels have to match the stated size at four bytes each: 640x360 needs 921600 bytes.
    if (pixels == nullptr || size != static_cast<uint32_t>(g_Width) * g_Height * 4)
        return false;
    g_RecordedPixels.assign(pixels, pixels + size);
    return true;
}
}

int main(int argc, char** argv)
{
    // The last argument 0 leaves a value set by the caller in place. It is set before the player
    // is forked and before the GL context is made, so both sides use the same thread count.
    setenv("LP_NUM_THREADS", "0", 0);
    // Comes before Initialize, so that Google Benchmark does not see the player's arguments.
    TakeOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    // A failed recording does not end the program; the benchmarks still run and report it as their
    // error.
    if (!RecordGameFrame())
        std::fprintf(stderr, "quorl-rendered-frame-floor: the player recorded no frame %d\n", g_Options.frame);
    UseGlesWindowSystemDisplay(false);
    const int context = CreateGlesContext(kGlesRenderingApiES3);
    // The pbuffer has the recorded frame's size, so viewports and the read-back of the default
    // framebuffer fit.
    const int surface = context != 0 && g_Width > 0 ? CreateGlesPbufferSurface(g_Width, g_Height) : 0;
    // Without a current context no GL call may be made, and emptying the pixels makes both
    // benchmarks skip before they reach one.
    if (surface == 0 || !MakeGlesContextCurrent(context, surface))
        g_RecordedPixels.clear();
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintPair();
    benchmark::Shutdown();
    return 0;
}
