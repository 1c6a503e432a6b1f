#include "FakeGl.h"

// The names the fake GL resolves: a recorder for every entry point a GlApi loads, and the queries
// that answer from the scripted values.

namespace FakeGlDetail
{
template<size_t N>
struct Name
{
    char text[N];
    constexpr Name(const char (&value)[N]) { std::copy_n(value, N, text); }
};

// A recorder for one name with the signature of a GlApi member; it answers 0.
template<Name FunctionName, class Function>
struct Recorder;

template<Name FunctionName, class R, class... Args>
struct Recorder<FunctionName, R (*)(Args...)>
{
    static R Call(Args... args)
    {
        FakeGl::Current().Record(FunctionName.text, args...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

template<Name FunctionName, class Function>
void* RecorderOf()
{
    return reinterpret_cast<void*>(&Recorder<FunctionName, Function>::Call);
}

std::string ExtensionList()
{
    std::string list;
    for (const std::string& extension : FakeGl::Current().extensions)
        list += (list.empty() ? "" : " ") + extension;
    return list;
}

const GLubyte* GetString(GLenum name)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetString", name);
    static std::string s_Answer;
    switch (name)
    {
    case GL_VENDOR: s_Answer = fake.vendor; break;
    case GL_RENDERER: s_Answer = fake.renderer; break;
    case GL_VERSION: s_Answer = fake.version; break;
    case GL_EXTENSIONS: s_Answer = ExtensionList(); break;
    default: return nullptr;
    }
    return reinterpret_cast<const GLubyte*>(s_Answer.c_str());
}

const GLubyte* GetStringi(GLenum name, GLuint index)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetStringi", name, index);
    if (name != GL_EXTENSIONS || index >= fake.extensions.size())
        return nullptr;
    return reinterpret_cast<const GLubyte*>(fake.extensions[index].c_str());
}

void GetIntegerv(GLenum name, GLint* value)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetIntegerv", name);
    if (name == GL_NUM_EXTENSIONS)
        *value = static_cast<GLint>(fake.extensions.size());
    else
        *value = fake.integers.count(name) ? fake.integers[name] : 0;
}

GLenum GetError()
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetError");
    if (fake.errors.empty())
        return GL_NO_ERROR;
    const GLenum error = fake.errors.front();
    fake.errors.pop_front();
    return error;
}

GLint LogLength(const std::string& text)
{
    return text.empty() ? 0 : static_cast<GLint>(text.size() + 1);
}

void CopyText(const std::string& text, GLsizei size, GLchar* out)
{
    if (size <= 0)
        return;
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
}

void GetShaderiv(GLuint shader, GLenum name, GLint* value)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetShaderiv", shader, name);
    switch (name)
    {
    case GL_COMPILE_STATUS: *value = fake.compileStatus; break;
    case GL_INFO_LOG_LENGTH: *value = LogLength(fake.shaderLog); break;
    case GL_SHADER_SOURCE_LENGTH: *value = LogLength(fake.shaderSource); break;
    case GL_SHADER_TYPE: *value = fake.shaderType; break;
    default: *value = 0;
    }
}

void GetShaderInfoLog(GLuint shader, GLsizei size, GLsizei*, GLchar* log)
{
    FakeGl::Current().Record("glGetShaderInfoLog", shader, size);
    CopyText(FakeGl::Current().shaderLog, size, log);
}

void GetShaderSource(GLuint shader, GLsizei size, GLsizei*, GLchar* source)
{
    FakeGl::Current().Record("glGetShaderSource", shader, size);
    CopyText(FakeGl::Current().shaderSource, size, source);
}

void GetProgramiv(GLuint program, GLenum name, GLint* value)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetProgramiv", program, name);
    *value = name == GL_LINK_STATUS ? fake.linkStatus : name == GL_INFO_LOG_LENGTH ? LogLength(fake.programLog) : 0;
}

void GetProgramInfoLog(GLuint program, GLsizei size, GLsizei*, GLchar* log)
{
    FakeGl::Current().Record("glGetProgramInfoLog", program, size);
    CopyText(FakeGl::Current().programLog, size, log);
}

GLenum CheckFramebufferStatus(GLenum target)
{
    FakeGl::Current().Record("glCheckFramebufferStatus", target);
    return FakeGl::Current().framebufferStatus;
}

void GetTexParameteriv(GLenum target, GLenum name, GLint* value)
{
    FakeGl::Current().Record("glGetTexParameteriv", target, name);
    *value = FakeGl::Current().textureParameter;
}

