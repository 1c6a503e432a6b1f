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
    std::set<std::string> absent;           // names the lookup does not find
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

    std::vector<std::string> lookups;       // names asked for, in order
    std::vector<Call> calls;

    FakeGl()
    {
        s_Current = this;
        SetGlEntryPointResolver(&Resolve);
        GetDeviceCapabilities().Reset();
    }
    ~FakeGl()
    {
        SetGlEntryPointResolver(nullptr);
        s_Current = nullptr;
        CurrentGlApi = nullptr;
    }

    static FakeGl& Current() { return *s_Current; }

    // Initialises the GlApi on this fake at the level and forgets the calls Init made.
    void InitApi(GlApi& api, GlContextLevel level)
    {
        api.Init(level);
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

    template<class... Args>
    void Record(const char* name, Args... args)
    {
        calls.push_back(Call{name, {ToInteger(args)...}});
    }

    uint32_t NextName() { return ++m_LastName; }

private:
    template<class T>
    static int64_t ToInteger(T value)
    {
        if constexpr (std::is_pointer_v<T>)
            return static_cast<int64_t>(reinterpret_cast<intptr_t>(value));
        else
            return static_cast<int64_t>(value);
    }

    static void* Resolve(const GlApi& api, const char* name);

    static inline FakeGl* s_Current = nullptr;
    uint32_t m_LastName = 0;
};

namespace FakeGlDetail
{
// Every name the fake resolves, with the recorder or scripted answer it resolves to. Defined once in
// FakeGl.cpp: the recorders are one template instance per GL entry point, which took about 5 s of
// compiler CPU in every unity batch that made a FakeGl.
const std::map<std::string, void*>& Functions();
} // namespace FakeGlDetail
