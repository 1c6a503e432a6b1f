#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/AsyncFillCommand.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/GfxDevice/DeviceTransformState.h"
#include "Runtime/GfxDevice/DynamicBatchState.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/PassProgramSet.h"
#include "Runtime/GfxDevice/RenderSurface.h"

class DynamicVBO;
class ImmediateModeRecorder;
class GfxDevice;
class GpuProgram;
class GpuProgramParameters;
class ShaderPropertySheet;
class VertexDeclaration;
class ThreadSharedObject;
class Texture;
struct PixelImageView;
class GPUSkinPoseBuffer;
class ComputeProgram;
struct ComputeKernelResources;
struct ComputeKernelConstantBuffers;
struct ComputeKernelUniforms;
struct ComputeResourceBindings;
struct ShaderProgramData;
struct VertexChannelLayout;
struct VertexChannelBinding;
struct AsyncUploadRequest;
struct DynamicVBOChunkHandle;
struct MeshBatchItem;

// Job function of the asynchronous fill commands: receives the command's output record.
using AsyncFillJobFunction = void (*)(void* output);

// A job run by slot 205 on the calling thread; the device hands itself over before it runs.
class AsyncRenderJob
{
public:
    virtual ~AsyncRenderJob() = default;
    // Runs after the job function, on the same thread.
    virtual void Complete() = 0;

    GfxDevice* device = nullptr;
};
using AsyncRenderJobFunction = void (*)(AsyncRenderJob* job, void* userData);

// A native plug-in's render event callback (slot 168).
using PluginRenderEventFunction = void (*)(int32_t eventId);

// Bits of ReloadGraphicsResources' flags.
enum GfxReloadFlags : uint32_t
{
    kGfxReloadRenderTextures = 1,
    kGfxReloadShaders = 2,
    kGfxReloadTextures = 4,
};

// Bits of the transform dirty bits.
enum TransformDirtyBits : uint32_t
{
    kWorldMatrixDirty = 1,
    kViewMatrixDirty = 2,
    kProjectionMatrixDirty = 4,
};

// Bit of SetWorldMatrixAndType's transform type flags: an odd number of negative scales.
constexpr uint32_t kTransformOddNegativeScale = 4;

// The one interface through which the engine renders: 207 operations ("slots") in a fixed
// order, each with a default body a backend may replace (those without one are pure), and the
// state every backend shares. Slot numbers are the order of declaration below.
class GfxDevice
{
public:
    GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;
    // 0, 1. Waits for the async commands, then frees the base's own objects. Backends release
    // their device resources (ReleaseDeviceResources, DestroyDynamicVBO) while their context exists.
    virtual ~GfxDevice();

