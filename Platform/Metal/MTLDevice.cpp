/*
 * Sets up the device on an OpenGL ES context and makes its objects. That context is current on one
 * thread at a time, and much depends on whether the caller is that thread: textures made elsewhere
 * go through a second context, and names released elsewhere wait in a list that the next commit
 * works through. To move the device, the old thread calls ReleaseCurrent before the new one calls
 * MakeCurrent. The completion thread is stopped before the device's context is destroyed.
 */
#include "Platform/Metal/MTLDevice.h"

#include <GLES3/gl32.h>

#include <cstring>

#include "Platform/GLES/GlesContext.h"
#include "Platform/Metal/MTLCommandBuffer.h"
#include "Platform/Metal/MTLCompletionThread.h"
#include "Platform/Metal/MTLLibrary.h"
#include "Platform/Metal/MTLRenderPipelineState.h"
#include "Platform/Metal/MTLResources.h"

namespace
{
// Needs a current context. Whole strings are compared, so a longer extension name that merely
// starts with this one does not match.
bool MetalContextHasExtension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i))), name) == 0)
            return true;
    return false;
}
}

MTLDevice* MTLCreateSystemDefaultDevice()
{
    MTLDevice* device = new MTLDevice;
    if (device->Init())
        return device;
    // Init can fail with the context already created; the destructor then destroys it, and OpenGL
    // ignores the zero names passed to the delete calls.
    device->release();
    return nullptr;
}

bool MTLDevice::Init()
{
    m_Context = CreateGlesContext(kGlesRenderingApiES32);
    if (m_Context == 0 || !MakeGlesContextCurrent(m_Context))
        return false;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_Name = std::string("Metal on ") + (renderer != nullptr ? renderer : "OpenGL ES");
    m_NativeAstc = MetalContextHasExtension("GL_KHR_texture_compression_astc_ldr");
    glGenVertexArrays(1, &m_VertexArray);
    // OpenGL ES does not share vertex arrays or framebuffers between contexts, so these three
    // names are valid in the device's context alone.
    glBindVertexArray(m_VertexArray);
    glGenFramebuffers(1, &m_ReadFramebuffer);
    glGenFramebuffers(1, &m_ResolveFramebuffer);
    // Rows carry no padding: three one-byte pixels take 3 bytes, not the 4 that OpenGL's default
    // alignment gives.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_CompletionThread = std::make_unique<MTLCompletionThread>();
    return true;
}

MTLDevice::~MTLDevice()
{
    // Completes what was committed before the context goes.
    m_CompletionThread.reset();
    if (m_Context == 0)
        return;
    if (MakeGlesContextCurrent(m_Context))
    {
        // Comes after the completion thread has ended, because objects released there put their
        // names in this list.
        DeletePendingGlObjects();
        glDeleteFramebuffers(1, &m_ReadFramebuffer);
        glDeleteFramebuffers(1, &m_ResolveFramebuffer);
        glDeleteVertexArrays(1, &m_VertexArray);
    }
    if (m_LoaderContext != 0)
        DestroyGlesContext(m_LoaderContext);
    DestroyGlesContext(m_Context);
}

bool MTLDevice::MakeCurrent()
{
    if (!MakeGlesContextCurrent(m_Context))
        return false;
    // The binding and the alignments are state of the context, so setting them again undoes
    // changes by other code that used it.
    glBindVertexArray(m_VertexArray);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return true;
}

void MTLDevice::ReleaseCurrent()
{
    if (IsCurrentOnThisThread())
    {
        // Hands the commands issued so far to the driver before another thread takes the context
        // over.
        glFlush();
        MakeGlesContextCurrent(0);
    }
}

bool MTLDevice::IsCurrentOnThisThread() const
{
    return m_Context != 0 && GetCurrentGlesContext() == m_Context;
}

bool MTLDevice::supportsFeatureSet(uint64_t featureSet) const
{
    // An override wins in both directions; without one the answer is a plain comparison of the
    // numbers.
    const auto found = m_FeatureSetOverrides.find(featureSet);
    if (found != m_FeatureSetOverrides.end())
        return found->second;
    return featureSet <= MTLFeatureSet_iOS_GPUFamily2_v1;
}

