/*
 * Checks the JSON decoder and encoder against tables of texts and values, then has Python read the
 * encoder's output as a second opinion. Decoded values are compared through Describe, which writes
 * a value and its container kinds as one string. The codec keeps the failure position and the
 * chosen container kind in static state, so a check of either belongs directly after the decode it
 * is about. Values to encode are built from managed tables, lists and boxed numbers.
 */
#include "FirstPassTestRuntime.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/FirstPass/JsonCodec.h"
#include "Game/FirstPass/JsonConversions.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace
{
using Game::JsonCodec;

class GameUtilJson : public FirstPassTest
{
};

// The text is passed as a C string, so it would end at an embedded zero character.
VString* Text(const std::string& text) { return Vaxo::NewStringUtf8(text.c_str()); }

// A decoded value written back in one canonical form, so a table can name what it expects:
// objects and arrays with their kinds ("H{" hashtable, "D{" generic map, "A[" object list,
// "L[" generic list), strings quoted, doubles in %g.
std::string Describe(VObject* value)
{
    // A failed decode and a decoded JSON null look the same here, which is why the tables also
    // state the fail position.
    if (value == nullptr)
        return "null";
    // The classes are compared for equality, so a value of another class, even a derived one, ends
    // up as the question mark at the end.
    VClass* klass = value->klass;
    if (klass == Vaxo::ClassOfType<VString*>())
        return "'" + Vaxo::StringToUtf8(static_cast<VString*>(value)) + "'";
    if (klass == Vaxo::ClassOfType<double>())
    {
        char text[32];
        // Six significant digits are kept, enough for 37.7668, but a longer number in a table
        // would be compared rounded.
        std::snprintf(text, sizeof text, "%g", *static_cast<double*>(Vaxo::Unbox(value)));
        return text;
    }
    if (klass == Vaxo::ClassOfType<bool>())
        return *static_cast<bool*>(Vaxo::Unbox(value)) ? "true" : "false";
    std::string out;
    // The opening mark is two characters long, so a longer text means that an item is already
    // there and a comma is due.
    auto join = [&out](const std::string& item) { out += (out.size() > 2 ? "," : "") + item; };
    if (klass == VClassOf<VSystemHashtable>::Get())
    {
        out = "H{";
        // Entries come in the order in which the table gives them, so an expected text with
        // several keys depends on that order.
        static_cast<VSystemHashtable*>(value)->ForEachEntry([&](VObject* k, VObject* v) { join(Vaxo::StringToUtf8(static_cast<VString*>(k)) + ":" + Describe(v)); });
        return out + "}";
    }
    if (klass == VClassOf<Game::JsonStringMap>::Get())
    {
        out = "D{";
        for (const auto& pair : *static_cast<Game::JsonStringMap*>(value))
            join(Vaxo::StringToUtf8(pair.key) + ":" + Describe(pair.value));
        return out + "}";
    }
    if (klass == VClassOf<VSystemArrayList>::Get())
    {
        out = "A[";
        auto* list = static_cast<VSystemArrayList*>(value);
        for (int32_t i = 0; i < list->get_Count(); ++i)
            join(Describe(list->get_Item(i)));
        return out + "]";
    }
    if (klass == VClassOf<Game::JsonGenericList>::Get())
    {
        out = "L[";
        auto* list = static_cast<Game::JsonGenericList*>(value);
        for (int32_t i = 0; i < list->get_Count(); ++i)
            join(Describe(list->get_Item(i)));
        return out + "]";
    }
    return "?";
}

struct DecodeCase
{
    const char* json;
    std::string expected;     // the non-generic decode
    // -1 stands for no recorded failure; otherwise it is the index of the character where the
    // decode failed.
    int32_t failPosition;
};

TEST_F(GameUtilJson, DecodesTheTableOfTexts)
{
    const std::vector<DecodeCase> cases = {
        { R"({"Image": {"Width": 800, "Title": "View", "IDs": [116, 943], "Animated": false}})",
          "H{Image:H{Width:800,Title:'View',IDs:A[116,943],Animated:false}}", -1 },
        { R"([{"precision": "zip", "Latitude": 37.7668, "Zip": "94107"}])", "A[H{precision:'zip',Latitude:37.7668,Zip:'94107'}]", -1 },
        { R"("Hello world!")", "'Hello world!'", -1 },
        { "42", "42", -1 },
        { "-1.5e3", "-1500", -1 },
        { "true", "true", -1 },
        { "null", "null", -1 },
        { "[1,,2,]", "A[1,2]", -1 },
        { R"({"a": 1 "b": 2})", "H{a:1,b:2}", -1 },
        { R"({"a": 1, "a": 2})", "H{a:2}", -1 },
        { "[1, x]", "null", -1 },
        { "x", "null", 0 },
        { "", "null", 0 },
        { "tru", "null", 0 },
        { "trueX", "true", -1 },
        { R"("\u00e9")", "'\xc3\xa9'", -1 },
        { R"("\q")", "''", -1 },
        { R"("a\"b\\c\/d\te")", "'a\"b\\c/d\te'", -1 },
        { R"("\ud83d\ude00")", "'\xf0\x9f\x98\x80'", -1 },
        // A string cut short gives null without marking a failure.
        { R"("open)", "null", -1 },
        { R"("\u00")", "null", -1 },
        // Faults: a lone surrogate, a malformed number or hexadecimal escape fail the whole
        // decode where they stand, inside a container too.
        { R"("\ud83d")", "null", 3 },
        { R"("\ude00x")", "null", 3 },
        { R"(["\ud83d\u0041"])", "null", 4 },
        { R"("\uzz12")", "null", 3 },
        { "1.2.3", "null", 0 },
        { "[1, --2]", "null", 4 },
        { R"({"n": 1e})", "null", 6 },
    };
    for (const DecodeCase& c : cases)
    {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Describe(JsonCodec::Decode(Text(c.json))), c.expected);
        // Valid texts follow failing ones in the table, so this also shows that a new decode
        // resets the position to -1.
        EXPECT_EQ(JsonCodec::GetFailPosition(), c.failPosition);
        // Success follows the position and not the result: the unterminated string decodes to null
        // and still counts as succeeded.
        EXPECT_EQ(JsonCodec::DecodeSucceeded(), c.failPosition == -1);
    }
}

