#pragma once
#include <cstdint>

namespace Vaxo
{
// Where a declaration stands in the source, taken at the call site when used as a default
// argument. It stands in for std::source_location, which clang 14 (the fuzz targets' compiler)
// cannot give with g++ 12's library; the builtins behind it are the same in both compilers.
struct SourcePlace
{
    const char* file = "";
    uint32_t line = 0;

    static constexpr SourcePlace Current(const char* file = __builtin_FILE(), uint32_t line = __builtin_LINE()) { return SourcePlace { file, line }; }
};

// The file's path below the source tree's root, as traces name it.
const char* RelativeToSourceTree(const char* file);
}