    // 2. Forgets cached render state so that the next calls set everything again.
    virtual void ResetCachedState();
    // 3, 4. Around a native plug-in's use of the graphics API; both reset the cached state.
    virtual void BeginPluginEvent();
    virtual void EndPluginEvent();
    // 5. Graphics API level of the device; 0 for none.
    virtual int32_t GetContextLevel() const;
    // 6. Stores the tier into the device capabilities.
    virtual void SetGraphicsTier(int32_t tier);
    // 7. Nothing in the engine reads this value.
    virtual void SetReservedDeviceValue(int32_t value);
    // 8. Clears the active target (GfxClearFlags).
    virtual void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil) = 0;
    // 9. Projection flipped vertically while rendering into textures.
    virtual void SetProjectionFlip(bool flipped);
    // 10. Barrier between draws that use advanced blend equations.
    virtual void BlendBarrier();
    // 11-14. Shared, immutable state objects for a description; the device owns them.
    virtual const DeviceBlendState* CreateBlendState(const BlendStateDescriptor& descriptor) = 0;
    virtual const DeviceDepthState* CreateDepthState(const DepthStateDescriptor& descriptor) = 0;
    virtual const DeviceStencilState* CreateStencilState(const StencilStateDescriptor& descriptor) = 0;
    virtual const DeviceRasterState* CreateRasterState(const RasterStateDescriptor& descriptor) = 0;
    // 15-18. Make a state current. Callers OR the stencil reference bits into the reference.
    virtual void SetBlendState(const DeviceBlendState* state) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int32_t reference) = 0;
    // 19. Bits that callers add to every stencil reference.
    virtual void SetStencilRefBits(int32_t bits);
    // 20, 21. sRGB conversion on writes to the target.
    virtual void SetSRGBWrite(bool enabled) = 0;
    virtual bool GetSRGBWrite() = 0;
    // 22. User-requested inversion of the front-face winding (m_UserBackfaceMode).
    virtual void SetUserBackfaceMode(bool inverted) = 0;
    // 23. Cull mode that overrides every raster state; -1 none (m_ForceCullMode).
    virtual void SetForceCullMode(int32_t mode) = 0;
    // 24, 25.
    virtual void SetWireframe(bool enabled) = 0;
    virtual bool GetWireframe() const = 0;
    // 26. Slot 27, then slot 37 with the odd-negative-scale bit of the flags.
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformTypeFlags);
    // 27-36. The transform state.
    virtual void SetWorldMatrix(const Matrix4x4f& matrix);
    virtual void SetViewMatrix(const Matrix4x4f& matrix);
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix);
    virtual void UpdateViewProjectionMatrix();
    virtual const Matrix4x4f& GetWorldViewMatrix();
    virtual const Matrix4x4f& GetWorldMatrix() const;
    virtual const Matrix4x4f& GetViewMatrix() const;
    virtual const Matrix4x4f& GetProjectionMatrix() const;  // as passed in
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const;
    virtual void CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool usesGLClipSpace, bool flipped) const;
    // 37. Front-face inversion coming from the world transform.
    virtual void SetInvertWinding(bool inverted) = 0;
    // 38-43.
    virtual void SetViewport(const GfxRectInt& rect) = 0;
    virtual GfxRectInt GetViewport() const = 0;
    virtual void SetScissorRect(const GfxRectInt& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual GfxRectInt GetScissorRect() const = 0;
    // 44. Binds a batch of textures for a shader stage.
    virtual void SetTextures(ShaderStage stage, int32_t count, const GfxTextureBinding* bindings) = 0;
    // 45. Sampling parameters of one texture. The compare mode says how shaders sample a depth
    // texture: 0 compares with the reference depth (less or equal), 1 reads the raw depth, 2 leaves
    // the texture's mode as it is. Devices whose shaders choose comparison by their sampler type
    // ignore it.
    virtual void SetTextureParams(GpuTextureId textureId, TextureDimension dimension, int32_t filterMode, int32_t wrapMode,
                                  int32_t anisoLevel, float mipBias, bool hasMipMap, int32_t colorSpace, int32_t compareMode) = 0;
    // 46. Uploads the property values into the current programs' constant buffers.
    virtual void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) = 0;
    // 47. The same with shared property data; slot 46 by default.
    virtual void SetShaderPropertiesShared(const ShaderPropertySheet& properties);
    // 48. A GpuProgram from compiled shader data, or null.
    virtual GpuProgram* CreateGpuProgram(int32_t programType, const uint8_t* data, size_t size, GpuProgramParameters& parameters);
    // 49. Binds a pass's programs from the main thread (recording client); threadable devices
    // refuse it and bind through slot 208.
    virtual void SetShadersMainThread(GpuProgram* program, const GpuProgramParameters* parameters,
                                      const ShaderPropertySheet* properties) = 0;
    // 50. Whether the current programs have a program for the stage.
    virtual bool IsShaderStageActive(ShaderStage stage) const = 0;
    // 51. Destroys a parsed program's device data.
    virtual void DestroyShaderProgramData(ShaderProgramData* data) = 0;
    // 52. Destroys the program (nothing for null).
    virtual void DestroyGpuProgram(GpuProgram* program);
    // 53. Registers (null data) or fills a named constant buffer.
    virtual void UpdateConstantBuffer(int32_t nameId, uint32_t size, const void* data);
    // 54-59. Vertex and index buffers.
    virtual GfxBuffer* CreateIndexBuffer();
    virtual GfxBuffer* CreateVertexBuffer();
    virtual void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t mode, uint32_t size, const void* data, uint32_t flags);
    virtual void* BeginBufferWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size);
    virtual void EndBufferWrite(GfxBuffer* buffer, uint32_t bytesWritten);
    virtual void DeleteBuffer(GfxBuffer* buffer);
    // 60. Vertex declaration of a channel layout, from the device's cache.
    virtual VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout);
    // 61. The draw call of all mesh rendering.
    virtual void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                             const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                             uint32_t channelMask);
    // 62-66. Asynchronous fill commands and deferred job fences.
    virtual void ExecuteAsync(AsyncFillJobFunction jobFunction, AsyncFillCommand* commands, int32_t count);
    virtual void ExecuteAsyncDynamic(AsyncFillJobFunction jobFunction, AsyncFillCommand* commands, int32_t count,
                                     GfxPrimitiveType topology, DynamicVBOChunkHandle& chunk);
    virtual void WaitOnAsyncCommand(uint32_t commandId);
    virtual void WaitOnAllAsyncCommands();
    virtual void CompleteDeferredJobFences();
    // 67-69. Dynamic batching of small meshes.
    virtual void BeginDynamicBatch(const VertexChannelBinding& binding, uint32_t channelMask, uint32_t stride,
                                   VertexDeclaration* declaration, uint32_t vertexCount, uint32_t indexCount,
                                   GfxPrimitiveType primitive);
    virtual void DynamicBatchMesh(const MeshBatchItem& item);
    virtual void EndDynamicBatch(uint32_t transformType);
    // 70. One batch more in the frame statistics.
    virtual void AddBatchToStats();
    // 71-73. Release a reference on the thread that renders.
    virtual void ReleaseSharedMeshData(ThreadSharedObject* data);
    virtual void ReleaseSharedTextureData(ThreadSharedObject* data);
    virtual void ReleaseThreadSharedObject(ThreadSharedObject* object);
    // 74-77. GPU skinning.
    virtual GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer();
    virtual void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer);
    virtual void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* boneMatrices, int32_t boneCount);
    virtual void SkinOnGPU(const VertexStreamSource& source, GfxBuffer* skinBuffer, GPUSkinPoseBuffer* poseBuffer,
                           GfxBuffer* destination, int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                           bool flush);
    // 78. Binds a render-target set-up.
    virtual void SetRenderTargets(const RenderTargetSetup& setup) = 0;
    // 79-81. Render surfaces. A failed platform creation still returns the record, flagged
    // kSurfaceCreateNoStorage. Destroying takes the caller's pointer and nulls it.
    virtual RenderSurfaceRef* CreateRenderColorSurface(GpuTextureId textureId, int32_t width, int32_t height, int32_t samples,
                                                       int32_t depth, TextureDimension dimension, int32_t format,
                                                       uint32_t flags);
    virtual RenderSurfaceRef* CreateRenderDepthSurface(GpuTextureId textureId, int32_t width, int32_t height, int32_t samples,
                                                       TextureDimension dimension, int32_t depthFormat, uint32_t flags);
    virtual void DestroyRenderSurface(RenderSurfaceRef** surfaceSlot);
    // 82-86.
    virtual void ResolveColorSurface(RenderSurfaceRef* source, RenderSurfaceRef* destination) = 0;
    virtual void ResolveDepthIntoTexture(RenderSurfaceRef* color, RenderSurfaceRef* depth);
    virtual void DiscardContents(RenderSurfaceRef** surfaceSlot) = 0;
    virtual void MarkActiveSurfacesResolved();
    virtual void MarkSurfaceResolved(RenderSurfaceRef* surface);
    // 87-93. The active target and the back buffer.
    virtual RenderSurfaceRef* GetActiveRenderColorSurface(int32_t index) = 0;
    virtual RenderSurfaceRef* GetActiveRenderDepthSurface() = 0;
    virtual int32_t GetActiveRenderSurfaceCount() = 0;
    virtual int32_t GetActiveRenderTargetWidth();
    virtual int32_t GetActiveRenderTargetHeight();
    virtual RenderSurfaceRef* GetBackBufferColorSurface();
    virtual RenderSurfaceRef* GetBackBufferDepthSurface();
    // 94. Copies the given records over the device's back-buffer records.
    virtual void SetBackBufferColorDepthSurface(RenderSurfaceRef* color, RenderSurfaceRef* depth);
    // 95-101. Render-surface records and their backend storage.
    virtual size_t GetRenderSurfaceRecordSize(bool isColor) const = 0;
    virtual RenderSurfaceRef* AllocRenderSurfaceRecord(bool isColor);
    virtual void FreeRenderSurfaceRecord(RenderSurfaceRef* record);
    virtual bool CreateColorSurfacePlatform(RenderSurfaceRef* record, int32_t format) = 0;
    virtual bool CreateDepthSurfacePlatform(RenderSurfaceRef* record, int32_t depthFormat) = 0;
    virtual void DestroyRenderSurfacePlatform(RenderSurfaceRef* record) = 0;
    virtual void CopyRenderSurfaceRecord(RenderSurfaceRef* destination, const RenderSurfaceRef* source);
    // 102. Not above the capabilities' maximum render-buffer size.
    virtual bool IsRenderTargetSizeSupported(int32_t width, int32_t height, int32_t format, int32_t depthFormat);
    // 103.
    virtual void SetSurfaceUsageHint(RenderSurfaceRef* surface, int32_t kind, int32_t face) = 0;
    // 104-107. Texture ids and native textures.
    virtual GpuTextureId CreateTextureId();
    virtual void FreeTextureId(GpuTextureId id);
    virtual void RegisterNativeTexture(GpuTextureId id, void* nativeTexture);
    virtual void UnregisterNativeTexture(GpuTextureId id);
    // 108-118. Texture uploads and copies. `data` holds every mip level in order (per face or
    // layer for cube maps and arrays, `elementSize` bytes apart).
    virtual void UploadTexture2D(GpuTextureId id, TextureDimension dimension, const uint8_t* data, size_t dataSize,
                                 int32_t width, int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                                 int32_t colorSpace) = 0;
    virtual void UploadTextureSubData2D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t mipLevel, int32_t x,
                                        int32_t y, int32_t width, int32_t height, int32_t format, int32_t colorSpace) = 0;
    virtual void UploadTextureCube(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t size, int32_t format,
                                   int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace) = 0;
    virtual void UploadTexture3D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t width, int32_t height,
                                 int32_t depth, int32_t format, int32_t mipCount, uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(GpuTextureId id) = 0;
    virtual void UploadTexture2DArray(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t width,
                                      int32_t height, int32_t layerCount, int32_t format, int32_t mipCount,
                                      uint32_t uploadFlags, int32_t colorSpace);
    virtual void CopyTexture(GpuTextureId source, GpuTextureId destination);
    virtual void CopyTextureElement(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, GpuTextureId destination,
                                    int32_t destinationElement, int32_t destinationMip);
    virtual void CopyTextureRegion(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX,
                                   int32_t sourceY, int32_t width, int32_t height, GpuTextureId destination,
                                   int32_t destinationElement, int32_t destinationMip, int32_t destinationX,
                                   int32_t destinationY);
    // Returns the tile size.
    virtual GfxRectInt CreateSparseTexture(GpuTextureId id, int32_t width, int32_t height, int32_t format, int32_t mipCount);
    virtual void UploadSparseTextureTile(GpuTextureId id, int32_t tileX, int32_t tileY, int32_t mip, const uint8_t* data,
                                         size_t dataSize, int32_t rowBytes);
    // 119.
    virtual bool IsFramebufferFetchSupported() const = 0;
    // 120-124. Frames.
    virtual void BeginFrame() = 0;  // sets m_InsideFrame
    virtual void EndFrame() = 0;    // clears m_InsideFrame
    virtual void PresentToScreen() = 0;
    // Slot 122 by default; the recording client records the present instead.
    virtual void PresentDeviceFrame();
    // The DynamicVBO's per-frame step with the low 16 bits of the frame that ended.
    virtual void NextFrameDynamicVBO(uint32_t frame);
    // 125, 126. False while the device is lost; recovery answers true when usable again.
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState();
    // 127. The recording client forwards it to the rendering-thread device.
    virtual void RenderThreadHook127();
    // 128, 129. Push queued GPU commands / wait for the GPU.
    virtual void Flush();
    virtual void Finish() = 0;
    // 130-132. CPU fences behind the recorded commands.
    virtual uint32_t InsertCPUFence();
    virtual uint32_t GetNextCPUFence();
    virtual void WaitOnCPUFence(uint32_t fence);
    // 133, 134. Moves the graphics context between threads.
    virtual void AcquireThreadOwnership();
    virtual void ReleaseThreadOwnership();
    // 135-142. Immediate-mode drawing.
    virtual void DrawImmediateShape(int32_t shape, float x, float y, float z, float size);
    virtual void ImmediateVertex(float x, float y, float z);
    virtual void ImmediateNormal(float x, float y, float z);
    virtual void ImmediateColor(float r, float g, float b, float a);
    virtual void ImmediateTexCoordAll(float x, float y, float z);
    virtual void ImmediateTexCoord(int32_t unit, float x, float y, float z);
    virtual void ImmediateBegin(GfxPrimitiveType primitive, const VertexChannelBinding* binding);
    virtual void ImmediateEnd();
    // 143-145. Readback. 143 reads RGBA8 pixels of the back buffer.
    virtual bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* destination) = 0;
    virtual bool ReadbackImage(PixelImageView& image, int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX,
                               int32_t destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // 146. Per-draw preparation run by every draw.
    virtual void BeforeDrawCall() = 0;
    // 147. Never replaced, never called.
    virtual void IdleSlot147();
    // 148. Makes a graphics context current.
    virtual void SetActiveContext(void* context);
    // 149-154. Frame statistics.
    virtual void ResetFrameStats();
    virtual void BeginFrameTiming();
    virtual void EndFrameTiming();
    virtual void SaveStats();
    virtual void RestoreStats();
    virtual void StatsHook154();
    // 155. Added to every raster state.
    virtual void SetGlobalDepthBias(float bias, float slopeBias);
    // 156-159. Debug labels.
    virtual void SetTextureName(GpuTextureId id, const char* name);
    virtual void SetRenderSurfaceName(RenderSurfaceRef* surface, const char* name);
    virtual void SetBufferName(GfxBuffer* buffer, const char* name);
    virtual void SetGpuProgramName(GpuProgram* program, const char* name);
    // 160. Releases and recreates GPU resources after a context loss.
    virtual void RecreateDeviceResources() = 0;
    // 161. The recording client wakes its worker thread.
    virtual void FlushCommandStream();
    // 162, 163.
    virtual int32_t GetDefaultRenderTextureFormat();
    virtual int32_t GetDefaultHDRRenderTextureFormat();
    // 164, 165. Native objects behind the device and its textures.
    virtual void* GetNativeGfxDevice();
    virtual void* GetNativeTexturePointer(GpuTextureId id);
    // 166. The real device's surface behind a recording client's proxy.
    virtual RenderSurfaceRef* UnwrapRenderSurface(RenderSurfaceRef* surface);
    // 167. Hands a device event to every registered native plug-in.
    virtual void SendPluginDeviceEvent(int32_t event);
    // 168. Slot 3, the callback with the event id, slot 4.
    virtual void IssuePluginEvent(PluginRenderEventFunction callback, int32_t eventId);
    // 169-193. Compute buffers, random-write targets and compute programs.
    virtual ComputeBufferId CreateComputeBufferId();
    virtual void FreeComputeBufferId(ComputeBufferId id);
    virtual void UpdateComputeBuffer(ComputeBufferId id, const void* data, uint32_t size);
    virtual void GetComputeBufferData(ComputeBufferId id, void* destination, uint32_t size);
    // Sets the buffer's counter value.
    virtual void SetComputeBufferData(ComputeBufferId id, uint32_t counterValue);
    virtual void CopyComputeBufferCount(ComputeBufferId source, ComputeBufferId destination, uint32_t destinationOffset);
    virtual void SetRandomWriteTargetTexture(int32_t index, GpuTextureId textureId);
    virtual void SetRandomWriteTargetBuffer(int32_t index, ComputeBufferId bufferId);
    virtual void ClearRandomWriteTargets();
    virtual bool HasRandomWriteTargets();
    virtual ComputeProgram* CreateComputeProgram(const uint8_t* code, size_t size);
    // Destroys the program and nulls the caller's reference.
    virtual void DestroyComputeProgram(ComputeProgram*& program);
    virtual void ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelResources& resources,
                                                ComputeKernelConstantBuffers& constantBuffers, ComputeKernelUniforms& uniforms,
                                                bool update);
    virtual void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeBufferId* outIds);
    virtual void DestroyComputeConstantBuffers(int32_t count, ComputeBufferId* ids);
    virtual void CreateComputeBuffer(ComputeBufferId id, size_t count, size_t stride, uint32_t flags);
    virtual void DestroyComputeBuffer(ComputeBufferId id);
    // Sets one uniform of a compute program.
    virtual void UpdateComputeConstantBuffers(ComputeProgram* program, const ComputeUniformDesc& uniform, uint32_t byteSize,
                                              const void* data);
    // Uploads the dirty compute constant buffers and binds them.
    virtual void UpdateComputeResources(int32_t count, const ComputeBufferId* ids, uint32_t dirtyMask, const uint8_t* data,
                                        const uint32_t* sizes, const uint32_t* offsets, const int32_t* bindPoints);
    // Binds the textures, buffers and images of a dispatch.
    virtual void SetComputeTextures(const ComputeResourceBindings& bindings);
    virtual void PrepareComputeProgram(ComputeProgram* program);
    virtual void DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z);
    virtual void DispatchComputeIndirect(ComputeProgram* program, ComputeBufferId buffer, uint32_t offset);
    virtual void DrawNullGeometry(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount);
    virtual void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferId buffer, uint32_t offset);
    // 194-196. Stereo output: eye 0 left (also monoscopic), 1 right.
    virtual void SetStereoTarget(int32_t eye);
    virtual void SetSinglePassStereo(int32_t mode);
    virtual void ForwardToStereoModule(int32_t a, int32_t b);
    // 197. When the device presents the frame it rendered (GfxPresentMode).
    virtual int32_t GetPresentMode();
    // 198. Mixed by render loops into the keys of their cached data.
    virtual uint64_t GetCacheKeySeed();
    // 199.
    virtual int32_t QueryHook199();
    // 200. The display the next rendering goes to.
    virtual int32_t SetActiveDisplay(int32_t index);
    // 201, 202. Time-sliced asynchronous texture uploads.
    virtual void ProcessAsyncTextureUploads(int32_t timeSliceMs, int32_t bufferSizeMB);
    virtual void WaitAsyncTextureUpload(Texture* texture, AsyncUploadRequest* request, uint32_t completedCount,
                                        int32_t bufferSizeMB);
    // 203. True: the frame end completes the deferred job fences (slot 66).
    virtual bool NeedsAsyncFenceCompletion();
    // 204. Brings this device up to a recording client's transform state.
    virtual void CopyTransformStateFrom(const GfxDevice& client);
    // 205. Runs the jobs on the calling thread after the fence.
    virtual void ExecuteAsyncRenderJobs(int32_t count, AsyncRenderJobFunction jobFunction, AsyncRenderJob** jobs,
                                        void* userData, JobSetHandle* fence);
    // 206.
    virtual DynamicVBO* CreateDynamicVBO() = 0;

    // Runs once after the first scene was loaded; not a slot, so the slot order stays fixed.
    void AfterStartup() {}

    // Base operations used by the backends.
    DynamicVBO& GetDynamicVBO();
    // The immediate-mode recorder behind slots 135-142, made on first use.
    ImmediateModeRecorder& GetImmediateRecorder();
    void DestroyDynamicVBO();
    // Frees the base's auxiliary objects and deletes the two constant vertex streams (slot 59).
    void ReleaseDeviceResources();
    void RegisterBuffer(GfxBuffer* buffer);
    void UnregisterBuffer(GfxBuffer* buffer);
    // A buffer of at least `vertexCount` 8-byte entries of a constant pattern (kind 0 or 1), for
    // channels a mesh lacks.
    VertexStreamSource GetDefaultVertexStream(int32_t kind, uint32_t vertexCount);
    // GfxReloadFlags.
    void ReloadGraphicsResources(uint32_t flags);

    // Pass application. One pass more in the frame statistics.
    void CountPassApplication() { ++m_Stats.furtherCounters[kStatsPassApplications]; }
    // Threadable devices take packed parameter values (SetShadersPacked), the others the
    // material's property sheet (SetShaders).
    bool PacksParameterValues() const { return m_IsThreadable; }
    // Make a pass's programs current for the next draw. A linked program covers every stage, so
    // the first stage slot that holds a program is bound (none clears the current program).
    void SetShaders(const PassProgramSet& programs, const ShaderPropertySheet* materialSheet);
    // The values are taken during the call.
    void SetShadersPacked(const PackedPassPrograms& programs);
    // A stencil reference for passes that may not set the stencil state; the state is unchanged.
    void SetStencilReference(int32_t reference) { m_StencilReference = reference; }
    int32_t GetStencilReference() const { return m_StencilReference; }

    GfxRendererKind GetRenderer() const { return m_Renderer; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    bool IsThreadable() const { return m_IsThreadable; }
    bool IsRecordingDisplayList() const { return m_IsRecordingDisplayList; }
    bool GetInvertProjectionMatrix() const { return m_ProjectionFlipped; }
    bool GetUserBackfaceMode() const { return m_UserBackfaceMode; }
    int32_t GetForceCullMode() const { return m_ForceCullMode; }
    int32_t GetStencilRefBits() const { return m_StencilRefBits; }
    float GetGlobalDepthBias() const { return m_GlobalDepthBias; }
    float GetGlobalSlopeDepthBias() const { return m_GlobalSlopeDepthBias; }
    int32_t GetSinglePassStereo() const { return m_SinglePassStereo; }
    int32_t GetReservedDeviceValue() const { return m_ReservedDeviceValue; }

    BuiltinShaderState& GetBuiltinState() { return m_BuiltinState; }
    const BuiltinShaderState& GetBuiltinState() const { return m_BuiltinState; }
    uint32_t GetTransformDirtyBits() const { return m_Transform.dirtyBits; }
    void ClearTransformDirtyBits(uint32_t bits) { m_Transform.dirtyBits &= ~bits; }
    void MarkTransformDirty(uint32_t bits) { m_Transform.dirtyBits |= bits; }

    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    // Bytes held by the surfaces of created render textures (64 bits: one large float cube passes 32).
    void AddRenderTextureMemory(int64_t bytes) { m_RenderTextureMemory += bytes; }
    int64_t GetRenderTextureMemory() const { return m_RenderTextureMemory; }

    // The per-draw matrix bindings of the current programs.
    const PerDrawMatrixBindings* GetPerDrawMatrixBindings(ShaderStage stage) const { return m_PerDrawMatrixBindings[stage]; }
    void SetPerDrawMatrixBindings(ShaderStage stage, const PerDrawMatrixBindings* bindings);

    // Ids of asynchronous commands still to be waited for.
    void AddPendingAsyncCommand(uint32_t commandId) { m_PendingAsyncCommands.push_back(commandId); }
    size_t GetPendingAsyncCommandCount() const { return m_PendingAsyncCommands.size(); }
    // Slots of the asynchronous fill table (its size follows the highest command slot used).
    size_t GetAsyncFillSlotCount() const { return m_AsyncFills.slots.size(); }
    // Job fences that slot 66 waits for and releases.
    void AddDeferredJobFence(const JobSetHandle& fence) { m_DeferredJobFences.push_back(fence); }
    // The byte buffer the backends pack shader parameter values into.
    dynamic_array<uint8_t>& GetParameterBuffer() { return m_ParameterBuffer; }

protected:
    BuiltinShaderState m_BuiltinState;
    DeviceTransformState m_Transform;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;

    bool m_InsideFrame = false;
    bool m_IsRecordingDisplayList = false;
    bool m_IsThreadable = false;

    int32_t m_ActiveCubeFace = -1;
    int32_t m_ActiveDepthSlice = 0;
    int32_t m_SinglePassStereo = 0;

    float m_GlobalDepthBias = 0.0f;
    float m_GlobalSlopeDepthBias = 0.0f;
    int32_t m_StencilRefBits = 0;
    int32_t m_StencilReference = 0;
    bool m_ProjectionFlipped = false;
    bool m_UserBackfaceMode = false;
    int32_t m_ForceCullMode = -1;

    GfxRendererKind m_Renderer = kGfxRendererNone;
    int32_t m_ReservedDeviceValue = 0;

    RenderSurfaceRef* m_BackBufferColor = nullptr;
    RenderSurfaceRef* m_BackBufferDepth = nullptr;
    int64_t m_RenderTextureMemory = 0;

private:
    GfxBuffer* m_DefaultVertexStreams[2] = {};
    const PerDrawMatrixBindings* m_PerDrawMatrixBindings[kShaderStageCount];
    PerDrawMatrixBindings m_EmptyPerDrawMatrixBindings;

    dynamic_array<uint32_t> m_PendingAsyncCommands = dynamic_array<uint32_t>(kMemDynamicArray);
    dynamic_array<JobSetHandle> m_DeferredJobFences = dynamic_array<JobSetHandle>(kMemDynamicArray);
    dynamic_array<uint8_t> m_ParameterBuffer = dynamic_array<uint8_t>(kMemDynamicArray);

    void DestroyImmediateRecorder();
    // Ends the writes (or the dynamic chunk) of one fill slot once its job has finished.
    void FinishAsyncFillSlot(uint32_t index);
    void NoteAsyncCommandPending(uint32_t commandId);
    // Maps one side of a buffer fill; the slot records the buffer only when it was mapped.
    void* BeginFillWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size, GfxBuffer*& slotBuffer, uint32_t& slotBytes);

    DynamicVBO* m_DynamicVBO = nullptr;
    ImmediateModeRecorder* m_ImmediateRecorder = nullptr;
    DynamicBatchState m_DynamicBatch;
    AsyncFillTable m_AsyncFills;
    IntrusiveList<GfxBuffer> m_Buffers[kGfxBufferKindCount];
};

// A device that may run on a worker thread behind a recording client: it binds programs through
// slot 208 and refuses slot 49.
class GfxThreadableDevice : public GfxDevice
{
public:
    GfxThreadableDevice();

    void SetShadersMainThread(GpuProgram* program, const GpuProgramParameters* parameters,
                              const ShaderPropertySheet* properties) override;

    // 207. Called on the real device once the worker thread exists.
    virtual GfxDevice* OnWorkerAttached();
    // 208. Binds a pass's program, its parameters and the packed parameter values.
    virtual void SetShadersThreadable(GpuProgram* program, const GpuProgramParameters* parameters,
                                      const uint8_t* parameterValues) = 0;
};
