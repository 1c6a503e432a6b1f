#pragma once
#include "Classes/Quorl/DisplaySurface.h"

// The Metal flavour of the display surfaces. Called on the main thread, except the frame's begin,
// end and present, which the Metal device runs on its own thread.

// Metal surfaces always multisample when asked.
void InitRenderingMTL();
// The layer set up for the surface's device and pixel format (sRGB or not).
void CreateScreenSurfaceMTL(QuorlDisplaySurfaceMTL& surface);
void DestroyScreenSurfaceMTL(QuorlDisplaySurfaceMTL& surface);
// The off-screen target (when the rendering size is not the screen's) and the multisampled one.
void CreateTargetSurfaceMTL(QuorlDisplaySurfaceMTL& surface);
void DestroyTargetSurfaceMTL(QuorlDisplaySurfaceMTL& surface);
// Depth and stencil of the rendering size, always (the depth switch is not Metal's).
void CreateDepthSurfaceMTL(QuorlDisplaySurfaceMTL& surface);
void DestroyDepthSurfaceMTL(QuorlDisplaySurfaceMTL& surface);
// The engine's records: the target (or a placeholder the drawable is attached to every frame),
// depth, and placeholders for the screen's buffer.
void BindEngineSurfacesMTL(QuorlDisplaySurfaceMTL& surface);
void ReleaseEngineSurfacesMTL(QuorlDisplaySurfaceMTL& surface);
// Takes the frame's drawable and points the engine's colour surface (or, with a target, the
// screen's record) at it; without a drawable the frame renders nowhere.
void BeginFrameMTL(QuorlDisplaySurfaceMTL& surface);
void EndFrameMTL(QuorlDisplaySurfaceMTL& surface);
// Scales the target onto the drawable, then schedules the drawable on the device's command buffer.
void PreparePresentMTL(QuorlDisplaySurfaceMTL& surface);
void PresentScreenMTL(QuorlDisplaySurfaceMTL& surface);
