#include <cstdio>
#include <string>

#include "Runtime/Core/Files/RegularFileReader.h"
#include "Tools/GIPrecompute/GIPrecompute.h"

namespace
{
// Far above any scene's description.
constexpr uint64_t kMaxDescriptionBytes = 256ull << 20;
}

// quorl-giprecompute <description.json> <GI folder>
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: quorl-giprecompute <description.json> <GI folder>\n");
        return 2;
    }
    std::string text, error;
    if (!ReadRegularFile(argv[1], kMaxDescriptionBytes, text, error))
    {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    GIPrecompute::Description description;
    if (!GIPrecompute::ReadDescription(text, description, error) || !GIPrecompute::WriteGIFolder(description, argv[2], error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
