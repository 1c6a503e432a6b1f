// Rendering a camera into the six faces of a cube map texture or a cube render texture.
#include "Runtime/RenderLoops/CameraRender.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/RenderLoops/SavedDeviceState.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture/Texture2DPixelAccess.h"
#include "Runtime/RenderLoops/CameraCulling.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int kCubeFaceCount = 6;
// Six square views of 90 degrees meet at their edges and together cover every direction around the
// camera, which is why the aspect is set to 1 along with this angle.
constexpr float kCubeFaceFieldOfView = 90.0f;

// Rows 0 to 2 of each face's rotation: +X, -X, +Y, -Y, +Z, -Z.
constexpr float kCubeFaceRotations[kCubeFaceCount][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

// World-to-camera of a face: R(face) x translation(-position).
Matrix4x4f CubeFaceWorldToCamera(int face, const Vector3f& position)
{
    // Starts from identity because the table fills only the upper 3x3 block and the rest must stay
    // that of a plain rotation. For face 0 and a camera at (2, 0, 0), the point (5, 0, 0) moves to
    // (3, 0, 0) and then turns to (0, 0, -3), which is three units ahead, as the camera looks
    // along its negative Z axis.
    Matrix4x4f rotation = Matrix4x4f::Identity();
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            rotation.Get(row, column) = kCubeFaceRotations[face][row][column];
    }
    Matrix4x4f translation;
    translation.SetTranslate(Vector3f(-position.x, -position.y, -position.z));
    Matrix4x4f out;
    MultiplyMatrices4x4(&rotation, &translation, &out);
    return out;
}

// The target as a readable cube map of 8-bit colour or a cube render texture; an error and null
// for anything else.
bool ClassifyCubeTarget(Texture* target, InstanceID camera, Cubemap*& cubemap, RenderTexture*& renderTexture)
{
    // Both outputs are cleared first and at most one is set, so the caller can tell the kind of
    // target by which pointer is not null.
    cubemap = nullptr;
    renderTexture = nullptr;
    if (target != nullptr && target->IsDerivedFromClass(Cubemap::kClassID))
    {
        auto* cube = static_cast<Cubemap*>(target);
        if (!cube->IsReadable())
        {
            ErrorString("Unable to render to cubemap, make sure it's marked as'Readable'");
            return false;
        }
        if (cube->GetTextureFormat() != kTexFormatARGB32 && cube->GetTextureFormat() != kTexFormatRGB24)
        {
            ErrorStringObject("Unsupported cubemap format - needs to be ARGB32 or RGB24", camera);
            return false;
        }
        cubemap = cube;
        return true;
    }
    if (target != nullptr && target->IsDerivedFromClass(RenderTexture::kClassID))
    {
        auto* texture = static_cast<RenderTexture*>(target);
        if (texture->GetDimension() != kTexDimCube)
        {
            ErrorStringObject("Render texture must be a cubemap", camera);
            return false;
        }
        renderTexture = texture;
        return true;
    }
    ErrorStringObject("A valid Cubemap texture or render texture must be provided", camera);
    return false;
}

// What a cube render changes on the camera and puts back afterwards.
struct CubeRenderCameraState
{
    RenderTexture* targetTexture;
    int32_t renderingPath;
    float fieldOfView;
    float aspect;
    bool implicitAspect;
};
}