TEST_F(GameUtilJson, TheGenericKindDecodesToMapsAndLists)
{
    // The second argument selects generic maps and lists, and the choice reaches the nested
    // containers as well.
    EXPECT_EQ(Describe(JsonCodec::Decode(Text(R"({"k": [1, {"n": null}], "s": "v"})"), true)), "D{k:L[1,D{n:null}],s:'v'}");
    EXPECT_TRUE(JsonCodec::genericMode);
    EXPECT_NE(Game::JsonConversions::ParseStringMap(Text("{}")), nullptr);
    // A text that decodes to the other container kind gives null, not a converted or empty
    // container.
    EXPECT_EQ(Game::JsonConversions::ParseStringMap(Text("[]")), nullptr);
    EXPECT_NE(Game::JsonConversions::ParseGenericList(Text("[]")), nullptr);
    // Asked for after generic decodes, so the kind chosen by an earlier call must not carry over
    // into this one.
    EXPECT_NE(Game::JsonConversions::ParseHashtable(Text("{}")), nullptr);
    EXPECT_EQ(Game::JsonConversions::ParseObjectList(Text("{}")), nullptr);
}

TEST_F(GameUtilJson, TheFailContextShowsTheTextAroundTheFailure)
{
    // The leading digits are a complete number and the letters after it are ignored, so there is
    // no failure and no context.
    JsonCodec::Decode(Text("0123456789xabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(JsonCodec::GetFailPosition(), -1);
    EXPECT_EQ(Vaxo::StringToUtf8(JsonCodec::GetFailContext()), "");
    JsonCodec::Decode(Text("       1.2.34567890123456789"));
    EXPECT_EQ(JsonCodec::GetFailPosition(), 7);
    // The context runs from 5 characters before the failure to 15 after it. With the failure at 7
    // that is index 2 to 22: five of the seven spaces, then sixteen characters of the number's
    // text.
    EXPECT_EQ(Vaxo::StringToUtf8(JsonCodec::GetFailContext()), "     1.2.345678901234");
    JsonCodec::Decode(Text("   1..2"));
    EXPECT_EQ(JsonCodec::GetFailPosition(), 3);
    // Here 3 - 5 would lie before the text and 3 + 15 behind it, so both ends are cut to the text
    // and all of it is shown.
    EXPECT_EQ(Vaxo::StringToUtf8(JsonCodec::GetFailContext()), "   1..2");
    // A null text keeps the last failure but has no context.
    EXPECT_EQ(JsonCodec::Decode(nullptr), nullptr);
    EXPECT_EQ(JsonCodec::GetFailPosition(), 3);
    EXPECT_EQ(Vaxo::StringToUtf8(JsonCodec::GetFailContext()), "");
}

// Calls spell out T, because it decides the boxed class and with it how the encoder writes the
// value.
template<class T>
VObject* Boxed(T value)
{
    return Vaxo::Box(Vaxo::ClassOfType<T>(), &value);
}

TEST_F(GameUtilJson, EncodesValuesOfEachKind)
{
    auto* table = static_cast<VSystemHashtable*>(Vaxo::NewObject(VClassOf<VSystemHashtable>::Get()));
    // Holds a tab, quotes, a slash and a backslash; the expected text below escapes all of them
    // but the slash.
    table->set_Item(Text("name"), Text("tab\there \"q\" / \\"));
    table->set_Item(Text("n"), Boxed<int32_t>(3));
    auto* list = static_cast<VSystemArrayList*>(Vaxo::NewObject(VClassOf<VSystemArrayList>::Get()));
    list->Add(Boxed<bool>(true));
    list->Add(nullptr);
    // The table goes into the list and the list into the map, so one case covers every container
    // kind nested in another.
    list->Add(table);
    auto* map = Vaxo::NewDictionary<VString*, VObject*>();
    map->set_Item(Text("list"), list);
    auto* numbers = Vaxo::NewList<VObject*>();
    numbers->Add(Boxed<double>(0.1));
    numbers->Add(Boxed<int64_t>(-7));
    map->set_Item(Text("numbers"), numbers);

    VSystemDateTime second {};
    // A tick is 100 ns, so ten million of them are one second after the Unix epoch; the encoder
    // writes dates as milliseconds since then, hence 1000.
    second.value = VDateTime { static_cast<uint64_t>(VSystemDateTime::kUnixEpochTicks + 10000000) };
    const std::vector<std::pair<VObject*, const char*>> cases = {
        { Text("\xc3\xa9"), R"("\u00e9")" },
        { Boxed<char16_t>(u'\x01'), R"("\u0001")" },
        { Boxed<float>(1.5f), "1.5" },
        { Boxed<double>(-2.25e-5), "-2.25E-05" },
        { Boxed<bool>(false), "false" },
        { nullptr, "null" },
        { Vaxo::Box(VClassOf<VSystemDateTime>::Get(), &second.value), "1000" },
        { map, R"({"list":[true,null,{"name":"tab\there \"q\" / \\","n":3}],"numbers":[0.1,-7]})" },
    };
    for (const auto& [value, expected] : cases)
    {
        SCOPED_TRACE(expected);
        VString* encoded = JsonCodec::Encode(value);
        // Encode answers null for what it cannot write, so this stops the test before the
        // conversion would be given a null string.
        ASSERT_NE(encoded, nullptr);
        EXPECT_EQ(Vaxo::StringToUtf8(encoded), expected);
    }
    VStringBuilder* builder = VStringBuilder::New();
    EXPECT_TRUE(JsonCodec::EncodeContainer(list, builder));
    // The generic map is refused here although Encode writes it in the case above, so a false
    // result does not mean that the value has no JSON form.
    EXPECT_FALSE(JsonCodec::EncodeContainer(map, builder));
    EXPECT_FALSE(JsonCodec::EncodeContainer(nullptr, builder));
}

