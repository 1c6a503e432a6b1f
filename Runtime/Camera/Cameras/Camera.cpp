/*
 * Keeps a camera's lens, viewport and target settings and derives from them, on request, the
 * matrices that rendering and the point conversions use. Lens setters store a value and raise
 * dirty flags; a getter rebuilds its matrix only while that matrix is implicit, so one set by hand
 * holds until it is reset. Target and viewport changes flow into the aspect ratio and on into the
 * projection, and a new target or depth makes a registered camera leave and re-enter the registry.
 * Drawing is handed to a table of function pointers, which must be set before a camera is built
 * for it to get render loop state.
 */
#include "Runtime/Camera/Cameras/Camera.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/Camera/Cameras/CameraStoredTypes.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Cameras/ScreenSize.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Camera)

namespace
{
// Applies to perspective cameras only; an orthographic near plane may be zero or negative.
constexpr float kMinNearPlane = 0.01f;
constexpr float kMinClipRange = 0.01f;
constexpr float kMinViewportExtent = 0.00001f;
constexpr float kMinProjectionSize = 0.000001f;
// Below this size a clip w counts as zero, so the perspective divide is skipped instead of giving
// huge or infinite coordinates.
constexpr float kMinClipW = 0.0000001f;
constexpr float kMinUnprojectDistance = 0.000001f;
// Only the main display is connected.
constexpr int kConnectedDisplayCount = 1;
// The depth at which screen points are unprojected before scaling to the wanted distance.
constexpr float kUnprojectDepth = 0.95f;
// Added to the near distance to get the second of the two points that fix a perspective ray's
// direction.
constexpr float kRayFarOffset = 1000.0f;

// Treats the point as having w = 1 and returns all four components undivided, so callers must test
// w before they divide by it.
Vector4f MultiplyRow(const Matrix4x4f& m, const Vector3f& p)
{
    Vector4f result;
    for (int row = 0; row < 4; ++row)
        result[row] = m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z + m.Get(row, 3);
    return result;
}

// The first two terms of the depth row are zero when the near and far planes face straight along
// the view axis; a value in either one tilts them.
bool IsOblique(const Matrix4x4f& projection)
{
    return projection.Get(2, 0) != 0.0f || projection.Get(2, 1) != 0.0f;
}

// Gives the length of the plane's normal, not a distance; dividing the plane's w by it turns w
// into a distance in world units.
float PlaneDistance(const Vector4f& plane)
{
    return Magnitude(Vector3f(plane.x, plane.y, plane.z));
}

void ReturnShadowMapToPool(RenderTexture& shadowMap)
{
    GetRenderBufferManager().ReleaseTempBuffer(&shadowMap);
}

Camera::RenderLoopCalls s_RenderLoopCalls;

// Runs in each camera's constructor. A camera built while the table has no create entry keeps a
// null state for life, which is why later uses test for null.
CameraRenderLoopState* CreateRenderLoopState()
{
    return s_RenderLoopCalls.create != nullptr ? s_RenderLoopCalls.create() : nullptr;
}
}

// Cameras that already have a state call destroy and releaseRenderTargets straight from this
// table, so both entries must stay set for as long as such a camera lives.
void Camera::SetRenderLoopCalls(const RenderLoopCalls& calls)
{
    s_RenderLoopCalls = calls;
}

void Camera::StandaloneRender(int flags, Shader* replacementShader, const char* replacementTag)
{
    if (s_RenderLoopCalls.standaloneRender != nullptr)
        s_RenderLoopCalls.standaloneRender(*this, flags, replacementShader, replacementTag);
}

// False also means that no cubemap renderer is installed, not only that the renderer itself
// reported failure.
bool Camera::RenderToCubemap(Texture* target, int faceMask, CullingCallback callback, void* callbackData)
{
    return s_RenderLoopCalls.renderToCubemap != nullptr && s_RenderLoopCalls.renderToCubemap(*this, target, faceMask, callback, callbackData);
}

void Camera::RenderForRegistry()
{
    if (s_RenderLoopCalls.renderForRegistry != nullptr)
        s_RenderLoopCalls.renderForRegistry(*this);
}

CameraRenderMatrices Camera::GetRenderMatrices()
{
    return CameraRenderMatrices{GetWorldToCameraMatrix(), GetProjectionMatrix(), GetWorldPosition()};
}

Material* Camera::GetSkyboxMaterial() const
{
    const RenderSettings* settings = RenderSettings::Get();
    return settings != nullptr ? settings->GetSkyboxMaterial().Get() : nullptr;
}

// Takes the inverse of the frame time: a move of 0.5 units with invDeltaTime 60 gives a velocity
// of 30 units per second. The last position is overwritten only after the difference has been
// taken.
void Camera::UpdateVelocity(float invDeltaTime)
{
    const Vector3f position = GetWorldPosition();
    m_Velocity = (position - m_LastPosition) * invDeltaTime;
    m_LastPosition = position;
}

