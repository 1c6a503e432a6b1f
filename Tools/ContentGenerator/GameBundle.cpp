/*
 * Builds a game bundle by describing each serialized file in memory and writing it under the
 * bundle's Data folder. The resources are described before the managers, because the managers
 * refer to resource objects by the path IDs handed out there. Steps share one error string, and
 * the first failure ends the run with the files already written left in place.
 */
#include "Tools/ContentGenerator/GameBundle.h"

#include "Game/Content/ContentNames.h"
#include "Game/FirstPass/FirstPassImage.h"
#include "Game/GameImage.h"
#include "Game/GameImages.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "Tools/ContentGenerator/GameContent.h"
#include "Tools/ContentGenerator/GameManagers.h"
#include "Tools/ContentGenerator/GameScenes.h"
#include "Tools/ContentGenerator/OutputFiles.h"
#include "Tools/ContentGenerator/ResourceFile.h"
#include "Tools/DataBuilder/DataBuilderScripting.h"

namespace
{
constexpr const char* kInfoText =
    "UISupportedInterfaceOrientations: UIInterfaceOrientationLandscapeLeft\n"
    "Quorl_LoadingActivityIndicatorStyle: 0\n";

bool WriteDescribed(const std::string& path, void (*describe)(FileDescription&), std::string& error)
{
    FileDescription file;
    describe(file);
    return file.Build(path, error);
}

// Serves three files that differ only in path: each holds a single PreloadData object.
bool WritePreloadOnly(const std::string& path, std::string& error)
{
    return WriteDescribed(path, &DescribeGlobalGameManagerAssets, error);
}
}

void StartContentScripting()
{
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    AddGameScriptImageRegistrations();
    StartDataBuilderScripting({kQuorlEngineImage, kGameFirstPassImage, kGameImage});
}

bool WriteGameBundle(const std::string& bundleFolder, std::string& error)
{
    const std::string data = bundleFolder + "/Data";
    if (!MakeOutputFolder(data + "/Managed", error) || !WriteOutputText(bundleFolder + "/Info.txt", kInfoText, error))
        return false;
    ResourceFile resources;
    DescribeGameResources(resources);
    // Must come before the managers are described, since they read the warm-up object's ID from
    // the resources.
    resources.AddShaderWarmUp();
    FileDescription managers;
    DescribeGlobalGameManagers(managers, resources, {Content::Scenes::kBootPath, Content::Scenes::kArenaPath});
    // The level files follow the scene list above: level0 is the boot scene, level1 the arena.
    return managers.Build(data + "/globalgamemanagers", error) && WritePreloadOnly(data + "/globalgamemanagers.assets", error) &&
           WriteDescribed(data + "/level0", &DescribeBootScene, error) && WritePreloadOnly(data + "/sharedassets0.assets", error) &&
           WriteDescribed(data + "/level1", &DescribeArenaScene, error) && WritePreloadOnly(data + "/sharedassets1.assets", error) &&
           resources.Write(data, error) && CopyBuiltinResources(data, error);
}
