// libFuzzer target for the game's JSON codec: arbitrary bytes as UTF-8 text, decoded in both
// container kinds with the failure's context asked for; whatever decodes is encoded and must
// decode again, to a text of the same length (a table's members may change their order). Seeds: RFC 8259's examples, the codec's lenient forms, escapes
// with surrogate pairs, and the faults that fail a decode.
#include <string>

#include "FuzzCorpus.h"
#include "Game/FirstPass/FirstPassImage.h"
#include "Game/FirstPass/JsonCodec.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptRuntimeAlone.h"

namespace
{
const char* const kSeedTexts[] = {
    R"({"Image": {"Width": 800, "Height": 600, "Title": "View from 15th Floor", "Thumbnail": {"Url": "http://www.example.com/image/481989943", "Height": 125, "Width": 100}, "Animated": false, "IDs": [116, 943, 234, 38793]}})",
    R"([{"precision": "zip", "Latitude": 37.7668, "Longitude": -122.3959, "Address": "", "City": "SAN FRANCISCO", "State": "CA", "Zip": "94107", "Country": "US"}])",
    R"("Hello world!")",
    "-1.5e3",
    "[1,,2,] {\"a\": 1 \"b\": 2, \"a\": 3} trailing",
    R"(["\u00e9\ud83d\ude00\"\\\/\b\f\n\r\t", "\q", null, true, false])",
    R"(["\ud83d", "\uzz12", 1.2.3, {"n": 1e}])",
    "",
};

FuzzSeeds MakeSeeds()
{
    FuzzSeeds seeds;
    for (const char* text : kSeedTexts)
        seeds.emplace_back(text, text + std::char_traits<char>::length(text));
    return seeds;
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, &MakeSeeds);
    if (!StartScriptRuntimeAlone({&RegisterQuorlEngineImage, &RegisterGameFirstPassImage}))
        __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VString* text = Vaxo::NewStringUtf8(reinterpret_cast<const char*>(data), size);
    Game::JsonCodec::Decode(text, true);
    Game::JsonCodec::GetFailContext();
    VObject* decoded = Game::JsonCodec::Decode(text, false);
    Game::JsonCodec::GetFailContext();
    if (decoded == nullptr)
        return 0;
    VString* encoded = Game::JsonCodec::Encode(decoded);
    VObject* again = Game::JsonCodec::Decode(encoded, false);
    if (encoded == nullptr || again == nullptr || !Game::JsonCodec::DecodeSucceeded())
        __builtin_trap();
    // A table's members may come back in another order, never as other text.
    VString* reencoded = Game::JsonCodec::Encode(again);
    if (reencoded == nullptr || reencoded->length != encoded->length)
        __builtin_trap();
    return 0;
}
