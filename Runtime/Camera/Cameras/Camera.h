#pragma once
#include <cstdint>

#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/RenderNodes/IntermediateRenderers.h"
#include "Runtime/Camera/Cameras/ShadowMapCache.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"
#include "Runtime/Objects/PPtr.h"

class Material;
class RenderTexture;
class Shader;
class Texture;
class Transform;
struct CameraRenderLoopState;

// A ray from an origin along a unit direction.
struct CameraRay
{
    Vector3f origin;
    Vector3f direction;
};

// The matrices one render draws with.
struct CameraRenderMatrices
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Vector3f position;
};

// The matrices a render saves and restores around its own changes.
struct CameraMatrices
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Matrix4x4f nonObliqueProjection;
    bool implicitWorldToCamera, implicitProjection, implicitNonObliqueProjection;
};

// The component that looks at the scene. It owns the view settings (clear mode, background,
// normalized viewport, clip planes, field of view or orthographic size, depth order, culling mask,
// rendering path, target texture or buffers, HDR), derives the matrices renderers and render
// loops need and caches them until a setter or a transform change marks them dirty, and maps
// between world, screen and viewport coordinates. While enabled on an active game object it is
// entered in the camera registry, which renders it every frame.
class Camera : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(Camera, Behaviour, 20)
    QUORL_DECLARE_TRANSFER()

