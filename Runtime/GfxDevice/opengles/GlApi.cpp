/*
 * Brings up the GL layer of one context and answers questions about the driver's strings and
 * extensions. Construction leaves the entry points null and the tables zeroed; Init then loads the
 * entry points, detects capabilities and fills the translation tables, in that order. Extension
 * queries share one listing function that picks its GL call by the level held in the device
 * capabilities, and HasExtension searches a sorted copy of that list.
 */
#include "Runtime/GfxDevice/opengles/GlApi.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlFormatSupport.h"
#include "Runtime/GfxDevice/opengles/GlFrameRecorder.h"
#include "Runtime/GfxDevice/opengles/GlesCapsDetection.h"

GlApi* CurrentGlApi = nullptr;

namespace
{
const char* AsText(const GLubyte* text)
{
    return reinterpret_cast<const char*>(text);
}
} // namespace

GlApi::GlApi() : m_Translation(std::make_unique<GlTranslation>()), m_Recorder(GlFrameRecorder::FromEnvironment())
{
// GetString and the extension listing test for null, so before the entry points are loaded they
// return nothing instead of calling through garbage.
#define QUORL_GL_CLEAR(name, type) name = nullptr;
    QUORL_GL_CORE_ENTRY_POINTS(QUORL_GL_CLEAR)
    QUORL_GL_VENDOR_ONLY_ENTRY_POINTS(QUORL_GL_CLEAR)
#undef QUORL_GL_CLEAR
    std::memset(static_cast<void*>(&m_State), 0, sizeof(m_State));
    std::memset(static_cast<void*>(m_Translation.get()), 0, sizeof(GlTranslation));
}

// Defined here because the header only forward-declares GlFrameRecorder, and unique_ptr needs the
// complete type to delete it.
GlApi::~GlApi() = default;

void GlApi::Init(GlContextLevel level)
{
    CurrentGlApi = this;
    DeviceCapabilities& caps = GetDeviceCapabilities();
    // Set before the steps below because the extension listing reads the level from here.
    caps.gles.level = level;
    LoadEntryPoints(level);
    DetectGlesCaps(*this, caps, level);
    m_Translation->Fill(caps, level);
    DetectRenderTextureFormats(*this, caps);
    // The cached state does not describe the newly current context.
    m_StateValid = false;
}

bool GlApi::HasExtension(const char* name) const
{
    if (HasCommandLineArg("no-extensions"))
        return false;
    if (!m_ExtensionsRead)
        ReadExtensions();
    // Matches whole names only, and relies on the sort in ReadExtensions.
    return std::binary_search(m_Extensions.begin(), m_Extensions.end(), std::string_view(name), std::less<>());
}

// A list that cannot be read yet (no entry points, no context) is read again at the next question.
void GlApi::ReadExtensions() const
{
    m_Extensions = ListDriverExtensions();
    std::sort(m_Extensions.begin(), m_Extensions.end());
    m_ExtensionsRead = !m_Extensions.empty();
}

// In the driver's order: an OpenGL ES 2 context lists its extensions in one text, later levels one
// by one.
std::vector<std::string> GlApi::ListDriverExtensions() const
{
    std::vector<std::string> extensions;
    if (GetDeviceCapabilities().gles.level == kGlContextLevelES20)
    {
        const char* list = glGetString != nullptr ? AsText(glGetString(GL_EXTENSIONS)) : nullptr;
        for (std::string_view rest = list != nullptr ? list : ""; !rest.empty();)
        {
            // Without a further space, find returns npos and min turns it into the remaining
            // length. For "A  B" the ends are 1, 0 and 1: A is stored, the empty piece between the
            // spaces is skipped, then B is stored.
            const size_t end = std::min(rest.find(' '), rest.size());
            if (end > 0)
                extensions.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    else if (glGetIntegerv != nullptr && glGetStringi != nullptr)
    {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint index = 0; index < count; ++index)
            if (const char* extension = AsText(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index))))
                extensions.emplace_back(extension);
    }
    return extensions;
}

std::string GlApi::GetExtensionString() const
{
    if (GetDeviceCapabilities().gles.level == kGlContextLevelES20)
    {
        const char* list = GetString(3);
        return list != nullptr ? list : "";
    }
    std::string all;
    for (const std::string& extension : ListDriverExtensions())
    {
        // Each name gets a leading space, so A and B give " A B".
        all += ' ';
        all += extension;
    }
    return all;
}

const char* GlApi::GetString(int index) const
{
    return glGetString != nullptr ? AsText(glGetString(GL_VENDOR + index)) : nullptr;
}
