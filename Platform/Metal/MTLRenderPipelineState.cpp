#include "Platform/Metal/MTLRenderPipelineState.h"

#include <GLES3/gl32.h>

#include <cstring>
#include <regex>
#include <string>

#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLLibrary.h"

namespace
{
std::string MetalProgramInfoLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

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
    m_Device->DeleteGlObject(MTLDevice::kGlProgram, m_GlProgram);
}

void MTLRenderPipelineState::ReflectProgram()
{
    static const std::regex blockName(R"((Vertex|Fragment)Buffer(\d+))");
    static const std::regex samplerName(R"(texture(\d+))");
    GLint blocks = 0;
    glGetProgramiv(m_GlProgram, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint i = 0; i < blocks; ++i)
    {
        char name[128] = {};
        glGetActiveUniformBlockName(m_GlProgram, static_cast<GLuint>(i), sizeof(name), nullptr, name);
        std::cmatch match;
        if (!std::regex_match(name, match, blockName))
            continue;
        UniformBlock block;
        block.fragment = match[1] == "Fragment";
        block.bufferIndex = static_cast<uint32_t>(std::stoul(match[2]));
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
        std::cmatch match;
        if (!IsMetalSamplerType(type) || !std::regex_match(name, match, samplerName))
            continue;
        const int unit = std::stoi(match[1]);
        glProgramUniform1i(m_GlProgram, glGetUniformLocation(m_GlProgram, name), unit);
        if (IsMetalShadowSamplerType(type) && unit < 32)
            m_ShadowSamplerUnits |= 1u << unit;
    }
}