TEST_F(GameUtilJson, ValuesWithoutAJsonFormEncodeAsNull)
{
    VObject* plain = Vaxo::NewObject(VClassOf<VSystemArrayList>::Get());
    auto* list = static_cast<VSystemArrayList*>(plain);
    // The first element can be encoded and the second cannot; the whole list then gives null and
    // no partial text. This differs from a null value, which encodes as the text null.
    list->Add(Boxed<int32_t>(1));
    list->Add(VStringBuilder::New());
    EXPECT_EQ(JsonCodec::Encode(list), nullptr);
    EXPECT_EQ(JsonCodec::Encode(VStringBuilder::New()), nullptr);
}

TEST_F(GameUtilJson, EncodedTextDecodesToTheSameValues)
{
    const char* json = R"({"a":[1,2.5,"\u00e9\ud83d\ude00",true,null],"b":{"c":"d"}})";
    VObject* decoded = JsonCodec::Decode(Text(json));
    // The text must come back character for character: keys in their order, the surrogate pair as
    // two lower-case escapes, and the number 1, held as a double, without a decimal point.
    EXPECT_EQ(Vaxo::StringToUtf8(JsonCodec::Encode(decoded)), R"({"a":[1,2.5,"\u00e9\ud83d\ude00",true,null],"b":{"c":"d"}})");
}
}

