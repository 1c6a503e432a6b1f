/*
 * Writes one chosen frame's GL work to a file by querying the live GL state at each draw, clear
 * and present it is told about. During the frame before, draws only fill the map of known buffer
 * contents; during the recorded frame they write chunks. The Ensure methods write a resource the
 * first time its id is met, and the Emit methods write state or contents, mostly when they differ
 * from what was last seen. Resources go out before the chunks that name them, so the order of
 * calls inside OnDraw matters. Queries that need another binding restore the old one, because the
 * application keeps drawing with the same context.
 */
#include "Runtime/GfxDevice/opengles/GlFrameRecorder.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/GfxDevice/opengles/GlApi.h"

namespace
{
// ES 3 guarantees at least 16 vertex attributes, so the indices 0 to 15 are valid to query.
// Attributes above that are not recorded.
constexpr uint32_t kMaxRecordedAttributes = 16;

// For single-valued state only: a name such as GL_VIEWPORT writes four integers and would overrun
// value, which is why CaptureState reads those into arrays. A query that GL rejects yields 0.
int32_t Integer(GlApi& gl, uint32_t name)
{
    GLint value = 0;
    gl.glGetIntegerv(name, &value);
    return value;
}

// Normalised to 0 or 1 so that DrawState values can be compared and stored as plain integers.
uint32_t Enabled(GlApi& gl, uint32_t cap)
{
    return gl.glIsEnabled(cap) ? 1u : 0u;
}

// Components a uniform of this type holds and whether they are read as integers; 0 for types the
// replay does not set.
uint32_t UniformComponents(uint32_t type, bool& integer)
{
    // Set first, so the float types and the unsupported ones leave it false.
    integer = false;
    switch (type)
    {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_MAT2: return 4;
    case GL_FLOAT_MAT3: return 9;
    case GL_FLOAT_MAT4: return 16;
    // A sampler's value is the texture unit it reads, an integer; EmitUniforms collects these
    // units for EmitTextures.
    case GL_INT: case GL_BOOL: case GL_SAMPLER_2D: integer = true; return 1;
    case GL_INT_VEC2: case GL_BOOL_VEC2: integer = true; return 2;
    case GL_INT_VEC3: case GL_BOOL_VEC3: integer = true; return 3;
    case GL_INT_VEC4: case GL_BOOL_VEC4: integer = true; return 4;
    // Unsigned integers, non-square matrices and samplers other than GL_SAMPLER_2D end here.
    // EmitUniforms skips them, so the units of such samplers are not passed on either.
    default: return 0;
    }
}

// Copies a whole buffer back from GL. It goes through GL_COPY_READ_BUFFER because that target
// takes no part in drawing, whereas binding to GL_ELEMENT_ARRAY_BUFFER would alter the current
// vertex array.
std::vector<uint8_t> BufferContents(GlApi& gl, uint32_t buffer)
{
    const uint32_t previous = Integer(gl, GL_COPY_READ_BUFFER_BINDING);
    gl.glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint size = 0;
    gl.glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    std::vector<uint8_t> contents(static_cast<size_t>(size));
    // GL rejects a mapping of zero length, so an empty buffer returns an empty vector without
    // being mapped.
    if (size > 0)
    {
        if (const void* mapped = gl.glMapBufferRange(GL_COPY_READ_BUFFER, 0, size, GL_MAP_READ_BIT))
            std::memcpy(contents.data(), mapped, contents.size());
        gl.glUnmapBuffer(GL_COPY_READ_BUFFER);
    }
    gl.glBindBuffer(GL_COPY_READ_BUFFER, previous);
    return contents;
}

// The renderbuffer's internal format and size.
uint32_t RenderbufferFormat(GlApi& gl, uint32_t renderbuffer, int32_t& width, int32_t& height)
{
    // The queries work on the bound renderbuffer, so the current binding is saved here and put
    // back before returning.
    const uint32_t previous = Integer(gl, GL_RENDERBUFFER_BINDING);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    GLint format = 0;
    gl.glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    gl.glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    gl.glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, previous);
    return static_cast<uint32_t>(format);
}

