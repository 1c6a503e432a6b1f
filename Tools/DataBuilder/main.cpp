// quorl-databuilder: writes a serialized file from its JSON description.
//   quorl-databuilder [--help] [--root DIR]... <description.json> <output file>
//   quorl-databuilder --new DIR       a project of one's own from the template, built
//   quorl-databuilder --project DIR   builds every description of a project folder
// --help (or -h) prints the usage on standard output; a finished build prints one line naming each
// file written.
// {"file": PATH} references are looked up in the description's folder, then in each folder given
// with --root (the build's own choice, such as a system font folder), and must stay inside them.
#include <cstdio>
#include <cstdlib>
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
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DataBuilderScripting.h"
#include "Tools/DataBuilder/ProjectFolder.h"
#include "Game/FirstPass/FirstPassImage.h"
#include "Game/GameImage.h"
#include "Tools/DemoBundle/DemoScriptImages.h"
#include "Tools/DemoBundle/DemoScripts.h"

namespace
{
constexpr const char* kUsage = "usage: quorl-databuilder [--help] [--root DIR]... <description.json> <output file>\n"
                               "       quorl-databuilder --new DIR | --project DIR\n";
constexpr const char* kHelp =
    "Writes the serialized file <output file> from its JSON description.\n"
    "  -h, --help   print this help and exit\n"
    "  --root DIR   a further folder {\"file\": PATH} references may be read from, after the description's own\n"
    "               folder; repeatable. References must stay inside these folders.\n"
    "  --new DIR    copies the template project (a camera, a light, a turning cube) into DIR, which must be\n"
    "               new or empty, and builds it; run it with quorl-player --bundle DIR\n"
    "  --project DIR  builds every description DIR/NAME.json of a project into DIR/Data/NAME\n"
    "Environment: QUORL_TEMPLATE names another template folder for --new.\n"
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
    // Set for --new and --project: the project folder, and whether to copy the template first.
    std::string project;
    bool fromTemplate = false;
    std::vector<std::string> roots;
    std::string description;
    std::string output;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments)
{
    if (argc == 3 && (std::strcmp(argv[1], "--new") == 0 || std::strcmp(argv[1], "--project") == 0))
    {
        arguments.fromTemplate = std::strcmp(argv[1], "--new") == 0;
        arguments.project = argv[2];
        return true;
    }
    int i = 1;
    for (; i + 1 < argc && std::strcmp(argv[i], "--root") == 0; i += 2)
        arguments.roots.emplace_back(argv[i + 1]);
    if (argc - i != 2)
        return false;
    arguments.description = argv[i];
    arguments.output = argv[i + 1];
    return true;
}

std::string TemplateFolder()
{
    const char* chosen = std::getenv("QUORL_TEMPLATE");
    return chosen != nullptr && *chosen != '\0' ? chosen : QUORL_TEMPLATE_DIR;
}

// The classes, script images and GUI module a description may name, as the player has them.
class BuilderSession
{
public:
    BuilderSession()
    {
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        // The script images of this process, so script components are described by field name.
        AddDemoScriptImageRegistrations();
        // A skin's constructor makes GUI styles, whose records come from the GUI's internal calls.
        AddInternalCallModule(GetIMGUIInternalCalls());
        StartDataBuilderScripting({ kQuorlEngineImage, kGameFirstPassImage, kGameImage, kDemoScriptsImage });
        // Script fields of the GUI style class are stored as styles, as in the player, where the GUI
        // module runs.
        SetIMGUIModule(&m_Gui);
    }
    ~BuilderSession() { SetIMGUIModule(nullptr); }
    BuilderSession(const BuilderSession&) = delete;
    BuilderSession& operator=(const BuilderSession&) = delete;

private:
    IMGUIModule m_Gui;
};

// Exit status 0 when the file is written, 1 otherwise, with the reason on standard error.
int BuildOne(const std::string& description, const std::string& output, const EmbeddedFiles& files)
{
    std::string text, error;
    if (!ReadRegularFile(description, EmbeddedFiles::kDefaultMaxBytes, text, error))
    {
        std::fprintf(stderr, "quorl-databuilder: cannot read %s: %s\n", description.c_str(), error.c_str());
        return 1;
    }
    if (!DataBuilder::BuildFile(text, output, error, files))
    {
        std::fprintf(stderr, "quorl-databuilder: %s: %s\n", description.c_str(), error.c_str());
        return 1;
    }
    std::printf("quorl-databuilder: wrote %s\n", output.c_str());
    return 0;
}

int BuildProject(const Arguments& arguments)
{
    std::string error;
    if (arguments.fromTemplate && !ProjectFolder::CreateFromTemplate(TemplateFolder(), arguments.project, error))
    {
        std::fprintf(stderr, "quorl-databuilder: --new %s: %s\n", arguments.project.c_str(), error.c_str());
        return 1;
    }
    const std::vector<std::string> descriptions = ProjectFolder::Descriptions(arguments.project);
    if (descriptions.empty())
    {
        std::fprintf(stderr, "quorl-databuilder: --project %s: no description (NAME.json) in the folder\n", arguments.project.c_str());
        return 1;
    }
    // The player reads script images from Data/Managed; this project's are built into the player.
    std::filesystem::create_directories(std::filesystem::path(arguments.project) / "Data" / "Managed");
    const EmbeddedFiles files(std::filesystem::absolute(arguments.project).string());
    BuilderSession session;
    for (const std::string& description : descriptions)
        if (BuildOne(description, ProjectFolder::OutputFor(arguments.project, description), files) != 0)
            return 1;
    if (arguments.fromTemplate)
        std::printf("quorl-databuilder: run it with: quorl-player --bundle %s\n", arguments.project.c_str());
    return 0;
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
    if (!arguments.project.empty())
        return BuildProject(arguments);
    EmbeddedFiles files(std::filesystem::absolute(arguments.description).parent_path().string());
    for (const std::string& root : arguments.roots)
        if (!files.AllowFolder(root))
        {
            std::fprintf(stderr, "quorl-databuilder: --root %s is no folder\n", root.c_str());
            return 2;
        }
    BuilderSession session;
    return BuildOne(arguments.description, arguments.output, files);
}
