#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Shaders/Glazework/PassLightMode.h"
#include "Runtime/Shaders/Glazework/PassState.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"

class GrabPassTextureCache;

namespace Glazework
{
enum PassKind : int32_t
{
    kPassNormal = 0,
    kPassUsePlaceholder = 1,  // stands for a pass of another shader until it is resolved
    kPassGrab = 2,
};

// Pass flags.
enum PassFlags : int32_t
{
    kPassFlagSoftVegetation = 1,
    kPassFlagOnlyDirectional = 2,
};

// One pass of a shader: render state, tags and GPU programs. Shared by reference count between
// the sub-shaders that use it (use-passes and fallback copies).
class Pass
{
public:
    // A pass with one reference.
    static Pass* Create(PassKind kind);
    void AddRef() { ++m_RefCount; }
    // Drops a reference; the last destroys the pass.
    void Release();
    int32_t GetRefCount() const { return m_RefCount; }

    // Light mode and pass flags from the tags.
    void SetupLightMode();
    // Whether the device can run the pass; a normal pass without vertex or fragment program
    // prints why it cannot.
    bool IsSupported() const;

    // Sets up the device for a draw with the pass: programs for the keywords in force, their
    // values and the render state. The vertex variant's channel binding, or null (no vertex
    // variant, grab pass, use-pass placeholder). Counts one pass application. A grab pass goes
    // through the calling render loop's grab cache when it passes one.
    const VertexChannelBinding* Apply(uint32_t stateKey, const ShaderPropertySheet* materialSheet,
                                      const ShaderPassContext& context, const Shader* shader, int32_t passIndex,
                                      GrabPassTextureCache* grabCache, StageVariants* outVariants);

    // The hash of the pass, the keywords and the current values of the parameters their
    // variants read.
    uint32_t ComputeParameterHash(const ShaderKeywordSet& keywords, const ShaderPropertySheet* materialSheet,
                                  const ShaderPassContext& context);

    PassKind GetKind() const { return m_Kind; }
    PassLightMode GetLightMode() const { return PassLightMode(state.lightMode); }
    int32_t GetPassFlags() const { return m_PassFlags; }

    PassState state;
    std::string name;  // upper case, as the loader stores it
    ShaderTagMap tags;
    int32_t grabTextureName = -1;  // -1: the shared default grab texture
    // Property ids the programs and the stencil reference read, sorted, each once.
    dynamic_array<int32_t> properties = dynamic_array<int32_t>(kMemDynamicArray);

    // Use Create and Release.
    explicit Pass(PassKind kind) : m_Kind(kind) {}
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

private:
    PassKind m_Kind;
    int32_t m_RefCount = 1;
    int32_t m_PassFlags = 0;
};
}