std::string ShaderSource(GlApi& gl, uint32_t shader)
{
    GLint length = 0;
    gl.glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    // GL_SHADER_SOURCE_LENGTH counts the terminating null, while written does not. For the 13
    // characters of "void main(){}" length is 14, written is 13, and the resize below drops the
    // null. A shader without source has length 0 and gives an empty string.
    std::string source(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    if (length > 0)
        gl.glGetShaderSource(shader, length, &written, source.data());
    source.resize(static_cast<size_t>(written));
    return source;
}

// Binds texture on the active unit for a query and puts the unit's binding back after.
struct TextureQueryBinding
{
    // previous is read in the initialiser list, before the body rebinds, so it holds the caller's
    // texture.
    TextureQueryBinding(GlApi& api, uint32_t texture) : gl(api), previous(Integer(api, GL_TEXTURE_BINDING_2D))
    {
        gl.glBindTexture(GL_TEXTURE_2D, texture);
    }
    // Binds on whichever unit is active at that moment, so the active unit must not change during
    // the object's lifetime.
    ~TextureQueryBinding() { gl.glBindTexture(GL_TEXTURE_2D, previous); }
    // Reads from the texture bound to the active unit, so nothing else may be bound to
    // GL_TEXTURE_2D there while this object is in use.
    int32_t Level0(uint32_t name)
    {
        GLint value = 0;
        gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
        return value;
    }
    GlApi& gl;
    uint32_t previous;
};
}

// Parses "frame:path": "120:/tmp/a.bin" records frame 120 into /tmp/a.bin. An unset variable, a
// frame below 1, a missing colon or an empty path gives nullptr, meaning no recorder.
std::unique_ptr<GlFrameRecorder> GlFrameRecorder::FromEnvironment()
{
    const char* setting = std::getenv("QUORL_GL_RECORD_FRAME");
    if (setting == nullptr)
        return nullptr;
    char* rest = nullptr;
    // Text that does not start with a number parses as 0 and fails the range test below. rest then
    // points at the first character after the digits, which must be the colon; later colons belong
    // to the path.
    const long frame = std::strtol(setting, &rest, 10);
    if (frame < 1 || *rest != ':' || rest[1] == '\0')
        return nullptr;
    return std::make_unique<GlFrameRecorder>(static_cast<int>(frame), rest + 1);
}

// Opens the file at once, long before the chosen frame may come. A failed open leaves m_File null
// and writes nothing.
GlFrameRecorder::GlFrameRecorder(int frame, std::string path) : m_Frame(frame), m_Path(std::move(path))
{
    m_File = std::fopen(m_Path.c_str(), "wb");
    if (m_File == nullptr)
        return;
    // Written in the machine's byte order; on a little-endian one the magic appears in the file as
    // the letters Q, G, L, F.
    const uint32_t header[2] = {GlFrameRecord::kMagic, GlFrameRecord::kVersion};
    std::fwrite(header, sizeof(header), 1, m_File);
}

// Closes the file when the chosen frame was never presented. After a finished recording OnPresent
// has already closed it and set m_File to null, so it is not closed twice.
GlFrameRecorder::~GlFrameRecorder()
{
    if (m_File != nullptr)
        std::fclose(m_File);
}

