#include "Runtime/Objects/BuildSettings.h"

#include <cstdio>

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PackVersionString.h"

QUORL_IMPLEMENT_OBJECT_CLASS(BuildSettings)

namespace
{
char ToLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    }
    return true;
}

// The path without the text from its last "." when that dot lies in the last component.
std::string_view StripExtension(std::string_view path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

std::string_view LastComponent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Empty when the path has no folder.
std::string_view WithoutFirstComponent(std::string_view path)
{
    const size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}
}

BuildSettings::BuildSettings(MemoryLabel label)
    : GlobalGameManager(label)
    , m_Version("1.6.0")
    , m_GraphicsAPIs(kMemDynamicArray)
{
    RebuildDerivedValues();
}

BuildSettings* BuildSettings::Get()
{
    return static_cast<BuildSettings*>(GetManagerTable().Get(kManagerTableSlot));
}

void BuildSettings::OnPostLoad(int /*mode*/)
{
    RebuildDerivedValues();
}

void BuildSettings::RebuildDerivedValues()
{
    m_LevelNames.clear();
    m_LevelNames.reserve(m_Scenes.size());
    char name[32];
    for (size_t index = 0; index < m_Scenes.size(); ++index)
    {
        std::snprintf(name, sizeof(name), "level%d", static_cast<int>(index));
        m_LevelNames.emplace_back(name);
    }
    m_PackedVersion = PackVersionString(m_Version.view());
}

void BuildSettings::SetScenes(std::vector<EngineString> scenes)
{
    m_Scenes = std::move(scenes);
    RebuildDerivedValues();
}

EngineString BuildSettings::GetLevelPathName(int32_t buildIndex) const
{
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= m_LevelNames.size())
        return EngineString();
    return m_LevelNames[buildIndex];
}

int32_t BuildSettings::GetSceneIndex(std::string_view name) const
{
    for (size_t index = 0; index < m_Scenes.size(); ++index)
    {
        const std::string_view withoutExtension = StripExtension(m_Scenes[index].view());
        if (EqualsIgnoringCase(name, LastComponent(withoutExtension)))
            return static_cast<int32_t>(index);
        const std::string_view belowFirstFolder = WithoutFirstComponent(withoutExtension);
        if (!belowFirstFolder.empty() && EqualsIgnoringCase(name, belowFirstFolder))
            return static_cast<int32_t>(index);
    }
    return -1;
}

Hash128 BuildSettings::GetRuntimeClassHash(ClassID classID) const
{
    return m_RuntimeClassHashes.Find(classID);
}

Hash128 BuildSettings::GetScriptHash(const Hash128& scriptKey) const
{
    return m_ScriptHashes.Find(scriptKey);
}
