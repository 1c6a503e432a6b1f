// quorl-databuilder: writes a serialized file from its JSON description.
//   quorl-databuilder <description.json> <output file>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Runtime/IMGUI/IMGUIBindings.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Player/RegisterAllClasses.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DataBuilderScripting.h"
#include "Game/FirstPass/FirstPassImage.h"
#include "Game/GameImage.h"
#include "Tools/DemoBundle/DemoScriptImages.h"
#include "Tools/DemoBundle/DemoScripts.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: quorl-databuilder <description.json> <output file>\n");
        return 2;
    }
    std::ifstream input(argv[1]);
    if (!input)
    {
        std::fprintf(stderr, "quorl-databuilder: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << input.rdbuf();
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    // The script images of this process, so script components are described by field name.
    AddDemoScriptImageRegistrations();
    // A skin's constructor makes GUI styles, whose records come from the GUI's internal calls.
    AddInternalCallModule(GetIMGUIInternalCalls());
    StartDataBuilderScripting({ kQuorlEngineImage, kGameFirstPassImage, kGameImage, kDemoScriptsImage });
    // Script fields of the GUI style class are stored as styles, as in the player, where the GUI
    // module runs.
    IMGUIModule gui;
    SetIMGUIModule(&gui);
    std::string error;
    if (!DataBuilder::BuildFile(text.str(), argv[2], error))
    {
        std::fprintf(stderr, "quorl-databuilder: %s\n", error.c_str());
        SetIMGUIModule(nullptr);
        return 1;
    }
    SetIMGUIModule(nullptr);
    return 0;
}
