/*
 * Carries a script's camera calls to the engine and the engine's render announcements back to
 * scripts. Outbound, instance members call an engine function bound by signature, with the camera
 * as first argument; structs travel by address, and struct results come back through zeroed
 * locals. Inbound, the engine calls a Fire entry, which reads the matching static callback and
 * invokes it if one is set. The three callback fields are shared by all cameras.
 * RegisterCameraClasses serves both directions, entering members, callback fields, enums and the
 * delegate type in the class table.
 */
#include "ScriptingAPI/Camera.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/GameObject.h"

namespace QuorlEngine
{
namespace
{
// Fills the last argument of the 3D ray test. It is a plain int32_t where the managed signature
// names the enum QueryTriggerInteraction.
constexpr int32_t kQueryTriggerUseGlobal = 0;

// An instance entry takes the camera first although the managed signature leaves it out. The
// INTERNAL_CALL_ names further down list QuorlEngine.Camera openly; on the native side both kinds
// look the same.
Vaxo::InternalCall<float (*)(Camera*)> s_GetFieldOfView("QuorlEngine.Camera::get_fieldOfView()");
Vaxo::InternalCall<void (*)(Camera*, float)> s_SetFieldOfView("QuorlEngine.Camera::set_fieldOfView(System.Single)");
Vaxo::InternalCall<float (*)(Camera*)> s_GetNearClipPlane("QuorlEngine.Camera::get_nearClipPlane()");
Vaxo::InternalCall<void (*)(Camera*, float)> s_SetNearClipPlane("QuorlEngine.Camera::set_nearClipPlane(System.Single)");
Vaxo::InternalCall<float (*)(Camera*)> s_GetFarClipPlane("QuorlEngine.Camera::get_farClipPlane()");
Vaxo::InternalCall<void (*)(Camera*, float)> s_SetFarClipPlane("QuorlEngine.Camera::set_farClipPlane(System.Single)");
Vaxo::InternalCall<float (*)(Camera*)> s_GetOrthographicSize("QuorlEngine.Camera::get_orthographicSize()");
Vaxo::InternalCall<void (*)(Camera*, float)> s_SetOrthographicSize("QuorlEngine.Camera::set_orthographicSize(System.Single)");
Vaxo::InternalCall<bool (*)(Camera*)> s_GetOrthographic("QuorlEngine.Camera::get_orthographic()");
Vaxo::InternalCall<void (*)(Camera*, bool)> s_SetOrthographic("QuorlEngine.Camera::set_orthographic(System.Boolean)");
Vaxo::InternalCall<float (*)(Camera*)> s_GetDepth("QuorlEngine.Camera::get_depth()");
Vaxo::InternalCall<void (*)(Camera*, float)> s_SetDepth("QuorlEngine.Camera::set_depth(System.Single)");
Vaxo::InternalCall<float (*)(Camera*)> s_GetAspect("QuorlEngine.Camera::get_aspect()");
Vaxo::InternalCall<int32_t (*)(Camera*)> s_GetCullingMask("QuorlEngine.Camera::get_cullingMask()");
Vaxo::InternalCall<void (*)(Camera*, int32_t)> s_SetCullingMask("QuorlEngine.Camera::set_cullingMask(System.Int32)");
Vaxo::InternalCall<int32_t (*)(Camera*)> s_GetEventMask("QuorlEngine.Camera::get_eventMask()");
Vaxo::InternalCall<void (*)(Camera*, int32_t)> s_SetEventMask("QuorlEngine.Camera::set_eventMask(System.Int32)");
// Rect& is a pointer in both directions: the engine writes through it here and reads through it in
// the set_rect entry below.
Vaxo::InternalCall<void (*)(Camera*, Rect*)> s_GetPixelRect("QuorlEngine.Camera::INTERNAL_get_pixelRect(QuorlEngine.Rect&)");
Vaxo::InternalCall<void (*)(Camera*, Rect*)> s_SetRect("QuorlEngine.Camera::INTERNAL_set_rect(QuorlEngine.Rect&)");
Vaxo::InternalCall<Object* (*)(Camera*)> s_GetTargetTexture("QuorlEngine.Camera::get_targetTexture()");
// The enum types stand directly in the pointer type because they are declared with int32_t as
// underlying type, so they cross as 32-bit integers.
Vaxo::InternalCall<CameraClearFlags (*)(Camera*)> s_GetClearFlags("QuorlEngine.Camera::get_clearFlags()");
Vaxo::InternalCall<void (*)(Camera*, CameraClearFlags)> s_SetClearFlags("QuorlEngine.Camera::set_clearFlags(QuorlEngine.CameraClearFlags)");
Vaxo::InternalCall<DepthTextureMode (*)(Camera*)> s_GetDepthTextureMode("QuorlEngine.Camera::get_depthTextureMode()");
Vaxo::InternalCall<void (*)(Camera*, DepthTextureMode)> s_SetDepthTextureMode(
    "QuorlEngine.Camera::set_depthTextureMode(QuorlEngine.DepthTextureMode)");
// Both vectors have the same type, so only their order tells them apart: the input position first,
// the result second. Swapping them would still compile.
Vaxo::InternalCall<void (*)(Camera*, Vector3*, Vector3*)> s_WorldToScreenPoint(
    "QuorlEngine.Camera::INTERNAL_CALL_WorldToScreenPoint(QuorlEngine.Camera,QuorlEngine.Vector3&,QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Camera*, Vector3*, Vector3*)> s_ScreenToWorldPoint(
    "QuorlEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint(QuorlEngine.Camera,QuorlEngine.Vector3&,QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Camera*, Vector3*, Ray*)> s_ScreenPointToRay(
    "QuorlEngine.Camera::INTERNAL_CALL_ScreenPointToRay(QuorlEngine.Camera,QuorlEngine.Vector3&,QuorlEngine.Ray&)");
// The static entries take no camera at all.
Vaxo::InternalCall<Camera* (*)()> s_GetMain("QuorlEngine.Camera::get_main()");
Vaxo::InternalCall<int32_t (*)()> s_GetAllCamerasCount("QuorlEngine.Camera::get_allCamerasCount()");
Vaxo::InternalCall<int32_t (*)(VArrayOf<Camera*>*)> s_GetAllCameras("QuorlEngine.Camera::GetAllCameras(QuorlEngine.Camera[])");
Vaxo::InternalCall<GameObject* (*)(Camera*, Ray*, float, int32_t, int32_t)> s_RaycastTry(
    "QuorlEngine.Camera::INTERNAL_CALL_RaycastTry(QuorlEngine.Camera,QuorlEngine.Ray&,System.Single,System.Int32,QuorlEngine.QueryTriggerInteraction)");
// Unlike the 3D entry, this one has no trigger argument after the layer mask.
Vaxo::InternalCall<GameObject* (*)(Camera*, Ray*, float, int32_t)> s_RaycastTry2D(
    "QuorlEngine.Camera::INTERNAL_CALL_RaycastTry2D(QuorlEngine.Camera,QuorlEngine.Ray&,System.Single,System.Int32)");

// The field is read once, just before the call, so a callback set to null meanwhile is not run.
void Fire(CameraCallback* callback, Camera* camera)
{
    // The parameter is a copy of the static field, so the test and the call use the same pointer
    // even if the field changes in between. Without a callback, the announcement does nothing.
    if (callback != nullptr)
        Vaxo::InvokeDelegate<void>(callback, camera);
}
}

// These are the variables that RegisterCameraClasses names as static fields and that the Fire
// entries read. They start null, so nothing is invoked until a callback is assigned.
CameraCallback* Camera::onPreCull = nullptr;
CameraCallback* Camera::onPreRender = nullptr;
CameraCallback* Camera::onPostRender = nullptr;

float Camera::get_fieldOfView() { return s_GetFieldOfView.Get()(this); }
void Camera::set_fieldOfView(float degrees) { s_SetFieldOfView.Get()(this, degrees); }
float Camera::get_nearClipPlane() { return s_GetNearClipPlane.Get()(this); }
void Camera::set_nearClipPlane(float distance) { s_SetNearClipPlane.Get()(this, distance); }
float Camera::get_farClipPlane() { return s_GetFarClipPlane.Get()(this); }
void Camera::set_farClipPlane(float distance) { s_SetFarClipPlane.Get()(this, distance); }
float Camera::get_orthographicSize() { return s_GetOrthographicSize.Get()(this); }
void Camera::set_orthographicSize(float size) { s_SetOrthographicSize.Get()(this, size); }
bool Camera::get_orthographic() { return s_GetOrthographic.Get()(this); }
void Camera::set_orthographic(bool orthographic) { s_SetOrthographic.Get()(this, orthographic); }
float Camera::get_depth() { return s_GetDepth.Get()(this); }
void Camera::set_depth(float depth) { s_SetDepth.Get()(this, depth); }
float Camera::get_aspect() { return s_GetAspect.Get()(this); }
// Masks are signed 32-bit values passed on bit for bit. A mask with only bit 31 set reads as
// -2147483648, so test bits with & and not by comparing with zero.
int32_t Camera::get_cullingMask() { return s_GetCullingMask.Get()(this); }
void Camera::set_cullingMask(int32_t mask) { s_SetCullingMask.Get()(this, mask); }
int32_t Camera::get_eventMask() { return s_GetEventMask.Get()(this); }
void Camera::set_eventMask(int32_t mask) { s_SetEventMask.Get()(this, mask); }
Object* Camera::get_targetTexture() { return s_GetTargetTexture.Get()(this); }
CameraClearFlags Camera::get_clearFlags() { return s_GetClearFlags.Get()(this); }
void Camera::set_clearFlags(CameraClearFlags flags) { s_SetClearFlags.Get()(this, flags); }
DepthTextureMode Camera::get_depthTextureMode() { return s_GetDepthTextureMode.Get()(this); }
void Camera::set_depthTextureMode(DepthTextureMode mode) { s_SetDepthTextureMode.Get()(this, mode); }

// Results start zeroed, so a body that raises never hands back stale values.
Rect Camera::get_pixelRect()
{
    // set_rect is not the counterpart of this getter: it takes shares of the screen and belongs to
    // a different property.
    Rect rect {};
    s_GetPixelRect.Get()(this, &rect);
    return rect;
}

// The engine gets the address of the by-value parameter, which lives until the call returns; the
// caller's rectangle is not exposed.
void Camera::set_rect(Rect rect) { s_SetRect.Get()(this, &rect); }

Vector3 Camera::WorldToScreenPoint(Vector3 position)
{
    Vector3 result {};
    // The position is the function's own copy, so the caller's vector stays as it was whatever
    // happens to the one passed by address.
    s_WorldToScreenPoint.Get()(this, &position, &result);
    return result;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    Vector3 result {};
    s_ScreenToWorldPoint.Get()(this, &position, &result);
    return result;
}

Ray Camera::ScreenPointToRay(Vector3 position)
{
    Ray result {};
    // Same pattern as the point conversions, except that the output is a Ray, so the third
    // argument has a different type from the second.
    s_ScreenPointToRay.Get()(this, &position, &result);
    return result;
}

Camera* Camera::get_main() { return s_GetMain.Get()(); }
int32_t Camera::get_allCamerasCount() { return s_GetAllCamerasCount.Get()(); }
// Nothing is allocated here: the caller supplies the array, and the returned integer is the
// engine's own answer.
int32_t Camera::GetAllCameras(VArrayOf<Camera*>* cameras) { return s_GetAllCameras.Get()(cameras); }

GameObject* Camera::RaycastTry(Ray ray, float distance, int32_t layerMask)
{
    // The trigger setting is fixed at 0, so callers of this method cannot choose it. Ray, distance
    // and layer mask go on unchanged.
    return s_RaycastTry.Get()(this, &ray, distance, layerMask, kQueryTriggerUseGlobal);
}

GameObject* Camera::RaycastTry2D(Ray ray, float distance, int32_t layerMask) { return s_RaycastTry2D.Get()(this, &ray, distance, layerMask); }

// Each Fire entry reads its field at the time it is called. If an onPreCull callback assigns
// onPreRender, the next FireOnPreRender already uses the new value.
void Camera::FireOnPreCull(Camera* camera) { Fire(onPreCull, camera); }
void Camera::FireOnPreRender(Camera* camera) { Fire(onPreRender, camera); }
void Camera::FireOnPostRender(Camera* camera) { Fire(onPostRender, camera); }

void RegisterCameraClasses(const char* image)
{
    // Names and values are listed by hand, so an enumerator added in the header needs a Value
    // entry here as well. Depth is 3 in this enum but 1 in DepthTextureMode.
    Vaxo::Enum<CameraClearFlags>(image, "QuorlEngine", "CameraClearFlags")
        .Value("Skybox", CameraClearFlags::Skybox).Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth).Value("Nothing", CameraClearFlags::Nothing);
    // The values are bits and can be combined: Depth with MotionVectors is 1 | 4 = 5, a value with
    // no name of its own in this list.
    Vaxo::Enum<DepthTextureMode>(image, "QuorlEngine", "DepthTextureMode")
        .Value("None", DepthTextureMode::None).Value("Depth", DepthTextureMode::Depth)
        .Value("DepthNormals", DepthTextureMode::DepthNormals).Value("MotionVectors", DepthTextureMode::MotionVectors);
    // Behaviour is given as the base class, matching the C++ inheritance. No casts are needed
    // because Camera declares no overloads of these members. Some properties go in with one
    // accessor only: aspect, pixelRect and targetTexture have just a getter, rect just a setter.
    Vaxo::Class<Camera, Behaviour>(image, "QuorlEngine", "Camera")
        .StaticField<&Camera::onPreCull>("onPreCull").StaticField<&Camera::onPreRender>("onPreRender")
        .StaticField<&Camera::onPostRender>("onPostRender")
        .Method<&Camera::get_fieldOfView>("get_fieldOfView").Method<&Camera::set_fieldOfView>("set_fieldOfView")
        .Method<&Camera::get_nearClipPlane>("get_nearClipPlane").Method<&Camera::set_nearClipPlane>("set_nearClipPlane")
        .Method<&Camera::get_farClipPlane>("get_farClipPlane").Method<&Camera::set_farClipPlane>("set_farClipPlane")
        .Method<&Camera::get_orthographicSize>("get_orthographicSize").Method<&Camera::set_orthographicSize>("set_orthographicSize")
        .Method<&Camera::get_orthographic>("get_orthographic").Method<&Camera::set_orthographic>("set_orthographic")
        .Method<&Camera::get_depth>("get_depth").Method<&Camera::set_depth>("set_depth")
        .Method<&Camera::get_aspect>("get_aspect")
        .Method<&Camera::get_cullingMask>("get_cullingMask").Method<&Camera::set_cullingMask>("set_cullingMask")
        .Method<&Camera::get_eventMask>("get_eventMask").Method<&Camera::set_eventMask>("set_eventMask")
        .Method<&Camera::get_pixelRect>("get_pixelRect").Method<&Camera::set_rect>("set_rect").Method<&Camera::get_targetTexture>("get_targetTexture")
        .Method<&Camera::get_clearFlags>("get_clearFlags").Method<&Camera::set_clearFlags>("set_clearFlags")
        .Method<&Camera::get_depthTextureMode>("get_depthTextureMode").Method<&Camera::set_depthTextureMode>("set_depthTextureMode")
        .Method<&Camera::WorldToScreenPoint>("WorldToScreenPoint").Method<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint")
        .Method<&Camera::ScreenPointToRay>("ScreenPointToRay")
        .Method<&Camera::get_main>("get_main").Method<&Camera::get_allCamerasCount>("get_allCamerasCount")
        .Method<&Camera::GetAllCameras>("GetAllCameras")
        .Method<&Camera::RaycastTry>("RaycastTry").Method<&Camera::RaycastTry2D>("RaycastTry2D")
        .Method<&Camera::FireOnPreCull>("FireOnPreCull").Method<&Camera::FireOnPreRender>("FireOnPreRender")
        .Method<&Camera::FireOnPostRender>("FireOnPostRender");
    // Nesting places the delegate type under Camera, as Camera.CameraCallback to scripts, and not
    // directly in the namespace.
    Vaxo::Delegate<CameraCallback>(image, "QuorlEngine", "CameraCallback").NestedIn<Camera>();
}
}
