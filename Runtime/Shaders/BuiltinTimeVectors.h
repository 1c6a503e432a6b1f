#pragma once
#include "Runtime/GfxDevice/BuiltinShaderState.h"

// The engine-provided time and colour-space vectors every shader can read by name ("_Time",
// "_SinTime", "_CosTime", "_PiTime", "quorl_DeltaTime" and the four "quorl_ColorSpace..."
// constants), kept in the device's built-in vector block.
struct ShaderTimeInput
{
    double time = 0.0;
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    bool linearColorSpace = false;
};

// Writes the nine vectors. Delta times are clamped to 0.005..0.2.
void SetBuiltinTimeVectors(BuiltinShaderState& builtins, const ShaderTimeInput& input);
// Refreshes them from the time manager and the project's colour space; an explicit time of 0 or
// more replaces the time manager's.
void RefreshBuiltinTimeVectors(BuiltinShaderState& builtins, float explicitTime);
// The same in the main device, when there is one. Graphics start-up and every camera's rendering
// call it.
void RefreshBuiltinTimeVectors(float explicitTime = -1.0f);