Camera::Camera(MemoryLabel label)
    : Behaviour(label), m_ShadowMapCache(QUORL_NEW(ShadowMapCache, kMemShadow)), m_RenderLoopState(CreateRenderLoopState())
{
}

Camera::~Camera()
{
    if (m_RenderLoopState != nullptr)
        s_RenderLoopCalls.destroy(m_RenderLoopState);
    QUORL_DELETE(m_ShadowMapCache, kMemShadow);
}

void Camera::InitializeClass()
{
    // Data stored under the older spelling of the field name still loads into the field that
    // TransferFields calls "orthographic".
    GetRenamedFieldRegistry().RegisterRenamedField("Camera", "is ortho graphic", "orthographic");
    if (MessageDispatchTable* table = GetMessageDispatchTable())
        table->RegisterHandler(kClassID, kOnTransformChanged,
                               [](Object* receiver, int, MessageData*) { static_cast<Camera*>(receiver)->TransformChanged(); }, 0);
    // The two hooks link scripts and the camera registry in both directions: scripts enter the
    // registry's after-render list here, and the registry calls them back through the second hook.
    // With no registry, the add does nothing.
    MonoBehaviour::SetAfterRenderListAdd([](BehaviourListNode& node) {
        if (CameraRegistry* cameras = GetCameraRegistryIfExists())
            cameras->AddAfterRenderScript(node);
    });
    CameraRegistry::SetAfterRenderCall(&MonoBehaviour::CallOnRenderObject);
}

// Takes down the two hooks that InitializeClass installed, so neither side keeps a pointer into
// the other after shutdown.
void Camera::CleanupClass()
{
    CameraRegistry::SetAfterRenderCall(nullptr);
    MonoBehaviour::SetAfterRenderListAdd(nullptr);
}

void Camera::CleanupBeforeDelete()
{
    // The LOD manager refers to the camera by pointer, so the entry has to go before the object
    // does.
    if (LODGroupManager* lod = GetLODGroupManager())
        lod->RemoveCamera(this);
    ClearIntermediateRenderers();
    if (RenderTexture* target = GetTargetTexture())
        target->Release();
    // Each cached shadow map goes back to the temporary buffer pool through the callback; the
    // destructor then deletes only the cache object.
    m_ShadowMapCache->ReleaseAll(&ReturnShadowMapToPool);
    // The destructor runs on the batch-delete thread; the temporary pool and the grab textures
    // are the main thread's.
    if (m_RenderLoopState != nullptr)
        s_RenderLoopCalls.releaseRenderTargets(*m_RenderLoopState);
    Super::CleanupBeforeDelete();
}

void Camera::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_ClearFlags = kClearSkybox;
    m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f);
    m_NormalizedViewPortRect = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    m_Near = 0.3f;
    m_Far = 1000.0f;
    m_FieldOfView = 60.0f;
    m_Orthographic = false;
    m_OrthographicSize = 5.0f;
    m_Depth = 0.0f;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_Aspect = 1.0f;
    m_OpaqueSortMode = 0;
    m_HDR = false;
    m_TargetDisplay = 0;
    m_TargetEye = 3;
    // All derived matrices start out stale, so the first getter call builds them from the defaults
    // above.
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = m_DirtyNonObliqueProjection = true;
    m_ImplicitAspect = true;
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, static_cast<int32_t>(kRenderPathUsePlayerSettings),
                                 static_cast<int32_t>(kRenderPathDeferredShading));
    // The near plane is settled before the far plane because the far limit depends on it. A
    // perspective camera loaded with near 0 and far 0 ends with near 0.01 and far 0.02.
    if (!m_Orthographic && m_Near < kMinNearPlane)
        m_Near = kMinNearPlane;
    if (m_Far < m_Near + kMinClipRange)
        m_Far = m_Near + kMinClipRange;
}

void Camera::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    // Loading writes the fields directly, past the setters, so a registered camera may now have
    // another depth or target and has to be placed anew.
    if ((mode & 1) == 0 && IsAddedToManager())
        RegisterAgain();
    if ((mode & 4) != 0)
        OfferScriptImageFilters();
    // For the same reason no setter has raised these flags; without this the getters would go on
    // returning matrices built from the values before the load.
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = m_DirtyNonObliqueProjection = true;
    if (m_ImplicitAspect)
        ResetAspect();
}

// Scripts that came before the camera offered their filters to nobody; each enabled one offers
// again (an offer replaces the script's earlier entry).
void Camera::OfferScriptImageFilters()
{
    const GameObject* owner = GetGameObjectPtr();
    if (owner == nullptr)
        return;
    // The class test comes before the cast, since the owner's components include ones that are not
    // scripts, this camera among them.
    for (int i = 0; i < owner->GetComponentCount(); ++i)
        if (IsDerivedFrom(owner->GetComponentClassIDAtIndex(i), kClassIDMonoBehaviour))
        {
            auto& script = static_cast<MonoBehaviour&>(owner->GetComponentAtIndex(i));
            if (script.GetEnabled())
                script.AddImageFilterToCamera();
        }
}