// Reads the state from GL instead of tracking calls, so it is right whoever changed it. EmitState
// writes the struct as raw bytes, so the order and size of its fields are the file format:
// changing them changes what a reader must expect.
GlFrameRecord::DrawState GlFrameRecorder::CaptureState(GlApi& gl)
{
    GlFrameRecord::DrawState s{};
    s.framebuffer = Integer(gl, GL_DRAW_FRAMEBUFFER_BINDING);
    s.program = Integer(gl, GL_CURRENT_PROGRAM);
    gl.glGetIntegerv(GL_VIEWPORT, s.viewport);
    gl.glGetIntegerv(GL_SCISSOR_BOX, s.scissor);
    s.scissorTest = Enabled(gl, GL_SCISSOR_TEST);
    s.blend = Enabled(gl, GL_BLEND);
    s.depthTest = Enabled(gl, GL_DEPTH_TEST);
    s.cullFace = Enabled(gl, GL_CULL_FACE);
    s.stencilTest = Enabled(gl, GL_STENCIL_TEST);
    s.polygonOffsetFill = Enabled(gl, GL_POLYGON_OFFSET_FILL);
    s.blendSrcRgb = Integer(gl, GL_BLEND_SRC_RGB);
    s.blendDstRgb = Integer(gl, GL_BLEND_DST_RGB);
    s.blendSrcAlpha = Integer(gl, GL_BLEND_SRC_ALPHA);
    s.blendDstAlpha = Integer(gl, GL_BLEND_DST_ALPHA);
    s.blendEquationRgb = Integer(gl, GL_BLEND_EQUATION_RGB);
    s.blendEquationAlpha = Integer(gl, GL_BLEND_EQUATION_ALPHA);
    // glGetBooleanv stores one-byte GLbooleans, so the masks are read into temporaries and
    // widened; passing the uint32_t fields directly would pack four values into the first one.
    GLboolean mask[4] = {};
    gl.glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (int i = 0; i < 4; ++i)
        s.colourMask[i] = mask[i];
    GLboolean depthMask = GL_FALSE;
    gl.glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    s.depthMask = depthMask;
    s.depthFunc = Integer(gl, GL_DEPTH_FUNC);
    s.cullMode = Integer(gl, GL_CULL_FACE_MODE);
    s.frontFace = Integer(gl, GL_FRONT_FACE);
    // These names return the front-face stencil state; DrawState holds a single set.
    s.stencilFunc = Integer(gl, GL_STENCIL_FUNC);
    s.stencilRef = Integer(gl, GL_STENCIL_REF);
    s.stencilValueMask = Integer(gl, GL_STENCIL_VALUE_MASK);
    s.stencilWriteMask = Integer(gl, GL_STENCIL_WRITEMASK);
    s.stencilFail = Integer(gl, GL_STENCIL_FAIL);
    s.stencilDepthFail = Integer(gl, GL_STENCIL_PASS_DEPTH_FAIL);
    s.stencilPass = Integer(gl, GL_STENCIL_PASS_DEPTH_PASS);
    gl.glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &s.polygonOffset[0]);
    gl.glGetFloatv(GL_POLYGON_OFFSET_UNITS, &s.polygonOffset[1]);
    return s;
}

// Writes straight to m_File, so callers must have checked Recording() first, as OnDraw and OnClear
// do.
void GlFrameRecorder::EmitState(GlApi& gl)
{
    const GlFrameRecord::DrawState state = CaptureState(gl);
    // Runs before the comparison and the write, so that a framebuffer's chunk precedes the first
    // state that names it.
    EnsureFramebuffer(gl, state.framebuffer);
    // m_HasState is needed for the first state: without it, a state equal to the initial
    // m_LastState would not be written.
    if (m_HasState && state == m_LastState)
        return;
    GlFrameRecord::ChunkWriter chunk;
    chunk.Put(state);
    chunk.WriteTo(m_File, GlFrameRecord::kState);
    m_LastState = state;
    m_HasState = true;
}

