/*
 * Manages the state a camera keeps between renders and the counted context of the render in
 * progress. InstallCameraRenderLoopState gives Camera the functions that create, use and destroy
 * that state. A render stores its context and built-in textures in the state, and
 * ReleaseCameraRenderTargets later empties both. The context in turn keeps the shared scene
 * referenced for as long as it lives.
 */
#include "Runtime/RenderLoops/RenderLoopContext.h"

#include "Runtime/RenderLoops/SharedRendererScene.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/RenderLoops/CameraRender.h"
#include "Runtime/RenderLoops/GrabPasses.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"

RenderLoopContext::RenderLoopContext(Camera& owner, SharedRendererScene& shared, CameraRenderLoopState& loopState)
    : camera(&owner), scene(&shared), opaqueObjects(kMemTempJobAlloc), transparentObjects(kMemTempJobAlloc), state(&loopState)
{
    scene->Retain();
}

RenderLoopContext::~RenderLoopContext()
{
    scene->Release();
}

// Deletes under the same memory label that CreateRenderLoopContext allocates with; the destructor
// then drops the scene reference.
void RenderLoopContext::Release()
{
    if (DropReference())
        QUORL_DELETE(this, kMemTempJobAlloc);
}

RenderNodeQueue& RenderLoopContext::GetNodes() const
{
    return scene->GetRenderNodeQueue();
}

CameraRenderLoopState* CreateCameraRenderLoopState()
{
    CameraRenderLoopState* state = QUORL_NEW(CameraRenderLoopState, kMemRenderer);
    state->commandBuffers = QUORL_NEW(CommandBufferEventLists, kMemRenderer, kCameraEventCount);
    return state;
}

// Accepts null. The event lists go first because their pointer is stored in the state; deleting
// them releases their buffer references.
void DestroyCameraRenderLoopState(CameraRenderLoopState* state)
{
    if (state == nullptr)
        return;
    QUORL_DELETE(state->commandBuffers, kMemRenderer);
    QUORL_DELETE(state, kMemRenderer);
}

namespace
{
// A script component's "OnRenderImage" as one of the camera's image filters.
void RunScriptImageFilter(Object* script, RenderTexture* source, RenderTexture* destination)
{
    static_cast<MonoBehaviour*>(script)->RunImageFilter(source, destination);
}

// The component must be a Camera, as the cast is unchecked. Adding and removing build the filter
// from the same fields, so both describe it identically.
void ChangeScriptImageFilter(Component& camera, MonoBehaviour& script, bool toLDR, bool afterOpaque, bool add)
{
    const ImageFilter filter{&script, &RunScriptImageFilter, toLDR, afterOpaque};
    if (add)
        AddCameraImageFilter(static_cast<Camera&>(camera), filter);
    else
        RemoveCameraImageFilter(static_cast<Camera&>(camera), filter);
}
}

void InstallCameraRenderLoopState()
{
    Camera::SetRenderLoopCalls({&CreateCameraRenderLoopState, &ReleaseCameraRenderTargets, &DestroyCameraRenderLoopState,
                                &RenderCameraForRegistry, &RenderCameraStandalone, &RenderCameraToCubemap});
    MonoBehaviour::SetCameraImageFilterChange(&ChangeScriptImageFilter);
}

RenderLoopContext* CreateRenderLoopContext(Camera& camera, SharedRendererScene& scene, CameraRenderLoopState& state)
{
    // The new context retains the scene before the old one is released, so a scene shared by both
    // never loses its last reference in between.
    auto* context = QUORL_NEW(RenderLoopContext, kMemTempJobAlloc, camera, scene, state);
    if (state.context != nullptr)
        state.context->Release();
    state.context = context;
    return context;
}

void ReleaseCameraRenderTargets(CameraRenderLoopState& state)
{
    // Iterating by reference to the pointer lets the loop clear the slot itself, so a repeated
    // call finds no texture to release twice.
    for (RenderTexture*& texture : state.builtinTextures)
    {
        if (texture != nullptr)
            GetRenderBufferManager().ReleaseTempBuffer(texture);
        texture = nullptr;
    }
    state.imageFilters.ReleaseTargets();
    ReleaseGrabTextures();
    ReleaseCommandBufferResources(*state.commandBuffers);
    if (state.context != nullptr)
        state.context->Release();
    state.context = nullptr;
}

// The current-target slot is answered from the active render texture, not from the array. An index
// outside 0 to 15 gives null.
RenderTexture* GetBuiltinRenderTexture(const CameraRenderLoopState& state, int index)
{
    if (index == kBuiltinRenderTextureCurrentTarget)
        return RenderTexture::GetActive(0);
    return index >= 0 && index < kBuiltinRenderTextureSlotCount ? state.builtinTextures[index] : nullptr;
}

// The slot takes over the texture without adding a reference. Storing the same texture again
// releases nothing, and storing null empties the slot; an index out of range is ignored.
void SetBuiltinRenderTexture(CameraRenderLoopState& state, int index, RenderTexture* texture)
{
    if (index < 0 || index >= kBuiltinRenderTextureSlotCount)
        return;
    RenderTexture*& slot = state.builtinTextures[index];
    if (slot != nullptr && slot != texture)
        GetRenderBufferManager().ReleaseTempBuffer(slot);
    slot = texture;
}