void Camera::AddToManager()
{
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->AddCamera(*this);
    // The screen or target may have changed size while the camera was out of the registry, so an
    // aspect that follows the viewport is measured again.
    if (m_ImplicitAspect)
        ResetAspect();
    // Starting from the current position keeps the first UpdateVelocity from reporting the jump
    // from wherever the camera was last registered.
    m_LastPosition = GetWorldPosition();
    m_Velocity = Vector3f();
    // Displays count from 0, so with one connected display a target of 0 passes and 1 or more
    // switches the camera off.
    if (m_TargetDisplay >= kConnectedDisplayCount)
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->RemoveCamera(*this);
}

// Leaving and entering the registry puts the camera where its depth and target now say.
void Camera::RegisterAgain()
{
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
    {
        registry->RemoveCamera(*this);
        registry->AddCamera(*this);
    }
}

// Reached through the transform-changed message registered in InitializeClass. The camera-to-world
// flag is not raised here, because GetWorldToCameraMatrix raises it when it rebuilds the view.
void Camera::TransformChanged()
{
    m_DirtyWorldToCamera = true;
    m_DirtyWorldToClip = true;
}

// Covers everything built from the lens: both projections and the world-to-clip product. The view
// matrix does not depend on the lens and stays valid.
void Camera::MarkProjectionDirty()
{
    m_DirtyProjection = m_DirtyWorldToClip = m_DirtyNonObliqueProjection = true;
}

void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    MarkProjectionDirty();
}

void Camera::SetNear(float distance)
{
    m_Near = distance;
    MarkProjectionDirty();
}

void Camera::SetFar(float distance)
{
    m_Far = distance;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    MarkProjectionDirty();
}

// Fixes the aspect by hand: viewport and target changes leave it alone until ResetAspect makes it
// implicit again.
void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_ImplicitAspect = false;
    MarkProjectionDirty();
}

// A 1920 by 1080 screen with a viewport of half width gives 960 / 1080, about 0.89. A viewport of
// zero height gives 1 instead of a division by zero.
void Camera::ResetAspect()
{
    const Rectf rect = GetPixelViewportRect();
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    m_ImplicitAspect = true;
    MarkProjectionDirty();
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

// The registry places a camera when it is added, so the new depth counts only after leaving and
// re-entering. Going through AddToManager also measures an implicit aspect again and restarts the
// velocity from zero.
void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    if (IsActiveInHierarchy() && GetEnabled())
    {
        RemoveFromManager();
        AddToManager();
    }
}

RenderTexture* Camera::GetTargetTexture() const
{
    return m_TargetTexture.Get();
}

// Looks at the colour textures, not the surfaces: buffers set without their textures do not make
// the camera count as offscreen.
bool Camera::IsOffscreen() const
{
    return GetTargetTexture() != nullptr || m_TargetColorTextures[0] != nullptr;
}

void Camera::SetTargetTexture(RenderTexture* texture)
{
    // A null texture still passes one colour entry, itself null, because SetTargetBuffers reads at
    // least one element of the array.
    RenderSurfaceRef* color = texture != nullptr ? texture->GetColorSurface() : nullptr;
    RenderTexture* colorTexture = texture;
    SetTargetBuffers(texture, 1, &color, texture != nullptr ? texture->GetDepthSurface() : nullptr, &colorTexture);
}

void Camera::SetTargetBuffers(RenderTexture* texture, int count, RenderSurfaceRef* const* colors, RenderSurfaceRef* depth,
                              RenderTexture* const* colorTextures)
{
    // Scripts supply the count: the arrays hold eight.
    count = std::clamp(count, 1, kMaxColorRenderTargets);
    const InstanceID textureID = texture != nullptr ? texture->GetInstanceID() : kInstanceIDNone;
    if (textureID == m_TargetTexture.GetInstanceID())
    {
        if (texture != nullptr)
            return;
        // Without a render texture, equal IDs say nothing about the target: the screen and any set
        // of loose buffers all have the none ID, so the surfaces themselves are compared.
        const bool sameSurfaces = count == m_TargetColorSurfaceCount && depth == m_TargetDepthSurface &&
                                  std::equal(colors, colors + count, m_TargetColorSurfaces);
        if (sameSurfaces)
            return;
    }
    // Both the on-screen state and the current camera are read before anything changes, since the
    // assignments and RegisterAgain below alter what they would report.
    const bool wasOnScreen = GetTargetTexture() == nullptr && m_TargetColorTextures[0] == nullptr;
    CameraRegistry* registry = GetCameraRegistryIfExists();
    const Camera* current = registry != nullptr ? registry->GetCurrentCamera() : nullptr;

    m_TargetTexture = PPtr<RenderTexture>(textureID);
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        // Slots past the count are cleared, so going from four targets to one leaves no pointers
        // to the old three.
        m_TargetColorSurfaces[i] = i < count ? colors[i] : nullptr;
        m_TargetColorTextures[i] = i < count && colorTextures != nullptr ? colorTextures[i] : nullptr;
    }
    m_TargetColorSurfaceCount = count;
    m_TargetDepthSurface = depth;
    // The new target may have other proportions. This runs before the registry check, so cameras
    // that are not registered are kept up to date as well.
    if (m_ImplicitAspect)
        ResetAspect();
    if (!IsAddedToManager() || registry == nullptr)
        return;
    RegisterAgain();
    // A camera that was current and has just moved from the screen to an offscreen target is made
    // current again after its trip out of the registry.
    if (current == this && !wasOnScreen && IsOffscreen())
        registry->SetCurrentCamera(this);
}

