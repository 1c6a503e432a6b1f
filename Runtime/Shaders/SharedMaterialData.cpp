/*
 * Holds a material's drawing data and applies passes with it. ApplyPassWithKeywords widens the
 * context's keywords for one call and then shares ApplyPass, which hands the state key and
 * property sheet to the pass. Copies duplicate the data but not the reference count.
 */
#include "Runtime/Shaders/SharedMaterialData.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/ShaderPassContext.h"

SharedMaterialData::SharedMaterialData() : properties(kMemMaterial)
{
}

// The base is default-constructed on purpose: copying the other object's count would tie this
// copy's lifetime to references it does not have.
SharedMaterialData::SharedMaterialData(const SharedMaterialData& other)
    : ThreadSharedObject()
    , shader(other.shader)
    , properties(kMemMaterial, other.properties)
    , keywords(other.keywords)
    , shadowCasterHash(other.shadowCasterHash)
    , stateKey(other.stateKey)
    , propertiesBuilt(other.propertiesBuilt)
    , hashesDirty(other.hashesDirty)
    , owner(other.owner)
    , tags(other.tags)
{
}

void SharedMaterialData::Release()
{
    if (DropReference())
        QUORL_DELETE(this, kMemMaterial);
}

const VertexChannelBinding* SharedMaterialData::ApplyPass(const ShaderPassContext& context, const Shader* passShader,
                                                          Glazework::Pass& pass, int32_t passIndex,
                                                          GrabPassTextureCache* grabCache) const
{
    return pass.Apply(stateKey, &properties, context, passShader, passIndex, grabCache, nullptr);
}

const VertexChannelBinding* SharedMaterialData::ApplyPassWithKeywords(ShaderPassContext& context, const Shader* passShader,
                                                                      Glazework::Pass& pass, int32_t passIndex,
                                                                      GrabPassTextureCache* grabCache) const
{
    // Must come before the union, since it saves the keywords as they are now. Its destructor runs
    // after the pass is applied, so the material's keywords do not leak into later draws.
    ShaderKeywordsRestorer restoreKeywords(context);
    context.keywords.Union(keywords);
    return ApplyPass(context, passShader, pass, passIndex, grabCache);
}

ShaderKeywordsRestorer::ShaderKeywordsRestorer(ShaderPassContext& context) : m_Context(context), m_Saved(context.keywords)
{
}

ShaderKeywordsRestorer::~ShaderKeywordsRestorer()
{
    m_Context.keywords = m_Saved;
}
