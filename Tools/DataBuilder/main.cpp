// quorl-databuilder: writes a serialized file from its JSON description.
//   quorl-databuilder [--help] [--root DIR]... <description.json> <output file>
//   quorl-databuilder --new DIR       a project of one's own from the template, built
//   quorl-databuilder --project DIR   builds every description of a project folder
// --help (or -h) prints the usage on standard output; a finished build prints one line naming each
// file written.
// {"file": PATH} references are looked up in the description's folder, then in each folder given
// with --root (the build's own choice, such as a system font folder), and must stay inside them.
#include <cctype>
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
#include "Tools/DataBuilder/ScriptImageFingerprint.h"
#include "Tools/DataBuilder/StagedFiles.h"
#include "Tools/Options/ToolOptions.h"
#include "Game/FirstPass/FirstPassImage.h"
#include "Game/GameImage.h"
#include "Tools/Player/BundleScripts.h"

namespace
{
constexpr const char* kUsage = "usage: quorl-databuilder [--help] [--version] [--root DIR]... <description.json> <output file>\n"
                               "       quorl-databuilder --new DIR | --project DIR\n";
constexpr const char* kHelp =
    "Writes the serialized file <output file> from its JSON description.\n"
    "Options (a value may also follow an equals sign, --root=DIR):\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the engine version and the build's commit and exit\n"
    "  --fingerprint  print what the files it builds take from its script images' code (classes, fields,\n"
    "               their defaults); the build builds the demo bundle again only when this changes\n"
    "  --root DIR   a further folder {\"file\": PATH} references may be read from, after the description's own\n"
    "               folder; repeatable. References must stay inside these folders.\n"
    "  --new DIR    copies the template project (a camera, a light, a turning cube) into DIR, which must be\n"
    "               new or empty, and builds it; run it with quorl-player --bundle DIR\n"
    "  --project DIR  builds every description DIR/NAME.json of a project into DIR/Data/NAME\n"
    "Environment: QUORL_TEMPLATE names another template folder for --new.\n"
    "Exit status: 0 when the file is written, 1 when the description cannot be built, 2 for a usage error.\n";

struct Arguments
{
    bool help = false;
    bool version = false;
    bool fingerprint = false;
    // Set for --new and --project: the project folder, and whether to copy the template first.
    std::string project;
    bool fromTemplate = false;
    std::vector<std::string> roots;
    std::string description;
    std::string output;
};

const std::vector<std::string> kOptionNames = {"--help", "--version", "--fingerprint", "--root", "--new", "--project"};

// False with the reason the command line is refused.
bool ParseArguments(int argc, char** argv, Arguments& arguments, std::string& refusal)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        const ToolOptions::Argument argument = ToolOptions::Split(argv[i]);
        const std::string& name = argument.name;
        if (name == "--help" || name == "-h")
            arguments.help = true;
        else if (name == "--version")
            arguments.version = true;
        else if (name == "--fingerprint")
            arguments.fingerprint = true;
        else if (name == "--root" || name == "--new" || name == "--project")
        {
            if (!argument.value && i + 1 >= argc)
            {
                refusal = name + ": missing its value";
                return false;
            }
            const std::string value = argument.value ? *argument.value : argv[++i];
            if (name == "--root")
                arguments.roots.push_back(value);
            else
            {
                arguments.fromTemplate = name == "--new";
                arguments.project = value;
            }
        }
        else if (name.size() > 1 && name[0] == '-')
        {
            refusal = name + ": " + ToolOptions::UnknownOptionReason(name, kOptionNames);
            return false;
        }
        else
            positional.push_back(name);
    }
    if (arguments.help || arguments.version || arguments.fingerprint)
        return true;
    if (!arguments.project.empty() ? !positional.empty() : positional.size() != 2)
    {
        refusal = arguments.project.empty() ? "needs a description and an output file" : "--new and --project take no other files";
        return false;
    }
    if (arguments.project.empty())
    {
        arguments.description = positional[0];
        arguments.output = positional[1];
    }
    return true;
}