// Renders each chosen face into one shared temporary target and then moves it to the cube. Bit i
// of faceMask selects face i in the order of the rotation table, so a mask of 5 renders +X and +Y
// only. A mask with none of the six low bits renders nothing and still returns true; false means
// that the work stopped before the first face.
bool RenderCameraToCubemap(Camera& camera, Texture* target, int faceMask, CullingCallback callback, void* callbackData)
{
    Cubemap* cubemap = nullptr;
    RenderTexture* cubeTexture = nullptr;
    if (!ClassifyCubeTarget(target, camera.GetInstanceID(), cubemap, cubeTexture))
        return false;
    if (!GetDeviceCapabilities().hasRenderToTexture)
        return false;
    GfxDevice& device = GetMainGfxDevice();
    // The frame is ended here only if it was begun here, so a call from inside a running frame
    // leaves that frame open. The early return below keeps the same pairing.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    PrepareRenderingFrame();

    const int size = target->GetDataWidth();
    // A cube render texture passes its colour format and sample count on to the temporary target,
    // so the copy of each face runs between matching textures. A Cubemap is filled by reading
    // pixels back and gets the device's default format with one sample.
    const RenderTextureFormat format = cubeTexture != nullptr ? cubeTexture->GetColorFormat() : device.GetDefaultRenderTextureFormat();
    RenderTexture* faceTarget = GetRenderBufferManager().GetTempBuffer(size, size, 2, format, 0, TempRenderTexturePool::kReadWriteFollowColorSpace, 0,
                                                                       cubeTexture != nullptr ? cubeTexture->GetAntiAliasing() : 1);
    if (faceTarget == nullptr)
    {
        ErrorStringObject("Error while rendering to cubemap - failed to get temporary render texture", camera.GetInstanceID());
        if (beganFrame)
            device.EndFrame();
        return false;
    }

    ShaderPassContext& context = GetGlobalShaderPassContext();
    SavedDeviceState saved;
    SaveDeviceState(saved, context);
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->SetCurrentCamera(&camera);
    // Must be taken before the setters below overwrite the camera. The path comes from the stored
    // field, while the test further down compares the result of GetRenderingPath().
    const CubeRenderCameraState before{camera.GetTargetTexture(), camera.GetRenderingPathField(), camera.GetFieldOfView(), camera.GetAspect(),
                                       camera.IsAspectImplicit()};
    camera.SetTargetTexture(faceTarget);
    camera.SetFieldOfView(kCubeFaceFieldOfView);
    camera.SetAspect(1.0f);
    if (camera.GetRenderingPath() > Camera::kRenderPathForward)
        camera.SetRenderingPath(Camera::kRenderPathForward);
    device.SetUserBackfaceMode(true);

    const Vector3f position = camera.GetWorldPosition();
    for (int face = 0; face < kCubeFaceCount; ++face)
    {
        if ((faceMask & (1 << face)) == 0)
            continue;
        RenderTexture::SetActive(faceTarget);
        camera.SetWorldToCameraMatrix(CubeFaceWorldToCamera(face, position));
        // Each face looks in another direction and needs results of its own. The callback can be
        // set before culling because FillCullingParameters does not write these two fields.
        CullResults results;
        results.parameters.cullingCallback = callback;
        results.parameters.cullingCallbackData = callbackData;
        CameraCullingParameters request;
        request.camera = &camera;
        // kCullInactive lets a camera that is switched off be culled. Without it CullCamera would
        // return before setting culled, and RenderCamera would draw nothing in spite of
        // kRenderFlagEvenIfDisabled.
        request.flags = CameraCullingParameters::kCullLights | CameraCullingParameters::kCullInactive;
        CullCamera(camera, request, results);
        RenderCamera(camera, results, context, nullptr, Camera::kRenderFlagEvenIfDisabled | Camera::kRenderFlagFromRegistry);
        if (cubemap != nullptr)
            ReadPixels(*cubemap, face, 0, 0, size, size, 0, 0, faceTarget->GetFlippedRendering(), false);
        else if (RenderTexture::GetCreatedOrNull(cubeTexture) != nullptr)
            device.CopyTextureElement(faceTarget->GetTextureID(), 0, 0, cubeTexture->GetTextureID(), face, 0);
    }

    camera.SetRenderingPath(before.renderingPath);
    camera.ResetWorldToCameraMatrix();
    camera.SetFieldOfView(before.fieldOfView);
    // An aspect that followed the target must go back to following it. Writing the saved number,
    // say 1.78, would instead pin the camera to that value when its target later changes shape.
    if (before.implicitAspect)
        camera.ResetAspect();
    else
        camera.SetAspect(before.aspect);
    camera.SetTargetTexture(before.targetTexture);
    RestoreDeviceState(saved, context);
    device.SetUserBackfaceMode(false);
    // The temporary target goes back to the pool only after the camera has its former target
    // again.
    GetRenderBufferManager().ReleaseTempBuffer(faceTarget);
    if (cubemap != nullptr)
        cubemap->Apply(false, false);
    if (beganFrame)
        device.EndFrame();
    return true;
}