// The queries read whatever is bound to GL_DRAW_FRAMEBUFFER, not the id passed in, so the two must
// match; EmitState takes the id from that binding. An id is described once, with the attachments
// it has when first met.
void GlFrameRecorder::EnsureFramebuffer(GlApi& gl, uint32_t framebuffer)
{
    // Framebuffer 0 is the default one and has no attachment objects to describe. The insert both
    // tests and marks the id.
    if (framebuffer == 0 || !m_Framebuffers.insert(framebuffer).second)
        return;
    auto attachment = [&](uint32_t point, uint32_t what) {
        GLint value = 0;
        gl.glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, point, what, &value);
        return static_cast<uint32_t>(value);
    };
    uint32_t colour = 0, colourFormat = 0, depthFormat = 0;
    int32_t width = 0, height = 0;
    const uint32_t colourType = attachment(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE);
    const uint32_t colourName = attachment(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME);
    if (colourType == GL_TEXTURE)
    {
        colour = colourName;
        // Must come before EnsureTexture, which skips reading the pixels of textures in this set:
        // the frame itself produces them.
        m_RenderedTextures.insert(colour);
        // Puts the texture's chunk ahead of the framebuffer chunk that refers to it.
        EnsureTexture(gl, colour);
        TextureQueryBinding binding(gl, colour);
        width = binding.Level0(GL_TEXTURE_WIDTH);
        height = binding.Level0(GL_TEXTURE_HEIGHT);
    }
    else if (colourType == GL_RENDERBUFFER)
    {
        colourFormat = RenderbufferFormat(gl, colourName, width, height);
    }
    // The combined attachment is asked first. If it gives nothing, value stays 0, which is
    // GL_NONE, and the depth-only attachment is tried; once a format is found, the second pass is
    // skipped.
    for (uint32_t point : {GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH_ATTACHMENT})
    {
        const uint32_t type = attachment(point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE);
        if (depthFormat != 0 || type == GL_NONE)
            continue;
        int32_t depthWidth = 0, depthHeight = 0;
        // A depth texture is recorded as GL_DEPTH24_STENCIL8 whatever its own format; for a
        // renderbuffer the real format is queried.
        depthFormat = type == GL_RENDERBUFFER ? RenderbufferFormat(gl, attachment(point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME), depthWidth, depthHeight)
                                              : GL_DEPTH24_STENCIL8;
        // Without a colour attachment there is no size yet, so a depth renderbuffer supplies it.
        if (colourType == GL_NONE)
            width = depthWidth, height = depthHeight;
    }
    GlFrameRecord::ChunkWriter chunk;
    chunk.Put(GlFrameRecord::FramebufferRecord{framebuffer, colour, colourFormat, depthFormat, width, height});
    chunk.WriteTo(m_File, GlFrameRecord::kFramebuffer);
}

// Writes the program's sources and attribute locations the first time it is used. The sources come
// from the shader objects still attached to it.
void GlFrameRecorder::EnsureProgram(GlApi& gl, uint32_t program)
{
    if (program == 0 || !m_Programs.insert(program).second)
        return;
    GLuint shaders[4] = {};
    GLsizei count = 0;
    gl.glGetAttachedShaders(program, 4, &count, shaders);
    std::string vertex, fragment;
    for (GLsizei i = 0; i < count; ++i)
    {
        // Anything that is not a vertex shader is stored as the fragment source.
        GLint type = 0;
        gl.glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
        (type == GL_VERTEX_SHADER ? vertex : fragment) = ShaderSource(gl, shaders[i]);
    }
    GlFrameRecord::ChunkWriter chunk;
    chunk.Put(program);
    GLint attributes = 0;
    gl.glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &attributes);
    chunk.Put(static_cast<uint32_t>(attributes));
    for (GLint i = 0; i < attributes; ++i)
    {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveAttrib(program, i, sizeof(name), nullptr, &size, &type, name);
        // The locations are stored beside the names because linking the same sources again may
        // assign different ones. A built-in such as gl_VertexID, when listed as active, has
        // location -1 and is stored as 0xFFFFFFFF.
        chunk.Put(static_cast<uint32_t>(gl.glGetAttribLocation(program, name)));
        chunk.PutString(name);
    }
    chunk.PutString(vertex);
    chunk.PutString(fragment);
    chunk.WriteTo(m_File, GlFrameRecord::kProgram);
}

