#pragma once
#include <cstdint>

class CommandBufferEventLists;
class RenderingCommandBuffer;
class RenderNodeQueue;
class RenderTexture;
struct CameraRenderLoopState;
struct ShaderPassContext;

// The walks over a buffer's packed commands. Each command starts at a multiple of 4 with its
// int32 type; its payload follows the type, or starts at the next multiple of 8 for commands
// holding pointers. Render-target ids are {instance id, built-in type, name id}: type 1 is the
// active colour target 0, 2 to 15 the camera's built-in texture of that slot, anything else the
// texture of the instance id (name id -1) or the temporary of the name id. Every command is
// checked to lie inside the data before it is read; one that does not, like an unknown type, ends
// the walk with a message. Main thread only.

// Resolves object references, makes the temporaries and fills the prepared fields (null where a
// reference does not resolve, so execution skips the command). The camera's built-in textures
// are taken from the state when one is given.
void PrepareCommandBuffer(RenderingCommandBuffer& buffer, ShaderPassContext& context, RenderNodeQueue* queue,
                          const CameraRenderLoopState* camera);
// Runs the prepared commands against the main device, restoring its matrices and, when a command
// changed them, its render targets.
void ExecuteCommandBuffer(RenderingCommandBuffer& buffer, ShaderPassContext& context, RenderNodeQueue* queue);
// The shadow-pass form: only global values, temporaries as global textures and render-target
// resolution; nothing is drawn or bound. Does nothing unless the buffer's shadow-pass flag is set.
void ExecuteCommandBufferGlobals(RenderingCommandBuffer& buffer, ShaderPassContext& context);

void PrepareEventCommandBuffers(const CommandBufferEventLists& lists, int event, ShaderPassContext& context,
                                RenderNodeQueue* queue, const CameraRenderLoopState* camera);
void ExecuteEventCommandBuffers(const CommandBufferEventLists& lists, int event, ShaderPassContext& context,
                                RenderNodeQueue* queue);
// Prepares, then executes, every buffer of the event's list.
void RunEventCommandBuffers(const CommandBufferEventLists& lists, int event, ShaderPassContext& context,
                            RenderNodeQueue* queue, const CameraRenderLoopState* camera);
// The camera's buffers of the event, with the global pass context and the render's nodes.
void RunCameraEvent(CameraRenderLoopState& state, int event);
void ExecuteEventCommandBuffersGlobals(const CommandBufferEventLists& lists, int event, ShaderPassContext& context);
// After the camera or light finished: temporaries back to the pool, acquired materials released.
void ReleaseCommandBufferResources(const CommandBufferEventLists& lists);

// The texture of a render-target id into `texture` (which holds the one prepared for the instance
// id); false, with a message naming the buffer and the operation, when it is missing.
bool ResolveRenderTarget(const RenderingCommandBuffer& buffer, int32_t builtinType, int32_t nameID, const char* operation,
                         RenderTexture*& texture);