// Drops only the surface and texture pointers; m_TargetTexture keeps its ID. The count goes back
// to 1, the lowest that SetTargetBuffers allows.
void Camera::ClearTargetBuffers()
{
    std::fill(std::begin(m_TargetColorSurfaces), std::end(m_TargetColorSurfaces), nullptr);
    std::fill(std::begin(m_TargetColorTextures), std::end(m_TargetColorTextures), nullptr);
    m_TargetDepthSurface = nullptr;
    m_TargetColorSurfaceCount = 1;
}

// Called with a surface that is about to go. The camera holds plain pointers to its surfaces, so
// it must let go of them if the surface is one of its own or the texture is its target.
void Camera::OnTargetSurfaceReleased(const RenderSurfaceRef* surface, const RenderTexture& texture)
{
    const bool isOwnSurface = surface == m_TargetDepthSurface ||
                              std::find(std::begin(m_TargetColorSurfaces), std::end(m_TargetColorSurfaces), surface) !=
                                  std::end(m_TargetColorSurfaces);
    const bool isTargetTexture = texture.GetInstanceID() == m_TargetTexture.GetInstanceID();
    if (!isOwnSurface && !isTargetTexture)
        return;
    ClearTargetBuffers();
    // The error is for buffers set without a render texture; with one, its surfaces can be
    // released while it stays the target.
    if (isOwnSurface && m_TargetTexture.GetInstanceID() == kInstanceIDNone)
        ErrorStringObject("Releasing render texture whose render buffer is set as Camera's target buffer with Camera.SetTargetBuffers!",
                          GetInstanceID());
}

void Camera::OnTargetTextureDestroyed(const RenderTexture& texture)
{
    if (texture.GetInstanceID() != m_TargetTexture.GetInstanceID())
        return;
    // Going through SetTargetBuffers, not just clearing the reference, also updates the implicit
    // aspect and the camera's place in the registry.
    RenderSurfaceRef* none = nullptr;
    SetTargetBuffers(nullptr, 1, &none, nullptr, nullptr);
    m_TargetTexture = PPtr<RenderTexture>();
    ErrorStringObject("Releasing render texture that is set as Camera.targetTexture!", GetInstanceID());
}

Transform* Camera::GetTransform() const
{
    GameObject* owner = GetGameObjectPtr();
    return owner != nullptr ? static_cast<Transform*>(owner->FindTransformComponent()) : nullptr;
}

Vector3f Camera::GetWorldPosition() const
{
    const Transform* transform = GetTransform();
    return transform != nullptr ? transform->GetWorldPosition() : Vector3f();
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix()
{
    // After SetWorldToCameraMatrix the flag may be up, but the implicit test keeps the matrix set
    // by hand from being overwritten when the transform moves.
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera)
    {
        const Transform* transform = GetTransform();
        const Matrix4x4f worldToLocal = transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::Identity();
        Matrix4x4f flipZ = Matrix4x4f::Identity();
        // The transform looks along positive z and camera space along negative z: a point 5 units
        // ahead has local z 5 and camera z -5.
        flipZ.Get(2, 2) = -1.0f;
        MultiplyMatrices4x4(&flipZ, &worldToLocal, &m_WorldToCameraMatrix);
        m_DirtyWorldToCamera = false;
        m_DirtyCameraToWorld = true;
    }
    return m_WorldToCameraMatrix;
}

Matrix4x4f Camera::GetCameraToWorldMatrix()
{
    // This call has to come first: it may rebuild the view and raise m_DirtyCameraToWorld, which
    // is tested next. The other way round, a moved camera would return its old inverse.
    const Matrix4x4f& worldToCamera = GetWorldToCameraMatrix();
    if (m_DirtyCameraToWorld)
    {
        worldToCamera.InvertFull(m_CameraToWorldMatrix);
        m_DirtyCameraToWorld = false;
    }
    return m_CameraToWorldMatrix;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_DirtyCameraToWorld = true;
    m_ImplicitWorldToCamera = false;
    m_DirtyWorldToClip = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = true;
    m_DirtyWorldToCamera = m_DirtyWorldToClip = true;
}

