#pragma once

class Camera;
struct CameraCullingParameters;
struct CullResults;

// Culling a camera's view: "OnPreCull", then the renderer scene, the intermediate renderers and the
// LOD groups against the view; the visible renderers are left in the results.
void CullCamera(Camera& camera, const CameraCullingParameters& request, CullResults& results);
// With the lights, occlusion as the camera asks, and the stereo pair when asked.
void CullCameraForRegistry(Camera& camera, CullResults& results, bool stereo);
