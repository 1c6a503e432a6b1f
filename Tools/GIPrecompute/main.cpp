#include <cstdio>
#include <fstream>
#include <sstream>

#include "Tools/GIPrecompute/GIPrecompute.h"

// quorl-giprecompute <description.json> <GI folder>
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: quorl-giprecompute <description.json> <GI folder>\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file)
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    GIPrecompute::Description description;
    std::string error;
    if (!GIPrecompute::ReadDescription(text.str(), description, error) || !GIPrecompute::WriteGIFolder(description, argv[2], error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
