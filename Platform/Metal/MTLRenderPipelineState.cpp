/*
 * Links a vertex function and an optional fragment function into one program, then reads back the
 * program's uniform blocks and sampler uniforms and assigns bindings from the numbers in their
 * names. The device's factory method checks the functions and links; the constructor takes over
 * the linked program and reflects it once, so bindings are fixed before the pipeline is returned.
 * After that the only program state changed here is the clip-space y factor, which is cached to
 * skip repeated uniform writes.
 */
#include "Platform/Metal/MTLRenderPipelineState.h"

#include <GLES3/gl32.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLLibrary.h"

namespace
{
// The reported length counts the terminating zero, so strlen trims it. An empty log reports 0, and
// the one-byte minimum still yields an empty string.
std::string MetalProgramInfoLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

// The decimal number that makes up the rest of name after prefix ("texture3" after "texture": 3),
// or -1 when anything else follows it: names outside the Metal conventions get no binding. A plain
// scan rather than std::regex, whose templates alone took about 7 s of this file's batch's compile time.
long MetalNameNumber(const char* name, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    // strtoul would also take leading spaces or a sign, so "texture-1" has to be turned away here
    // by asking for a digit.
    if (std::strncmp(name, prefix, length) != 0 || !std::isdigit(static_cast<unsigned char>(name[length])))
        return -1;
    char* end = nullptr;
    const unsigned long number = std::strtoul(name + length, &end, 10);
    // Digits too large for unsigned long come back as ULONG_MAX, which fails the range check like
    // any other number above INT32_MAX.
    return *end == '\0' && number <= INT32_MAX ? static_cast<long>(number) : -1;
}

// ReflectProgram assigns a unit only to types listed here, so a new shadow type must be added to
// this list as well as to IsMetalShadowSamplerType.
bool IsMetalSamplerType(GLenum type)
{
    switch (type)
    {
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW:
    case GL_SAMPLER_2D_ARRAY:
    case GL_SAMPLER_2D_ARRAY_SHADOW:
    case GL_SAMPLER_CUBE_SHADOW:
    case GL_INT_SAMPLER_2D:
    case GL_UNSIGNED_INT_SAMPLER_2D: return true;
    default: return false;
    }
}

bool IsMetalShadowSamplerType(GLenum type)
{
    return type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_2D_ARRAY_SHADOW || type == GL_SAMPLER_CUBE_SHADOW;
}
}

MTLRenderPipelineState* MTLDevice::newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor* descriptor, MTLError** error)
{
    if (error != nullptr)
        *error = nullptr;
    // Each failure leaves no program behind and returns null; the reason is written only when the
    // caller passed an error pointer.
    const auto fail = [&](const std::string& reason) -> MTLRenderPipelineState* {
        if (error != nullptr)
            *error = static_cast<MTLError*>((new MTLError("Pipeline creation failed", reason))->autorelease());
        return nullptr;
    };
    if (descriptor == nullptr || !descriptor->vertexFunction || descriptor->vertexFunction->functionType() != MTLFunctionTypeVertex)
        return fail("no vertex function");
    if (descriptor->fragmentFunction && descriptor->fragmentFunction->functionType() != MTLFunctionTypeFragment)
        return fail("the fragment function is a vertex function");
    const GLuint program = glCreateProgram();
    glAttachShader(program, descriptor->vertexFunction->GlShader());
    if (descriptor->fragmentFunction)
        glAttachShader(program, descriptor->fragmentFunction->GlShader());
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        // The log belongs to the program, so it has to be read before the program is deleted.
        const std::string log = MetalProgramInfoLog(program);
        glDeleteProgram(program);
        return fail(log);
    }
    return new MTLRenderPipelineState(this, *descriptor, program);
}

MTLRenderPipelineState::MTLRenderPipelineState(MTLDevice* device, const MTLRenderPipelineDescriptor& descriptor, uint32_t program)
    : m_Device(device), m_GlProgram(program), m_VertexDescriptor(descriptor.vertexDescriptor),
      m_ColorAttachments(descriptor.colorAttachments), m_AlphaToCoverage(descriptor.alphaToCoverageEnabled)
{
    setLabel(descriptor.label());
    ReflectProgram();
}

MTLRenderPipelineState::~MTLRenderPipelineState()
{
    // The device is held by plain pointer and must still exist when the last pipeline goes.
    m_Device->DeleteGlObject(MTLDevice::kGlProgram, m_GlProgram);
}

void MTLRenderPipelineState::ReflectProgram()
{
    GLint blocks = 0;
    glGetProgramiv(m_GlProgram, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint i = 0; i < blocks; ++i)
    {
        char name[128] = {};
        glGetActiveUniformBlockName(m_GlProgram, static_cast<GLuint>(i), sizeof(name), nullptr, name);
        const long vertexBuffer = MetalNameNumber(name, "VertexBuffer");
        const long fragmentBuffer = MetalNameNumber(name, "FragmentBuffer");
        // A name can match at most one prefix. A block matching neither keeps the binding it was
        // linked with and is not listed in m_UniformBlocks.
        if (vertexBuffer < 0 && fragmentBuffer < 0)
            continue;
        UniformBlock block;
        block.fragment = fragmentBuffer >= 0;
        block.bufferIndex = static_cast<uint32_t>(block.fragment ? fragmentBuffer : vertexBuffer);
        // Both stages share one set of binding points, so VertexBuffer2 goes to 2 and
        // FragmentBuffer2 to 18. The two ranges stay apart only while vertex indices are below 16.
        block.binding = block.bufferIndex + (block.fragment ? 16u : 0u);
        GLint size = 0;
        glGetActiveUniformBlockiv(m_GlProgram, static_cast<GLuint>(i), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        block.size = static_cast<uint32_t>(size);
        glUniformBlockBinding(m_GlProgram, static_cast<GLuint>(i), block.binding);
        m_UniformBlocks.push_back(block);
    }
    GLint uniforms = 0;
    glGetProgramiv(m_GlProgram, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i)
    {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_GlProgram, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        const long unit = MetalNameNumber(name, "texture");
        // A sampler array is reported as "texture3[0]", which fails the name test, so it gets no
        // unit here.
        if (!IsMetalSamplerType(type) || unit < 0)
            continue;
        glProgramUniform1i(m_GlProgram, glGetUniformLocation(m_GlProgram, name), static_cast<GLint>(unit));
        // The mask has 32 bits, and shifting by 32 or more would be undefined. Unit 5 sets 0x20.
        if (IsMetalShadowSamplerType(type) && unit < 32)
            m_ShadowSamplerUnits |= 1u << unit;
    }
    m_ClipYSignLocation = glGetUniformLocation(m_GlProgram, "mtl_ClipYSign");
    // Uniforms start at 0 after linking. Without this write the cached -1 would not match the
    // program, and UseClipYSign(-1) would return early and leave the factor at 0.
    if (m_ClipYSignLocation >= 0)
        glProgramUniform1f(m_GlProgram, m_ClipYSignLocation, m_ClipYSign);
}

void MTLRenderPipelineState::UseClipYSign(float sign)
{
    if (sign == m_ClipYSign || m_ClipYSignLocation < 0)
        return;
    m_ClipYSign = sign;
    glProgramUniform1f(m_GlProgram, m_ClipYSignLocation, sign);
}
