/*
 * Carries managed camera calls over to the native Camera. An instance call resolves its managed
 * wrapper through Self, forwards to the camera and hands the result back by value or through an
 * out address, while the static queries search the tagged game objects or read the camera
 * registry. The event raycast joins the camera's masks with the physics interface.
 * GetInternalCalls pairs the bodies with the managed names they answer to, so a changed signature
 * here has to agree with the managed declaration.
 */
#include "Runtime/Camera/Cameras/CameraBindings.h"

#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Services/SceneQueries.h"

namespace
{
constexpr uint16_t kMainCameraTag = 5;
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;
// Casts shorter than the float epsilon, or along a direction shorter than this, hit nothing.
constexpr float kRaycastMinimumDistance = 1.1920929e-7f;
constexpr float kRaycastMinimumDirectionLength = 0.00001f;

// The pointer is dereferenced unchecked, so every caller relies on GetNativeObjectOrThrow raising,
// rather than returning null, when the wrapper has no camera behind it.
Camera& Self(ManagedObjectPtr self)
{
    return *GetNativeObjectOrThrow<Camera>(self);
}

// Mouse events reach what the camera renders and listens to, never the "Ignore Raycast" layer.
uint32_t EventRaycastMask(const Camera& camera)
{
    // With a culling mask of 0b0111 and an event mask of all ones, the result is 0b0011: layer 2
    // drops out even though both masks hold it.
    return camera.GetCullingMask() & camera.GetEventMask() & ~kIgnoreRaycastLayerBit;
}
}

