// libFuzzer target for embedded font data: arbitrary bytes as a dynamic font's face, through its
// post-load and glyph rendering. Seeds: the start of an installed TrueType face and the empty input.
#include "FuzzCorpus.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/Text/FontDataFuzzEntry.h"

namespace
{
FuzzSeeds MakeSeeds()
{
    std::ifstream face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<uint8_t> start(8192);
    face.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<size_t>(face.gcount()));
    return {start, {}};
}

// No installed fonts, so every run sees only the input's face.
SystemFontInfo NoSystemFonts(const char*, bool, bool) { return {}; }
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    RunInitCallbacks();
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    ClassRegistry::CallStaticInitializers();
    CreateVirtualFileSystem();
    SetPlatformFontQuery(&NoSystemFonts);
    SeedCorpusFolders(*argc, *argv, &MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fontfuzz::RenderFromFontData(data, size);
    return 0;
}
