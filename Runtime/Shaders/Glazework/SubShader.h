#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"

namespace Glazework
{
class Pass;

// One way of drawing a shader: its passes (shared by reference count), tags, level of detail
// and what its passes add up to (render paths served, shadow casting, render queue).
class SubShader
{
public:
    SubShader() = default;
    // A copy shares the source's passes; the summary is reset until the copy is summarised.
    SubShader(const SubShader& source);
    SubShader& operator=(const SubShader&) = delete;
    // Drops a reference of every pass.
    ~SubShader();

    // Takes over the caller's reference.
    void AddPass(Pass* pass) { passes.push_back(pass); }
    int32_t GetPassCount() const { return int32_t(passes.size()); }

    // Appends every pass of the list with exactly that name to the sub-shader, with a reference
    // each.
    static void CollectPassesByName(const dynamic_array<Pass*>& source, const char* name, SubShader& out);
    // Drops the passes the device cannot run, together with the passes of the same light mode or
    // render path; false when the sub-shader is unusable as a whole.
    bool RemoveUnsupportedPasses();
    // The first pass whose LIGHTMODE is SHADOWCASTER, -1 when none.
    int32_t FindShadowCasterPass() const;
    // Fills the render-path mask, the flags, the shadow caster and the render queue.
    void SummarizePasses();

    dynamic_array<Pass*> passes = dynamic_array<Pass*>(kMemShader);
    ShaderTagMap tags;
    int32_t lod = 0;
    uint32_t renderPathMask = 0;  // bit g: a pass serves render-path group g
    bool hasForwardAdd = false;
    bool forwardBaseOnlyDirectional = false;
    bool forwardAddShadows = false;
    bool usesClassicPaths = false;
    bool castsShadows = true;
    int32_t shadowCasterPass = -1;
    int32_t renderQueue = -1;  // -1: no QUEUE tag

private:
    void RemovePassAt(size_t index);
};
}
