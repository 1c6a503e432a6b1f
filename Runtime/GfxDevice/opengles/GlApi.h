#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles/GlContextLevel.h"
#include "Runtime/GfxDevice/opengles/GlEntryPointList.h"
#include "Runtime/GfxDevice/opengles/GlFormat.h"
#include "Runtime/GfxDevice/opengles/GlTranslation.h"

struct DeviceCapabilities;
struct GlContextRecord;
struct GlStencilState;
class GlFrameRecorder;

// A GL object name that means no object (as 0 does); deletes leave their variable at it.
constexpr uint32_t kGlNoObject = 0xFFFFFFFFu;
// A cached framebuffer or vertex array binding that GL may not hold: the next bind reaches GL.
constexpr uint32_t kGlInvalidBinding = 0xFFFFFFFFu;

constexpr int kGlMaxTextureUnits = 32;
constexpr int kGlMaxVertexAttributes = 11;
constexpr int kGlMaxUniformBufferPoints = 64;
constexpr int kGlMaxTransformFeedbackPoints = 4;
constexpr int kGlMaxShaderStoragePoints = 24;
constexpr int kGlMaxAtomicCounterPoints = 8;
// Buffer targets whose bindings the cache shadows (element array .. query buffer).
constexpr int kGlCachedBufferTargets = 10;

// Kinds of vertex attributes: float, normalized integer, integer.
enum GlVertexAttributeKind : uint32_t { kGlAttributeFloat, kGlAttributeNormalized, kGlAttributeInteger };

// One cached vertex attribute; entries are compared whole.
struct GlVertexAttributeEntry
{
    uint64_t offset;
    uint32_t stride;
    uint32_t buffer;
    uint32_t code;
    uint32_t padding;
    bool operator==(const GlVertexAttributeEntry&) const = default;
};
static_assert(sizeof(GlVertexAttributeEntry) == 24);

// The GL state the layer changes most often, as the cache believes GL holds it.
struct GlStateCache
{
    uint32_t program;
    uint32_t programDrawsPatches;
    uint32_t framebuffers[2]; // by binding index: 0 draw, 1 read
    uint32_t buffers[kGlCachedBufferTargets];
    uint32_t uniformBuffers[kGlMaxUniformBufferPoints];
    uint32_t transformFeedbackBuffers[kGlMaxTransformFeedbackPoints];
    uint32_t shaderStorageBuffers[kGlMaxShaderStoragePoints];
    uint32_t atomicCounterBuffers[kGlMaxAtomicCounterPoints];
    uint32_t vertexArray;
    GlVertexAttributeEntry attributes[kGlMaxVertexAttributes];
    uint32_t defaultVertexArray;
    uint32_t enabledAttributes;
    int32_t cullMode;
    uint32_t patchVertices;
    const GlStencilState* stencil;
    uint32_t stencilReference;
    uint64_t enabledCaps;
    bool wireframe;
    uint32_t activeTextureUnit;
    uint32_t textures[kGlMaxTextureUnits];
    int32_t textureDimensions[kGlMaxTextureUnits];
    uint32_t samplers[kGlMaxTextureUnits];
};

// A rectangle of pixels {x, y, width, height}.
struct GlRect
{
    int32_t x, y, width, height;
};

// The framebuffer bit counts QueryFramebufferBits reads, in this order.
struct GlFramebufferBits
{
    int32_t red, green, blue, alpha, depth, stencil, samples, sampleBuffers, coverageSamples, coverageBuffers;
};

// Every GL call of the OpenGL ES backend goes through the GlApi of its context: the entry points
// looked up by name, the per-context translation tables and the cached GL state. One thread at a
// time uses it, the one that owns the context.
class GlApi
{
public:
    GlApi();
    ~GlApi();
    GlApi(const GlApi&) = delete;
    GlApi& operator=(const GlApi&) = delete;

    // The entry points, named like the GL functions they hold; null when the driver lacks one.
#define QUORL_GL_MEMBER(name, type) type name;
    QUORL_GL_CORE_ENTRY_POINTS(QUORL_GL_MEMBER)
    QUORL_GL_VENDOR_ONLY_ENTRY_POINTS(QUORL_GL_MEMBER)
#undef QUORL_GL_MEMBER

