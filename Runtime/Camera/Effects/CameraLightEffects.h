#pragma once

class Camera;
struct CullResults;
struct ShaderPassContext;

// What a camera draws over its scene for the lights: their halos, then, when the camera has an
// enabled flare layer, their lens flares.
void RenderCameraLightEffects(Camera& camera, const CullResults& results, ShaderPassContext& context);
