/*
 * Replaces the GL driver in tests. Constructing a FakeGl makes it current and installs Resolve as
 * the entry point lookup; a GlApi initialised afterwards receives function pointers from the table
 * in Functions. Most of these are generated recorders that only log their call, while the queries
 * and name generators are written by hand and answer from the fields of the current fake. A test
 * therefore sets the fields, calls InitApi, runs the code under test and then inspects the logged
 * calls.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"

// A recording stand-in for a GL driver: every entry point a GlApi looks up resolves to a recorder
// that logs the call with its integer arguments; the queries answer from scripted values (driver
// strings, extensions, limits, queued errors, shader and program results). One at a time.
class FakeGl
{
public:
    // One logged call. The arguments stand in GL parameter order, but the hand-written functions
    // leave out their output pointers.
    struct Call
    {
        std::string name;
        std::vector<int64_t> args;
    };

    std::string vendor = "Fake Vendor";
    std::string renderer = "Fake Renderer";
    std::string version = "OpenGL ES 3.0 Fake";
    std::vector<std::string> extensions;
    std::map<uint32_t, int32_t> integers;   // glGetIntegerv answers; 0 when unlisted
    std::deque<uint32_t> errors;            // glGetError answers, then 0
    // Consulted at lookup time, so names have to be added before the GlApi is initialised.
    std::set<std::string> absent;           // names the lookup does not find
    // With these defaults shaders compile, programs link and framebuffers are complete; a test
    // changes just the result it wants to fail. The values belong to the fake as a whole, not to
    // single shaders or programs.
    GLint compileStatus = 1;
    std::string shaderLog;
    std::string shaderSource;
    GLint shaderType = GL_FRAGMENT_SHADER;
    GLint linkStatus = 1;
    std::string programLog;
    GLenum framebufferStatus = GL_FRAMEBUFFER_COMPLETE;
    GLint textureParameter = 0;             // glGetTexParameteriv answers
    GLint internalFormatParameter = 0;      // glGetInternalformativ answers
    GLint precision[3] = {127, 127, 23};    // range min, range max, precision

    // Names that were not found are listed too.
    std::vector<std::string> lookups;       // names asked for, in order
    std::vector<Call> calls;

    // The fake becomes current before the resolver is installed, because Resolve reads the current
    // fake. The capabilities are global, so they are reset to keep one test's findings out of the
    // next.
    FakeGl()
    {
        s_Current = this;
        SetGlEntryPointResolver(&Resolve);
        GetDeviceCapabilities().Reset();
    }
    // The current API pointer is cleared as well: recorders reached through it would look up a
    // current fake that no longer exists.
    ~FakeGl()
    {
        SetGlEntryPointResolver(nullptr);
        s_Current = nullptr;
        CurrentGlApi = nullptr;
    }

    // Valid only while a FakeGl is alive, and so are calls through any function pointer it handed
    // out.
    static FakeGl& Current() { return *s_Current; }

    // Initialises the GlApi on this fake at the level and forgets the calls Init made.
    void InitApi(GlApi& api, GlContextLevel level)
    {
        api.Init(level);
        // Only the calls are forgotten. The lookups stay, so a test can still check which names
        // Init asked for, and errors that Init read remain consumed.
        calls.clear();
    }

    std::vector<std::string> CallNames() const
    {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(call.name);
        return names;
    }
    std::vector<Call> CallsNamed(const std::string& name) const
    {
        std::vector<Call> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found), [&](const Call& call) { return call.name == name; });
        return found;
    }
    size_t CountOf(const std::string& name) const { return CallsNamed(name).size(); }

    // Accepts any number of arguments of mixed types and stores them in order;
    // Record("glGetStringi", name, 2) logs two integers, the second being 2.
    template<class... Args>
    void Record(const char* name, Args... args)
    {
        calls.push_back(Call{name, {ToInteger(args)...}});
    }

    // Counts up before returning, so the first name is 1 and 0 stays free for GL's "no object".
    // The counter is shared by all kinds of object: two textures get 1 and 2, and a shader created
    // next gets 3.
    uint32_t NextName() { return ++m_LastName; }

private:
    template<class T>
    static int64_t ToInteger(T value)
    {
        // A pointer is logged as its address, so a buffer offset passed as a pointer reads back as
        // the plain offset. Floating-point values lose their fraction: 0.5 is logged as 0.
        if constexpr (std::is_pointer_v<T>)
            return static_cast<int64_t>(reinterpret_cast<intptr_t>(value));
        else
            return static_cast<int64_t>(value);
    }

    // Defined at the end, since it needs the function table, whose recorders in turn need the
    // complete class.
    static void* Resolve(const GlApi& api, const char* name);

    static inline FakeGl* s_Current = nullptr;
    uint32_t m_LastName = 0;
};

namespace FakeGlDetail
{
// Lets a string literal serve as a template argument. N is deduced from the literal and includes
// the terminator, so "glFlush" gives 8 and text can be used as a C string.
template<size_t N>
struct Name
{
    char text[N];
    constexpr Name(const char (&value)[N]) { std::copy_n(value, N, text); }
};

// A recorder for one name with the signature of a GlApi member; it answers 0.
template<Name FunctionName, class Function>
struct Recorder;

// Takes the function pointer type apart so that Call has exactly the signature the GlApi member
// expects. The name is part of the type, so each entry point gets a function of its own that knows
// what to log without any context argument.
template<Name FunctionName, class R, class... Args>
struct Recorder<FunctionName, R (*)(Args...)>
{
    static R Call(Args... args)
    {
        FakeGl::Current().Record(FunctionName.text, args...);
        // A void function has nothing to return; any other answers a zero or null value.
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

template<Name FunctionName, class Function>
void* RecorderOf()
{
    // Function pointers of all signatures are stored as void*, the type the resolver returns. The
    // caller must cast back to the same signature.
    return reinterpret_cast<void*>(&Recorder<FunctionName, Function>::Call);
}

// Joins the extensions with single spaces and no trailing one, the form in which GL_EXTENSIONS is
// answered as one string.
inline std::string ExtensionList()
{
    std::string list;
    for (const std::string& extension : FakeGl::Current().extensions)
        list += (list.empty() ? "" : " ") + extension;
    return list;
}

inline const GLubyte* GetString(GLenum name)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetString", name);
    // Static so that the returned pointer outlives the call. The next answered query overwrites
    // it, so a caller that needs two strings has to copy the first.
    static std::string s_Answer;
    switch (name)
    {
    case GL_VENDOR: s_Answer = fake.vendor; break;
    case GL_RENDERER: s_Answer = fake.renderer; break;
    case GL_VERSION: s_Answer = fake.version; break;
    case GL_EXTENSIONS: s_Answer = ExtensionList(); break;
    // Other names give null and leave the previous answer intact.
    default: return nullptr;
    }
    return reinterpret_cast<const GLubyte*>(s_Answer.c_str());
}

inline const GLubyte* GetStringi(GLenum name, GLuint index)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetStringi", name, index);
    // Indices run from 0 to one below the number of extensions; anything else gives null.
    if (name != GL_EXTENSIONS || index >= fake.extensions.size())
        return nullptr;
    return reinterpret_cast<const GLubyte*>(fake.extensions[index].c_str());
}

inline void GetIntegerv(GLenum name, GLint* value)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetIntegerv", name);
    // The count comes from the extension list, so it agrees with what GetStringi can return. An
    // entry for it in the integers map has no effect.
    if (name == GL_NUM_EXTENSIONS)
        *value = static_cast<GLint>(fake.extensions.size());
    else
        *value = fake.integers.count(name) ? fake.integers[name] : 0;
}

// Hands out the queued errors from first to last and then GL_NO_ERROR, so a loop that reads until
// there is no error comes to an end. The query itself is logged like any other call.
inline GLenum GetError()
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetError");
    if (fake.errors.empty())
        return GL_NO_ERROR;
    const GLenum error = fake.errors.front();
    fake.errors.pop_front();
    return error;
}

// GL counts the terminator in these lengths: a log of "bad" gives 4, while no log at all gives 0.
inline GLint LogLength(const std::string& text)
{
    return text.empty() ? 0 : static_cast<GLint>(text.size() + 1);
}

// The size includes the terminator: "hello" with size 4 is cut to "hel" plus the null. A size of
// zero or less writes nothing, not even the terminator.
inline void CopyText(const std::string& text, GLsizei size, GLchar* out)
{
    if (size <= 0)
        return;
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
}

// The shader name is logged but does not affect the answer; all shaders share the scripted
// results.
inline void GetShaderiv(GLuint shader, GLenum name, GLint* value)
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

// The written-length argument is ignored, so the text's end is marked by its terminator alone.
inline void GetShaderInfoLog(GLuint shader, GLsizei size, GLsizei*, GLchar* log)
{
    FakeGl::Current().Record("glGetShaderInfoLog", shader, size);
    CopyText(FakeGl::Current().shaderLog, size, log);
}

inline void GetShaderSource(GLuint shader, GLsizei size, GLsizei*, GLchar* source)
{
    FakeGl::Current().Record("glGetShaderSource", shader, size);
    CopyText(FakeGl::Current().shaderSource, size, source);
}

// Only the link status and log length are scripted; any other property reads as 0.
inline void GetProgramiv(GLuint program, GLenum name, GLint* value)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetProgramiv", program, name);
    *value = name == GL_LINK_STATUS ? fake.linkStatus : name == GL_INFO_LOG_LENGTH ? LogLength(fake.programLog) : 0;
}

inline void GetProgramInfoLog(GLuint program, GLsizei size, GLsizei*, GLchar* log)
{
    FakeGl::Current().Record("glGetProgramInfoLog", program, size);
    CopyText(FakeGl::Current().programLog, size, log);
}

inline GLenum CheckFramebufferStatus(GLenum target)
{
    FakeGl::Current().Record("glCheckFramebufferStatus", target);
    return FakeGl::Current().framebufferStatus;
}

inline void GetTexParameteriv(GLenum target, GLenum name, GLint* value)
{
    FakeGl::Current().Record("glGetTexParameteriv", target, name);
    *value = FakeGl::Current().textureParameter;
}

// Writes a single value whatever count asks for; the count is only logged.
inline void GetInternalformativ(GLenum target, GLenum format, GLenum name, GLsizei count, GLint* value)
{
    FakeGl::Current().Record("glGetInternalformativ", target, format, name, count);
    *value = FakeGl::Current().internalFormatParameter;
}

// The range takes two values and the precision one, all from the same three-element field for
// every shader and precision type.
inline void GetShaderPrecisionFormat(GLenum shaderType, GLenum precisionType, GLint* range, GLint* precision)
{
    FakeGl& fake = FakeGl::Current();
    fake.Record("glGetShaderPrecisionFormat", shaderType, precisionType);
    range[0] = fake.precision[0];
    range[1] = fake.precision[1];
    *precision = fake.precision[2];
}

// Fills the whole array with fresh names, where a plain recorder would leave the caller's memory
// unwritten. The template argument only sets the name that is logged.
template<Name FunctionName>
void GenNames(GLsizei count, GLuint* names)
{
    FakeGl::Current().Record(FunctionName.text, count);
    for (GLsizei index = 0; index < count; ++index)
        names[index] = FakeGl::Current().NextName();
}

// For create functions that take one enum, which is logged. The result is never 0, which GL uses
// to report a failed creation.
template<Name FunctionName>
GLuint CreateName(GLenum kind)
{
    FakeGl::Current().Record(FunctionName.text, kind);
    return FakeGl::Current().NextName();
}

// Separate from CreateName because glCreateProgram takes no argument.
inline GLuint CreateProgram()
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

// Built on first use and then shared by all fakes. That works because the functions hold no state
// and find the current fake on each call.
inline const std::map<std::string, void*>& Functions()
{
    // The order matters: generated recorders go in first and the hand-written functions then
    // replace those with the same key. The other way round, the queries would answer 0 instead of
    // the scripted values.
    static const std::map<std::string, void*> s_Functions = [] {
        std::map<std::string, void*> functions;
// The macro turns each listed entry point into a table key and a recorder, using the token as text
// for both the key and the logged name.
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
        // From here on the functions hand out object names, so code under test gets distinct
        // non-zero names to bind.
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

inline void* FakeGl::Resolve(const GlApi&, const char* name)
{
    FakeGl& fake = Current();
    // Logged before any check, so failed lookups are seen as well.
    fake.lookups.push_back(name);
    // Takes precedence over the table, so a test can hide an entry point that the fake does
    // implement.
    if (fake.absent.count(name))
        return nullptr;
    const auto& functions = FakeGlDetail::Functions();
    const auto found = functions.find(name);
    // A name in neither macro list nor among the hand-written functions gives null, as if the
    // driver lacked it.
    return found != functions.end() ? found->second : nullptr;
}
