#pragma once

// The GL libraries (glvnd's front ends: libOpenGL, then libGLESv2), opened on first use rather than
// linked, so that a run that renders nothing (-nographics) never maps them. Their functions
// dispatch to whichever context is current, of either API.

// The function of that name, or null when neither library has it (or neither could be loaded; the
// first call logs why).
void* FindGlFunction(const char* name);
