// quorl-contentgen: writes the game's bundle.
//   quorl-contentgen <bundle folder>     the bundle ("Info.txt" and "Data/")
//   quorl-contentgen --names-table       prints the table of the content's names and frames
//   quorl-contentgen --fingerprint       prints what the bundle takes from the game's code
//   quorl-contentgen --preview DIR       a one-scene bundle showing the atlases with their frames' numbers
//   quorl-contentgen --demo-fonts DIR    the game's bitmap fonts as the resources of the demo bundle's data folder DIR
//   quorl-contentgen --help | --version
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Tools/ContentGenerator/AtlasPreview.h"
#include "Tools/ContentGenerator/ContentNamesTable.h"
#include "Tools/ContentGenerator/DemoFonts.h"
#include "Tools/ContentGenerator/GameBundle.h"
#include "Tools/DataBuilder/ScriptImageFingerprint.h"
#include "Tools/Options/ToolOptions.h"
#include "Game/FirstPass/FirstPassImage.h"
#include "Game/GameImage.h"

namespace
{
constexpr const char* kUsage = "usage: quorl-contentgen [--help] [--version] <bundle folder> | --names-table | --preview DIR | --demo-fonts DIR\n";
constexpr const char* kHelp =
    "Writes the game's bundle (\"Info.txt\" and \"Data/\") into <bundle folder>.\n"
    "Options (a value may also follow an equals sign, --preview=DIR):\n"
    "  -h, --help        print this help and exit\n"
    "  --version         print the engine version and the build's commit and exit\n"
    "  --names-table     print the table of the content's names and frames\n"
    "  --fingerprint     print what the bundle takes from the game's code (names, script classes, fields\n"
    "                    and their defaults); the build makes the bundle again only when this changes\n"
    "  --preview DIR     a one-scene bundle showing the atlases with their frames' numbers\n"
    "  --demo-fonts DIR  the game's bitmap fonts as the resources of the demo bundle's data folder DIR\n"
    "Exit status: 0 when written, 1 when the content cannot be written, 2 for a usage error.\n";

enum class Task
{
    kHelp,
    kVersion,
    kNamesTable,
    kBundle,
    kPreview,
    kDemoFonts,
    kFingerprint,
};

struct Command
{
    // Stays in force when no option names another task, so a bare folder argument means writing
    // the game's bundle.
    Task task = Task::kBundle;
    std::string folder;
};

// Handed to UnknownOptionReason along with an option that ParseCommand does not recognise; a new
// long option belongs both here and in the parser.
const std::vector<std::string> kOptionNames = {"--help", "--version", "--names-table", "--fingerprint", "--preview", "--demo-fonts"};

// False with the reason the command line is refused.
bool ParseCommand(int argc, char** argv, Command& command, std::string& refusal)
{
    // Plain arguments are gathered here and checked after the loop, so the folder may stand before
    // or after its option. When several task options are given, the last one decides.
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i)
    {
        const ToolOptions::Argument argument = ToolOptions::Split(argv[i]);
        // Help and version end the parsing at once: later arguments are not looked at and the
        // folder check is skipped. An unknown option standing before them is still refused.
        if (argument.name == "--help" || argument.name == "-h" || argument.name == "--version")
        {
            command.task = argument.name == "--version" ? Task::kVersion : Task::kHelp;
            return true;
        }
        if (argument.name == "--names-table" || argument.name == "--fingerprint")
            command.task = argument.name == "--names-table" ? Task::kNamesTable : Task::kFingerprint;
        else if (argument.name == "--preview" || argument.name == "--demo-fonts")
        {
            command.task = argument.name == "--preview" ? Task::kPreview : Task::kDemoFonts;
            // Only the form with an equals sign carries its value here. In "--preview DIR" the
            // folder arrives as the next plain argument and joins the same list, so both forms
            // meet the same check below.
            if (argument.value)
                folders.push_back(*argument.value);
        }
        else if (argument.name.size() > 1 && argument.name[0] == '-')
        {
            // A lone "-" does not come here, since the length test lets it through as a folder
            // name.
            refusal = argument.name + ": " + ToolOptions::UnknownOptionReason(argument.name, kOptionNames);
            return false;
        }
        else
            folders.push_back(argument.name);
    }
    const bool printsOnly = command.task == Task::kNamesTable || command.task == Task::kFingerprint;
    // The first test catches both mismatches: a printing task with a folder (true != false) and a
    // writing task without one (false != true). The second catches a writing task given two or
    // more folders.
    if (printsOnly != folders.empty() || folders.size() > 1)
    {
        refusal = printsOnly ? "--names-table and --fingerprint take no folder" : "needs one folder";
        return false;
    }
    command.folder = folders.empty() ? std::string() : folders[0];
    return true;
}
}

int main(int argc, char** argv)
{
    Command command;
    std::string refusal;
    if (!ParseCommand(argc, argv, command, refusal))
    {
        // A refused command line prints its reason and the usage on stderr, keeping stdout free
        // for the output of the printing tasks.
        std::fprintf(stderr, "quorl-contentgen: %s\n", refusal.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    switch (command.task)
    {
        case Task::kHelp:
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        case Task::kVersion:
            ToolOptions::PrintVersion("quorl-contentgen");
            return 0;
        // The names table needs no scripting and is printed without starting it, unlike the
        // fingerprint below, which starts it first.
        case Task::kNamesTable:
            std::fputs(ContentNamesTable().c_str(), stdout);
            return 0;
        case Task::kFingerprint:
            // What the bundle takes from the game's code: its names and its script images.
            StartContentScripting();
            std::fputs(ContentNamesTable().c_str(), stdout);
            // Follows the names table on the same stream, so a change in either the names or the
            // script images changes the printed text as a whole.
            std::fputs(ScriptImageFingerprint({kGameFirstPassImage, kGameImage}).c_str(), stdout);
            return 0;
        // The three tasks that write a folder leave the switch here and share the code below.
        default:
            break;
    }
    const bool preview = command.task == Task::kPreview;
    const bool demoFonts = command.task == Task::kDemoFonts;
    const char* folder = command.folder.c_str();
    // Taken before scripting starts, so the time reported at the end includes that start. The
    // steady clock is not disturbed by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    StartContentScripting();
    std::string error;
    // The writers share one contract: false with a message in error, which becomes exit status 1.
    const bool written = preview ? WriteAtlasPreview(folder, error) : demoFonts ? WriteDemoFonts(folder, error) : WriteGameBundle(folder, error);
    if (!written)
    {
        std::fprintf(stderr, "quorl-contentgen: %s\n", error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("quorl-contentgen: wrote %s in %.2f s\n", folder, seconds);
    return 0;
}
