/*
 * Describes the global managers file object by object, each manager under a fixed path ID. The
 * external files are added first, because the indices returned for the default resources and the
 * game's resource file go into the references the managers hold. Helpers add a manager once and
 * can reach it again through Fields with the same ID. The container, the prefab dependencies and
 * the shader warm-up are read from the ResourceFile as it stands, so it must be fully described
 * before this runs.
 */
#include "Tools/ContentGenerator/GameManagers.h"

#include "Game/Content/ContentNames.h"
#include "Game/FirstPass/FirstPassImage.h"
#include "Game/GameImage.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "Tools/ContentGenerator/ResourceFile.h"

namespace
{
constexpr int kLayerCount = 32;

// The built-in shaders the graphics settings name, by their path IDs in the default resources.
struct BuiltinShaderSetting
{
    const char* field;
    int64_t pathID;
};
// The field names are written as they stand into GraphicsSettings, and the IDs only make sense
// together with the default resources' external index.
constexpr BuiltinShaderSetting kBuiltinShaders[] = {{"m_LightHalo", 420}, {"m_LensFlare", 421},      {"m_LegacyDeferred", 740},
                                                    {"m_ScreenSpaceShadows", 880}, {"m_DepthNormals", 1000}, {"m_MotionVectors", 1001}};

FileDescription::Value Strings(FileDescription& file, std::initializer_list<const char*> texts)
{
    FileDescription::Value list = file.Array();
    for (const char* text : texts)
        list.PushBack(file.Text(text), file.Allocator());
    return list;
}

void DescribePlayerSettings(FileDescription& file)
{
    FileDescription::Value& fields = file.AddObject(1, "PlayerSettings");
    file.Set(fields, "defaultScreenOrientation", static_cast<int64_t>(kScreenOrientationLandscapeLeft));
    file.Set(file.Fields(1), "productName", "Quorl");
}

void DescribeTagManager(FileDescription& file)
{
    // A layer's number is its index in this list, so unnamed layers still take an empty entry.
    // Leaving them out would move each later name to a lower number.
    FileDescription::Value layers = file.Array();
    for (int layer = 0; layer < kLayerCount; ++layer)
    {
        const char* name = layer == Content::Layers::kScreen ? Content::Layers::kScreenName
                           : layer == Content::Layers::kWorld ? Content::Layers::kWorldName
                           : layer == Content::Layers::kPickup ? Content::Layers::kPickupName
                                                                : "";
        layers.PushBack(file.Text(name), file.Allocator());
    }
    file.Set(file.AddObject(3, "TagManager"), "layers", std::move(layers));
}

// The game's shaders are warmed up at start-up, so no frame of play makes a device program.
void DescribeGraphicsSettings(FileDescription& file, int32_t defaultResources, int32_t resourcesFile, int64_t shaderWarmUp)
{
    file.AddObject(7, "GraphicsSettings");
    // Zero stands for a resource file without a warm-up object. The field is then not set at all,
    // rather than set to a list holding an empty reference.
    if (shaderWarmUp != 0)
    {
        FileDescription::Value preloaded = file.Array();
        preloaded.PushBack(file.Ref(shaderWarmUp, resourcesFile), file.Allocator());
        file.Set(file.Fields(7), "m_PreloadedShaders", std::move(preloaded));
    }
    for (const BuiltinShaderSetting& setting : kBuiltinShaders)
    {
        // Each entry becomes an object of its own under the setting's field. The first, for
        // example, gives m_LightHalo a mode of 1 and a reference to object 420 in the default
        // resources, not in the game's resource file.
        FileDescription::Value shader = file.Object();
        file.Set(shader, "m_Mode", static_cast<int64_t>(1));
        file.Set(shader, "m_Shader", file.Ref(setting.pathID, defaultResources));
        file.Set(file.Fields(7), setting.field, std::move(shader));
    }
}

void DescribeBuildSettings(FileDescription& file, const std::vector<std::string>& scenes)
{
    // The order of the scenes is kept as given, and it has to agree with the numbering of the
    // level files written beside this one.
    FileDescription::Value list = file.Array();
    for (const std::string& scene : scenes)
        list.PushBack(file.Text(scene), file.Allocator());
    file.Set(file.AddObject(11, "BuildSettings"), "scenes", std::move(list));
    // The release build; the player's debug-build switch runs it either way.
    file.Set(file.Fields(11), "isDebugBuild", false);
    FileDescription::Value apis = file.Array();
    apis.PushBack(11, file.Allocator()).PushBack(8, file.Allocator());
    file.Set(file.Fields(11), "m_GraphicsAPIs", std::move(apis));
}

// The player looks resources up by their path in lower case, the form the container keeps.
std::string LowerCase(const std::string& text)
{
    std::string lower = text;
    // Only the ASCII letters A to Z change, whatever the locale: "Menu/Title2" becomes
    // "menu/title2", and the bytes of other characters pass through untouched. Paths that differ
    // only in case come out as the same key.
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// Makes one record per prefab root: a reference to the root and a list of references to what it
// depends on. Both sides carry resourcesFile, since the objects live in that file and not in the
// one being described. A root with no dependencies keeps its record, with an empty list.
FileDescription::Value DependentAssets(FileDescription& file, int32_t resourcesFile, const ResourceFile& resources)
{
    FileDescription::Value records = file.Array();
    for (const auto& [root, dependencies] : resources.PrefabDependencies())
    {
        FileDescription::Value list = file.Array();
        for (int64_t dependency : dependencies)
            list.PushBack(file.Ref(dependency, resourcesFile), file.Allocator());
        FileDescription::Value record = file.Object();
        file.Set(record, "m_Object", file.Ref(root, resourcesFile));
        file.Set(record, "m_Dependencies", std::move(list));
        records.PushBack(record, file.Allocator());
    }
    return records;
}

void DescribeResourceManager(FileDescription& file, int32_t resourcesFile, const ResourceFile& resources)
{
    // Each entry pairs a lower-case path, as "first", with a reference to its object, as "second".
    // The path IDs are those the ResourceFile assigned, so they mean nothing without the
    // resourcesFile index.
    FileDescription::Value container = file.Array();
    for (const auto& [path, pathID] : resources.Container())
    {
        FileDescription::Value entry = file.Object();
        file.Set(entry, "first", LowerCase(path));
        file.Set(entry, "second", file.Ref(pathID, resourcesFile));
        container.PushBack(entry, file.Allocator());
    }
    file.Set(file.AddObject(13, "ResourceManager"), "m_Container", std::move(container));
    file.Set(file.Fields(13), "m_DependentAssets", DependentAssets(file, resourcesFile, resources));
}
}

void DescribeGlobalGameManagers(FileDescription& file, const ResourceFile& resources, const std::vector<std::string>& scenes)
{
    const int32_t defaultResources = file.AddExternal("library/quorl default resources");
    // The index isn't kept, because no reference made here points into this file.
    file.AddExternal("globalgamemanagers.assets");
    const int32_t resourcesFile = file.AddExternal(ResourceFile::kFileName);
    DescribePlayerSettings(file);
    file.AddObject(2, "InputManager");
    DescribeTagManager(file);
    file.AddObject(4, "AudioManager");
    // These are the same three images, in the same order, that StartContentScripting starts.
    file.Set(file.AddObject(6, "MonoManager"), "m_AssemblyNames", Strings(file, {kQuorlEngineImage, kGameFirstPassImage, kGameImage}));
    DescribeGraphicsSettings(file, defaultResources, resourcesFile, resources.ShaderWarmUp());
    file.AddObject(8, "TimeManager");
    // Coroutine waits and delayed destroys are calls it holds until they fall due.
    file.AddStatelessObject(9, "DelayedCallManager");
    file.AddObject(10, "PhysicsManager");
    DescribeBuildSettings(file, scenes);
    file.AddObject(12, "QualitySettings");
    DescribeResourceManager(file, resourcesFile, resources);
    // The ID decides which slot a manager fills, not the order of these calls: object 20 fills
    // slot 19, though object 5 is added after it.
    file.AddObject(20, "RuntimeInitializeOnLoadManager");
    // Every manager slot the engine registers is filled (slot i reads object i + 1), so none is
    // reported missing; the game uses no networking or online services, which stay idle and off.
    file.AddObject(5, "ScriptMapper");
    file.AddObject(14, "NetworkManager");
    file.AddStatelessObject(15, "MasterServerInterface");
    file.AddStatelessObject(21, "CloudWebServicesManager");
    file.AddObject(23, "QuorlConnectSettings");
}

void DescribeGlobalGameManagerAssets(FileDescription& file)
{
    // Adds the object under ID 1 and sets no fields on it. The bundle writer uses this same
    // description for the shared assets of both scenes.
    file.AddObject(1, "PreloadData");
}