public:
    enum ClearFlags : uint32_t
    {
        kClearSkybox = 1,
        kClearSolidColor = 2,
        kClearDepthOnly = 3,
        kClearNothing = 4,
    };
    enum RenderingPath : int32_t
    {
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertexLit = 0,
        kRenderPathForward = 1,
        kRenderPathDeferredLighting = 2,
        kRenderPathDeferredShading = 3,
    };
    // The flags of a render (RenderCamera).
    enum RenderFlags : int
    {
        kRenderFlagEvenIfDisabled = 1,
        // Called by the registry or a stand-alone render: bind the camera's targets and viewport.
        kRenderFlagFromRegistry = 4,
        kRenderFlagPrepareImageFilters = 8,
        kRenderFlagUseFinalFilterTarget = 32,
        kRenderFlagReplacementShader = 64,
        kRenderFlagKeepIntermediateRenderers = 128,
        kRenderFlagDontCopyTargetTexture = 256,
    };
    enum DepthTextureModeBits : uint32_t
    {
        kDepthTextureDepth = 1,
        kDepthTextureDepthNormals = 2,
    };
    static constexpr int kDepthTextureMotionVectors = 4;

    explicit Camera(MemoryLabel label);
    ~Camera() override;

    // The transform message handler and the old name of "orthographic".
    static void InitializeClass();
    static void CleanupClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    // Settings. Setters do not validate; IsValidToRender tells whether the values can render.
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);
    float GetNear() const { return m_Near; }
    void SetNear(float distance);
    float GetFar() const { return m_Far; }
    void SetFar(float distance);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic);
    float GetAspect() const { return m_Aspect; }
    void SetAspect(float aspect);
    void ResetAspect();
    bool IsAspectImplicit() const { return m_ImplicitAspect; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth);
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    uint32_t GetEventMask() const override { return m_EventMask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    int32_t GetRenderingPathField() const { return m_RenderingPath; }
    void SetRenderingPath(int32_t path) { m_RenderingPath = path; }
    int32_t GetTargetDisplay() const { return m_TargetDisplay; }
    void SetTargetDisplay(int32_t display) { m_TargetDisplay = display; }
    int32_t GetTargetEye() const { return m_TargetEye; }
    bool GetHDR() const { return m_HDR; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    void SetOcclusionCulling(bool enabled) { m_OcclusionCulling = enabled; }
    uint32_t GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(uint32_t mode) { m_DepthTextureMode = mode; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    bool GetStereoMirrorMode() const { return m_StereoMirrorMode; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    // Per-layer cull distances (0: the far plane, or no limit when spherical).
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullDistances(const float distances[32]);
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }

    // Null when the camera draws to a display.
    RenderTexture* GetTargetTexture() const;
    InstanceID GetTargetTextureID() const { return m_TargetTexture.GetInstanceID(); }
    void SetTargetTexture(RenderTexture* texture);
    // Draws into up to eight colour surfaces and one depth surface; counts outside 1..8 are clamped.
    void SetTargetBuffers(RenderTexture* texture, int count, RenderSurfaceRef* const* colors, RenderSurfaceRef* depth,
                          RenderTexture* const* colorTextures);
    int GetTargetColorSurfaceCount() const { return m_TargetColorSurfaceCount; }
    RenderSurfaceRef* const* GetTargetColorSurfaces() const { return m_TargetColorSurfaces; }
    RenderTexture* const* GetTargetColorTextures() const { return m_TargetColorTextures; }
    RenderSurfaceRef* GetTargetColorSurface(int index) const { return m_TargetColorSurfaces[index]; }
    RenderSurfaceRef* GetTargetDepthSurface() const { return m_TargetDepthSurface; }
    RenderTexture* GetTargetColorTexture(int index) const { return m_TargetColorTextures[index]; }
    // Whether the camera draws into a texture (its target texture or a first colour texture).
    bool IsOffscreen() const;

    // Matrices, cached until marked dirty.
    const Matrix4x4f& GetWorldToCameraMatrix();
    Matrix4x4f GetCameraToWorldMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    const Matrix4x4f& GetProjectionMatrix();
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    bool IsProjectionImplicit() const { return m_ImplicitProjection; }
    bool IsWorldToCameraImplicit() const { return m_ImplicitWorldToCamera; }
    const Matrix4x4f& GetNonObliqueProjectionMatrix();
    const Matrix4x4f& GetWorldToClipMatrix();
    const Matrix4x4f& GetCullingMatrix();
    void SetCullingMatrix(const Matrix4x4f& matrix);
    void ResetCullingMatrix();
    void GetSkyboxProjection(float nearPlane, Matrix4x4f& out);
    void MakeProjection(Matrix4x4f& out, float nearPlane, float farPlane, float fieldOfView, float aspect) const;
    float GetProjectionNear();
    float GetProjectionFar();
    void SaveMatrices(CameraMatrices& out) const;
    void RestoreMatrices(const CameraMatrices& saved);
    const Matrix4x4f& GetPreviousViewProjection() const { return m_PreviousViewProjection; }
    void StorePreviousViewProjection();

    // The smaller of the far plane and the quality level's shadow distance, and the far plane.
    void GetShadowDistance(float& shadowDistance, float& farDistance) const;
    Vector3f GetWorldPosition() const;

    // Viewport and conversions.
    Rectf GetPixelViewportRect() const;
    GfxRectInt GetScreenViewportRect() const;
    Rectf GetRenderRectangle() const;
    bool IsValidToRender() const;
    int32_t GetRenderingPath() const;
    bool CalculateUsingHDR() const;
    // (0, 0, 0) and false when the point lies in the camera plane.
    bool WorldToScreenPoint(const Vector3f& world, Vector3f& screen);
    // z is the distance in front of the camera; (0, 0, 0) and false when the point cannot be unprojected.
    bool ScreenToWorldPoint(const Vector3f& screen, Vector3f& world);
    CameraRay ScreenPointToRay(float x, float y);
    Vector3f WorldToViewportPoint(const Vector3f& world);
    Vector3f ScreenToViewportPoint(const Vector3f& screen) const;
    Vector3f ViewportToWorldPoint(const Vector3f& viewport);
    Vector3f ViewportToScreenPoint(const Vector3f& viewport) const;
    Vector3f ViewportToCameraPoint(const Vector3f& viewport);

    // Culling and rendering run in the render loops (Runtime/RenderLoops/CameraCulling.h and
    // CameraRender.h, functions over a camera); the camera holds what they keep across renders.
    bool IsCulling() const { return m_IsCulling; }
    void SetCulling(bool culling) { m_IsCulling = culling; }
    // Culls and renders this camera now, outside the registry's loop; the device state is kept.
    void StandaloneRender(int flags, Shader* replacementShader, const char* replacementTag);
    // Renders the faces in the mask into a readable ARGB32 or RGB24 cube map or a cube render
    // texture, each culled with the callback; false (with an error) for other targets.
    bool RenderToCubemap(Texture* target, int faceMask, CullingCallback callback, void* callbackData);
    // Culls and renders this camera in the registry's loop.
    void RenderForRegistry();
    CameraRenderMatrices GetRenderMatrices();
    // The render settings' skybox material; null when none.
    Material* GetSkyboxMaterial() const;
    // Velocity from the position change since the last render.
    void UpdateVelocity(float invDeltaTime);
    bool IsRendering() const { return m_IsRendering; }
    void SetRendering(bool rendering) { m_IsRendering = rendering; }
    int32_t GetOpaqueSortMode() const { return m_OpaqueSortMode; }
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    // The temporary targets a render's depth passes draw into, released after the render.
    RenderTexture*& GetDepthTextureSlot() { return m_DepthTexture; }
    RenderTexture*& GetDepthNormalsTextureSlot() { return m_DepthNormalsTexture; }
    CameraRenderLoopState& GetRenderLoopState() { return *m_RenderLoopState; }
    // The render loops own the camera's state across its renders and the renders themselves; the
    // camera only holds the state. They say how a state is made, how its render targets go back to
    // their pools (on the main thread) and how it is freed (perhaps on the batch-delete thread), and
    // how a camera renders in the registry's loop, alone or into a cube map. Cameras made before
    // any are set hold no state, and render nothing while none are set.
    struct RenderLoopCalls
    {
        CameraRenderLoopState* (*create)() = nullptr;
        void (*releaseRenderTargets)(CameraRenderLoopState& state) = nullptr;
        void (*destroy)(CameraRenderLoopState* state) = nullptr;
        void (*renderForRegistry)(Camera& camera) = nullptr;
        void (*standaloneRender)(Camera& camera, int flags, Shader* replacementShader, const char* replacementTag) = nullptr;
        bool (*renderToCubemap)(Camera& camera, Texture* target, int faceMask, CullingCallback callback, void* callbackData) = nullptr;
    };
    static void SetRenderLoopCalls(const RenderLoopCalls& calls);
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }
    ShadowMapCache& GetShadowMapCache() { return *m_ShadowMapCache; }
    // Renderers drawn by this camera alone, for one render.
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    void ClearIntermediateRenderers() { m_IntermediateRenderers.Clear(0); }

    // A render texture frees one of its surfaces, or is destroyed, while the camera targets it.
    void OnTargetSurfaceReleased(const RenderSurfaceRef* surface, const RenderTexture& texture);
    void OnTargetTextureDestroyed(const RenderTexture& texture);

    // Marks the view matrices dirty (the transform moved).
    void TransformChanged();

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void MarkProjectionDirty();
    bool ProjectionGivesItsOwnPlanes();
    Vector4f ProjectionClipPlane(float side);
    void BuildImplicitProjection(Matrix4x4f& out) const;
    Transform* GetTransform() const;
    void ClearTargetBuffers();
    void RegisterAgain();
    void OfferScriptImageFilters();

    Matrix4x4f m_WorldToCameraMatrix = Matrix4x4f::Identity();

    // The inverse of m_WorldToCameraMatrix, made again only after that matrix changed: screen-point

    // queries run once per object a frame.

    Matrix4x4f m_CameraToWorldMatrix;
    Matrix4x4f m_ProjectionMatrix = Matrix4x4f::Identity();
    Matrix4x4f m_WorldToClipMatrix = Matrix4x4f::Identity();
    Matrix4x4f m_NonObliqueProjection = Matrix4x4f::Identity();
    Matrix4x4f m_CullingMatrix = Matrix4x4f::Identity();
    Matrix4x4f m_PreviousViewProjection = Matrix4x4f::Identity();
    float m_FieldOfView = 60.0f;
    PPtr<RenderTexture> m_TargetTexture;
    RenderSurfaceRef* m_TargetColorSurfaces[kMaxColorRenderTargets] = {};
    int32_t m_TargetColorSurfaceCount = 1;
    RenderSurfaceRef* m_TargetDepthSurface = nullptr;
    RenderTexture* m_TargetColorTextures[kMaxColorRenderTargets] = {};
    int32_t m_TargetDisplay = 0;
    int32_t m_TargetEye = 3;
    uint32_t m_ClearFlags = kClearSkybox;
    ColorRGBAf m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f);
    Rectf m_NormalizedViewPortRect;
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    uint32_t m_EventMask = 0xFFFFFFFFu;
    float m_Depth = 0.0f;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_OrthographicSize = 5.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    int32_t m_RenderingPath = kRenderPathUsePlayerSettings;
    float m_LayerCullDistances[32] = {};
    float m_Aspect = 1.0f;
    int32_t m_OpaqueSortMode = 0;
    uint32_t m_DepthTextureMode = 0;
    bool m_DirtyWorldToCamera = true;
    bool m_DirtyCameraToWorld = true;
    bool m_DirtyProjection = true;
    bool m_DirtyWorldToClip = true;
    bool m_DirtyNonObliqueProjection = true;
    bool m_ImplicitWorldToCamera = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitNonObliqueProjection = true;
    bool m_ImplicitCullingMatrix = true;
    bool m_ImplicitAspect = true;
    bool m_Orthographic = false;
    bool m_OcclusionCulling = true;
    bool m_LayerCullSpherical = false;
    bool m_HDR = false;
    bool m_UsingHDR = false;
    float m_StereoSeparation = 0.022f;
    float m_StereoConvergence = 10.0f;
    bool m_StereoMirrorMode = false;
    bool m_IsRendering = false;
    bool m_IsCulling = false;
    ShadowMapCache* m_ShadowMapCache = nullptr;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    CameraRenderLoopState* m_RenderLoopState = nullptr;
    IntermediateRenderers m_IntermediateRenderers;
};

// Rounds a pixel rectangle to whole pixels: corners to the nearest pixel, negative extents to 0.
GfxRectInt RectfToPixelRect(const Rectf& rect);