void Camera::MakeProjection(Matrix4x4f& out, float nearPlane, float farPlane, float fieldOfView, float aspect) const
{
    if (m_Orthographic)
    {
        const float halfWidth = m_OrthographicSize * m_Aspect;
        // The size is half the visible height, so 5 shows 10 world units from bottom to top.
        out.SetOrtho(-halfWidth, halfWidth, -m_OrthographicSize, m_OrthographicSize, nearPlane, farPlane);
    }
    else
        out.SetPerspective(fieldOfView, aspect, nearPlane, farPlane);
}

void Camera::BuildImplicitProjection(Matrix4x4f& out) const
{
    MakeProjection(out, m_Near, m_Far, m_FieldOfView, m_Aspect);
}

const Matrix4x4f& Camera::GetProjectionMatrix()
{
    if (m_DirtyProjection && m_ImplicitProjection)
    {
        BuildImplicitProjection(m_ProjectionMatrix);
        m_DirtyProjection = false;
    }
    return m_ProjectionMatrix;
}

// Kept apart from the projection so that a tilted near plane, set for clipping, does not reach
// users that need the plain one, such as the skybox.
const Matrix4x4f& Camera::GetNonObliqueProjectionMatrix()
{
    if (m_DirtyNonObliqueProjection && m_ImplicitNonObliqueProjection)
    {
        BuildImplicitProjection(m_NonObliqueProjection);
        m_DirtyNonObliqueProjection = false;
    }
    return m_NonObliqueProjection;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_DirtyWorldToClip = true;
    // An oblique matrix leaves the non-oblique one as it was, either built from the lens or taken
    // from the last plain matrix that was set.
    if (!IsOblique(matrix))
    {
        m_NonObliqueProjection = matrix;
        m_ImplicitNonObliqueProjection = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = m_ImplicitNonObliqueProjection = true;
    MarkProjectionDirty();
}

// One flag covers both factors, so every change to the view or the projection has to raise it too.
// The view is applied first, then the projection.
const Matrix4x4f& Camera::GetWorldToClipMatrix()
{
    if (m_DirtyWorldToClip)
    {
        const Matrix4x4f& projection = GetProjectionMatrix();
        const Matrix4x4f& view = GetWorldToCameraMatrix();
        MultiplyMatrices4x4(&projection, &view, &m_WorldToClipMatrix);
        m_DirtyWorldToClip = false;
    }
    return m_WorldToClipMatrix;
}

const Matrix4x4f& Camera::GetCullingMatrix()
{
    // While implicit, the matrix is copied afresh on each call and follows the camera; one set by
    // hand stays fixed even when the camera moves.
    if (m_ImplicitCullingMatrix)
        m_CullingMatrix = GetWorldToClipMatrix();
    return m_CullingMatrix;
}

void Camera::SetCullingMatrix(const Matrix4x4f& matrix)
{
    m_CullingMatrix = matrix;
    m_ImplicitCullingMatrix = false;
}

void Camera::ResetCullingMatrix()
{
    m_ImplicitCullingMatrix = true;
}

void Camera::GetSkyboxProjection(float nearPlane, Matrix4x4f& out)
{
    out = GetNonObliqueProjectionMatrix();
    // Moves only the near plane to the given distance. The current near and far come from the
    // projection in use, which may be a matrix set by hand.
    out.AdjustDepthRange(GetProjectionNear(), nearPlane, GetProjectionFar());
}

// An explicit matrix without off-diagonal terms in its 3x3 block gives its own planes; otherwise
// the stored ones hold.
bool Camera::ProjectionGivesItsOwnPlanes()
{
    const Matrix4x4f& m = GetProjectionMatrix();
    // An implicit projection was built from m_Near and m_Far, so reading the planes back out of it
    // would only add rounding error.
    if (m_ImplicitProjection)
        return false;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            if (row != column && m.Get(row, column) != 0.0f)
                return false;
        }
    }
    return true;
}

// Row 3 plus (near) or minus (far) row 2 of the projection, as a plane.
Vector4f Camera::ProjectionClipPlane(float side)
{
    const Matrix4x4f& m = GetProjectionMatrix();
    return Vector4f(m.Get(3, 0) + side * m.Get(2, 0), m.Get(3, 1) + side * m.Get(2, 1), m.Get(3, 2) + side * m.Get(2, 2),
                    m.Get(3, 3) + side * m.Get(2, 3));
}

float Camera::GetProjectionNear()
{
    if (!ProjectionGivesItsOwnPlanes())
        return m_Near;
    // For a perspective matrix with near 1 and far 3, row 2 is (0, 0, -2, -3) and row 3 is (0, 0,
    // -1, 0). Their sum is (0, 0, -3, -3), and 3 / 3 gives the near distance 1.
    const Vector4f plane = ProjectionClipPlane(1.0f);
    return -plane.w / PlaneDistance(plane);
}

float Camera::GetProjectionFar()
{
    if (!ProjectionGivesItsOwnPlanes())
        return m_Far;
    // With the same matrix the difference is (0, 0, 1, 3), and 3 / 1 gives the far distance 3. The
    // normal now points the other way, hence no minus sign.
    const Vector4f plane = ProjectionClipPlane(-1.0f);
    return plane.w / PlaneDistance(plane);
}

