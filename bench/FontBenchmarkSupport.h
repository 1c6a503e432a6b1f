#pragma once
// What the font benchmarks share: the engine's classes started without installed fonts, and a
// dynamic font over DejaVu Sans.
#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"

namespace fontbench
{
constexpr const char* kFacePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline SystemFontInfo NoSystemFonts(const char*, bool, bool)
{
    return {};
}

inline void StartEngineWithoutSystemFonts()
{
    RunInitCallbacks();
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    ClassRegistry::CallStaticInitializers();
    CreateVirtualFileSystem();
    SetPlatformFontQuery(&NoSystemFonts);
}

// A dynamic font of the face at the size, not yet through its post-load.
inline Font* MakeDynamicFont(int size)
{
    std::ifstream file(kFacePath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    font->m_ConvertCase = Font::kDynamicFont;
    font->m_FontSize = size;
    font->m_FontData.assign(bytes.begin(), bytes.end());
    return font;
}
}
