/*
 * Maps each keyword name to a small index by using the map's size as the next free number. Create
 * builds the map and fills it through GetOrCreate, the same path later names take, and Destroy
 * frees the names before the map. The shared pointer is null outside that span, which Exists and
 * GetCount tolerate but GetOrCreate does not.
 */
#include "Runtime/Shaders/ShaderKeywordMap.h"

#include <cstring>
#include <map>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

namespace
{
// Without this the map would order its char pointers by address, and equal names held in different
// buffers would not match.
struct ByteLess
{
    // strcmp compares as unsigned bytes, a proper prefix first.
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
using KeywordIndices = std::map<const char*, int32_t, ByteLess>;

KeywordIndices* s_Keywords = nullptr;

const char* const kBuiltinKeywords[ShaderKeywordMap::kBuiltinKeywordCount] = {
    "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE", "SHADOWS_DEPTH", "SHADOWS_SCREEN",
    "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_SINGLE_CASCADE", "LIGHTMAP_OFF",
    "LIGHTMAP_ON", "DIRLIGHTMAP_COMBINED", "DIRLIGHTMAP_SEPARATE", "DYNAMICLIGHTMAP_OFF", "DYNAMICLIGHTMAP_ON",
    "FOG_LINEAR", "FOG_EXP", "FOG_EXP2", "_EMISSION", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "QUORL_HDR_ON",
    "LOD_FADE_PERCENTAGE", "LOD_FADE_CROSSFADE", "INSTANCING_ON", "ETC1_EXTERNAL_ALPHA",
};

void LogKeywordOverflow(const char* name)
{
    std::string text = "Maximum number (128) of shader keywords exceeded, keyword ";
    text += name;
    text += " will be ignored.\nYou will have to delete some shaders or make them use less keywords.\n"
            "Keywords used in project now:";
    for (const auto& entry : *s_Keywords)
    {
        text += ' ';
        text += entry.first;
    }
    PostLogMessageOnce(text.c_str(), kLogModeScriptingError);
}
}

void ShaderKeywordMap::Create()
{
    if (s_Keywords != nullptr)
        return;
    // The map starts empty, so the table's order fixes the indices: SPOT gets 0, DIRECTIONAL 1,
    // ETC1_EXTERNAL_ALPHA 27.
    s_Keywords = QUORL_NEW(KeywordIndices, kMemShader);
    for (const char* name : kBuiltinKeywords)
        GetOrCreate(name);
}

void ShaderKeywordMap::Destroy()
{
    if (s_Keywords == nullptr)
        return;
    // The keys are copies this map owns, made in GetOrCreate. The map's own deletion would free
    // only its nodes.
    for (auto& entry : *s_Keywords)
        QUORL_FREE(kMemShader, const_cast<char*>(entry.first));
    QUORL_DELETE(s_Keywords, kMemShader);
    s_Keywords = nullptr;
}

bool ShaderKeywordMap::Exists()
{
    return s_Keywords != nullptr;
}

int ShaderKeywordMap::GetCount()
{
    return s_Keywords != nullptr ? int(s_Keywords->size()) : 0;
}

int32_t ShaderKeywordMap::GetOrCreate(const char* name)
{
    auto found = s_Keywords->find(name);
    if (found != s_Keywords->end())
        return found->second;
    // Entries are never removed singly, so the size is the next unused index: with 28 names
    // registered, the next new one gets 28.
    int32_t count = int32_t(s_Keywords->size());
    if (count >= ShaderKeywordSet::kMaxKeywords)
    {
        LogKeywordOverflow(name);
        return ShaderKeywordSet::kMaxKeywords - 1;
    }
    size_t size = std::strlen(name) + 1;
    // The caller's buffer may be reused right after the call, as ParseFromString does with its
    // scratch, so the key must be a copy.
    char* copy = static_cast<char*>(QUORL_MALLOC(kMemShader, size));
    std::memcpy(copy, name, size);
    s_Keywords->emplace(copy, count);
    return count;
}
