#include <gtest/gtest.h>

#include <link.h>
#include <string>
#include <vector>

#include "Platform/App/SdlLibrary.h"

namespace
{
// The shared libraries this program names for the loader to map before main.
std::vector<std::string> LibrariesLoadedAtStart()
{
    const char* names = nullptr;
    for (const ElfW(Dyn)* entry = _DYNAMIC; entry->d_tag != DT_NULL; ++entry)
    {
        if (entry->d_tag == DT_STRTAB)
            names = reinterpret_cast<const char*>(entry->d_un.d_ptr);
    }
    std::vector<std::string> libraries;
    for (const ElfW(Dyn)* entry = _DYNAMIC; entry->d_tag != DT_NULL; ++entry)
    {
        if (entry->d_tag == DT_NEEDED)
            libraries.emplace_back(names + entry->d_un.d_val);
    }
    return libraries;
}
}

// A program that links SDL pays for its forty libraries at every start, test processes included.
TEST(SdlLibraryTest, SdlIsOpenedOnFirstUseRatherThanAtStart)
{
    const std::vector<std::string> libraries = LibrariesLoadedAtStart();
    ASSERT_FALSE(libraries.empty());
    for (const std::string& library : libraries)
        EXPECT_EQ(library.find("SDL"), std::string::npos) << library;

    const SdlLibrary* sdl = GetSdlLibrary();
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(sdl, GetSdlLibrary());
    EXPECT_EQ(&Sdl(), sdl);
    // The functions found are SDL's own: setting a hint through them succeeds.
    EXPECT_EQ(sdl->SDL_SetHint("QUORL_SDL_LIBRARY_TEST", "1"), SDL_TRUE);
}