// Writes a texture's level 0 size, format and, where possible, its pixels, once per id. Only the
// GL_TEXTURE_2D target is queried.
void GlFrameRecorder::EnsureTexture(GlApi& gl, uint32_t texture)
{
    if (texture == 0 || !m_Textures.insert(texture).second)
        return;
    TextureQueryBinding binding(gl, texture);
    const int32_t width = binding.Level0(GL_TEXTURE_WIDTH);
    const int32_t height = binding.Level0(GL_TEXTURE_HEIGHT);
    const uint32_t format = binding.Level0(GL_TEXTURE_INTERNAL_FORMAT);
    std::vector<uint8_t> pixels;
    // A texture the frame renders into is written without pixels, since the replayed draws fill
    // it.
    if (!m_RenderedTextures.count(texture))
    {
        // GLES reads texels only through a framebuffer: attach level 0 to a scratch one.
        const uint32_t previousRead = Integer(gl, GL_READ_FRAMEBUFFER_BINDING);
        // The scratch framebuffer is bound to the read target only, so the framebuffer the
        // application is drawing into stays bound.
        GLuint scratch = 0;
        gl.glGenFramebuffers(1, &scratch);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, scratch);
        gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        // Formats that cannot be colour attachments, such as compressed ones, fail this test;
        // pixels then stays empty and the record says so.
        if (gl.glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        {
            // The cast comes first so that the product is computed in size_t and not in int.
            pixels.resize(static_cast<size_t>(width) * height * 4);
            gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, previousRead);
        gl.glDeleteFramebuffers(1, &scratch);
    }
    GlFrameRecord::ChunkWriter chunk;
    // The flag tells a reader whether a counted block of pixels follows the record in this chunk.
    chunk.Put(GlFrameRecord::TextureRecord{texture, width, height, format, pixels.empty() ? 0u : 1u});
    if (!pixels.empty())
        chunk.PutBytes(pixels.data(), pixels.size());
    chunk.WriteTo(m_File, GlFrameRecord::kTexture);
}

// Brings the file up to date with a buffer before a draw reads it. In the watched frame it only
// remembers the contents. In the recorded frame the first meeting writes a setup chunk with the
// earlier contents, and after that just the changed range is written.
void GlFrameRecorder::EmitBufferContents(GlApi& gl, uint32_t buffer)
{
    if (buffer == 0)
        return;
    std::vector<uint8_t> contents = BufferContents(gl, buffer);
    const auto found = m_BufferContents.find(buffer);
    if (Recording() && m_EmittedBuffers.insert(buffer).second)
    {
        // What the buffer held before the frame (at the end of the frame before, when that frame
        // drew from it): the replay uploads it once, before it starts drawing frames.
        const std::vector<uint8_t>& before = found != m_BufferContents.end() ? found->second : contents;
        WriteBufferChunk(buffer, 1, before, 0, before.size());
        // With no earlier contents known, the setup chunk already holds the current bytes, so
        // there is no difference left to write.
        if (found == m_BufferContents.end())
        {
            m_BufferContents[buffer] = std::move(contents);
            return;
        }
    }
    // The default range is the whole buffer, kept when the buffer is new or its size has changed.
    size_t first = 0, last = contents.size();
    if (found != m_BufferContents.end() && found->second.size() == contents.size())
    {
        // Trims the equal bytes at both ends. With known 1 2 3 4 5 and contents 1 9 3 8 5, first
        // becomes 1 and last 4, so 9 3 8 is written at offset 1; the unchanged 3 in between goes
        // along.
        const std::vector<uint8_t>& known = found->second;
        while (first < last && known[first] == contents[first])
            ++first;
        while (last > first && known[last - 1] == contents[last - 1])
            --last;
        // Identical contents, or two empty buffers, leave nothing to write, and the remembered
        // copy is already right.
        if (first == last)
            return;
    }
    if (Recording())
        WriteBufferChunk(buffer, 0, contents, first, last);
    // Remembered in the watched frame too, where nothing is written: the recorded frame's first
    // comparison is made against this copy.
    m_BufferContents[buffer] = std::move(contents);
}