// Copies the matrices as they stand, even if stale; that does no harm, since RestoreMatrices has
// the implicit ones rebuilt. The culling matrix is not part of the saved set.
void Camera::SaveMatrices(CameraMatrices& out) const
{
    out = {m_WorldToCameraMatrix, m_ProjectionMatrix, m_NonObliqueProjection, m_ImplicitWorldToCamera, m_ImplicitProjection,
           m_ImplicitNonObliqueProjection};
}

void Camera::RestoreMatrices(const CameraMatrices& saved)
{
    m_WorldToCameraMatrix = saved.worldToCamera;
    m_ProjectionMatrix = saved.projection;
    m_NonObliqueProjection = saved.nonObliqueProjection;
    m_ImplicitWorldToCamera = saved.implicitWorldToCamera;
    m_ImplicitProjection = saved.implicitProjection;
    m_ImplicitNonObliqueProjection = saved.implicitNonObliqueProjection;
    // Raising every flag is right for both kinds: implicit matrices are rebuilt from the current
    // settings, while getters ignore the flag for the explicit ones just restored.
    m_DirtyWorldToCamera = m_DirtyCameraToWorld = m_DirtyProjection = m_DirtyWorldToClip = m_DirtyNonObliqueProjection = true;
}

void Camera::StorePreviousViewProjection()
{
    // A copy, because the device converts it in place to its own clip conventions and the cached
    // projection must stay as it is. Without a device the plain projection is used.
    Matrix4x4f projection = GetProjectionMatrix();
    if (HasMainGfxDevice())
        GetMainGfxDevice().CalculateDeviceProjectionMatrix(projection, GetDeviceCapabilities().usesGLClipSpace, false);
    const Matrix4x4f& view = GetWorldToCameraMatrix();
    MultiplyMatrices4x4(&projection, &view, &m_PreviousViewProjection);
}

// Shadows never reach past the far plane: with far 100 and a quality distance of 150 the result is
// 100. Without quality settings the far plane is the limit.
void Camera::GetShadowDistance(float& shadowDistance, float& farDistance) const
{
    const QualitySettings* quality = QualitySettings::GetIfExists();
    shadowDistance = quality != nullptr ? std::min(m_Far, quality->GetShadowDistance()) : m_Far;
    farDistance = m_Far;
}

Rectf Camera::GetPixelViewportRect() const
{
    float width, height;
    // The size comes from the render texture if there is one, then from the first colour surface,
    // and only then from the screen.
    if (const RenderTexture* target = GetTargetTexture())
        width = static_cast<float>(target->GetDataWidth()), height = static_cast<float>(target->GetDataHeight());
    else if (m_TargetColorSurfaces[0] != nullptr)
        width = static_cast<float>(m_TargetColorSurfaces[0]->width), height = static_cast<float>(m_TargetColorSurfaces[0]->height);
    else
    {
        const ScreenSize screen = GetScreenSize();
        width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    }
    const Rectf& n = m_NormalizedViewPortRect;
    const float x = n.x * width, y = n.y * height;
    Rectf rect;
    rect.x = std::max(x, 0.0f);
    rect.y = std::max(y, 0.0f);
    // The far edge is clipped to the target before the clipped start is taken off. On a width of
    // 800, x -0.25 with width 1 runs from -200 to 600 and becomes start 0, width 600. A rectangle
    // wholly outside ends with size 0.
    rect.width = std::max(std::min(x + n.width * width, width) - rect.x, 0.0f);
    rect.height = std::max(std::min(y + n.height * height, height) - rect.y, 0.0f);
    return rect;
}

GfxRectInt Camera::GetScreenViewportRect() const
{
    return RectfToPixelRect(GetPixelViewportRect());
}

Rectf Camera::GetRenderRectangle() const
{
    // While rendering goes to some other texture than the camera's own target, the viewport does
    // not apply and the whole of that texture is used.
    if (m_CurrentTargetTexture != nullptr && m_CurrentTargetTexture != GetTargetTexture())
        return Rectf{0.0f, 0.0f, static_cast<float>(m_CurrentTargetTexture->GetDataWidth()),
                     static_cast<float>(m_CurrentTargetTexture->GetDataHeight())};
    return GetPixelViewportRect();
}

bool Camera::IsValidToRender() const
{
    const Rectf& n = m_NormalizedViewPortRect;
    if (n.width <= kMinViewportExtent || n.height <= kMinViewportExtent)
        return false;
    // The rectangle must overlap the unit square; touching an edge is not enough, so x -0.5 with
    // width 0.5 is refused.
    if (n.x >= 1.0f || n.x + n.width <= 0.0f || n.y >= 1.0f || n.y + n.height <= 0.0f)
        return false;
    if (m_Far <= m_Near || (!m_Orthographic && m_Near <= 0.0f))
        return false;
    // The absolute value lets negative sizes and angles through; only values near zero, which
    // would make the projection degenerate, are refused.
    return std::fabs(m_Orthographic ? m_OrthographicSize : m_FieldOfView) >= kMinProjectionSize;
}