void GetInternalformativ(GLenum target, GLenum format, GLenum name, GLsizei count, GLint* value)
{
    FakeGl::Current().Record("glGetInternalformativ", target, format, name, count);
    *value = FakeGl::Current().internalFormatParameter;
}

void GetShaderPrecisionFormat(GLenum shaderType, GLenum precisionType, GLint* range, GLint* precision)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetShaderPrecisionFormat", shaderType, precisionType);
    range[0] = fake.precision[0];
    range[1] = fake.precision[1];
    *precision = fake.precision[2];
}

template<Name FunctionName>
void GenNames(GLsizei count, GLuint* names)
{
    FakeGl::Current().Record(FunctionName.text, count);
    for (GLsizei index = 0; index < count; ++index)
        names[index] = FakeGl::Current().NextName();
}

template<Name FunctionName>
GLuint CreateName(GLenum kind)
{
    FakeGl::Current().Record(FunctionName.text, kind);
    return FakeGl::Current().NextName();
}

GLuint CreateProgram()
{
    FakeGl::Current().Record("glCreateProgram");
    return FakeGl::Current().NextName();
}

// Vendor-suffixed names the loader may ask for, with the member they fill.
#define QUORL_FAKE_GL_SUFFIXED(X) \
    X(glBufferStorageEXT, glBufferStorage) X(glRenderbufferStorageMultisampleEXT, glRenderbufferStorageMultisample) \
    X(glFramebufferTexture2DMultisampleEXT, glFramebufferTexture2DMultisample) \
    X(glRenderbufferStorageMultisampleIMG, glRenderbufferStorageMultisample) \
    X(glFramebufferTexture2DMultisampleIMG, glFramebufferTexture2DMultisample) \
    X(glRenderbufferStorageMultisampleAPPLE, glRenderbufferStorageMultisample) \
    X(glRenderbufferStorageMultisampleNV, glRenderbufferStorageMultisample) \
    X(glDebugMessageControlKHR, glDebugMessageControl) X(glDebugMessageCallbackKHR, glDebugMessageCallback) \
    X(glDebugMessageInsertKHR, glDebugMessageInsert) X(glObjectLabelKHR, glObjectLabel) \
    X(glGetObjectLabelKHR, glGetObjectLabel) X(glPushDebugGroupKHR, glPushDebugGroup) \
    X(glPopDebugGroupKHR, glPopDebugGroup) X(glDebugMessageControlARB, glDebugMessageControl) \
    X(glDebugMessageCallbackARB, glDebugMessageCallback) X(glDebugMessageInsertARB, glDebugMessageInsert) \
    X(glGenQueriesEXT, glGenQueries) X(glDeleteQueriesEXT, glDeleteQueries) X(glQueryCounterEXT, glQueryCounter) \
    X(glGetQueryObjectui64vEXT, glGetQueryObjectui64v) X(glQueryCounterNV, glQueryCounter) \
    X(glGetQueryObjectui64vNV, glGetQueryObjectui64v) X(glTexImage3DOES, glTexImage3D) \
    X(glTexSubImage3DOES, glTexSubImage3D) X(glBindVertexArrayOES, glBindVertexArray) \
    X(glDeleteVertexArraysOES, glDeleteVertexArrays) X(glGenVertexArraysOES, glGenVertexArrays) \
    X(glDrawBuffersEXT, glDrawBuffers) X(glDrawBuffersNV, glDrawBuffers) X(glReadBufferNV, glReadBuffer) \
    X(glBlitFramebufferNV, glBlitFramebuffer) X(glDiscardFramebufferEXT, glInvalidateFramebuffer) \
    X(glMapBufferRangeEXT, glMapBufferRange) X(glFlushMappedBufferRangeEXT, glFlushMappedBufferRange) \
    X(glUnmapBufferOES, glUnmapBuffer) X(glUnmapBufferEXT, glUnmapBuffer) X(glMapBufferOES, glMapBuffer) \
    X(glGetProgramBinaryOES, glGetProgramBinary) X(glProgramBinaryOES, glProgramBinary) \
    X(glCopyImageSubDataOES, glCopyImageSubData) X(glCopyImageSubDataEXT, glCopyImageSubData) \
    X(glPatchParameteriOES, glPatchParameteri) X(glPatchParameterfvOES, glPatchParameterfv) \
    X(glPatchParameteriEXT, glPatchParameteri) X(glPatchParameterfvEXT, glPatchParameterfv) \
    X(glDrawElementsBaseVertexOES, glDrawElementsBaseVertex) \
    X(glDrawElementsInstancedBaseVertexOES, glDrawElementsInstancedBaseVertex) \
    X(glDrawElementsBaseVertexEXT, glDrawElementsBaseVertex) \
    X(glDrawElementsInstancedBaseVertexEXT, glDrawElementsInstancedBaseVertex) \
    X(glTexPageCommitmentARB, glTexPageCommitment) X(glTexPageCommitmentEXT, glTexPageCommitment) \
    X(glTexStorage2DEXT, glTexStorage2D) X(glTexStorage3DEXT, glTexStorage3D) \
    X(glBlendBarrierKHR, glBlendBarrier) X(glBlendBarrierNV, glBlendBarrier)