// Covers the bytes from first up to but not including last. The size stored is that of the whole
// buffer, so a reader can tell a resize from a partial update.
void GlFrameRecorder::WriteBufferChunk(uint32_t buffer, uint32_t setup, const std::vector<uint8_t>& contents, size_t first, size_t last)
{
    GlFrameRecord::ChunkWriter chunk;
    chunk.Put(buffer);
    chunk.Put(setup);
    chunk.Put(static_cast<uint32_t>(contents.size()));
    chunk.Put(static_cast<uint32_t>(first));
    chunk.PutBytes(contents.data() + first, last - first);
    Write(chunk, GlFrameRecord::kBufferData);
}

void GlFrameRecorder::EmitVertexArray(GlApi& gl)
{
    const uint32_t elements = Integer(gl, GL_ELEMENT_ARRAY_BUFFER_BINDING);
    // Buffer contents are checked even if the vertex array turns out unchanged below, because the
    // same array may read new data. It also puts the buffer chunks ahead of the array chunk.
    EmitBufferContents(gl, elements);
    std::vector<GlFrameRecord::VertexAttribute> attributes;
    for (uint32_t index = 0; index < kMaxRecordedAttributes; ++index)
    {
        auto get = [&](uint32_t what) {
            GLint value = 0;
            gl.glGetVertexAttribiv(index, what, &value);
            return static_cast<uint32_t>(value);
        };
        if (!get(GL_VERTEX_ATTRIB_ARRAY_ENABLED))
            continue;
        // With a buffer bound to the attribute, GL returns the byte offset into that buffer as a
        // pointer; it is stored as the offset.
        void* pointer = nullptr;
        gl.glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        GlFrameRecord::VertexAttribute a{index, get(GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), get(GL_VERTEX_ATTRIB_ARRAY_SIZE),
                          get(GL_VERTEX_ATTRIB_ARRAY_TYPE), get(GL_VERTEX_ATTRIB_ARRAY_NORMALIZED),
                          get(GL_VERTEX_ATTRIB_ARRAY_INTEGER), get(GL_VERTEX_ATTRIB_ARRAY_STRIDE),
                          get(GL_VERTEX_ATTRIB_ARRAY_DIVISOR), reinterpret_cast<uintptr_t>(pointer)};
        EmitBufferContents(gl, a.buffer);
        attributes.push_back(a);
    }
    GlFrameRecord::ChunkWriter chunk;
    chunk.Put(elements);
    chunk.Put(static_cast<uint32_t>(attributes.size()));
    for (const GlFrameRecord::VertexAttribute& a : attributes)
        chunk.Put(a);
    // Compares the whole payload, elements buffer included, so consecutive draws from the same
    // array share one chunk.
    if (chunk.Bytes() == m_LastVertexArray)
        return;
    Write(chunk, GlFrameRecord::kVertexArray);
    m_LastVertexArray = chunk.Bytes();
}