int32_t Camera::GetRenderingPath() const
{
    int32_t path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings)
    {
        const PlayerSettings* settings = PlayerSettings::GetIfExists();
        path = settings != nullptr ? settings->GetMobileRenderingPath() : kRenderPathForward;
    }
    // These two paths need no device support and return early; past this point only the deferred
    // paths are left, and each doubt falls back to forward.
    if (path == kRenderPathVertexLit || path == kRenderPathForward)
        return path;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool supported = path == kRenderPathDeferredLighting ? caps.hasPrepassRendering : caps.hasDeferredShading;
    if (!supported || m_Orthographic || !caps.hasRenderToTexture)
        return kRenderPathForward;
    // Only a matrix set by hand is tested. This method is const and cannot refresh an implicit
    // projection, so the cached one might be stale.
    if (!m_ImplicitProjection && IsOblique(m_ProjectionMatrix))
        return kRenderPathForward;
    return path;
}

bool Camera::CalculateUsingHDR() const
{
    if (!m_HDR || !HasMainGfxDevice())
        return false;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const int32_t hdrFormat = GetMainGfxDevice().GetDefaultHDRRenderTextureFormat();
    // The range test stands before the array lookup because the device's answer is used as an
    // index.
    if (hdrFormat < 0 || hdrFormat >= kRenderTextureFormatCount || !caps.renderTextureFormatSupported[hdrFormat])
        return false;
    const int32_t path = GetRenderingPath();
    if (path == kRenderPathDeferredShading && !caps.hasDeferredShading)
        return false;
    // With antialiasing on, HDR is kept only for the two deferred paths; forward and vertex-lit
    // cameras need it to be off.
    return GetQualityAntiAliasing() == 0 || path == kRenderPathDeferredLighting || path == kRenderPathDeferredShading;
}

bool Camera::WorldToScreenPoint(const Vector3f& world, Vector3f& screen)
{
    const GfxRectInt rect = GetScreenViewportRect();
    const Vector4f clip = MultiplyRow(GetWorldToClipMatrix(), world);
    if (std::fabs(clip.w) <= kMinClipW)
    {
        screen = Vector3f();
        return false;
    }
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    // The third axis of camera space points backwards, so it is negated to get the viewing
    // direction.
    const Vector3f forward = -cameraToWorld.GetAxis(2);
    // Clip x from -1 to 1 maps to the width of the viewport: in one that starts at 100 and is 400
    // wide, 0 lands on pixel 300.
    screen.x = static_cast<float>(rect.x) + (clip.x / clip.w + 1.0f) * static_cast<float>(rect.width) * 0.5f;
    screen.y = static_cast<float>(rect.y) + (clip.y / clip.w + 1.0f) * static_cast<float>(rect.height) * 0.5f;
    // The z is the distance in world units along the view direction, not a depth buffer value.
    // ScreenToWorldPoint expects the same, so the two can be chained; points behind the camera
    // give a negative z.
    screen.z = Dot(world - cameraToWorld.GetPosition(), forward);
    return true;
}

bool Camera::ScreenToWorldPoint(const Vector3f& screen, Vector3f& world)
{
    const GfxRectInt rect = GetScreenViewportRect();
    Matrix4x4f clipToWorld;
    GetWorldToClipMatrix().InvertFull(clipToWorld);
    // Undoes the mapping of WorldToScreenPoint. The depth is a fixed one inside the clip range;
    // the wanted distance is applied further down.
    const Vector3f ndc((screen.x - static_cast<float>(rect.x)) * 2.0f / static_cast<float>(rect.width) - 1.0f,
                       (screen.y - static_cast<float>(rect.y)) * 2.0f / static_cast<float>(rect.height) - 1.0f, kUnprojectDepth);
    const Vector4f unprojected = MultiplyRow(clipToWorld, ndc);
    world = Vector3f();
    // Written as a negated comparison so that NaN, which a viewport of zero width can produce,
    // also ends here. The world point has already been reset by then.
    if (!(std::fabs(unprojected.w) > kMinClipW))
        return false;
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    const Vector3f forward = -cameraToWorld.GetAxis(2);
    const Vector3f point = Vector3f(unprojected.x, unprojected.y, unprojected.z) / unprojected.w;
    const float distance = Dot(point - position, forward);
    if (!(std::fabs(distance) >= kMinUnprojectDistance))
        return false;
    // The inverse of an orthographic view and projection has the bottom row (0, 0, 0, 1); anything
    // else means that lines of sight meet at the camera.
    const bool perspective = clipToWorld.Get(3, 0) != 0.0f || clipToWorld.Get(3, 1) != 0.0f || clipToWorld.Get(3, 2) != 0.0f ||
                             clipToWorld.Get(3, 3) != 1.0f;
    // Perspective scales the offset from the camera: a point found at distance 4 and wanted at 10
    // is moved out by 2.5. In the parallel case it slides forward by the difference, here 6.
    world = perspective ? position + (point - position) * (screen.z / distance) : point + forward * (screen.z - distance);
    return true;
}

