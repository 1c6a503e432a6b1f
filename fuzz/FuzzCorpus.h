#pragma once
// What every fuzz target shares: a quiet console (corrupt inputs log on every run) and corpus
// folders seeded with inputs that the project's own writers made.
#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/ConsolePrint.h"

using FuzzSeeds = std::vector<std::vector<uint8_t>>;

inline int SwallowConsole(int /*level*/, const char* /*format*/, va_list /*args*/)
{
    return 0;
}

// The written seeds are the files named "seed<N>"; the others in a corpus folder are regression
// inputs (inputs that once failed, named after what they hold) and are never written or removed.
inline bool HasWrittenSeeds(const std::filesystem::path& folder)
{
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().filename().string().rfind("seed", 0) == 0)
            return true;
    }
    return false;
}

// A corpus folder given on the command line is made when missing and gets the seeds when it has
// none; inputs given as files are left alone. Running a target with -runs=0 on a folder without
// seeds is how tests/data/fuzz/<target>/ is written, beside the regression inputs it keeps.
template<class MakeSeeds>
void SeedCorpusFolders(int argc, char** argv, MakeSeeds makeSeeds)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path folder(argv[i]);
        if (argv[i][0] == '-' || (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder)))
            continue;
        std::filesystem::create_directories(folder);
        if (HasWrittenSeeds(folder))
            continue;
        const FuzzSeeds seeds = makeSeeds();
        for (size_t n = 0; n < seeds.size(); ++n)
            std::ofstream(folder / ("seed" + std::to_string(n)), std::ios::binary)
                .write(reinterpret_cast<const char*>(seeds[n].data()), static_cast<std::streamsize>(seeds[n].size()));
    }
}
