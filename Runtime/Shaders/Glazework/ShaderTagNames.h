#pragma once
#include <cstdint>
#include <map>

// Shader tag names and tag values share one id space.
using ShaderTagNameId = int32_t;
// A pass's or sub-shader's tags: name id to value id.
using ShaderTagMap = std::map<ShaderTagNameId, ShaderTagNameId>;

// The process-wide registry of tag texts. Texts compare ignoring ASCII case, so "LightMode" and
// "LIGHTMODE" share one id; ids count up from 0 in order of first registration. Built and read on
// the main thread while shaders load.
namespace ShaderTagNames
{
// The texts registered first, so their ids are fixed.
enum BuiltinTag : ShaderTagNameId
{
    kLightMode = 0,
    kShadowCaster = 1,
    kShadowCollector = 2,
    kVertex = 3,
    kVertexLM = 4,
    kVertexLMRGBM = 5,
    kTrue = 6,
    kQueue = 7,
    kRequireOptions = 8,
    kForceNoShadowCasting = 9,
    kIgnoreProjector = 10,
    kShadowSupport = 11,
    kPassFlags = 12,
    kBuiltinCount = 13,
};

// Creates the registry with the built-in texts; nothing when it exists.
void RegisterBuiltins();
void Destroy();
// The text's id; a new text gets the number of entries so far (the registry is created first
// when missing).
ShaderTagNameId GetOrAddID(const char* text);
// The text registered under the id, "<unknown tag>" when none has it.
const char* GetName(ShaderTagNameId id);
}

// The value id of a tag in the map, -1 when the map lacks the tag.
inline ShaderTagNameId FindTagValue(const ShaderTagMap& tags, ShaderTagNameId tag)
{
    const auto it = tags.find(tag);
    return it == tags.end() ? -1 : it->second;
}
