// quorl-contentgen: writes the game's bundle.
//   quorl-contentgen <bundle folder>     the bundle ("Info.txt" and "Data/")
//   quorl-contentgen --names-table       prints the table of the content's names and frames
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "Tools/ContentGenerator/ContentNamesTable.h"
#include "Tools/ContentGenerator/GameBundle.h"

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--names-table") == 0)
    {
        std::fputs(ContentNamesTable().c_str(), stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-')
    {
        std::fprintf(stderr, "usage: quorl-contentgen <bundle folder> | --names-table\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    StartContentScripting();
    std::string error;
    if (!WriteGameBundle(argv[1], error))
    {
        std::fprintf(stderr, "quorl-contentgen: %s\n", error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("quorl-contentgen: wrote %s in %.2f s\n", argv[1], seconds);
    return 0;
}
