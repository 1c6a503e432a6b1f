#include "Runtime/Objects/BuildSettings.h"

#include <cstdio>
#include <string>

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Hash/PackVersionString.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

QUORL_IMPLEMENT_OBJECT_CLASS(BuildSettings)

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
    m_PackedVersion = PackVersionString(m_Version.c_str());
}

void BuildSettings::SetScenes(StringList scenes)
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
    const std::string wanted(name);
    for (size_t index = 0; index < m_Scenes.size(); ++index)
    {
        const std::string withoutExtension = StripPathExtension(std::string(m_Scenes[index].view()));
        if (CompareIgnoreCase(wanted.c_str(), GetLastPathComponent(withoutExtension).c_str()) == 0)
            return static_cast<int32_t>(index);
        // A scene without a folder is found by its file name only.
        const std::string belowFirstFolder = SkipFirstPathComponent(withoutExtension);
        if (!belowFirstFolder.empty() && CompareIgnoreCase(wanted.c_str(), belowFirstFolder.c_str()) == 0)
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

bool BuildSettings::GetIsDebugBuild() const
{
    const std::string value = GetCommandLineArgValue("debug-build");
    return value == "1" || (value != "0" && m_IsDebugBuild);
}

template<class TransferVisitor>
void BuildSettings::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Scenes, "scenes");
    transfer.Transfer(m_PreloadedPlugins, "preloadedPlugins");
    transfer.Transfer(m_EnabledVRDevices, "enabledVRDevices");
    transfer.Transfer(m_HasShadows, "hasShadows");
    transfer.Transfer(m_HasSoftShadows, "hasSoftShadows");
    transfer.Transfer(m_HasLocalLightShadows, "hasLocalLightShadows");
    transfer.Transfer(m_EnableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(m_IsDebugBuild, "isDebugBuild");
    transfer.Transfer(m_UsesOnMouseEvents, "usesOnMouseEvents");
    transfer.Transfer(m_HasClusterRendering, "hasClusterRendering");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Transfer(m_AuthToken, "m_AuthToken");
    m_RuntimeClassHashes.TransferAsMap(transfer, "runtimeClassHashes");
    m_ScriptHashes.TransferAsMap(transfer, "scriptHashes");
    transfer.Transfer(m_GraphicsAPIs, "m_GraphicsAPIs");
}

QUORL_IMPLEMENT_TRANSFER(BuildSettings)