std::string TemplateFolder()
{
    const char* chosen = std::getenv("QUORL_TEMPLATE");
    return chosen != nullptr && *chosen != '\0' ? chosen : QUORL_TEMPLATE_DIR;
}

// The script images a description may name: the engine's, the game's, then the bundles'.
std::vector<std::string> BuilderScriptImages()
{
    std::vector<std::string> images = {kQuorlEngineImage, kGameFirstPassImage, kGameImage};
    for (const std::string& image : BundleScriptImageNames())
        images.push_back(image);
    return images;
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
        AddBundleScriptImageRegistrations();
        // A skin's constructor makes GUI styles, whose records come from the GUI's internal calls.
        AddInternalCallModule(GetIMGUIInternalCalls());
        StartDataBuilderScripting(BuilderScriptImages());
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

// The fault as a compiler names it, "FILE:LINE:COLUMN: ...", when the builder knows the place.
void PrintBuildFault(const std::string& description, const std::string& error)
{
    if (error.rfind(description + ":", 0) == 0)
        std::fprintf(stderr, "quorl-databuilder: %s\n", error.c_str());
    else
    {
        const bool placed = !error.empty() && std::isdigit(static_cast<unsigned char>(error[0])) != 0;
        std::fprintf(stderr, "quorl-databuilder: %s%s%s\n", description.c_str(), placed ? ":" : ": ", error.c_str());
    }
}

// Stages the description's outputs; false with the reason on standard error.
bool StageOne(const std::string& description, const std::string& output, StagedFiles& outputs, const EmbeddedFiles& files)
{
    std::string text, error;
    if (!ReadRegularFile(description, EmbeddedFiles::kDefaultMaxBytes, text, error))
    {
        std::fprintf(stderr, "quorl-databuilder: cannot read %s: %s\n", description.c_str(), error.c_str());
        return false;
    }
    if (!DataBuilder::StageFile(text, output, outputs, error, files, description))
    {
        PrintBuildFault(description, error);
        return false;
    }
    return true;
}

// Moves the staged outputs into place and names them; false with the reason on standard error.
bool CommitOutputs(StagedFiles& outputs, const std::vector<std::string>& written)
{
    std::string error;
    if (!outputs.Commit(error))
    {
        std::fprintf(stderr, "quorl-databuilder: %s\n", error.c_str());
        return false;
    }
    for (const std::string& output : written)
        std::printf("quorl-databuilder: wrote %s\n", output.c_str());
    return true;
}

// Exit status 0 when the file is written, 1 otherwise, with the reason on standard error.
int BuildOne(const std::string& description, const std::string& output, const EmbeddedFiles& files)
{
    StagedFiles outputs;
    return StageOne(description, output, outputs, files) && CommitOutputs(outputs, {output}) ? 0 : 1;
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
    // All or nothing: a project one of whose descriptions fails keeps the files it had, and the
    // player does not run a mix of old and new ones.
    StagedFiles outputs;
    std::vector<std::string> written;
    for (const std::string& description : descriptions)
    {
        written.push_back(ProjectFolder::OutputFor(arguments.project, description));
        if (!StageOne(description, written.back(), outputs, files))
        {
            std::fprintf(stderr, "quorl-databuilder: --project %s: nothing written\n", arguments.project.c_str());
            return 1;
        }
    }
    if (!CommitOutputs(outputs, written))
        return 1;
    if (arguments.fromTemplate)
        std::printf("quorl-databuilder: run it with: quorl-player --bundle %s\n", arguments.project.c_str());
    return 0;
}
}

int main(int argc, char** argv)
{
    Arguments arguments;
    std::string refusal;
    if (!ParseArguments(argc, argv, arguments, refusal))
    {
        std::fprintf(stderr, "quorl-databuilder: %s\n", refusal.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (arguments.help)
    {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (arguments.version)
    {
        ToolOptions::PrintVersion("quorl-databuilder");
        return 0;
    }
    if (arguments.fingerprint)
    {
        BuilderSession session;
        std::fputs(ScriptImageFingerprint(BuilderScriptImages()).c_str(), stdout);
        return 0;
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
