// libFuzzer target for rich text: arbitrary UTF-16 through the tag parser and the layout, with
// wrapping, alignment, tabs and snapping varied by the input's length. Seeds: tagged texts.
#include <string>

#include "FuzzCorpus.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/Text/RichTextFuzzEntry.h"

namespace
{
std::vector<uint8_t> Units(const std::u16string& text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return {bytes, bytes + text.size() * 2};
}

FuzzSeeds MakeSeeds()
{
    return {Units(u"a<b>b</b>c\td e"), Units(u"<color=#f00>red</color> <size=20>big</size> <i>it</i>"),
            Units(u"x<quad material=1 size=20 x=0 y=0 width=0.5 height=0.5>y\nAV"), {}};
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    RunInitCallbacks();
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    ClassRegistry::CallStaticInitializers();
    SeedCorpusFolders(*argc, *argv, &MakeSeeds);
    return 0;
}

namespace
{
Font& FuzzFont()
{
    static Font* font = [] {
        auto* made = static_cast<Font*>(Object::Produce(Font::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        richtextfuzz::MakeStaticFont(*made);
        return made;
    }();
    return *font;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    richtextfuzz::LayOutRichText(FuzzFont(), data, size);
    return 0;
}
