#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Shaders/Glazework/PassLightMode.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"

class Shader;
class ShaderPropertySheet;

namespace Glazework
{
class SubShader;

// How a shader lets its draws be batched.
enum BatchingMode : int32_t
{
    kBatchingAllowed = 0,
    kBatchingDisabled = 1,
    kBatchingDisabledWhileLodFading = 2,
};

// A dependency the shader text names: a name and the shader it stands for.
struct ShaderDependency
{
    std::string name;
    std::string shaderName;
};

// A shader's text as the runtime draws it: sub-shaders in order of preference (its own, then
// copies of its fallback's), the one in use, per render path the one serving it, and what the
// active one says about queue, projectors and batching.
class ParsedShader
{
public:
    ParsedShader();
    ~ParsedShader();
    ParsedShader(const ParsedShader&) = delete;
    ParsedShader& operator=(const ParsedShader&) = delete;

    // Summarises the sub-shaders, then chooses the active one and one per render path within
    // the LOD limit and reads the active one's tags.
    void PostLoad();
    // The tag's value in the active sub-shader, or (activeOnly false) in the first sub-shader
    // that has it; -1 when none.
    ShaderTagNameId GetTag(ShaderTagNameId tag, bool activeOnly) const;
    int32_t GetRenderQueue(int32_t subShaderIndex) const;
    // A new sheet holding a copy of the default properties.
    ShaderPropertySheet* CreatePropertySheet(MemoryLabel label) const;
    // Appends copies of the fallback shader's sub-shaders.
    void SetFallback(dynamic_array<int32_t>& dependencies, bool baked);
    // Looks the dependencies up, drops unsupported sub-shaders and collects the properties the
    // passes' render state reads.
    void ResolveDependencies(dynamic_array<int32_t>& dependencies, bool baked);
    void RemoveUnsupportedSubShaders();
    // Moves the unusable sub-shaders out of the list; they are destroyed by the next removal or
    // with the parsed shader.
    void MoveUnsupportedSubShaders();
    // Creates the passes' state objects for the material's state key.
    void PrepareStateObjects(uint32_t stateKey, const ShaderPropertySheet* materialSheet,
                             const ShaderPropertySheet* globalSheet);

    // Takes over the caller's reference to the sheet.
    void SetDefaultProperties(ShaderPropertySheet* sheet);
    const ShaderPropertySheet* GetDefaultProperties() const { return defaultProperties; }

    dynamic_array<SubShader*> subShaders = dynamic_array<SubShader*>(kMemShader);
    dynamic_array<SubShader*> removedSubShaders = dynamic_array<SubShader*>(kMemShader);
    int32_t renderPathSubShader[kRenderPathGroupCount];
    int32_t activeSubShader = 0;
    int32_t renderQueue = 2000;
    int32_t maximumLOD = -1;  // -1: the global maximum shader LOD
    bool ignoreProjector = false;
    BatchingMode batchingMode = kBatchingAllowed;
    bool usesClassicPaths = false;
    dynamic_array<int32_t> stateProperties = dynamic_array<int32_t>(kMemDynamicArray);
    std::string customEditorName;
    std::string fallbackName;
    std::vector<ShaderDependency> dependencies;

private:
    void ChooseSubShaders();
    void ReadActiveTags();

    ShaderPropertySheet* defaultProperties = nullptr;
};
}