    // Makes this the current GlApi, loads the entry points, detects the capabilities (which may
    // settle on a lower level) and fills the translation tables for the context that is current.
    void Init(GlContextLevel level);
    void LoadEntryPoints(GlContextLevel level);
    // Whether the driver lists the extension (never under the "no-extensions" switch).
    bool HasExtension(const char* name) const;
    // Every extension name in one text, as Init prints it.
    std::string GetExtensionString() const;
    // glGetString(GL_VENDOR + index): 0 vendor, 1 renderer, 2 version, 3 extensions.
    const char* GetString(int index) const;

    const GlTranslation& Translation() const { return *m_Translation; }
    const GlStateCache& State() const { return m_State; }
    bool IsStateCacheValid() const { return m_StateValid; }

    // State cache: setters skip GL when the value is already current.
    void ResetState(const GlContextRecord& context);
    void Enable(GlCap cap);
    void Disable(GlCap cap);
    void UseProgram(uint32_t program, bool drawsPatches);
    void SetPatchVertices(uint32_t count);
    void SetCullMode(int32_t mode); // 0 off, 1 front, 2 back
    void SetWireframe(bool on);
    void SetStencilState(const GlStencilState* state, uint32_t reference);
    int32_t GetInteger(uint32_t name) const;
    GlFramebufferBits QueryFramebufferBits() const;
    void Submit(int mode); // 0 flush, 1 finish
    void BindBuffer(GlBufferTarget target, uint32_t buffer);

    uint32_t GenVertexArray();
    void DeleteVertexArray(uint32_t& name);
    void BindVertexArray(uint32_t name);
    void SetVertexAttribute(uint32_t index, uint32_t buffer, GlVertexAttributeKind kind, uint32_t componentCount,
                            uint32_t componentType, uint32_t stride, uint64_t offset);
    void DisableVertexAttribute(uint32_t index);

    uint32_t GenFramebuffer();
    uint32_t GetBoundFramebuffer(int bindingIndex) const { return m_State.framebuffers[bindingIndex]; }
    void BindFramebuffer(int bindingIndex, uint32_t name);
    void DeleteFramebuffer(uint32_t& name, uint32_t defaultFramebuffer);
    void SetDrawBuffers(int count, const uint32_t* buffers);

    void DrawArrays(uint32_t topology, int32_t first, int32_t count, int32_t instances);
    void DrawElements(uint32_t topology, uintptr_t indexByteOffset, int32_t indexCount, int32_t baseVertex,
                      int32_t instances);
    void DrawTransformFeedback(uint32_t topology, int32_t vertexCount);
    void DrawArraysIndirect(uint32_t topology, uintptr_t bufferOffset);
    void Clear(uint32_t bufferBits, const float color[4], bool alphaOnly, int32_t stencil, float depth);
    // Ends the frame for the frame recorder, when there is one, before framebuffer is shown.
    void RecordPresent(uint32_t framebuffer, int width, int height);

    // Shaders and programs.
    uint32_t CompileShader(GlShaderStage stage, const char* source);
    bool CheckShader(uint32_t& shader);
    void DeleteShader(uint32_t& shader);
    uint32_t CreateProgram();
    uint32_t CreateGraphicsProgram(uint32_t vertex, uint32_t tessControl, uint32_t tessEvaluation, uint32_t geometry,
                                   uint32_t fragment);
    uint32_t CreateComputeProgram(uint32_t compute);
    void LinkProgram(uint32_t program);
    bool CheckProgram(uint32_t& program);
    void DeleteProgram(uint32_t& program);

    // Diagnostics.
    bool CheckFramebufferStatus(uint32_t framebuffer, bool describe);
    // The description CheckFramebufferStatus composed last (empty unless asked for).
    const std::string& LastFramebufferDescription() const { return m_FramebufferDescription; }
    void CheckErrors(const char* prefix, const char* file, int line);
    void DebugMessage(const char* text);
    void SetObjectLabel(GlObjectKind kind, uint32_t name, int32_t length, const char* label);
    void GetObjectLabel(GlObjectKind kind, uint32_t name, int32_t bufferSize, int32_t* length, char* label);

    // Texture units and samplers.
    void SetActiveTextureUnit(uint32_t unit);
    void BindTexture(uint32_t texture, int dimension);
    void BindTextureOnUnit(uint32_t unit, uint32_t texture, int dimension);
    void BindSampler(uint32_t unit, uint32_t sampler);