bool MTLDevice::supportsTextureSampleCount(uint64_t count) const
{
    return count == 1 || count == 2 || count == 4;
}

bool MTLDevice::respondsToSelector(const std::string& selector) const
{
    const auto found = m_SelectorOverrides.find(selector);
    if (found != m_SelectorOverrides.end())
        return found->second;
    // Selectors are matched with their colons: "supportsFeatureSet:" is answered with true,
    // "supportsFeatureSet" with false.
    return selector == "supportsTextureSampleCount:" || selector == "supportsFeatureSet:" || selector == "name";
}

void MTLDevice::DeleteGlObject(GlObjectKind kind, uint32_t name)
{
    // OpenGL uses zero for no object, so there is nothing to delete.
    if (name == 0)
        return;
    if (!IsCurrentOnThisThread())
    {
        std::lock_guard<std::mutex> lock(m_PendingMutex);
        m_PendingDeletes.emplace_back(kind, name);
        return;
    }
    switch (kind)
    {
    case kGlBuffer: glDeleteBuffers(1, &name); break;
    case kGlTexture: glDeleteTextures(1, &name); break;
    case kGlSampler: glDeleteSamplers(1, &name); break;
    case kGlProgram: glDeleteProgram(name); break;
    case kGlShader: glDeleteShader(name); break;
    }
}

void MTLDevice::DeletePendingGlObjects()
{
    std::vector<std::pair<GlObjectKind, uint32_t>> pending;
    {
        std::lock_guard<std::mutex> lock(m_PendingMutex);
        // Swapped out under the lock and deleted outside it, because DeleteGlObject takes the same
        // mutex when the context is not current here. In that case the names go back in the list
        // for a later call.
        pending.swap(m_PendingDeletes);
    }
    for (const auto& [kind, name] : pending)
        DeleteGlObject(kind, name);
}

// The options argument is ignored; the null pointer means that no initial bytes are given.
MTLBuffer* MTLDevice::newBufferWithLength(uint64_t length, uint64_t)
{
    return new MTLBuffer(this, nullptr, length);
}

MTLBuffer* MTLDevice::newBufferWithBytes(const void* bytes, uint64_t length, uint64_t)
{
    return new MTLBuffer(this, bytes, length);
}

MTLTexture* MTLDevice::newTextureWithDescriptor(const MTLTextureDescriptor* descriptor)
{
    if (descriptor == nullptr || descriptor->width == 0 || descriptor->height == 0)
        return nullptr;
    if (!IsCurrentOnThisThread())
        return NewTextureInLoaderContext(*descriptor);
    MTLTexture* texture = new MTLTexture(this, *descriptor);
    // A zero name means that no OpenGL texture was made, so the caller gets null instead of an
    // unusable object.
    if (texture->GlTexture() != 0)
        return texture;
    texture->release();
    return nullptr;
}

MTLTexture* MTLDevice::NewTextureInLoaderContext(const MTLTextureDescriptor& descriptor)
{
    // One context cannot be current on two threads, so threads that load textures take turns. The
    // lock also covers the creation of the context on first use.
    std::lock_guard<std::mutex> lock(m_LoaderMutex);
    if (m_LoaderContext == 0)
        m_LoaderContext = CreateGlesContext(kGlesRenderingApiES32);
    // Remembered so that the calling thread gets back the context it had, or none.
    const int previous = GetCurrentGlesContext();
    if (m_LoaderContext == 0 || !MakeGlesContextCurrent(m_LoaderContext))
        return nullptr;
    MTLTexture* texture = new MTLTexture(this, descriptor);
    // The device's context may use the storage only once this context has made it.
    glFinish();
    MakeGlesContextCurrent(previous);
    if (texture->GlTexture() != 0)
        return texture;
    texture->release();
    return nullptr;
}

MTLSamplerState* MTLDevice::newSamplerStateWithDescriptor(const MTLSamplerDescriptor* descriptor)
{
    return descriptor != nullptr ? new MTLSamplerState(this, *descriptor) : nullptr;
}

MTLDepthStencilState* MTLDevice::newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor* descriptor)
{
    return descriptor != nullptr ? new MTLDepthStencilState(*descriptor) : nullptr;
}

MTLCommandQueue* MTLDevice::newCommandQueue()
{
    return new MTLCommandQueue(this);
}