namespace
{
namespace fs = std::filesystem;

// Runs the command and gives its exit status (-1 when it could not run).
int RunCommand(const std::string& command)
{
    const int status = std::system(command.c_str());
    // A command that was ended by a signal has no exit status and gives -1 as well. An exit status
    // is never negative, so the two cannot be confused.
    return status == -1 || !WIFEXITED(status) ? -1 : WEXITSTATUS(status);
}

TEST_F(GameUtilJson, AnotherJsonReaderReadsEveryEncodedSampleBackToEqualValues)
{
    // The probe runs an empty program, so a machine without a working python3 skips the test and
    // does not fail it.
    if (RunCommand("python3 -c pass > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    auto* table = static_cast<VSystemHashtable*>(Vaxo::NewObject(VClassOf<VSystemHashtable>::Get()));
    table->set_Item(Text("quote\"back\\slash"), Boxed<int32_t>(-12));
    // Brings in empty containers and a null deep inside a list, and passes decoded values through
    // the encoder again.
    table->set_Item(Text("nested"), JsonCodec::Decode(Text(R"([[], {}, [{"x": [null]}]])")));
    VSystemDateTime second {};
    second.value = VDateTime {static_cast<uint64_t>(VSystemDateTime::kUnixEpochTicks + 10000000)};
    // Each encoded value beside the value Python must read from it, as a Python literal.
    const std::vector<std::pair<VObject*, std::string>> samples = {
        {Text("\xc3\xa9 \xe2\x98\x83 \xf0\x9f\x98\x80"), "'\\u00e9 \\u2603 \\U0001F600'"},
        {Text(std::string("\x01\x1f\b\f\n\r\t/\"\\\x7f", 11)), "'\\x01\\x1f\\b\\f\\n\\r\\t/\"\\\\\\x7f'"},
        {Boxed<double>(0.1), "0.1"},
        {Boxed<double>(-2.25e-5), "-2.25e-05"},
        {Boxed<double>(1e300), "1e300"},
        {Boxed<int64_t>(123456789012), "123456789012"},
        {Boxed<float>(1.5f), "1.5"},
        {Boxed<bool>(true), "True"},
        {nullptr, "None"},
        {Vaxo::Box(VClassOf<VSystemDateTime>::Get(), &second.value), "1000"},
        {table, "{'quote\"back\\\\slash': -12, 'nested': [[], {}, [{'x': [None]}]]}"},
        {JsonCodec::Decode(Text(R"({"Image": {"Width": 800, "IDs": [116, 943], "Animated": false, "Title": "View"}})")),
         "{'Image': {'Width': 800, 'IDs': [116, 943], 'Animated': False, 'Title': 'View'}}"},
    };
    // The process id keeps apart the folders of test programs that run at the same time.
    const fs::path folder = fs::temp_directory_path() / ("json-readback-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        // Both streams live in this inner block so that they are flushed and closed before Python
        // opens the files.
        std::ofstream encoded(folder / "encoded.txt", std::ios::binary);
        std::ofstream expected(folder / "expected.txt", std::ios::binary);
        for (const auto& [value, literal] : samples)
        {
            VString* text = JsonCodec::Encode(value);
            ASSERT_NE(text, nullptr) << literal;
            // One sample per line works because the encoder escapes line breaks inside strings; a
            // raw one would shift every later pair.
            encoded << Vaxo::StringToUtf8(text) << '\n';
            expected << literal << '\n';
        }
    }
    // Line n of one file is compared with line n of the other. Pairing stops at the shorter file,
    // so the exit status also checks that the line counts agree. Python compares numbers by value,
    // so 800 and 800.0 would count as equal: the test is about values, not spelling.
    const std::string script = "import ast, json, sys\n"
                               "encoded = open(sys.argv[1], encoding='utf-8').read().splitlines()\n"
                               "expected = open(sys.argv[2], encoding='utf-8').read().splitlines()\n"
                               "bad = [(e, x) for e, x in zip(encoded, expected) if json.loads(e) != ast.literal_eval(x)]\n"
                               "print('\\n'.join('%s read back unlike %s' % pair for pair in bad))\n"
                               "sys.exit(1 if bad or len(encoded) != len(expected) else 0)\n";
    // The unnamed stream is destroyed at the end of the statement, which writes the script out
    // before the command below runs it.
    std::ofstream(folder / "check.py") << script;
    const fs::path report = folder / "report.txt";
    // Error output goes into the report too, so a Python traceback shows up in the failure
    // message.
    const int status = RunCommand("python3 " + (folder / "check.py").string() + " " + (folder / "encoded.txt").string() + " " +
                                  (folder / "expected.txt").string() + " > " + report.string() + " 2>&1");
    std::ifstream reportText(report);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string problems((std::istreambuf_iterator<char>(reportText)), std::istreambuf_iterator<char>());
    // A plain expectation does not end the test, so the folder below is removed after a mismatch
    // too.
    EXPECT_EQ(status, 0) << problems;
    fs::remove_all(folder);
}
}
