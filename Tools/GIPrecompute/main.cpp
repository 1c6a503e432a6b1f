/*
 * Turns a JSON description into a GI data folder in one pass: answer the help and version options,
 * check for two arguments, read the file, parse it, write the folder. The first step that fails
 * ends the run, and one error string carries the reason from reading, parsing or writing to
 * standard error.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Files/RegularFileReader.h"
#include "Tools/GIPrecompute/GIPrecompute.h"
#include "Tools/Options/ToolOptions.h"

namespace
{
// Far above any scene's description.
constexpr uint64_t kMaxDescriptionBytes = 256ull << 20;

constexpr const char* kUsage = "usage: quorl-giprecompute [--help] [--version] <description.json> <GI folder>\n";
constexpr const char* kHelp =
    "Writes the realtime-GI data folder <GI folder> from the description of a scene's quads and probes.\n"
    "Options:\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the engine version and the build's commit and exit\n"
    "Exit status: 0 when written, 1 when the description cannot be read or written, 2 for a usage error.\n";
}

// quorl-giprecompute [--help] [--version] <description.json> <GI folder>
int main(int argc, char** argv)
{
    if (const std::optional<int> answered = ToolOptions::AnswerHelpAndVersion(argc, argv, "quorl-giprecompute", kUsage, kHelp))
        return *answered;
    // Double-dash arguments have been answered or refused by now, so whatever remains counts as a
    // file name, even "-x".
    const std::vector<const char*> files(argv + 1, argv + argc);
    if (files.size() != 2)
    {
        std::fprintf(stderr, "quorl-giprecompute: needs a description and a GI folder\n%s", kUsage);
        return 2;
    }
    std::string text, error;
    if (!ReadRegularFile(files[0], kMaxDescriptionBytes, text, error))
    {
        std::fprintf(stderr, "cannot read %s: %s\n", files[0], error.c_str());
        return 1;
    }
    GIPrecompute::Description description;
    // Writing starts only once the description has parsed.
    if (!GIPrecompute::ReadDescription(text, description, error) || !GIPrecompute::WriteGIFolder(description, files[1], error))
    {
        std::fprintf(stderr, "%s: %s\n", files[0], error.c_str());
        return 1;
    }
    return 0;
}
