#pragma once

#include "Runtime/Camera/Cameras/CullingParameters.h"

class Camera;
class Material;
class Shader;
class SharedRendererScene;
class Texture;
struct CameraRenderMatrices;
struct CullResults;
struct ImageFilter;
struct ShaderPassContext;

// The camera's render path, over a camera: from culled results to a finished image in its target.

// The main render of culled results: script messages, depth textures, targets and built-in values,
// then the render loop of the camera's rendering path. Without matrices the camera's own; the
// flags are Camera::RenderFlags.
void RenderCamera(Camera& camera, CullResults& results, ShaderPassContext& state, const CameraRenderMatrices* matrices, int flags);
// Culls and renders the camera in the registry's loop, unless it disables itself while culling.
void RenderCameraForRegistry(Camera& camera);
// Culls and renders the camera now, outside the registry's loop; the device state is kept.
void RenderCameraStandalone(Camera& camera, int flags, Shader* replacementShader, const char* replacementTag);
// Renders the faces in the mask into a readable ARGB32 or RGB24 cube map or a cube render texture,
// each culled with the callback; false (with an error) for other targets.
bool RenderCameraToCubemap(Camera& camera, Texture* target, int faceMask, CullingCallback callback, void* callbackData);
// Targets, viewport, matrices and built-in shader values for the camera.
void SetupCameraRender(Camera& camera, ShaderPassContext& state, const CameraRenderMatrices& matrices, int flags);
// The same with freshly computed matrices, for render loops putting the camera's state back.
void SetupCameraRenderForLoops(Camera& camera, ShaderPassContext& state);
// Image filters of the script components on the camera's game object.
void AddCameraImageFilter(Camera& camera, const ImageFilter& filter);
void RemoveCameraImageFilter(Camera& camera, const ImageFilter& filter);
// Runs the filters after opaque geometry or, at the end of the render, after everything; the
// second also copies the image into the target texture when the camera drew elsewhere.
void RunCameraImageFilters(Camera& camera, ShaderPassContext& state, bool opaquePass);
// Clears the current target the way the camera's clear flags say.
void ClearCamera(Camera& camera, bool colorOnly);
void RenderCameraSkybox(Camera& camera);
void RenderCameraDepthTextures(Camera& camera, CullResults& results, SharedRendererScene& scene, ShaderPassContext& state);
void ReleaseCameraPerRenderResources(Camera& camera);
