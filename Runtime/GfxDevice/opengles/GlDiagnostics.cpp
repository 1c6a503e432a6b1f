/*
 * Reports GL errors and incomplete framebuffers as readable text, and passes debug messages and
 * object labels to the driver. Error checks drain the driver's queue into the log. A framebuffer
 * check binds its target for a moment, keeps a description of a failure in a member and puts the
 * earlier binding back. The debug calls do nothing when their entry point or capability is absent,
 * so callers need no test of their own.
 */
#include <string>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"

namespace
{
// Reports beyond this many in one drain are left in the driver's queue.
constexpr int kMaxReportedErrors = 10;

const char* ErrorText(GLenum error)
{
    switch (error)
    {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM: enum argument out of range";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE: Numeric argument out of range";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION: Operation illegal in current state";
    case GL_STACK_OVERFLOW_KHR: return "GL_STACK_OVERFLOW_KHR: OpenGL stack overflow";
    case GL_STACK_UNDERFLOW_KHR: return "GL_STACK_UNDERFLOW_KHR: OpenGL stack underflow";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY: Not enough memory left to execute command";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION: Framebuffer is not complete or incompatible with command";
    default: return "Unknown error";
    }
}

const char* FramebufferStatusText(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS: return "INCOMPLETE_FORMATS";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER: return "INCOMPLETE_DRAW_BUFFER";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER: return "INCOMPLETE_READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    default: return "unknown error";
    }
}

const char* AttachmentTypeText(GLint type)
{
    // Types other than renderbuffer and texture, such as that of a default framebuffer, also print
    // as GL_NONE.
    if (type == GL_RENDERBUFFER)
        return "GL_RENDERBUFFER";
    return type == GL_TEXTURE ? "GL_TEXTURE" : "GL_NONE";
}
} // namespace

void GlApi::CheckErrors(const char* prefix, const char* file, int line)
{
    // Before the entry points are loaded there is no function to ask, so the check returns
    // quietly.
    if (glGetError == nullptr)
        return;
    for (int reported = 0;;)
    {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            return;
        // With prefix "Draw", an out-of-memory error reads "Draw: GL_OUT_OF_MEMORY: Not enough
        // memory left to execute command".
        const std::string text = prefix != nullptr ? FormatString("%s: %s", prefix, ErrorText(error)) : ErrorText(error);
        PostLogMessage(text.c_str(), 0, file, line, kLogModeAssert);
        // Each glGetError call takes one error out of the queue; the cap ends the loop even when
        // the driver keeps returning more.
        if (++reported > kMaxReportedErrors)
        {
            PrintConsole("GLES: error count exceeds %i, stop reporting errors\n", kMaxReportedErrors);
            return;
        }
    }
}

// Describes whatever is bound to GL_FRAMEBUFFER, so the caller has to bind the framebuffer in
// question first.
std::string GlApi::DescribeFramebufferAttachments() const
{
    std::string description;
    auto attachment = [this](GLenum point, GLint& type, GLint& name) {
        // A query that fails with a GL error writes nothing, so without this reset the name found
        // at the previous attachment point would be reported again.
        type = name = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    };
    GLint type = 0, name = 0;
    for (int index = 0; index < GetDeviceCapabilities().maxRenderTargets; ++index)
    {
        // The colour attachment enums are consecutive: index 3 gives GL_COLOR_ATTACHMENT3.
        attachment(GL_COLOR_ATTACHMENT0 + index, type, name);
        if (name != 0)
            description += FormatString("GL_COLOR_ATTACHMENT%d Type:%s Value:%d\n", index, AttachmentTypeText(type), name);
    }
    attachment(GL_DEPTH_ATTACHMENT, type, name);
    if (name != 0)
        description += FormatString("GL_DEPTH_ATTACHMENT Type:%s Value:%d\n", AttachmentTypeText(type), name);
    attachment(GL_STENCIL_ATTACHMENT, type, name);
    if (name != 0)
        description += FormatString("GL_STENCIL_ATTACHMENT Type:%s Value:%d\n", AttachmentTypeText(type), name);
    return description;
}

bool GlApi::CheckFramebufferStatus(uint32_t framebuffer, bool describe)
{
    const uint32_t previous = GetBoundFramebuffer(0);
    BindFramebuffer(0, framebuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    const bool complete = status == GL_FRAMEBUFFER_COMPLETE;
    // Cleared on each check, so the text is empty after a complete framebuffer or when no
    // description was asked for.
    m_FramebufferDescription.clear();
    if (!complete && describe)
        m_FramebufferDescription = FormatString("Framebuffer fail: %s\nDetailed description:\n", FramebufferStatusText(status)) +
                                   DescribeFramebufferAttachments();
    // Restored only after the description is built, because the attachment queries read the bound
    // framebuffer.
    BindFramebuffer(0, previous);
    return complete;
}

void GlApi::DebugMessage(const char* text)
{
    if (glDebugMessageInsert == nullptr)
        return;
    // A length of -1 tells GL that the text ends at its null character.
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 0, GL_DEBUG_SEVERITY_LOW, -1, text);
}

void GlApi::SetObjectLabel(GlObjectKind kind, uint32_t name, int32_t length, const char* label)
{
    if (!GetDeviceCapabilities().gles.hasDebugLabel)
        return;
    // In GL_EXT_debug_label a length of 0, not a negative one, means a null-terminated label.
    glLabelObjectEXT(m_Translation->objectLabelNamespaces[kind], name, length, label);
}

// Without the capability neither length nor label is written, so the caller must initialise both
// before reading them.
void GlApi::GetObjectLabel(GlObjectKind kind, uint32_t name, int32_t bufferSize, int32_t* length, char* label)
{
    if (!GetDeviceCapabilities().gles.hasDebugLabel)
        return;
    glGetObjectLabelEXT(m_Translation->objectLabelNamespaces[kind], name, bufferSize, length, label);
}
