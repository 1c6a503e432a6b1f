#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Metal/MTLDescriptors.h"
#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTypes.h"

class MTLBuffer;
class MTLCommandBuffer;
class MTLCommandQueue;
class MTLCompletionThread;
class MTLDepthStencilState;
class MTLError;
class MTLLibrary;
class MTLRenderPipelineState;
class MTLSamplerState;
class MTLTexture;

// The Metal device of the layer: it owns an OpenGL ES 3.2 context (surfaceless EGL on Mesa),
// current on the thread that made the device until MakeCurrent moves it to another. Every
// "new..." call returns an object holding one reference for the caller; errors come back as an
// autoreleased MTLError.
class MTLDevice : public MTLObject
{
public:
    MTLBuffer* newBufferWithLength(uint64_t length, uint64_t options);
    MTLBuffer* newBufferWithBytes(const void* bytes, uint64_t length, uint64_t options);
    // On a thread where the device's context is not current (the shell's main thread while a
    // render thread drives the device), the texture is made in a context of the layer's own that
    // shares the device's objects.
    MTLTexture* newTextureWithDescriptor(const MTLTextureDescriptor* descriptor);
    MTLSamplerState* newSamplerStateWithDescriptor(const MTLSamplerDescriptor* descriptor);
    MTLDepthStencilState* newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor* descriptor);
    MTLRenderPipelineState* newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor* descriptor, MTLError** error);
    MTLLibrary* newLibraryWithSource(const std::string& source, const void* options, MTLError** error);
    MTLCommandQueue* newCommandQueue();

    // "Metal on " and the driver's renderer string.
    const std::string& name() const { return m_Name; }
    bool supportsFeatureSet(uint64_t featureSet) const;
    bool supportsTextureSampleCount(uint64_t count) const;
    bool respondsToSelector(const std::string& selector) const;

    // Test hooks: a different name, feature-set answers and selector answers.
    void OverrideName(const std::string& name) { m_Name = name; }
    void OverrideFeatureSetSupport(uint64_t featureSet, bool supported) { m_FeatureSetOverrides[featureSet] = supported; }
    void OverrideRespondsToSelector(const std::string& selector, bool responds) { m_SelectorOverrides[selector] = responds; }

    // Moves the context to the calling thread (the one that drives the device from now on);
    // ReleaseCurrent lets it go.
    bool MakeCurrent();
    void ReleaseCurrent();
    bool IsCurrentOnThisThread() const;
    // Whether the driver samples ASTC itself (else ASTC textures are decoded on upload).
    bool HasNativeAstc() const { return m_NativeAstc; }

    // Internal services of the layer's objects.
    enum GlObjectKind { kGlBuffer, kGlTexture, kGlSampler, kGlProgram, kGlShader };
    // Deletes now when the device's context is current here, else on the device's thread at the
    // next commit (names of other contexts may be equal, so nothing is deleted elsewhere).
    void DeleteGlObject(GlObjectKind kind, uint32_t name);
    void DeletePendingGlObjects();
    MTLCompletionThread& CompletionThread() { return *m_CompletionThread; }
    uint32_t ReadFramebuffer() const { return m_ReadFramebuffer; }
    uint32_t ResolveFramebuffer() const { return m_ResolveFramebuffer; }
    uint32_t GlContext() const { return static_cast<uint32_t>(m_Context); }

private:
    friend MTLDevice* MTLCreateSystemDefaultDevice();
    MTLDevice() = default;
    ~MTLDevice() override;
    bool Init();
    MTLTexture* NewTextureInLoaderContext(const MTLTextureDescriptor& descriptor);

    int m_Context = 0;
    std::string m_Name;
    bool m_NativeAstc = false;
    uint32_t m_VertexArray = 0;
    uint32_t m_ReadFramebuffer = 0;
    uint32_t m_ResolveFramebuffer = 0;
    std::map<uint64_t, bool> m_FeatureSetOverrides;
    std::map<std::string, bool> m_SelectorOverrides;
    std::unique_ptr<MTLCompletionThread> m_CompletionThread;
    std::mutex m_PendingMutex;
    std::mutex m_LoaderMutex;
    int m_LoaderContext = 0;
    std::vector<std::pair<GlObjectKind, uint32_t>> m_PendingDeletes;
};

// A new device (one reference) whose context is current on the calling thread, or null when
// OpenGL ES 3.2 is not available.
MTLDevice* MTLCreateSystemDefaultDevice();