// Writes the program's uniform values and block bindings, and returns the texture units its 2D
// samplers read. It also runs the uniform buffers through EmitBufferContents, which is what OnDraw
// needs from it in the watched frame.
std::vector<uint32_t> GlFrameRecorder::EmitUniforms(GlApi& gl, uint32_t program)
{
    std::vector<uint32_t> units;
    if (program == 0)
        return units;
    GlFrameRecord::ChunkWriter values;
    uint32_t count = 0;
    std::vector<uint8_t> signature;
    GLint active = 0;
    gl.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &active);
    for (GLint i = 0; i < active; ++i)
    {
        char name[256] = {};
        GLint elements = 0;
        GLenum type = 0;
        gl.glGetActiveUniform(program, i, sizeof(name), nullptr, &elements, &type, name);
        bool integer = false;
        const uint32_t components = UniformComponents(type, integer);
        const GLint location = gl.glGetUniformLocation(program, name);
        // Members of uniform blocks have location -1 and are skipped here; their values travel
        // with the buffers further down.
        if (components == 0 || location < 0)
            continue;
        std::vector<uint32_t> words(components * static_cast<size_t>(elements));
        for (GLint e = 0; e < elements; ++e)
        {
            // Array elements have consecutive locations and are packed without gaps: for a
            // vec3[2], words has 6 entries, and element 1 is read from location + 1 into words 3
            // to 5.
            uint32_t* at = words.data() + e * components;
            if (integer)
                gl.glGetUniformiv(program, location + e, reinterpret_cast<GLint*>(at));
            else
                gl.glGetUniformfv(program, location + e, reinterpret_cast<GLfloat*>(at));
        }
        // A sampler array adds one unit per element. Units are not deduplicated, so two samplers
        // on the same unit give two entries.
        if (type == GL_SAMPLER_2D)
            units.insert(units.end(), words.begin(), words.end());
        values.Put(location);
        values.Put(static_cast<uint32_t>(type));
        values.Put(static_cast<int32_t>(elements));
        values.PutBytes(words.data(), words.size() * 4);
        const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
        signature.insert(signature.end(), bytes, bytes + words.size() * 4);
        // Skipped uniforms are not counted, so the number is known only after the loop. That is
        // why values is built apart and appended after the program id and count.
        ++count;
    }
    GLint blocks = 0;
    gl.glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    GlFrameRecord::ChunkWriter bindings;
    std::vector<uint32_t> points;
    values.Put(static_cast<uint32_t>(blocks));
    for (GLint block = 0; block < blocks; ++block)
    {
        GLint point = 0;
        gl.glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_BINDING, &point);
        values.Put(static_cast<uint32_t>(block));
        values.Put(static_cast<uint32_t>(point));
        points.push_back(point);
    }
    bindings.Put(static_cast<uint32_t>(points.size()));
    for (uint32_t point : points)
    {
        GLint buffer = 0, offset = 0, size = 0;
        gl.glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, point, &buffer);
        gl.glGetIntegeri_v(GL_UNIFORM_BUFFER_START, point, &offset);
        gl.glGetIntegeri_v(GL_UNIFORM_BUFFER_SIZE, point, &size);
        // Called before the bindings chunk is written, so a buffer's contents come ahead of the
        // binding that names it.
        EmitBufferContents(gl, buffer);
        bindings.Put(GlFrameRecord::BufferBinding{point, static_cast<uint32_t>(buffer), static_cast<uint64_t>(offset), static_cast<uint64_t>(size)});
    }
    if (!points.empty())
        Write(bindings, GlFrameRecord::kBufferBindings);
    std::vector<uint8_t>& known = m_UniformValues[program];
    // A program without plain uniforms has an empty signature, equal to a fresh map entry. The
    // empty test makes sure its chunk, with the block bindings, is still written.
    if (known != signature || known.empty())
    {
        GlFrameRecord::ChunkWriter chunk;
        chunk.Put(program);
        chunk.Put(count);
        chunk.Append(values);
        Write(chunk, GlFrameRecord::kUniforms);
        known = std::move(signature);
    }
    return units;
}

void GlFrameRecorder::EmitTextures(GlApi& gl, const std::vector<uint32_t>& units)
{
    // GL_ACTIVE_TEXTURE returns the enum GL_TEXTURE0 + n, not n, so it goes back to
    // glActiveTexture unchanged at the end.
    const uint32_t activeUnit = Integer(gl, GL_ACTIVE_TEXTURE);
    GlFrameRecord::ChunkWriter chunk;
    chunk.Put(static_cast<uint32_t>(units.size()));
    for (uint32_t unit : units)
    {
        gl.glActiveTexture(GL_TEXTURE0 + unit);
        const uint32_t texture = Integer(gl, GL_TEXTURE_BINDING_2D);
        const uint32_t sampler = Integer(gl, GL_SAMPLER_BINDING);
        // Writes the texture's own chunk, if it is new, before the bindings chunk that refers to
        // it. It must follow glActiveTexture, as its query rebinds and restores the active unit.
        EnsureTexture(gl, texture);
        auto parameter = [&](uint32_t name) {
            GLint value = 0;
            // A sampler object bound to the unit overrides the texture's own parameters, so the
            // values are taken from whichever one is in effect.
            if (sampler != 0)
                gl.glGetSamplerParameteriv(sampler, name, &value);
            else
                gl.glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
            return static_cast<uint32_t>(value);
        };
        chunk.Put(GlFrameRecord::TextureBinding{unit, texture,
                                                {parameter(GL_TEXTURE_MIN_FILTER), parameter(GL_TEXTURE_MAG_FILTER),
                                                 parameter(GL_TEXTURE_WRAP_S), parameter(GL_TEXTURE_WRAP_T)}});
    }
    gl.glActiveTexture(activeUnit);
    if (chunk.Bytes() == m_LastTextures)
        return;
    chunk.WriteTo(m_File, GlFrameRecord::kTextures);
    m_LastTextures = chunk.Bytes();
}

