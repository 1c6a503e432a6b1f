// quorl-databuilder: writes a serialized file from its JSON description.
//   quorl-databuilder [--help] [--root DIR]... <description.json> <output file>
// --help (or -h) prints the usage on standard output; a finished build prints one line naming the
// file written.
// {"file": PATH} references are looked up in the description's folder, then in each folder given
// with --root (the build's own choice, such as a system font folder), and must stay inside them.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Core/Files/RegularFileReader.h"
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

namespace
{
constexpr const char* kUsage = "usage: quorl-databuilder [--help] [--root DIR]... <description.json> <output file>\n";
constexpr const char* kHelp =
    "Writes the serialized file <output file> from its JSON description.\n"
    "  -h, --help   print this help and exit\n"
    "  --root DIR   a further folder {\"file\": PATH} references may be read from, after the description's own\n"
    "               folder; repeatable. References must stay inside these folders.\n"
    "Exit status: 0 when the file is written, 1 when the description cannot be built, 2 for a usage error.\n";

bool AsksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

struct Arguments
{
    std::vector<std::string> roots;
    std::string description;
    std::string output;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments)
{
    int i = 1;
    for (; i + 1 < argc && std::strcmp(argv[i], "--root") == 0; i += 2)
        arguments.roots.emplace_back(argv[i + 1]);
    if (argc - i != 2)
        return false;
    arguments.description = argv[i];
    arguments.output = argv[i + 1];
    return true;
}
}

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv))
    {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string text, error;
    if (!ReadRegularFile(arguments.description, EmbeddedFiles::kDefaultMaxBytes, text, error))
    {
        std::fprintf(stderr, "quorl-databuilder: cannot read %s: %s\n", arguments.description.c_str(), error.c_str());
        return 1;
    }
    EmbeddedFiles files(std::filesystem::absolute(arguments.description).parent_path().string());
    for (const std::string& root : arguments.roots)
        if (!files.AllowFolder(root))
        {
            std::fprintf(stderr, "quorl-databuilder: --root %s is no folder\n", root.c_str());
            return 2;
        }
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
    if (!DataBuilder::BuildFile(text, arguments.output, error, files))
    {
        std::fprintf(stderr, "quorl-databuilder: %s\n", error.c_str());
        SetIMGUIModule(nullptr);
        return 1;
    }
    SetIMGUIModule(nullptr);
    std::printf("quorl-databuilder: wrote %s\n", arguments.output.c_str());
    return 0;
}