const std::map<std::string, void*>& Functions()
{
    static const std::map<std::string, void*> s_Functions = [] {
        std::map<std::string, void*> functions;
#define QUORL_FAKE_GL_RECORDER(name, type) functions[#name] = RecorderOf<#name, type>();
        QUORL_GL_CORE_ENTRY_POINTS(QUORL_FAKE_GL_RECORDER)
        QUORL_GL_VENDOR_ONLY_ENTRY_POINTS(QUORL_FAKE_GL_RECORDER)
#undef QUORL_FAKE_GL_RECORDER
#define QUORL_FAKE_GL_SUFFIXED_RECORDER(name, member) functions[#name] = RecorderOf<#name, decltype(GlApi::member)>();
        QUORL_FAKE_GL_SUFFIXED(QUORL_FAKE_GL_SUFFIXED_RECORDER)
#undef QUORL_FAKE_GL_SUFFIXED_RECORDER
        functions["glGetString"] = reinterpret_cast<void*>(&GetString);
        functions["glGetStringi"] = reinterpret_cast<void*>(&GetStringi);
        functions["glGetIntegerv"] = reinterpret_cast<void*>(&GetIntegerv);
        functions["glGetError"] = reinterpret_cast<void*>(&GetError);
        functions["glGetShaderiv"] = reinterpret_cast<void*>(&GetShaderiv);
        functions["glGetShaderInfoLog"] = reinterpret_cast<void*>(&GetShaderInfoLog);
        functions["glGetShaderSource"] = reinterpret_cast<void*>(&GetShaderSource);
        functions["glGetProgramiv"] = reinterpret_cast<void*>(&GetProgramiv);
        functions["glGetProgramInfoLog"] = reinterpret_cast<void*>(&GetProgramInfoLog);
        functions["glCheckFramebufferStatus"] = reinterpret_cast<void*>(&CheckFramebufferStatus);
        functions["glGetTexParameteriv"] = reinterpret_cast<void*>(&GetTexParameteriv);
        functions["glGetInternalformativ"] = reinterpret_cast<void*>(&GetInternalformativ);
        functions["glGetShaderPrecisionFormat"] = reinterpret_cast<void*>(&GetShaderPrecisionFormat);
        functions["glGenTextures"] = reinterpret_cast<void*>(&GenNames<"glGenTextures">);
        functions["glGenFramebuffers"] = reinterpret_cast<void*>(&GenNames<"glGenFramebuffers">);
        functions["glGenRenderbuffers"] = reinterpret_cast<void*>(&GenNames<"glGenRenderbuffers">);
        functions["glGenBuffers"] = reinterpret_cast<void*>(&GenNames<"glGenBuffers">);
        functions["glGenSamplers"] = reinterpret_cast<void*>(&GenNames<"glGenSamplers">);
        functions["glGenVertexArrays"] = reinterpret_cast<void*>(&GenNames<"glGenVertexArrays">);
        functions["glCreateShader"] = reinterpret_cast<void*>(&CreateName<"glCreateShader">);
        functions["glCreateProgram"] = reinterpret_cast<void*>(&CreateProgram);
        return functions;
    }();
    return s_Functions;
}
} // namespace FakeGlDetail

void* FakeGl::Resolve(const GlApi&, const char* name)
{
    FakeGl& fake = Current();
    fake.lookups.push_back(name);
    if (fake.absent.count(name))
        return nullptr;
    const auto& functions = FakeGlDetail::Functions();
    const auto found = functions.find(name);
    return found != functions.end() ? found->second : nullptr;
}
