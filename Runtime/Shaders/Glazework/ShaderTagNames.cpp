/*
 * Maps tag texts to small integer ids through one ordered, case-ignoring map that is created on
 * first need and lives until Destroy. Built-in texts go in first, through the same call as later
 * ones.
 */
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"

#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
struct IgnoreCaseLess
{
    bool operator()(const std::string& a, const std::string& b) const { return CompareIgnoreCase(a.c_str(), b.c_str()) < 0; }
};
using TagIds = std::map<std::string, ShaderTagNameId, IgnoreCaseLess>;

TagIds* s_Tags = nullptr;

// The position in this array becomes the id, so the order must match BuiltinTag: "QUEUE" is the
// eighth entry and gets id 7, which is kQueue.
const char* const kBuiltinTags[ShaderTagNames::kBuiltinCount] = {
    "LIGHTMODE", "SHADOWCASTER", "SHADOWCOLLECTOR", "Vertex", "VertexLM", "VertexLMRGBM", "true",
    "QUEUE", "REQUIREOPTIONS", "FORCENOSHADOWCASTING", "IGNOREPROJECTOR", "SHADOWSUPPORT", "PASSFLAGS",
};
}

void ShaderTagNames::RegisterBuiltins()
{
    if (s_Tags != nullptr)
        return;
    // Set before the loop, because GetOrAddID calls back into this function while s_Tags is null.
    s_Tags = QUORL_NEW(TagIds, kMemShader);
    for (const char* text : kBuiltinTags)
        GetOrAddID(text);
}

void ShaderTagNames::Destroy()
{
    QUORL_DELETE(s_Tags, kMemShader);
    s_Tags = nullptr;
}

ShaderTagNameId ShaderTagNames::GetOrAddID(const char* text)
{
    if (s_Tags == nullptr)
        RegisterBuiltins();
    const auto found = s_Tags->find(text);
    if (found != s_Tags->end())
        return found->second;
    // Taken before the insertion, so with 13 built-ins present the first new text gets id 13.
    const ShaderTagNameId id = ShaderTagNameId(s_Tags->size());
    s_Tags->emplace(text, id);
    return id;
}

// Scans the whole map, which is keyed by text. The spelling returned is the one registered first:
// an id obtained with "Queue" gives back "QUEUE".
const char* ShaderTagNames::GetName(ShaderTagNameId id)
{
    if (s_Tags != nullptr)
        for (const auto& entry : *s_Tags)
            if (entry.second == id)
                return entry.first.c_str();
    return "<unknown tag>";
}
