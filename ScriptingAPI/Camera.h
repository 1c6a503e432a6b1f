#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/Behaviour.h"
#include "ScriptingAPI/ScriptValueTypes.h"

namespace QuorlEngine
{
struct Camera;

// What a camera clears before it draws: 1 the skybox, 2 a solid colour, 3 depth only, 4 nothing.
enum class CameraClearFlags : int32_t
{
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

// Which depth textures a camera renders besides its image (bits).
enum class DepthTextureMode : int32_t
{
    None = 0,
    Depth = 1,
    DepthNormals = 2,
    MotionVectors = 4,
};

// The static render callbacks' type.
struct CameraCallback : VDelegate
{
    using Signature = void(Camera*);
};

// QuorlEngine.Camera: projection settings, masks, conversions between world and screen, the list
// of cameras and the ray tests of mouse events. The engine announces culling and rendering through
// the Fire entries, which call the static callbacks scripts set.
struct Camera : Behaviour
{
    static CameraCallback* onPreCull;
    static CameraCallback* onPreRender;
    static CameraCallback* onPostRender;

    float get_fieldOfView();
    void set_fieldOfView(float degrees);
    float get_nearClipPlane();
    void set_nearClipPlane(float distance);
    float get_farClipPlane();
    void set_farClipPlane(float distance);
    float get_orthographicSize();
    void set_orthographicSize(float size);
    bool get_orthographic();
    void set_orthographic(bool orthographic);
    float get_depth();
    void set_depth(float depth);
    float get_aspect();
    int32_t get_cullingMask();
    void set_cullingMask(int32_t mask);
    int32_t get_eventMask();
    void set_eventMask(int32_t mask);
    Rect get_pixelRect();
    // The viewport as shares of the screen, (0, 0) its lower left corner.
    void set_rect(Rect rect);
    // The render texture the camera draws into (a QuorlEngine.RenderTexture), or null.
    Object* get_targetTexture();
    CameraClearFlags get_clearFlags();
    void set_clearFlags(CameraClearFlags flags);
    DepthTextureMode get_depthTextureMode();
    void set_depthTextureMode(DepthTextureMode mode);

    Vector3 WorldToScreenPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
    Ray ScreenPointToRay(Vector3 position);

    static Camera* get_main();
    static int32_t get_allCamerasCount();
    static int32_t GetAllCameras(VArrayOf<Camera*>* cameras);

    // What mouse events hit along the ray (the camera's own masks decide; layerMask is passed on).
    GameObject* RaycastTry(Ray ray, float distance, int32_t layerMask);
    GameObject* RaycastTry2D(Ray ray, float distance, int32_t layerMask);

    static void FireOnPreCull(Camera* camera);
    static void FireOnPreRender(Camera* camera);
    static void FireOnPostRender(Camera* camera);
};

void RegisterCameraClasses(const char* image);
}
