#pragma once

class Material;
class RenderTexture;
struct DeferredLoopState;
struct ReflectionProbeRecord;
struct RenderSurfaceRef;
struct ShaderPassContext;

// Built-in render-texture slot of the reflections buffer.
constexpr int kBuiltinSlotReflections = 14;

// The deferred-reflections material when the graphics settings turn the stage on (a shader of
// at least one pass, mode not 0); null otherwise.
Material* GetDeferredReflectionsMaterial();
// Probe a is drawn before b: lower importance first (a missing probe counts 1), then the larger
// box (a missing probe counts 0), so the important and small probes end up on top.
bool CompareReflectionProbes(const ReflectionProbeRecord* a, const ReflectionProbeRecord* b);
// Fills "Deferred Reflections" (slot 14): the scene's default reflection over the whole screen,
// then every probe's box blended over it. Null, with an error, when the buffer cannot be had.
RenderTexture* RenderDeferredReflections(const DeferredLoopState& loop, ShaderPassContext& passContext, Material& material);
// Combines the buffer into the lighting target with the material's second pass, when it has one.
void CompositeReflections(const DeferredLoopState& loop, ShaderPassContext& passContext, Material& material, RenderTexture* buffer,
                          RenderSurfaceRef* lightingColor);