// The ray starts at the near distance, not at the camera. If a point cannot be unprojected, it
// starts at the camera and runs along world z.
CameraRay Camera::ScreenPointToRay(float x, float y)
{
    const Vector3f fallbackDirection(0.0f, 0.0f, 1.0f);
    Vector3f nearPoint;
    if (!ScreenToWorldPoint(Vector3f(x, y, m_Near), nearPoint))
        return {GetCameraToWorldMatrix().GetPosition(), fallbackDirection};
    // Orthographic rays are all parallel, so the view direction serves for each pixel and no
    // second point is needed.
    if (m_Orthographic)
        return {nearPoint, Normalize(-GetCameraToWorldMatrix().GetAxis(2))};
    Vector3f farPoint;
    if (!ScreenToWorldPoint(Vector3f(x, y, m_Near + kRayFarOffset), farPoint))
        return {GetCameraToWorldMatrix().GetPosition(), fallbackDirection};
    return {nearPoint, Normalize(farPoint - nearPoint)};
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& screen) const
{
    const Rectf rect = GetPixelViewportRect();
    return Vector3f((screen.x - rect.x) / rect.width, (screen.y - rect.y) / rect.height, screen.z);
}

// The result of the conversion is not passed on: for a point with no usable clip w, the reset
// screen point is converted like any other.
Vector3f Camera::WorldToViewportPoint(const Vector3f& world)
{
    Vector3f screen;
    WorldToScreenPoint(world, screen);
    return ScreenToViewportPoint(screen);
}

// The inverse of ScreenToViewportPoint. Both use the unrounded rectangle and leave z, the distance
// from the camera, untouched.
Vector3f Camera::ViewportToScreenPoint(const Vector3f& viewport) const
{
    const Rectf rect = GetPixelViewportRect();
    return Vector3f(rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, viewport.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& viewport)
{
    Vector3f world;
    ScreenToWorldPoint(ViewportToScreenPoint(viewport), world);
    return world;
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& viewport)
{
    Matrix4x4f inverseProjection;
    GetProjectionMatrix().InvertFull(inverseProjection);
    const Vector3f ndc(2.0f * viewport.x - 1.0f, 2.0f * viewport.y - 1.0f, 2.0f * (viewport.z - m_Near) / m_Far - 1.0f);
    const Vector4f unprojected = MultiplyRow(inverseProjection, ndc);
    if (std::fabs(unprojected.w) <= kMinClipW)
        return Vector3f(0.0f, 0.0f, viewport.z);
    // Only x and y come from the inverse projection; the caller's z is handed back unchanged.
    return Vector3f(unprojected.x / unprojected.w, unprojected.y / unprojected.w, viewport.z);
}

// The parameter is really a pointer, so the 32 is not checked: callers must supply one distance
// for each of the 32 layers.
void Camera::SetLayerCullDistances(const float distances[32])
{
    std::copy(distances, distances + 32, m_LayerCullDistances);
}

template<class TransferVisitor>
void Camera::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // Visitors that only look for references to other objects get the one such field and skip the
    // plain values.
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        transfer.Transfer(m_TargetTexture, "m_TargetTexture");
        return;
    }
    // The names, order and Align calls below define the stored layout. Renaming a field cuts it
    // off from existing data unless the old name is registered as in InitializeClass.
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags");
    StoredColorRGBAf background{m_BackGroundColor};
    transfer.Transfer(background, "m_BackGroundColor", 0x200000);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_Near, "near clip plane");
    transfer.Transfer(m_Far, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kTransferSimpleField);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    StoredBitField cullingMask{m_CullingMask};
    transfer.Transfer(cullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_TargetEye, "m_TargetEye");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    // The two flags before this share one alignment step, so a new flag belongs next to them,
    // ahead of it.
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
    transfer.Transfer(m_StereoMirrorMode, "m_StereoMirrorMode");
}

QUORL_IMPLEMENT_TRANSFER(Camera)

GfxRectInt RectfToPixelRect(const Rectf& rect)
{
    const auto toUnsigned = [](float value) { return value <= 0.0f ? 0 : static_cast<int32_t>(static_cast<uint32_t>(value)); };
    GfxRectInt pixels;
    pixels.x = static_cast<int32_t>(std::floor(rect.x + 0.5f));
    pixels.y = static_cast<int32_t>(std::floor(rect.y + 0.5f));
    // Rounds the two edges and subtracts, rather than rounding the width. Neighbours at 0 to 50.5
    // and 50.5 to 101 become 0 to 51 and 51 to 101, with no gap or overlap. A far edge at or below
    // zero counts as 0.
    pixels.width = toUnsigned(rect.x + rect.width + 0.5f) - pixels.x;
    pixels.height = toUnsigned(rect.y + rect.height + 0.5f) - pixels.y;
    return pixels;
}
