/*
 * Holds the CPU side and the OpenGL ES side of buffers and samplers, and the plain values of
 * depth-stencil states. A buffer keeps two CPU copies, the contents the caller writes and the
 * bytes last uploaded, and compares them when a range is needed. Samplers are translated once at
 * construction, and depth-stencil states create no OpenGL ES object.
 */
#include "Platform/Metal/MTLResources.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cstring>

#include "Platform/Metal/MTLDevice.h"

namespace
{
// OpenGL ES folds the minification and mip filters into one value: linear with nearest mips gives
// GL_LINEAR_MIPMAP_NEAREST. Without a mip filter only the base level is sampled.
GLenum MetalMinFilter(const MTLSamplerDescriptor& descriptor)
{
    const bool linear = descriptor.minFilter == MTLSamplerMinMagFilterLinear;
    switch (descriptor.mipFilter)
    {
    case MTLSamplerMipFilterNearest: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case MTLSamplerMipFilterLinear: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return linear ? GL_LINEAR : GL_NEAREST;
    }
}

GLenum MetalAddressMode(MTLSamplerAddressMode mode)
{
    return mode == MTLSamplerAddressModeRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// Without a descriptor the face keeps its defaults, which pass every test and keep the stored
// value, so a state may describe one face alone.
void MetalStencilFaceFrom(MTLStencilFace& face, const MTLStencilDescriptor* descriptor)
{
    if (descriptor == nullptr)
        return;
    face.compare = descriptor->stencilCompareFunction;
    face.stencilFail = descriptor->stencilFailureOperation;
    face.depthFail = descriptor->depthFailureOperation;
    face.pass = descriptor->depthStencilPassOperation;
    face.readMask = descriptor->readMask;
    face.writeMask = descriptor->writeMask;
}
}

MTLBuffer::MTLBuffer(MTLDevice* device, const void* bytes, uint64_t length) : m_Device(device), m_Contents(length)
{
    // The vector has already zeroed the contents, so a buffer made without bytes reads as zeros.
    if (bytes != nullptr && length != 0)
        std::memcpy(m_Contents.data(), bytes, length);
}

MTLBuffer::~MTLBuffer()
{
    m_Device->DeleteGlObject(MTLDevice::kGlBuffer, m_GlBuffer);
}

uint32_t MTLBuffer::SyncedGlBuffer(uint64_t offset, uint64_t length)
{
    if (m_GlBuffer == 0)
        glGenBuffers(1, &m_GlBuffer);
    // The copy-write target leaves the element-array binding of the vertex array alone.
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_GlBuffer);
    // The sizes differ only before the first upload of a non-empty buffer. That upload sends
    // everything, whatever range was asked for, because it also allocates the storage.
    if (m_Uploaded.size() != m_Contents.size())
    {
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(m_Contents.size()), m_Contents.data(), GL_DYNAMIC_DRAW);
        m_Uploaded = m_Contents;
        return m_GlBuffer;
    }
    // Clamps the range to the buffer: of 256 bytes, offset 200 with length 100 leaves 56, and
    // offset 300 leaves nothing. Changes outside the range wait for a call that covers them.
    offset = std::min<uint64_t>(offset, m_Contents.size());
    length = std::min<uint64_t>(length, m_Contents.size() - offset);
    if (length != 0 && std::memcmp(m_Contents.data() + offset, m_Uploaded.data() + offset, length) != 0)
    {
        glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(length), m_Contents.data() + offset);
        // The copy must follow each upload; otherwise, putting the earlier bytes back would
        // compare equal and never reach the OpenGL ES buffer.
        std::memcpy(m_Uploaded.data() + offset, m_Contents.data() + offset, length);
    }
    return m_GlBuffer;
}

MTLSamplerState::MTLSamplerState(MTLDevice* device, const MTLSamplerDescriptor& descriptor) : m_Device(device)
{
    // Comparison is a property of the sampler object, so one object cannot serve both plain and
    // shadow reads. Both get the same filters and wrapping.
    for (uint32_t* sampler : {&m_GlSampler, &m_GlCompareSampler})
    {
        glGenSamplers(1, sampler);
        glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(MetalMinFilter(descriptor)));
        glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, descriptor.magFilter == MTLSamplerMinMagFilterLinear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(MetalAddressMode(descriptor.sAddressMode)));
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(MetalAddressMode(descriptor.tAddressMode)));
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(MetalAddressMode(descriptor.rAddressMode)));
    }
    glSamplerParameteri(m_GlCompareSampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(m_GlCompareSampler, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

MTLSamplerState::~MTLSamplerState()
{
    m_Device->DeleteGlObject(MTLDevice::kGlSampler, m_GlSampler);
    m_Device->DeleteGlObject(MTLDevice::kGlSampler, m_GlCompareSampler);
}

MTLDepthStencilState::MTLDepthStencilState(const MTLDepthStencilDescriptor& descriptor)
    : depthCompare(descriptor.depthCompareFunction), depthWrite(descriptor.depthWriteEnabled),
      stencilEnabled(descriptor.frontFaceStencil || descriptor.backFaceStencil)
{
    MetalStencilFaceFrom(front, descriptor.frontFaceStencil.get());
    MetalStencilFaceFrom(back, descriptor.backFaceStencil.get());
}
