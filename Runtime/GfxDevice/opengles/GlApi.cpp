#include "Runtime/GfxDevice/opengles/GlApi.h"

#include <cstring>

#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlFormatSupport.h"
#include "Runtime/GfxDevice/opengles/GlesCapsDetection.h"

GlApi* CurrentGlApi = nullptr;

namespace
{
const char* AsText(const GLubyte* text)
{
    return reinterpret_cast<const char*>(text);
}

// Whether name is one whole entry of a space-separated list.
bool ListContains(const char* list, const char* name)
{
    const size_t length = std::strlen(name);
    if (list == nullptr || length == 0)
        return false;
    for (const char* found = std::strstr(list, name); found != nullptr; found = std::strstr(found + 1, name))
    {
        const bool startsEntry = found == list || found[-1] == ' ';
        const bool endsEntry = found[length] == ' ' || found[length] == '\0';
        if (startsEntry && endsEntry)
            return true;
    }
    return false;
}
} // namespace

GlApi::GlApi() : m_Translation(std::make_unique<GlTranslation>())
{
#define QUORL_GL_CLEAR(name, type) name = nullptr;
    QUORL_GL_CORE_ENTRY_POINTS(QUORL_GL_CLEAR)
    QUORL_GL_VENDOR_ONLY_ENTRY_POINTS(QUORL_GL_CLEAR)
#undef QUORL_GL_CLEAR
    std::memset(static_cast<void*>(&m_State), 0, sizeof(m_State));
    std::memset(static_cast<void*>(m_Translation.get()), 0, sizeof(GlTranslation));
}

GlApi::~GlApi() = default;

void GlApi::Init(GlContextLevel level)
{
    CurrentGlApi = this;
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.gles.level = level;
    LoadEntryPoints(level);
    DetectGlesCaps(*this, caps, level);
    m_Translation->Fill(caps, level);
    DetectRenderTextureFormats(*this, caps);
    m_StateValid = false;
}

bool GlApi::HasExtension(const char* name) const
{
    if (HasCommandLineArg("no-extensions"))
        return false;
    if (GetDeviceCapabilities().gles.level == kGlContextLevelES20)
        return glGetString != nullptr && ListContains(AsText(glGetString(GL_EXTENSIONS)), name);
    if (glGetIntegerv == nullptr || glGetStringi == nullptr)
        return false;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint index = 0; index < count; ++index)
    {
        const char* extension = AsText(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
        if (extension != nullptr && std::strcmp(extension, name) == 0)
            return true;
    }
    return false;
}

std::string GlApi::GetExtensionString() const
{
    if (GetDeviceCapabilities().gles.level == kGlContextLevelES20)
    {
        const char* list = GetString(3);
        return list != nullptr ? list : "";
    }
    std::string all;
    if (glGetIntegerv == nullptr || glGetStringi == nullptr)
        return all;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint index = 0; index < count; ++index)
    {
        const char* extension = AsText(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
        all += ' ';
        all += extension != nullptr ? extension : "";
    }
    return all;
}

const char* GlApi::GetString(int index) const
{
    return glGetString != nullptr ? AsText(glGetString(GL_VENDOR + index)) : nullptr;
}
