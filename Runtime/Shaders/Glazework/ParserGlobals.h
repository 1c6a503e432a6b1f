#pragma once
#include <cstdint>
#include <string>

// Process-wide state of shader loading. Loads never overlap, so nothing here is locked.

// The name of the shader being (or last) loaded, used in load messages.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// The LOD limit of shaders that set none of their own; the largest int32 until changed.
int32_t GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int32_t lod);
// The first call after start-up (or after the graphics cleanup) sets the limit to the largest
// int32; later calls do nothing.
void InitGlobalMaximumShaderLOD();
// Lets the next InitGlobalMaximumShaderLOD set the limit again and frees the current name.
void ParserGlobalsGraphicsCleanup();
