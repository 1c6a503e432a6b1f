#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

#include "BaselineRatio.h"
#include "Game/FirstPass/FirstPassImage.h"
#include "Game/FirstPass/JsonCodec.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptRuntimeAlone.h"

// The game's JSON codec decoding a document of about 1 MB into hashtables, array lists, boxed
// doubles and strings, against RapidJSON's DOM parse of the same bytes. The codec reads the text
// the scripts hold (UTF-16); RapidJSON reads the UTF-8 bytes of the same document. Both sides check
// they hold the document: the codec's decode written back by the codec must read as RapidJSON's.
namespace
{
constexpr size_t kDocumentBytes = 1 << 20;

// Records of names, numbers, flags, escaped texts and nested lists, until the document is 1 MB.
std::string MakeDocument()
{
    std::string json = "{\"records\": [";
    for (int i = 0; json.size() < kDocumentBytes; ++i)
    {
        const std::string n = std::to_string(i);
        json += (i > 0 ? ", " : "") + std::string("{\"id\": ") + n + ", \"name\": \"record " + n + " \\u00e9\\\"q\\\"\", \"score\": " +
                std::to_string(i * 0.37) + ", \"active\": " + (i % 2 == 0 ? "true" : "false") + ", \"tags\": [\"a\", \"b\", " + n +
                ", null], \"pos\": {\"x\": -1.5e3, \"y\": " + n + "}}";
    }
    return json + "]}";
}

const std::string& Document()
{
    static const std::string document = MakeDocument();
    return document;
}

VString* s_DocumentText = nullptr;
const Vaxo::StaticRoot kDocumentTextRoot {&s_DocumentText};

VString* DocumentText()
{
    if (s_DocumentText == nullptr)
    {
        StartScriptRuntimeAlone({&RegisterQuorlEngineImage, &RegisterGameFirstPassImage});
        s_DocumentText = Vaxo::NewStringUtf8(Document().c_str());
    }
    return s_DocumentText;
}

// Whether a parsed document holds what the document says (1) or not (0), as RapidJSON compares two
// values: members in any order, numbers by value.
uint64_t HoldsTheDocument(const rapidjson::Document& parsed)
{
    static const rapidjson::Document* reference = [] {
        auto* made = new rapidjson::Document;
        made->Parse(Document().c_str(), Document().size());
        return made;
    }();
    return !parsed.HasParseError() && parsed == *reference ? 1 : 0;
}

void BM_JsonCodecDecode(benchmark::State& state)
{
    VString* text = DocumentText();
    VObject* decoded = nullptr;
    for (auto _ : state)
    {
        decoded = Game::JsonCodec::Decode(text);
        benchmark::DoNotOptimize(decoded);
        if (decoded == nullptr)
            state.SkipWithError("the document did not decode");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Document().size()));
    // What the codec decoded, written back as JSON by the codec and read by RapidJSON.
    const std::string written = Vaxo::StringToUtf8(Game::JsonCodec::Encode(decoded));
    rapidjson::Document reread;
    reread.Parse(written.c_str(), written.size());
    QUORL_CHECK_RESULT(state, HoldsTheDocument(reread));
}
BENCHMARK(BM_JsonCodecDecode)->Unit(benchmark::kMillisecond);

void BM_RapidJsonDomParse(benchmark::State& state)
{
    const std::string& document = Document();
    rapidjson::Document dom;
    for (auto _ : state)
    {
        dom = rapidjson::Document();
        dom.Parse(document.c_str(), document.size());
        benchmark::DoNotOptimize(dom.IsObject());
        if (dom.HasParseError())
            state.SkipWithError("RapidJSON did not parse the document");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(document.size()));
    QUORL_CHECK_RESULT(state, HoldsTheDocument(dom));
}
BENCHMARK(BM_RapidJsonDomParse)->Unit(benchmark::kMillisecond);

QUORL_BASELINE_RATIO(BM_JsonCodecDecode, BM_RapidJsonDomParse);
}
