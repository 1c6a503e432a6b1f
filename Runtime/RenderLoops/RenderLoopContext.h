#pragma once
#include "Runtime/Camera/Cameras/ImageFilters.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/RenderLoops/RenderObjectEntry.h"

class Camera;
class CommandBufferEventLists;
class RenderTexture;
class RenderNodeQueue;
class SharedRendererScene;
struct CameraRenderLoopState;

constexpr int kBuiltinRenderTextureSlotCount = 16;
// The slot that names the render texture active as colour target 0.
constexpr int kBuiltinRenderTextureCurrentTarget = 1;

// What the render loops of one camera and frame share: the camera's view for sorting, the
// frame's render nodes (one counted reference on the shared scene) and the opaque and
// transparent object lists. Loops hold references while they draw; the last release frees it.
class RenderLoopContext : public ThreadSharedObject
{
public:
    RenderLoopContext(Camera& camera, SharedRendererScene& scene, CameraRenderLoopState& state);
    ~RenderLoopContext() override;
    void Release() override;

    RenderNodeQueue& GetNodes() const;

    Camera* camera;
    Matrix4x4f worldToCamera = Matrix4x4f::Identity();
    Vector3f cameraPosition;
    // Objects order by view depth (orthographic sorting) rather than by distance to the camera.
    bool sortByViewDepth = false;
    SharedRendererScene* scene;
    RenderObjectList opaqueObjects;
    RenderObjectList transparentObjects;
    CameraRenderLoopState* state;
};

// A camera's render-loop state across its renders: the context of the render in progress, the
// built-in render textures the loops fill during the frame (each slot owns its pooled texture
// until the camera's render targets are released), the camera's image filters and the command
// buffers its events run.
struct CameraRenderLoopState
{
    RenderLoopContext* context = nullptr;
    ImageFilters imageFilters;
    RenderTexture* builtinTextures[kBuiltinRenderTextureSlotCount] = {};
    CommandBufferEventLists* commandBuffers = nullptr;
};

CameraRenderLoopState* CreateCameraRenderLoopState();
// Frees the state. Its render targets were released before (ReleaseCameraRenderTargets, on the
// main thread): the camera's destructor, which calls this, may run on the batch-delete thread.
void DestroyCameraRenderLoopState(CameraRenderLoopState* state);
// Every camera made from now on holds a state of its own, made and freed by the functions here,
// and renders through the render loops (CameraRender.h); script components join its image filters.
void InstallCameraRenderLoopState();

// A context with one reference, stored in the state (in place of any previous one).
RenderLoopContext* CreateRenderLoopContext(Camera& camera, SharedRendererScene& scene, CameraRenderLoopState& state);
// After the camera finished rendering: the built-in textures and the command buffers' temporaries
// go back to the temporary pool and the context reference is dropped.
void ReleaseCameraRenderTargets(CameraRenderLoopState& state);
// Slot 1 answers the texture active as colour target 0 (null for the back buffer).
RenderTexture* GetBuiltinRenderTexture(const CameraRenderLoopState& state, int index);
// A different texture already in the slot goes back to the temporary pool.
void SetBuiltinRenderTexture(CameraRenderLoopState& state, int index, RenderTexture* texture);