    // Textures.
    uint32_t GenTexture();
    uint32_t CreateTexture(int dimension, GlFormat format, int mipCount, int width, int height, int depth);
    // The levels of a whole mip chain of a texture of the size (the depth counts for 3D textures only).
    static int FullMipChainLength(int dimension, int width, int height, int depth);
    int AllocateTexture(uint32_t texture, int dimension, GlFormat format, int mipCount, int width, int height,
                        int depth);
    bool CreateSparseTexture(int dimension, GlFormat format, int mipCount, int width, int height, int& tileWidth,
                             int& tileHeight, int& sparseLevels);
    void CommitTexturePages(int dimension, int level, int x, int y, int z, int width, int height, int depth,
                            bool commit);
    void DeleteTexture(uint32_t& texture);
    void UploadTextureLevel(uint32_t texture, int dimension, int faceOrLayer, GlFormat format, int level, int width,
                            int height, int depth, int imageBytes, const void* data);
    void UploadTextureRegion(uint32_t texture, int dimension, GlFormat format, int level, int x, int y, int z,
                             int width, int height, int depth, int imageBytes, const void* data);
    void GenerateMipmaps(uint32_t texture, int dimension);
    void SetTextureSampling(int dimension, GlFilterMode filter, uint32_t wrap, int anisotropy, bool mipmapped,
                            int shadowCompareMode, float mipBias, bool sRGBDecode);
    // Comparison of the bound depth texture: 0 compares (less or equal), 1 reads raw depth, other modes leave it.
    void SetTextureCompareMode(int dimension, int shadowCompareMode);
    void SetTextureSwizzle(int dimension, GlSwizzleMode swizzle);
    bool CopyTextureImage(uint32_t source, int sourceDimension, int sourceLevel, int sourceX, int sourceY,
                          int sourceZ, uint32_t destination, int destinationDimension, int destinationLevel,
                          int destinationX, int destinationY, int destinationZ, int sliceCount, int mipCount,
                          int width, int height, int depth);

    // Samplers and renderbuffers.
    uint32_t CreateSampler(GlFilterMode filter, uint32_t wrap, int anisotropy);
    void DeleteSampler(uint32_t& sampler);
    uint32_t CreateRenderbuffer(int samples, GlFormat format, int width, int height);
    // Gives the renderbuffer new storage (its contents undefined), attached where it is.
    void AllocateRenderbufferStorage(uint32_t renderbuffer, int samples, GlFormat format, int width, int height);
    void DeleteRenderbuffer(uint32_t& renderbuffer);

    // Framebuffer blits; the indices are those of the read/draw-buffer and blit-mask tables.
    void BlitFramebuffer(uint32_t source, uint32_t readBufferIndex, uint32_t destination, uint32_t intermediate,
                         const GlRect& sourceRect, const GlRect& destinationRect, uint32_t maskIndex);
    void BlitFramebufferSameSize(uint32_t source, uint32_t readBufferIndex, uint32_t destination, int width,
                                 int height, uint32_t maskIndex);

private:
    void ResetCapabilitiesAndFixedState();
    void ResetSamplersAndBuffers();
    void ResetTexturesFramebuffersAndAttributes(const GlContextRecord& context);
    void SetCapability(GlCap cap, bool enabled);
    uint32_t DrawMode(uint32_t topology) const;
    // Makes the draw or clear `call` with rasterizing discarded while IsRasterizingDiscarded says so.
    template<class GlCall>
    void Rasterize(GlCall call);
    bool IsInstanced(int32_t instances) const;
    void ReportShaderFailure(uint32_t shader);
    std::string DescribeFramebufferAttachments() const;
    void ReadExtensions() const;
    std::vector<std::string> ListDriverExtensions() const;

    std::unique_ptr<GlTranslation> m_Translation;
    GlStateCache m_State;
    // Set only when QUORL_GL_RECORD_FRAME asks for a frame's GL work on file.
    std::unique_ptr<GlFrameRecorder> m_Recorder;
    bool m_StateValid = false;
    std::string m_FramebufferDescription;
    // The driver's extension names, sorted, read at the first HasExtension after the entry points
    // were loaded: asking the driver again for each name walked its whole list (glGetStringi walks
    // the driver's table for every index), a few milliseconds of every start.
    mutable std::vector<std::string> m_Extensions;
    mutable bool m_ExtensionsRead = false;
};

// The GlApi of the context in use; set by GlApi::Init.
extern GlApi* CurrentGlApi;

// Resolves a GL function by name in the GL libraries (opened on first use); null when absent.
void* LookupGlEntryPoint(const char* name);

// How LoadEntryPoints resolves names: the platform's lookup (null) or a test's.
using GlEntryPointResolver = void* (*)(const GlApi& api, const char* name);
void SetGlEntryPointResolver(GlEntryPointResolver resolver);
