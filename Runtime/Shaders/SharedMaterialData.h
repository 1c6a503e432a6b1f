#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Shaders/Glazework/PassState.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

class GrabPassTextureCache;
class Shader;
struct ShaderPassContext;
struct VertexChannelBinding;

namespace Glazework
{
class Pass;
}

// A material's built form, the part drawing reads: the property sheet, the keywords, the tags as
// ids and the hashes that let materials share render state and shadow casters. Render code holds
// references to it, possibly on other threads; the material never changes one that somebody else
// references, it changes a private copy instead.
class SharedMaterialData : public ThreadSharedObject
{
public:
    SharedMaterialData();
    // A copy with one reference.
    SharedMaterialData(const SharedMaterialData& other);
    SharedMaterialData& operator=(const SharedMaterialData&) = delete;
    // Frees the data with the Material label when the last reference goes.
    void Release() override;

    // Applies the pass with this data's state key and properties; a grab pass goes through the
    // calling render loop's grab cache when given.
    const VertexChannelBinding* ApplyPass(const ShaderPassContext& context, const Shader* shader, Glazework::Pass& pass,
                                          int32_t passIndex, GrabPassTextureCache* grabCache = nullptr) const;
    // The same with this data's keywords enabled in the context for the duration of the call.
    const VertexChannelBinding* ApplyPassWithKeywords(ShaderPassContext& context, const Shader* shader,
                                                      Glazework::Pass& pass, int32_t passIndex,
                                                      GrabPassTextureCache* grabCache = nullptr) const;

    Shader* shader = nullptr;
    ShaderPropertySheet properties;
    ShaderKeywordSet keywords;
    uint32_t shadowCasterHash = 0;
    uint32_t stateKey = 0;
    bool propertiesBuilt = false;
    bool hashesDirty = false;
    InstanceID owner = 0;
    ShaderTagMap tags;
};

// Puts the context's keyword set back when the scope ends, however it ends.
class ShaderKeywordsRestorer
{
public:
    explicit ShaderKeywordsRestorer(ShaderPassContext& context);
    ~ShaderKeywordsRestorer();
    ShaderKeywordsRestorer(const ShaderKeywordsRestorer&) = delete;
    ShaderKeywordsRestorer& operator=(const ShaderKeywordsRestorer&) = delete;

private:
    ShaderPassContext& m_Context;
    ShaderKeywordSet m_Saved;
};
