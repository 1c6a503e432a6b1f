/*
 * Checks that object graphs survive being saved to a file or to Base64 and read back, and that bad
 * names, damaged streams and failed writes are refused without side effects. Graphs are compared
 * through a text form plus pointer checks for shared and cyclic references. The file tests compare
 * folder listings and raw bytes before and after a call, all in the one data folder of the
 * application. The stream tests skip the files and edit the serialized bytes directly.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Util/NrbfReader.h"
#include "Game/Util/NrbfWriter.h"
#include "Game/Util/SaveFiles.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Application.h"
#include "UtilTestWorld.h"

namespace utiltests
{
namespace
{
namespace fs = std::filesystem;
using Game::SaveFiles;

fs::path DataFolder() { return Vaxo::StringToUtf8(QuorlEngine::Application::get_persistentDataPath()); }

std::vector<char> FileBytes(const fs::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

// Sorted because directory iteration has no fixed order. A folder that does not exist yet counts
// as empty, and the contents of subfolders are not listed.
std::vector<std::string> FolderEntries()
{
    std::vector<std::string> names;
    if (fs::exists(DataFolder()))
        for (const auto& entry : fs::directory_iterator(DataFolder()))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

template<class E>
VArrayOf<E>* ArrayOf(const std::vector<E>& values)
{
    VArrayOf<E>* array = Vaxo::NewArrayOf<E>(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        VArrayElements<E>(array)[i] = values[i];
    return array;
}

template<class V>
VObject* Boxed(V value)
{
    return Vaxo::Box(Vaxo::ClassOfType<V>(), &value);
}

SavedScore* NewScore() { return static_cast<SavedScore*>(Vaxo::NewObject(VClassOf<SavedScore>::Get())); }

// Two records that refer to each other, sharing one string, with every member kind filled and
// runs of nulls among the extras.
SavedScore* ScoreGraph()
{
    // The values sit where a wrong width or sign would show: ticks needs more than 32 bits, level
    // 200 does not fit a signed byte, offset is negative, and flags has its top bit set. The
    // shared string mixes one-, two- and three-byte UTF-8 characters, so its byte length differs
    // from its character count. Names holds both a null and an empty string, which must stay
    // distinct.
    SavedScore* first = NewScore();
    SavedScore* second = NewScore();
    VString* shared = Text("shared é ☃");
    first->title = Text("first");
    first->points = -42;
    first->ratio = 0.1;
    first->won = true;
    first->ticks = 0x123456789ABCDEF;
    first->speed = 2.5f;
    first->level = 200;
    first->initial = u'é';
    first->offset = -300;
    first->flags = 0xF0000001u;
    first->history = ArrayOf<int32_t>({3, -1, 2147483647});
    first->names = ArrayOf<VString*>({shared, nullptr, Text("")});
    std::vector<VObject*> extras = {Boxed<int32_t>(5), Text("text"), nullptr, Boxed<double>(1.5), second, Boxed<char16_t>(u'☃')};
    // A run of 300 nulls is too long for a one-byte count. The box after it shows whether the
    // reader resumes at the right slot, index 306.
    extras.insert(extras.end(), 300, nullptr);
    extras.push_back(Boxed<bool>(false));
    first->extras = ArrayOf<VObject*>(extras);
    first->next = second;
    first->anything = ArrayOf<uint8_t>({1, 2, 3});
    first->comment = shared;
    first->unsaved = 99;
    second->title = Text("second");
    second->next = first;
    second->anything = second;
    second->comment = shared;
    return first;
}

std::string Describe(VObject* value);

template<class E>
std::string DescribeElements(VArray* array, const std::function<std::string(E)>& describe)
{
    std::string out = "[";
    for (int32_t i = 0; i < array->length; ++i)
        out += (i > 0 ? "," : "") + describe(VArrayElements<E>(array)[i]);
    return out + "]";
}

// A canonical text of a value; records show their members, a record already shown its title.
std::string Describe(VObject* value, std::vector<VObject*>& shown)
{
    if (value == nullptr)
        return "null";
    VClass* klass = value->klass;
    if (klass == Vaxo::ClassOfType<VString*>())
        return "'" + Vaxo::StringToUtf8(static_cast<VString*>(value)) + "'";
    if (klass == Vaxo::ClassOfType<int32_t>())
        return "i" + std::to_string(*static_cast<int32_t*>(Vaxo::Unbox(value)));
    if (klass == Vaxo::ClassOfType<double>())
        return "d" + std::to_string(*static_cast<double*>(Vaxo::Unbox(value)));
    if (klass == Vaxo::ClassOfType<bool>())
        return *static_cast<bool*>(Vaxo::Unbox(value)) ? "true" : "false";
    if (klass == Vaxo::ClassOfType<char16_t>())
        return "c" + std::to_string(*static_cast<char16_t*>(Vaxo::Unbox(value)));
    // Byte and int arrays must be handled before the general rank test, which reads elements as
    // object references and would take raw numbers for pointers.
    if (klass == Vaxo::ClassOfType<VArrayOf<uint8_t>*>())
        return DescribeElements<uint8_t>(static_cast<VArray*>(value), [](uint8_t b) { return std::to_string(b); });
    if (klass == Vaxo::ClassOfType<VArrayOf<int32_t>*>())
        return DescribeElements<int32_t>(static_cast<VArray*>(value), [](int32_t n) { return std::to_string(n); });
    if (klass->rank == 1)
        return DescribeElements<VObject*>(static_cast<VArray*>(value), [&shown](VObject* item) { return Describe(item, shown); });
    if (klass != VClassOf<SavedScore>::Get())
        return "?" + std::string(klass->name);
    auto* score = static_cast<SavedScore*>(value);
    // Ends cycles: a record met again is written as "@" and its title. It must enter `shown`
    // before its members are described, or a record that refers to itself, as the second one does
    // through `anything`, would recurse without end.
    if (std::find(shown.begin(), shown.end(), value) != shown.end())
        return "@" + Vaxo::StringToUtf8(score->title);
    shown.push_back(value);
    return "{" + Describe(score->title, shown) + " " + std::to_string(score->points) + " " + std::to_string(score->ratio) + " " +
           std::to_string(score->won) + " " + std::to_string(score->ticks) + " " + std::to_string(score->speed) + " " +
           std::to_string(score->level) + " " + std::to_string(score->initial) + " " + std::to_string(score->offset) + " " +
           std::to_string(score->flags) + " " + Describe(score->history, shown) + " " + Describe(score->names, shown) + " " +
           Describe(score->extras, shown) + " " + Describe(score->next, shown) + " " + Describe(score->anything, shown) + " " +
           Describe(score->comment, shown) + " " + std::to_string(score->unsaved) + "}";
}

std::string Describe(VObject* value)
{
    std::vector<VObject*> shown;
    return Describe(value, shown);
}

void ExpectSameGraph(SavedScore* original, SavedScore* copy)
{
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->klass, original->klass);
    // The copy has 0 here, so the original is brought into line before the texts are compared. The
    // change lasts, and the caller's later comparison with the same original relies on it.
    original->unsaved = 0;   // the one member that is not stored
    EXPECT_EQ(Describe(copy), Describe(original));
    // Shared and cyclic references come back as one object each.
    EXPECT_EQ(copy->next->next, copy);
    EXPECT_EQ(copy->next->anything, copy->next);
    // The text form prints two equal strings like one shared string, so sharing has to be checked
    // by pointer. Extras slot 4 is where the graph put the second record.
    EXPECT_EQ(copy->comment, copy->next->comment);
    EXPECT_EQ(copy->comment, VArrayElements<VString*>(copy->names)[0]);
    EXPECT_EQ(VArrayElements<VObject*>(copy->extras)[4], copy->next);
}

TEST(GameUtilSaveFiles, AGraphComesBackEqualThroughAFileAndThroughBase64)
{
    SavedScore* original = ScoreGraph();
    original->SaveTo(Text("graph.sav"));
    ExpectSameGraph(original, SaveFiles::LoadSaveFile<SavedScore>(Text("graph.sav")));
    ExpectSameGraph(original, SaveFiles::DeserializeFromBase64<SavedScore>(SaveFiles::SerializeToBase64(original)));
    EXPECT_EQ(Describe(SaveFiles::LoadObject(Text("graph.sav"))), Describe(original));
    // A stored object of another class is an error, not a null result, so it cannot be mistaken
    // for a name that was never saved.
    EXPECT_THROW(SaveFiles::LoadSaveFile<LooseScore>(Text("graph.sav")), VaxoExceptionWrapper);
    for (VObject* root : {static_cast<VObject*>(Text("just text")), static_cast<VObject*>(ArrayOf<int32_t>({7, 8}))})
        EXPECT_EQ(Describe(SaveFiles::DeserializeFromBase64<VObject>(SaveFiles::SerializeToBase64(root))), Describe(root));
}

TEST(GameUtilSaveFiles, AnUnsavedNameLoadsAsNullAndASecondSaveReplacesTheFirst)
{
    const std::vector<std::string> before = FolderEntries();
    EXPECT_EQ(SaveFiles::LoadObject(Text("never-saved")), nullptr);
    EXPECT_EQ(FolderEntries(), before);

    SavedScore* first = NewScore();
    first->points = 1;
    // The first file is the longer one: if the second save only wrote over its beginning, old
    // bytes would remain and the size check below would fail.
    first->title = Text("a much longer title than the second one has");
    SaveFiles::SaveToFile(first, Text("twice.sav"));
    SavedScore* second = NewScore();
    second->points = 2;
    SaveFiles::SaveToFile(second, Text("twice.sav"));
    SavedScore* loaded = SaveFiles::LoadSaveFile<SavedScore>(Text("twice.sav"));
    EXPECT_EQ(Describe(loaded), Describe(second));
    EXPECT_EQ(FileBytes(DataFolder() / "twice.sav").size(), Game::Nrbf::WriteStream(second).size());
}

TEST(GameUtilSaveFiles, NamesThatLeaveTheFolderAreRefusedAndTouchNothing)
{
    // With this folder in place, "inner/deep.sav" could be written if the name were accepted, so
    // the exception comes from the name and not from a missing directory.
    fs::create_directories(DataFolder() / "inner");
    const std::vector<std::string> before = FolderEntries();
    SavedScore* record = NewScore();
    // The explicit length keeps the NUL and the b; without it the string would end after the a.
    const std::u16string withNul(u"a\0b", 3);
    // "a..b" stays inside the folder yet is refused too: two dots in a row are enough. Saving and
    // loading must apply the same rule.
    for (VString* name : {Text("../escaped.sav"), Text(".."), Text("inner/deep.sav"), Text("/tmp/absolute.sav"), Text("a..b"),
                          Vaxo::NewString(withNul.data(), static_cast<int32_t>(withNul.size())), static_cast<VString*>(nullptr)})
    {
        SCOPED_TRACE(name != nullptr ? Vaxo::StringToUtf8(name) : "null");
        EXPECT_THROW(SaveFiles::SaveToFile(record, name), VaxoExceptionWrapper);
        EXPECT_THROW(SaveFiles::LoadObject(name), VaxoExceptionWrapper);
    }
    EXPECT_EQ(FolderEntries(), before);
    EXPECT_FALSE(fs::exists(DataFolder().parent_path() / "escaped.sav"));
    EXPECT_TRUE(fs::is_empty(DataFolder() / "inner"));
    EXPECT_FALSE(fs::exists("/tmp/absolute.sav"));
}

// Replaces the first length-prefixed text `from` of the stream with `to`.
std::vector<uint8_t> WithText(std::vector<uint8_t> stream, const std::string& from, const std::string& to)
{
    // The length prefix is rewritten together with the text, so the edited stream stays well
    // formed and is refused for the name alone. One byte is enough for a length below 128, which
    // holds for the texts used here.
    std::vector<uint8_t> old = {static_cast<uint8_t>(from.size())};
    old.insert(old.end(), from.begin(), from.end());
    std::vector<uint8_t> replacement = {static_cast<uint8_t>(to.size())};
    replacement.insert(replacement.end(), to.begin(), to.end());
    const auto at = std::search(stream.begin(), stream.end(), old.begin(), old.end());
    EXPECT_NE(at, stream.end()) << from;
    if (at != stream.end())
        stream.insert(stream.erase(at, at + static_cast<std::ptrdiff_t>(old.size())), replacement.begin(), replacement.end());
    return stream;
}

VObject* Read(const std::vector<uint8_t>& stream) { return Game::Nrbf::ReadStream(stream.data(), stream.size()); }

void AppendInt(std::vector<uint8_t>& bytes, int32_t value)
{
    // Lowest byte first: 1000 is 0x3E8 and becomes E8 03 00 00. The cast to unsigned makes -1 come
    // out as four FF bytes.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
}

// A stream of a few bytes whose object arrays of nulls have `lengths` elements.
std::vector<uint8_t> NullArrays(const std::vector<int32_t>& lengths)
{
    std::vector<uint8_t> bytes = {0};   // the header: root 1, header id -1, version 1.0
    for (int32_t value : {1, -1, 1, 0})
        AppendInt(bytes, value);
    // Ids count from 1, so the first array is the root named in the header. An array takes 14
    // bytes whatever its length: with 17 for the header and 1 for the end, two arrays make 46
    // bytes, even when they ask for 6000000 references.
    for (size_t i = 0; i < lengths.size(); ++i)
    {
        bytes.push_back(16);   // one object array
        AppendInt(bytes, static_cast<int32_t>(i + 1));
        AppendInt(bytes, lengths[i]);
        bytes.push_back(14);   // its nulls in one record
        AppendInt(bytes, lengths[i]);
    }
    bytes.push_back(11);
    return bytes;
}

TEST(GameUtilSaveFiles, StreamsOfUnknownOrUnsavableClassesAndBrokenStreamsAreRefused)
{
    SavedScore* record = NewScore();
    record->title = Text("t");
    record->next = NewScore();
    const std::vector<uint8_t> stream = Game::Nrbf::WriteStream(record);
    // The unedited stream must load, otherwise the refusals below could have any cause.
    ASSERT_NE(Read(stream), nullptr);
    // Has the same layout as the refused pair of long arrays, so it is the total size that makes
    // the difference there.
    EXPECT_NE(Read(NullArrays({1000, 1000})), nullptr);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> refused = {
        {"unknown class", WithText(stream, "Tests.SavedScore", "Tests.SavedScorf")},
        {"not serializable", WithText(stream, "Tests.SavedScore", "Tests.LooseScore")},
        {"engine class", WithText(stream, "Tests.SavedScore", "QuorlEngine.GameObject")},
        {"unknown library", WithText(stream, "GameUtilTests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "Elsewhere")},
        {"unknown member", WithText(stream, "points", "pounts")},
        {"empty", {}},
        // Few bytes asking for arrays of millions of references together.
        {"long arrays of nulls", NullArrays({3000000, 3000000})},
    };
    for (const auto& [name, bytes] : refused)
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(Read(bytes), VaxoExceptionWrapper);
    }
    // Every cut of the stream fails cleanly.
    for (size_t length = 0; length + 1 < stream.size(); ++length)
        EXPECT_THROW(Read(std::vector<uint8_t>(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length))), VaxoExceptionWrapper)
            << length;
    // The writer applies the rule as well: a class that is not serializable is refused before it
    // can reach a file.
    EXPECT_THROW(Game::Nrbf::WriteStream(Vaxo::NewObject(VClassOf<LooseScore>::Get())), VaxoExceptionWrapper);
}

TEST(GameUtilSaveFiles, EmptyNullOrMalformedBase64FailsToDeserialize)
{
    // "AAAA" is valid Base64 for three zero bytes, so it gets past the decoder and has to fail in
    // the stream reader.
    for (VString* text : {Text(""), Text("not base64!"), Text("AAAA"), static_cast<VString*>(nullptr)})
    {
        SCOPED_TRACE(text != nullptr ? Vaxo::StringToUtf8(text) : "null");
        EXPECT_THROW(SaveFiles::DeserializeFromBase64<VObject>(text), VaxoExceptionWrapper);
    }
}

// Writes past `bytes` of any file fail for the scope's life (EFBIG), as a full disk does.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored before the limit is set, since its default action would end the process
    // instead of letting the write fail. Both settings apply to the whole process, so the scope
    // should hold little more than the save under test.
    explicit FileSizeLimit(rlim_t bytes) : m_OldHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_Old);
        // Only the soft limit is lowered. Keeping the hard limit lets the destructor raise the
        // soft one again without special rights.
        const rlimit limit {bytes, m_Old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the signal stays ignored until the limit is gone.
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_Old {};
    void (*m_OldHandler)(int);
};

TEST(GameUtilSaveFiles, ASaveThatFailsMidwayLeavesThePreviousFileAsItWas)
{
    SavedScore* kept = NewScore();
    kept->title = Text("kept");
    SaveFiles::SaveToFile(kept, Text("kept.sav"));
    const std::vector<char> before = FileBytes(DataFolder() / "kept.sav");
    const std::vector<std::string> entries = FolderEntries();
    {
        // The graph needs far more than 64 bytes, so the write breaks off partway. The block ends
        // the limit before the file is examined.
        const FileSizeLimit limit(64);
        EXPECT_THROW(SaveFiles::SaveToFile(ScoreGraph(), Text("kept.sav")), VaxoExceptionWrapper);
    }
    EXPECT_EQ(FileBytes(DataFolder() / "kept.sav"), before);
    // An unchanged listing also rules out a half-written temporary file left beside the old one.
    EXPECT_EQ(FolderEntries(), entries);
    EXPECT_EQ(Describe(SaveFiles::LoadObject(Text("kept.sav"))), Describe(kept));
}
}
}
