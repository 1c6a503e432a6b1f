// quorl-contentgen: writes the game's bundle.
//   quorl-contentgen <bundle folder>     the bundle ("Info.txt" and "Data/")
//   quorl-contentgen --names-table       prints the table of the content's names and frames
//   quorl-contentgen --preview DIR       a one-scene bundle showing the atlases with their frames' numbers
//   quorl-contentgen --demo-fonts DIR    the game's bitmap fonts as the resources of the demo bundle's data folder DIR
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "Tools/ContentGenerator/AtlasPreview.h"
#include "Tools/ContentGenerator/ContentNamesTable.h"
#include "Tools/ContentGenerator/DemoFonts.h"
#include "Tools/ContentGenerator/GameBundle.h"

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--names-table") == 0)
    {
        std::fputs(ContentNamesTable().c_str(), stdout);
        return 0;
    }
    const bool preview = argc == 3 && std::strcmp(argv[1], "--preview") == 0;
    const bool demoFonts = argc == 3 && std::strcmp(argv[1], "--demo-fonts") == 0;
    if (!preview && !demoFonts && (argc != 2 || argv[1][0] == '-'))
    {
        std::fprintf(stderr, "usage: quorl-contentgen <bundle folder> | --names-table | --preview <bundle folder> | --demo-fonts <data folder>\n");
        return 2;
    }
    const char* folder = argv[argc - 1];
    const auto start = std::chrono::steady_clock::now();
    StartContentScripting();
    std::string error;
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
