/*
 * Compiles GLSL stages, links them into programs and turns driver failures into log output.
 * CompileShader and LinkProgram only issue the work; CheckShader and CheckProgram read the result
 * afterwards. Graphics programs are created with their stages attached and still need LinkProgram,
 * while compute programs are linked on creation. Both checks delete a failed object and overwrite
 * the caller's name with kGlNoObject. DeleteProgram also keeps the current program cached in
 * m_State in step with GL.
 */
#include <string>
#include <vector>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"

namespace
{
constexpr const char* kStageNames[kGlShaderStageCount] = {
    "vertex shader", "tessellation control shader", "tessellation evaluation shader",
    "geometry evaluation shader", "fragment evaluation shader", "compute evaluation shader"};

// Both GL's null name 0 and kGlNoObject, which the delete methods store, count as no object, so
// deleting the same variable twice does nothing the second time.
bool IsNoObject(uint32_t name)
{
    return name == 0 || name == kGlNoObject;
}

void LogShaderError(const std::string& text)
{
    PostLogMessage(text.c_str(), 0, "", __LINE__, kLogModeError);
}
} // namespace

uint32_t GlApi::CompileShader(GlShaderStage stage, const char* source)
{
    const uint32_t shader = glCreateShader(GlShaderType(stage));
    // The null length array tells GL that the source is zero-terminated.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void GlApi::ReportShaderFailure(uint32_t shader)
{
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength == 0)
    {
        LogShaderError("GLSL compilation failed, no infolog provided");
        return;
    }
    // The extra zeroed byte keeps the text terminated whatever the driver writes within logLength.
    std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    GLint sourceLength = 0;
    glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &sourceLength);
    if (sourceLength > 0)
    {
        std::vector<char> source(static_cast<size_t>(sourceLength) + 1, '\0');
        glGetShaderSource(shader, sourceLength, nullptr, source.data());
        GLint type = 0;
        glGetShaderiv(shader, GL_SHADER_TYPE, &type);
        // Only the shader's name is passed in, so its stage is read back from GL. The bounds test
        // below keeps an unrecognised type from indexing past kStageNames.
        const uint32_t stage = GlShaderStageOfType(static_cast<uint32_t>(type));
        PrintConsole("-------- Shader compilation failed\n");
        PrintConsoleLines(source.data());
        PrintConsole("-------- failed compiling:\n");
        PrintConsoleLines(stage < kGlShaderStageCount ? kStageNames[stage] : "unknown shader");
    }
    PrintConsole("%s\n", log.data());
}

bool GlApi::CheckShader(uint32_t& shader)
{
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 1)
        return true;
    // The info log and source belong to the shader object, so they must be read before it is
    // deleted.
    ReportShaderFailure(shader);
    DeleteShader(shader);
    return false;
}

void GlApi::DeleteShader(uint32_t& shader)
{
    if (!IsNoObject(shader))
        glDeleteShader(shader);
    shader = kGlNoObject;
}

uint32_t GlApi::CreateProgram()
{
    return glCreateProgram();
}

uint32_t GlApi::CreateGraphicsProgram(uint32_t vertex, uint32_t tessControl, uint32_t tessEvaluation, uint32_t geometry,
                                      uint32_t fragment)
{
    const uint32_t program = glCreateProgram();
    // A stage the program does not use is passed as 0 and skipped.
    for (uint32_t shader : {vertex, tessControl, tessEvaluation, geometry, fragment})
        if (shader != 0)
            glAttachShader(program, shader);
    return program;
}

uint32_t GlApi::CreateComputeProgram(uint32_t compute)
{
    const uint32_t program = glCreateProgram();
    glAttachShader(program, compute);
    glLinkProgram(program);
    return program;
}

void GlApi::LinkProgram(uint32_t program)
{
    glLinkProgram(program);
}

bool GlApi::CheckProgram(uint32_t& program)
{
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == 1)
        return true;
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength != 0)
    {
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        glGetProgramInfoLog(program, logLength, nullptr, log.data());
        LogShaderError(FormatString("-------- GLSL link error: %s\n\n", log.data()));
    }
    else
    {
        LogShaderError("-------- GLSL link failed, no info log provided.");
    }
    DeleteProgram(program);
    return false;
}

void GlApi::DeleteProgram(uint32_t& program)
{
    if (IsNoObject(program))
        return;
    // GL keeps a deleted program alive while it is current, so it is unbound first. The cache must
    // forget it too: GL may hand the same name to a new program, and UseProgram would then skip
    // the bind as already done.
    if (m_State.program == program)
    {
        glUseProgram(0);
        m_State.program = 0;
        m_State.programDrawsPatches = 0;
    }
    glDeleteProgram(program);
    program = kGlNoObject;
}
