#pragma once
#include <cstdint>

#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

// What pass application reads besides the material: the keywords in force and a sheet of
// properties. One global instance holds the global shader properties and keywords.
struct ShaderPassContext
{
    uint64_t stateWord = 0;
    ShaderKeywordSet keywords;
    ShaderPropertySheet properties;
    bool flagA = true;
    bool flagB = false;
    // Set while a command buffer executes.
    bool commandBufferExecuting = false;

    explicit ShaderPassContext(MemoryLabel label = kMemShader) : properties(label) {}
    void Assign(const ShaderPassContext& other);
};

// Made at graphics start-up, destroyed at graphics shutdown.
void CreateGlobalShaderPassContext();
void DestroyGlobalShaderPassContext();
bool HasGlobalShaderPassContext();
ShaderPassContext& GetGlobalShaderPassContext();
