/*
 * Finds shaders by name, both for general lookups and for a shader being parsed that refers to
 * others. NameToObjectMap keeps the stored shader-to-name map and a reverse index built from it,
 * which has to be rebuilt whenever the map changes. FindShaderForParse either searches the given
 * dependency list or asks the mapper and records what it found.
 */
#include "Runtime/Shaders/ScriptMapper.h"

#include <algorithm>
#include <string>

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Shader.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ScriptMapper)
QUORL_IMPLEMENT_TRANSFER(ScriptMapper)

namespace
{
// The hide flags the engine gives its internal objects; such a shader yields to a project's own.
constexpr int kHiddenUnsavedFlags = 61;

// Parsing a found shader is a nested load: it must not disturb the name of the shader being loaded.
class CurrentShaderNameScope
{
public:
    CurrentShaderNameScope() : m_Saved(GetCurrentShaderName()) {}
    ~CurrentShaderNameScope() { SetCurrentShaderName(m_Saved); }
    CurrentShaderNameScope(const CurrentShaderNameScope&) = delete;
    CurrentShaderNameScope& operator=(const CurrentShaderNameScope&) = delete;

private:
    // A copy rather than a reference, because a nested parse can overwrite the global name before
    // the destructor puts it back.
    std::string m_Saved;
};

void MakeReady(Shader& shader)
{
    if (!shader.NeedsParse())
        return;
    CurrentShaderNameScope keepName;
    shader.ParseIfNeeded();
}

bool HasParsedName(Shader& shader, const char* name, const char* currentName)
{
    // The parsed name is only up to date after a pending parse, so this must come before
    // GetParsedName.
    MakeReady(shader);
    const EngineString& parsedName = shader.GetParsedName();
    return parsedName == name || (currentName != nullptr && parsedName == currentName);
}

Shader* FindInDependencies(const char* name, const dynamic_array<int32_t>& dependencies)
{
    // The given and the current name are tested together, so list order decides between them.
    // FindShader instead tries the exact name on all shaders first.
    const char* currentName = GetLegacyShaderName(name);
    for (int32_t id : dependencies)
    {
        Shader* shader = PPtr<Shader>(id).Get();
        if (shader != nullptr && HasParsedName(*shader, name, currentName))
            return shader;
    }
    return nullptr;
}
}

Shader* NameToObjectMap::Find(const char* name) const
{
    Shader* result = nullptr;
    const auto range = m_NameIndex.equal_range(EngineString(name));
    for (auto it = range.first; it != range.second; ++it)
    {
        Shader* candidate = it->second.Get();
        if (candidate == nullptr)
            continue;
        // All bits of the mask must be set to count as hidden. With hidden A, project B and hidden
        // C in that order, A is taken first, B replaces it and C is passed over; with only A and
        // C, A stays.
        if (result == nullptr || (candidate->GetHideFlags() & kHiddenUnsavedFlags) != kHiddenUnsavedFlags)
            result = candidate;
    }
    return result;
}

void NameToObjectMap::Add(Shader* shader, const char* name)
{
    // emplace does not overwrite: a shader already in the map keeps its earlier name.
    m_ObjectToName.emplace(PPtr<Shader>(shader->GetInstanceID()), EngineString(name));
    RebuildNameIndex();
}

void NameToObjectMap::RebuildNameIndex()
{
    m_NameIndex.clear();
    for (const auto& [shader, name] : m_ObjectToName)
        m_NameIndex.emplace(name, shader);
}

ScriptMapper* ScriptMapper::Get()
{
    return static_cast<ScriptMapper*>(GetManagerTable().Get(kManagerTableSlot));
}

Shader* ScriptMapper::FindShader(const char* name) const
{
    if (Shader* shader = m_Shaders.Find(name))
        return shader;
    const char* currentName = GetLegacyShaderName(name);
    return currentName != nullptr ? m_Shaders.Find(currentName) : nullptr;
}

Shader* FindShaderForParse(const char* name, dynamic_array<int32_t>& dependencies, bool useList)
{
    CurrentShaderNameScope keepName;
    if (useList)
        return FindInDependencies(name, dependencies);
    const ScriptMapper* mapper = ScriptMapper::Get();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    if (shader == nullptr)
        return nullptr;
    MakeReady(*shader);
    const int32_t id = shader->GetInstanceID();
    // The ID is added once only, however often the parsed shader names the same dependency.
    if (std::find(dependencies.begin(), dependencies.end(), id) == dependencies.end())
        dependencies.push_back(id);
    return shader;
}