namespace CameraBindings
{
float GetFieldOfView(ManagedObjectPtr self) { return Self(self).GetFieldOfView(); }
void SetFieldOfView(ManagedObjectPtr self, float degrees) { Self(self).SetFieldOfView(degrees); }
float GetNearClipPlane(ManagedObjectPtr self) { return Self(self).GetNear(); }
void SetNearClipPlane(ManagedObjectPtr self, float distance) { Self(self).SetNear(distance); }
float GetFarClipPlane(ManagedObjectPtr self) { return Self(self).GetFar(); }
void SetFarClipPlane(ManagedObjectPtr self, float distance) { Self(self).SetFar(distance); }
float GetOrthographicSize(ManagedObjectPtr self) { return Self(self).GetOrthographicSize(); }
void SetOrthographicSize(ManagedObjectPtr self, float size) { Self(self).SetOrthographicSize(size); }
bool GetOrthographic(ManagedObjectPtr self) { return Self(self).GetOrthographic(); }
void SetOrthographic(ManagedObjectPtr self, bool orthographic) { Self(self).SetOrthographic(orthographic); }
float GetDepth(ManagedObjectPtr self) { return Self(self).GetDepth(); }
void SetDepth(ManagedObjectPtr self, float depth) { Self(self).SetDepth(depth); }
float GetAspect(ManagedObjectPtr self) { return Self(self).GetAspect(); }
void SetAspect(ManagedObjectPtr self, float aspect) { Self(self).SetAspect(aspect); }
// Managed code sees the masks as signed integers; the casts keep the bits, so the default of all
// 32 layers reads as -1, and writing -1 selects all of them again.
int32_t GetCullingMask(ManagedObjectPtr self) { return static_cast<int32_t>(Self(self).GetCullingMask()); }
void SetCullingMask(ManagedObjectPtr self, int32_t mask) { Self(self).SetCullingMask(static_cast<uint32_t>(mask)); }
int32_t GetEventMask(ManagedObjectPtr self) { return static_cast<int32_t>(Self(self).GetEventMask()); }
void SetEventMask(ManagedObjectPtr self, int32_t mask) { Self(self).SetEventMask(static_cast<uint32_t>(mask)); }
int32_t GetClearFlags(ManagedObjectPtr self) { return static_cast<int32_t>(Self(self).GetClearFlags()); }
// The number is stored unchecked, so a value outside Camera::ClearFlags is kept and read back as
// written.
void SetClearFlags(ManagedObjectPtr self, int32_t flags) { Self(self).SetClearFlags(static_cast<uint32_t>(flags)); }
int32_t GetDepthTextureMode(ManagedObjectPtr self) { return static_cast<int32_t>(Self(self).GetDepthTextureMode()); }
void SetDepthTextureMode(ManagedObjectPtr self, int32_t mode) { Self(self).SetDepthTextureMode(static_cast<uint32_t>(mode)); }

// This rectangle is in pixels, whereas SetRect takes the normalized viewport, so a value read here
// cannot be passed there unconverted.
void GetPixelRect(ManagedObjectPtr self, Rectf* result)
{
    *result = Self(self).GetPixelViewportRect();
}

void SetRect(ManagedObjectPtr self, Rectf* rect)
{
    Self(self).SetNormalizedViewportRect(*rect);
}

// A camera that draws to a display has no target texture, so GetOrCreateManagedWrapper is handed
// null in that case.
ManagedObjectPtr GetTargetTexture(ManagedObjectPtr self)
{
    return GetOrCreateManagedWrapper(Self(self).GetTargetTexture());
}

void SetTargetTexture(ManagedObjectPtr self, ManagedObjectPtr texture)
{
    Object* native = GetWrapperNativePtr(texture);
    // A null wrapper, one without a native object and an object of another class all end as null,
    // which sets the camera to no target texture instead of raising. The class test has to come
    // before the static_cast, which checks nothing itself.
    RenderTexture* target = native != nullptr && native->IsDerivedFromClass(RenderTexture::kClassID) ? static_cast<RenderTexture*>(native) : nullptr;
    Self(self).SetTargetTexture(target);
}

void WorldToScreenPoint(ManagedObjectPtr self, const Vector3f* position, Vector3f* result)
{
    // The success flag is dropped here and in ScreenToWorldPoint, so managed code receives (0, 0,
    // 0) for a point that cannot be converted and no other sign of it.
    Self(self).WorldToScreenPoint(*position, *result);
}

void ScreenToWorldPoint(ManagedObjectPtr self, const Vector3f* position, Vector3f* result)
{
    Self(self).ScreenToWorldPoint(*position, *result);
}

void ScreenPointToRay(ManagedObjectPtr self, const Vector3f* position, Ray* result)
{
    // Only x and y choose the ray; the z of the managed position is ignored.
    const CameraRay ray = Self(self).ScreenPointToRay(position->x, position->y);
    *result = Ray { ray.origin, ray.direction };
}

// Searches afresh on every call and keeps no cache, so the cost grows with the number of tagged
// objects. One camera is looked at per game object, and a tagged object without a camera, or whose
// camera is disabled, is passed over.
ManagedObjectPtr GetMain()
{
    std::vector<GameObject*> tagged;
    FindGameObjectsWithTag(kMainCameraTag, tagged);
    for (GameObject* gameObject : tagged)
    {
        auto* camera = static_cast<Camera*>(gameObject->FindComponentDerivedFrom(Camera::kClassID));
        if (camera != nullptr && camera->GetEnabled())
            return GetOrCreateManagedWrapper(camera);
    }
    return nullptr;
}

int32_t GetAllCamerasCount()
{
    // Asking for the count must not bring a registry into being; without one there are simply no
    // cameras.
    const CameraRegistry* registry = GetCameraRegistryIfExists();
    return registry != nullptr ? registry->GetCameraCount() : 0;
}

int32_t GetAllCameras(ManagedArrayPtr cameras)
{
    if (cameras == nullptr)
        ThrowManagedNullReference("(null)");
    const CameraRegistry* registry = GetCameraRegistryIfExists();
    const std::vector<Camera*> all = registry != nullptr ? registry->GetAllCameras() : std::vector<Camera*>();
    const int32_t length = Vaxo::ArrayLengthOrZero(cameras);
    // The length is checked before the first write, so a short array is left as it was. A null
    // array has already raised above.
    if (length < static_cast<int32_t>(all.size()))
        ThrowManagedArgumentError("Passed in array to fill with cameras is to small to hold the number of cameras. "
                                  "Use Camera.allCamerasCount to get the needed size.");
    auto** slots = static_cast<ManagedObjectPtr*>(VArrayData(cameras));
    // The loop runs over the whole array, not just the cameras, to clear references left by an
    // earlier fill. With 3 cameras and 5 slots, slots 0 to 2 are filled, 3 and 4 become null, and
    // the call returns 3.
    for (int32_t i = 0; i < length; ++i)
        slots[i] = i < static_cast<int32_t>(all.size()) ? GetOrCreateManagedWrapper(all[i]) : nullptr;
    return static_cast<int32_t>(all.size());
}

ManagedObjectPtr RaycastTry(ManagedObjectPtr self, const Ray* ray, float distance, int32_t, int32_t queryTriggerInteraction)
{
    // The camera is resolved before the early returns, so a bad wrapper raises even when the cast
    // itself would hit nothing.
    Camera& camera = Self(self);
    const IRaycast* raycast = GetPhysicsRaycastInterface();
    if (distance < kRaycastMinimumDistance || raycast == nullptr)
        return nullptr;
    const float length = Magnitude(ray->direction);
    // Written as a negated comparison so that a NaN length is turned away too; a plain "less than"
    // test would let it through to the division.
    if (!(length > kRaycastMinimumDirectionLength))
        return nullptr;
    // The direction is scaled to unit length so that the distance counts in world units. A
    // direction of (0, 0, 2) becomes (0, 0, 1), and a distance of 10 then reaches 10 units, not
    // 20.
    const Ray unitRay { ray->origin, ray->direction / length };
    RaycastHit hit;
    // The hit is read only after a successful cast; otherwise nothing has been reported in it.
    if (!raycast->Raycast(unitRay, hit, EventRaycastMask(camera), queryTriggerInteraction, distance))
        return nullptr;
    return GetOrCreateManagedWrapper(raycast->GetHitGameObject(hit));
}

ManagedObjectPtr RaycastTry2D(ManagedObjectPtr self, const Ray*, float, int32_t)
{
    // Called only for its check: a bad wrapper raises here just as in RaycastTry.
    Self(self);
    return nullptr;
}

InternalCallModule GetInternalCalls()
{
    // The table is static because the returned module refers to it after this function has ended.
    // Names starting with INTERNAL_ belong to the bodies that take a rectangle, vector or ray by
    // address; the others pass plain numbers, booleans and object references.
    static const InternalCallRegistration kCalls[] = {
        {"QuorlEngine.Camera::GetAllCameras", Vaxo::BodyOf(&GetAllCameras)},
        {"QuorlEngine.Camera::INTERNAL_CALL_RaycastTry", Vaxo::BodyOf(&RaycastTry)},
        {"QuorlEngine.Camera::INTERNAL_CALL_RaycastTry2D", Vaxo::BodyOf(&RaycastTry2D)},
        {"QuorlEngine.Camera::INTERNAL_CALL_ScreenPointToRay", Vaxo::BodyOf(&ScreenPointToRay)},
        {"QuorlEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", Vaxo::BodyOf(&ScreenToWorldPoint)},
        {"QuorlEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", Vaxo::BodyOf(&WorldToScreenPoint)},
        {"QuorlEngine.Camera::INTERNAL_get_pixelRect", Vaxo::BodyOf(&GetPixelRect)},
        {"QuorlEngine.Camera::INTERNAL_set_rect", Vaxo::BodyOf(&SetRect)},
        {"QuorlEngine.Camera::get_allCamerasCount", Vaxo::BodyOf(&GetAllCamerasCount)},
        {"QuorlEngine.Camera::get_aspect", Vaxo::BodyOf(&GetAspect)},
        {"QuorlEngine.Camera::get_clearFlags", Vaxo::BodyOf(&GetClearFlags)},
        {"QuorlEngine.Camera::get_cullingMask", Vaxo::BodyOf(&GetCullingMask)},
        {"QuorlEngine.Camera::get_depth", Vaxo::BodyOf(&GetDepth)},
        {"QuorlEngine.Camera::get_depthTextureMode", Vaxo::BodyOf(&GetDepthTextureMode)},
        {"QuorlEngine.Camera::get_eventMask", Vaxo::BodyOf(&GetEventMask)},
        {"QuorlEngine.Camera::get_farClipPlane", Vaxo::BodyOf(&GetFarClipPlane)},
        {"QuorlEngine.Camera::get_fieldOfView", Vaxo::BodyOf(&GetFieldOfView)},
        {"QuorlEngine.Camera::get_main", Vaxo::BodyOf(&GetMain)},
        {"QuorlEngine.Camera::get_nearClipPlane", Vaxo::BodyOf(&GetNearClipPlane)},
        {"QuorlEngine.Camera::get_orthographic", Vaxo::BodyOf(&GetOrthographic)},
        {"QuorlEngine.Camera::get_orthographicSize", Vaxo::BodyOf(&GetOrthographicSize)},
        {"QuorlEngine.Camera::get_targetTexture", Vaxo::BodyOf(&GetTargetTexture)},
        {"QuorlEngine.Camera::set_aspect", Vaxo::BodyOf(&SetAspect)},
        {"QuorlEngine.Camera::set_clearFlags", Vaxo::BodyOf(&SetClearFlags)},
        {"QuorlEngine.Camera::set_cullingMask", Vaxo::BodyOf(&SetCullingMask)},
        {"QuorlEngine.Camera::set_depth", Vaxo::BodyOf(&SetDepth)},
        {"QuorlEngine.Camera::set_depthTextureMode", Vaxo::BodyOf(&SetDepthTextureMode)},
        {"QuorlEngine.Camera::set_eventMask", Vaxo::BodyOf(&SetEventMask)},
        {"QuorlEngine.Camera::set_farClipPlane", Vaxo::BodyOf(&SetFarClipPlane)},
        {"QuorlEngine.Camera::set_fieldOfView", Vaxo::BodyOf(&SetFieldOfView)},
        {"QuorlEngine.Camera::set_nearClipPlane", Vaxo::BodyOf(&SetNearClipPlane)},
        {"QuorlEngine.Camera::set_orthographic", Vaxo::BodyOf(&SetOrthographic)},
        {"QuorlEngine.Camera::set_orthographicSize", Vaxo::BodyOf(&SetOrthographicSize)},
        {"QuorlEngine.Camera::set_targetTexture", Vaxo::BodyOf(&SetTargetTexture)},
    };
    // The count follows from the array, so a new entry needs no other edit.
    return {"Camera", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
}