// Drops the chunk outside the recorded frame. This lets the buffer, vertex array and uniform
// methods run in the watched frame; the methods that write to m_File directly must not.
void GlFrameRecorder::Write(const GlFrameRecord::ChunkWriter& chunk, GlFrameRecord::Tag tag)
{
    if (Recording())
        chunk.WriteTo(m_File, tag);
}

void GlFrameRecorder::OnDraw(GlApi& gl, const GlFrameRecord::DrawCall& call)
{
    if (Watching())
    {
        // The frame before only teaches which buffers exist and what they held at its end, so that
        // the recorded frame's uploads are its changes.
        EmitVertexArray(gl);
        // The returned units are ignored, since textures are not recorded in this frame.
        EmitUniforms(gl, Integer(gl, GL_CURRENT_PROGRAM));
        return;
    }
    if (!Recording())
        return;
    const uint32_t program = Integer(gl, GL_CURRENT_PROGRAM);
    // Comes before EmitState because the state names the program. The draw chunk goes last, after
    // all it depends on.
    EnsureProgram(gl, program);
    EmitState(gl);
    EmitVertexArray(gl);
    const std::vector<uint32_t> units = EmitUniforms(gl, program);
    EmitTextures(gl, units);
    GlFrameRecord::ChunkWriter chunk;
    chunk.Put(call);
    chunk.WriteTo(m_File, GlFrameRecord::kDraw);
}

void GlFrameRecorder::OnClear(GlApi& gl, const GlFrameRecord::ClearCall& call)
{
    if (!Recording())
        return;
    // A clear depends on the framebuffer, scissor and write masks, which the state holds; vertex
    // arrays, uniforms and textures do not affect it.
    EmitState(gl);
    GlFrameRecord::ChunkWriter chunk;
    chunk.Put(call);
    chunk.WriteTo(m_File, GlFrameRecord::kClear);
}

// Ends the current frame, and must be called once per frame for the count to hold. In the recorded
// frame it first stores the shown framebuffer's pixels, bottom row first as glReadPixels returns
// them, and closes the file.
void GlFrameRecorder::OnPresent(GlApi& gl, uint32_t framebuffer, int width, int height)
{
    if (Recording())
    {
        const uint32_t previousRead = Integer(gl, GL_READ_FRAMEBUFFER_BINDING);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, previousRead);
        GlFrameRecord::ChunkWriter chunk;
        chunk.Put(framebuffer);
        chunk.Put(static_cast<int32_t>(width));
        chunk.Put(static_cast<int32_t>(height));
        chunk.PutBytes(pixels.data(), pixels.size());
        chunk.WriteTo(m_File, GlFrameRecord::kFrameEnd);
        std::fclose(m_File);
        // Keeps the destructor from closing the file again.
        m_File = nullptr;
    }
    // Counted after the recording test above, so that the test still refers to the frame being
    // presented.
    ++m_Presented;
    // Uniform values and the vertex array seen in the watched frame were compared but not written.
    // Forgetting them here makes the recorded frame's first draw write both in full;
    // m_BufferContents is kept on purpose, as the earlier contents are needed there.
    m_UniformValues.clear();
    m_LastVertexArray.clear();
}
