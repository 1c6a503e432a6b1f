// libFuzzer entry for the stored-layout reader: a stored type tree followed by object data.
#include <cstdarg>
#include <filesystem>
#include <fstream>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Serialize/Fixtures/CheckedReaderFuzzInput.h"
#include "Runtime/Serialize/Fixtures/TransferProbeDefinitions.h"

namespace
{
// Corrupt inputs log on every run; the console stays quiet.
int SwallowConsole(int /*level*/, const char* /*format*/, va_list /*args*/)
{
    return 0;
}

// A corpus folder given on the command line is made when missing and gets the valid seed input
// when empty; inputs given as files are left alone.
void SeedCorpusFolders(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        std::filesystem::path folder(argv[i]);
        if (argv[i][0] == '-' || (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder)))
            continue;
        std::filesystem::create_directories(folder);
        if (std::filesystem::is_empty(folder))
        {
            std::vector<uint8_t> seed = probes::MakeCheckedReaderFuzzSeed();
            std::ofstream(folder / "seed", std::ios::binary).write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        }
    }
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    probes::RegisterTransferProbes();
    GetScalarConverterRegistry().RegisterStandardConverters();
    SeedCorpusFolders(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    probes::RunCheckedReaderFuzzInput(data, size);
    return 0;
}
