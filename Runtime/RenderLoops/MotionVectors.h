#pragma once

class RenderLoopContext;

// The camera's built-in render-texture slot that holds its motion vectors during the frame.
constexpr int kBuiltinSlotMotionVectors = 15;

// Renders the screen-space motion of the context's camera into a two-channel half-float texture:
// first the camera's own motion (a full-screen pass reprojecting depth with last frame's
// view-projection), then each opaque object with motion vectors switched on that has its own
// "MOTIONVECTORS" pass, moved since last frame, or takes its motion from last frame's skinned
// vertices. The texture goes into slot 15 and the global texture "_CameraMotionVectorsTexture".
// Does nothing without the graphics settings' motion-vector shader (supported, three passes).
void RenderMotionVectors(RenderLoopContext& context);
