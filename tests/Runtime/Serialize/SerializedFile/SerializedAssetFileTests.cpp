/*
 * Builds small serialized files from JSON descriptions, opens them through SerializedAssetFile and
 * checks the open result, the tables and the objects read back. Fixtures go to a temporary folder,
 * OpenedAssetFile keeps the file open for as long as the test needs it, and its Read turns a
 * stored entry into a FileProbe that the test must free. Where a message is expected, a
 * ConsoleCapture is constructed before the file is opened, since opening may already log it. The
 * last two tests look at the object tables themselves, comparing the hinted lookup with the search
 * and the tables read from both byte orders.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Fixtures/FileFixtures.h"
#include "Runtime/Serialize/Fixtures/FileProbes.h"
#include "Runtime/Serialize/SerializedFile/SerializedAssetFile.h"
#include "TestSupport/ConsoleCapture.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/SerializedFileWriter.h"

using namespace fileprobes;

namespace
{
// The object with identifier 5 is listed before 1, and the class is given once by name and once by
// number, so both spellings are used. The text in extra is spliced in right after the typeTrees
// value, so it must be empty or begin with a comma, as in ,"buildTarget":13.
std::string ProbeFileJson(int version, bool bigEndian, bool typeTrees, const char* extra = "")
{
    return "{\"version\":" + std::to_string(version) + ",\"bigEndian\":" + (bigEndian ? "true" : "false") +
           ",\"typeTrees\":" + (typeTrees ? "true" : "false") + extra +
           ",\"objects\":["
           "{\"pathID\":5,\"class\":\"FileProbe\",\"fields\":{\"m_Value\":-42,\"m_Name\":\"second\",\"m_Ratio\":2.25}},"
           "{\"pathID\":1,\"class\":320,\"fields\":{\"m_Value\":123456,\"m_Name\":\"first\",\"m_Ratio\":-1.5,"
           "\"m_Links\":[{\"m_FileID\":0,\"m_PathID\":5},{\"m_FileID\":0,\"m_PathID\":1}]}}]}";
}

// Opens a file and closes it at the end of the test.
struct OpenedAssetFile
{
    // The destructor gives this back with Release whatever Open returned, so a test may leave
    // early through a failed ASSERT. Do not copy an instance: each copy would call Release for the
    // single Create.
    SerializedAssetFile* file = SerializedAssetFile::Create();
    int result = 0;

    // The defaults describe a serialized file that begins at byte 0 of its own file; one embedded
    // in a larger file is given its start and length explicitly.
    OpenedAssetFile(const std::string& path, uint32_t options = 0, int64_t start = 0, int64_t length = -1)
    {
        result = file->Open(path, SerializedFileFormat::kReadBlockSize, options, start, length);
    }
    ~OpenedAssetFile() { file->Release(); }

    // A new unregistered FileProbe filled from the file.
    FileProbe* Read(int64_t localID, bool* usedTypeTree = nullptr)
    {
        // The cast relies on kClassID being registered to FileProbe, which the test environment
        // does before the first test. The caller owns the result and frees it with
        // Object::DestroyAndFree.
        auto* probe = static_cast<FileProbe*>(Object::Produce(FileProbe::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        const TypeTree* tree = nullptr;
        bool used = false;
        // Both tree and used are filled by the call; the tree is dropped here, and the flag is
        // passed on only if the caller gave a place for it.
        file->ReadObject(localID, true, tree, used, *probe);
        if (usedTypeTree != nullptr)
            *usedTypeTree = used;
        return probe;
    }
};

// Matches a fragment anywhere in any captured message, so the order and number of messages are not
// checked. With nothing captured the answer is false.
bool Logged(const ConsoleCapture& capture, const std::string& fragment)
{
    for (const std::string& text : capture.Texts())
        if (text.find(fragment) != std::string::npos)
            return true;
    return false;
}

class SerializedAssetFileTest : public ::testing::Test
{
protected:
    // Belongs to the fixture, which googletest constructs anew for each test. A file opened as a
    // local of the test body is released before this folder is destroyed.
    TemporaryFolder m_Folder;
};

// One stored layout to try; the fields are passed to ProbeFileJson in this order.
struct FormatCase
{
    int version;
    bool bigEndian;
    bool typeTrees;
};

class SerializedFileFormats : public SerializedAssetFileTest, public ::testing::WithParamInterface<FormatCase>
{
};

// Each format must give the same two objects, so the expected values do not depend on the
// parameter; only the byte order and the presence of type trees are compared with it.
TEST_P(SerializedFileFormats, OpensAndReadsEveryObject)
{
    const FormatCase format = GetParam();
    const std::string path = WriteFixture(m_Folder, "probes.assets", ProbeFileJson(format.version, format.bigEndian, format.typeTrees));
    OpenedAssetFile opened(path);
    ASSERT_EQ(opened.result, kSerializedFileOpened);
    EXPECT_EQ(opened.file->IsBigEndian(), format.bigEndian);
    EXPECT_EQ(opened.file->GetTables().hasTypeTrees, format.typeTrees);
    // The highest identifier is 5 although that object comes first in the description. Identifier
    // 3 is not in the file, and its class is reported as -1 rather than as an error.
    EXPECT_EQ(opened.file->GetHighestLocalID(), 5);
    EXPECT_EQ(opened.file->GetClassID(1), FileProbe::kClassID);
    EXPECT_EQ(opened.file->GetClassID(3), -1);

    // From here on the checks are EXPECT, which carry on after a failure, so both probes reach
    // DestroyAndFree at the end.
    FileProbe* first = opened.Read(1);
    EXPECT_EQ(first->m_Value, 123456);
    EXPECT_STREQ(first->m_Name.c_str(), "first");
    // -1.5 and 2.25 are exact in binary floating point, so they can be compared for equality.
    EXPECT_EQ(first->m_Ratio, -1.5f);
    EXPECT_EQ(first->m_Links.size(), 2u);
    // The probe was produced without an instance ID; it counts as persistent because it was read
    // from a file.
    EXPECT_TRUE(first->IsPersistent());
    FileProbe* second = opened.Read(5);
    EXPECT_EQ(second->m_Value, -42);
    EXPECT_STREQ(second->m_Name.c_str(), "second");
    EXPECT_EQ(second->m_Ratio, 2.25f);
    Object::DestroyAndFree(first);
    Object::DestroyAndFree(second);
}

// The values are version, big endian, type trees. Version 15 appears here in three of its four
// combinations; the fourth, little endian with type trees, is what several of the tests below
// open.
INSTANTIATE_TEST_SUITE_P(VersionsAndByteOrders, SerializedFileFormats,
                         ::testing::Values(FormatCase{2, true, true}, FormatCase{4, false, true}, FormatCase{5, false, true}, FormatCase{8, true, true}, FormatCase{8, false, false},
                                           FormatCase{9, false, true}, FormatCase{11, true, true},
                                           FormatCase{12, false, false}, FormatCase{13, true, false},
                                           FormatCase{14, false, true}, FormatCase{15, true, true},
                                           FormatCase{15, false, false}, FormatCase{15, true, false}));

// The field values alone would not show which way they were read, so the test also asks for the
// flag that tells whether the stored tree was used.
TEST_F(SerializedAssetFileTest, ReadsThroughStoredLayoutWhenTypesDiffer)
{
    // A type ID other than the class ID is never compared, so the stored tree drives the read.
    const std::string json = "{\"bigEndian\":true,\"objects\":[{\"pathID\":1,\"class\":320,\"typeID\":400,"
                             "\"fields\":{\"m_Value\":99,\"m_Name\":\"checked\"}}]}";
    OpenedAssetFile opened(WriteFixture(m_Folder, "checked.assets", json));
    ASSERT_EQ(opened.result, kSerializedFileOpened);
    bool usedTypeTree = false;
    FileProbe* probe = opened.Read(1, &usedTypeTree);
    EXPECT_TRUE(usedTypeTree);
    EXPECT_EQ(probe->m_Value, 99);
    EXPECT_STREQ(probe->m_Name.c_str(), "checked");
    Object::DestroyAndFree(probe);
}

// The serialized file lies between 1000 bytes of 0xAB and 64 bytes of 0xCD. Positions must
// therefore be counted from byte 1000 of the container, and the length comes from the argument,
// not from the container's size.
TEST_F(SerializedAssetFileTest, SerializedFileInsideLargerFileAtStartOffset)
{
    std::vector<uint8_t> bytes(1000, 0xAB);
    const std::vector<uint8_t> file = BuildFixture(ProbeFileJson(15, false, true));
    bytes.insert(bytes.end(), file.begin(), file.end());
    bytes.resize(bytes.size() + 64, 0xCD);
    const std::string path = m_Folder + "/container.bin";
    WriteBytes(path, bytes);
    OpenedAssetFile opened(path, 0, 1000, static_cast<int64_t>(file.size()));
    ASSERT_EQ(opened.result, kSerializedFileOpened);
    FileProbe* probe = opened.Read(5);
    EXPECT_EQ(probe->m_Value, -42);
    Object::DestroyAndFree(probe);
}

// The file has no type trees, so the object is read by the layout built into the class, which
// knows nothing of the padding added here.
TEST_F(SerializedAssetFileTest, ByteCountMismatchIsReportedAndTheObjectKeepsWhatWasRead)
{
    rapidjson::Document json;
    json.Parse(ProbeFileJson(15, false, false).c_str());
    SerializedFileDescription description;
    std::string error;
    ASSERT_TRUE(DataBuilder::Describe(json, description, error)) << error;
    // Four zero bytes are appended to the object with identifier 1, the second in the description.
    // The read stops four bytes short of the stored size, which gives the two numbers in the
    // message checked below.
    const size_t expected = description.objects[1].bytes.size() + 4;
    description.objects[1].bytes.resize(expected, 0);
    const std::string path = m_Folder + "/longer.assets";
    WriteBytes(path, WriteSerializedFile(description));

    ConsoleCapture capture;
    OpenedAssetFile opened(path);
    ASSERT_EQ(opened.result, kSerializedFileOpened);
    FileProbe* probe = opened.Read(1);
    // The mismatch is found after the fields are read, so the value is kept and not reset.
    EXPECT_EQ(probe->m_Value, 123456);
    EXPECT_TRUE(Logged(capture, "Mismatched serialization in the builtin class 'FileProbe'. (Read " +
                                    std::to_string(expected - 4) + " bytes but expected " + std::to_string(expected) + " bytes)"));
    Object::DestroyAndFree(probe);
}

// Class 1012 is reported as 1011 and 241 as 240. The replacement does not make the objects
// loadable here, so the list stays empty.
TEST_F(SerializedAssetFileTest, RetiredClassIDsAreReplaced)
{
    const std::string json = "{\"objects\":[{\"pathID\":1,\"class\":1012,\"bytes\":\"00000000\"},"
                             "{\"pathID\":2,\"class\":241,\"bytes\":\"\"}]}";
    OpenedAssetFile opened(WriteFixture(m_Folder, "retired.assets", json));
    ASSERT_EQ(opened.result, kSerializedFileOpened);
    EXPECT_EQ(opened.file->GetClassID(1), 1011);
    EXPECT_EQ(opened.file->GetClassID(2), 240);
    std::vector<int64_t> loadable;
    opened.file->CollectLoadableObjects(loadable);
    EXPECT_TRUE(loadable.empty());
}

// Loadable and unloadable classes alternating in runs: each object is judged by its own class,
// not by the run before it.
TEST_F(SerializedAssetFileTest, LoadableObjectsAreListedInTableOrderAcrossRunsOfClasses)
{
    // The runs are 320, then 241 twice, 320 twice, 1012 and 320 again. Dropping the unloadable 2,
    // 3 and 6 leaves 1, 4, 5 and 7.
    const std::string json = "{\"objects\":[{\"pathID\":1,\"class\":320,\"bytes\":\"\"},"
                             "{\"pathID\":2,\"class\":241,\"bytes\":\"\"},{\"pathID\":3,\"class\":241,\"bytes\":\"\"},"
                             "{\"pathID\":4,\"class\":320,\"bytes\":\"\"},{\"pathID\":5,\"class\":320,\"bytes\":\"\"},"
                             "{\"pathID\":6,\"class\":1012,\"bytes\":\"\"},{\"pathID\":7,\"class\":320,\"bytes\":\"\"}]}";
    OpenedAssetFile opened(WriteFixture(m_Folder, "runs.assets", json));
    ASSERT_EQ(opened.result, kSerializedFileOpened);
    std::vector<int64_t> loadable;
    std::vector<int> classIDs;
    // The optional second list runs parallel to the first, with one class ID for each identifier.
    opened.file->CollectLoadableObjects(loadable, &classIDs);
    EXPECT_EQ(loadable, (std::vector<int64_t>{1, 4, 5, 7}));
    EXPECT_EQ(classIDs, (std::vector<int>(4, FileProbe::kClassID)));
}

// The option is given once, on opening, and shows on an object read later: 0x3F has the six lowest
// bits set.
TEST_F(SerializedAssetFileTest, BuiltinResourcesGetEveryHideFlag)
{
    OpenedAssetFile opened(WriteFixture(m_Folder, "builtin", ProbeFileJson(15, false, true)), kSerializedFileBuiltinResources);
    ASSERT_EQ(opened.result, kSerializedFileOpened);
    FileProbe* probe = opened.Read(1);
    EXPECT_EQ(probe->GetHideFlags(), 0x3F);
    Object::DestroyAndFree(probe);
}

TEST_F(SerializedAssetFileTest, BuildTargetAndEngineVersionChecks)
{
    struct Case
    {
        const char* extra;
        bool typeTrees;
        int result;
        // Null where the file opens; the console is then not checked.
        const char* message;
    };
    // In the third case the doubled backslash leaves \n for the JSON parser, so the stored version
    // is "anything", a line break and 2. That file opens without type trees although its text
    // differs from the expected version.
    const Case cases[] = {
        {",\"buildTarget\":13", true, kSerializedFileDamaged, "File's Build target is: 13"},
        {",\"engineVersion\":\"5.3.1f1\"", false, kSerializedFileDamaged,
         "Expected version: 5.4.0b21. Actual version: 5.3.1f1."},
        {",\"engineVersion\":\"anything\\n2\"", false, kSerializedFileOpened, nullptr},
        {",\"engineVersion\":\"5.3.1f1\"", true, kSerializedFileOpened, nullptr},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture capture;
        // Every case writes the same file name. The file opened here is released at the end of the
        // pass, before the next case writes its own.
        OpenedAssetFile opened(WriteFixture(m_Folder, "checks.assets", ProbeFileJson(15, false, c.typeTrees, c.extra)));
        EXPECT_EQ(opened.result, c.result) << c.extra;
        if (c.message != nullptr)
        {
            EXPECT_TRUE(Logged(capture, c.message)) << c.extra;
        }
    }
}
TEST_F(SerializedAssetFileTest, OldFilesTakeScriptReferencesFromTheBehavioursThemselves)
{
    // Version 10 stores no script index: the reference is read at m_Script's place in the data,
    // which the stored tree gives (a byte, alignment, then the reference).
    const std::string json = "{\"version\":10,\"bigEndian\":true,\"externals\":[{\"path\":\"scripts.assets\"}],\"objects\":["
                             "{\"pathID\":1,\"class\":114,\"fields\":{\"m_Script\":{\"m_FileID\":1,\"m_PathID\":33}}},"
                             "{\"pathID\":2,\"class\":114,\"fields\":{\"m_Script\":{\"m_FileID\":1,\"m_PathID\":44}}},"
                             "{\"pathID\":3,\"class\":114,\"fields\":{\"m_Script\":{\"m_FileID\":1,\"m_PathID\":33}}}]}";
    OpenedAssetFile opened(WriteFixture(m_Folder, "behaviours.assets", json));
    ASSERT_EQ(opened.result, kSerializedFileOpened);
    // Three behaviours give two entries, because the reference to 33 is shared. They stand in
    // order of first appearance, and object 3 resolves to the first entry again.
    EXPECT_EQ(opened.file->GetTables().scriptRefs, (std::vector<LocalObjectRef>{{1, 33}, {1, 44}}));
    ClassID classID;
    LocalObjectRef script;
    MemoryLabel label;
    ASSERT_TRUE(opened.file->GetProduceInfo(3, classID, script, label));
    EXPECT_EQ(script, (LocalObjectRef{1, 33}));
    EXPECT_EQ(classID, 114);

    ConsoleCapture capture;
    // Without a stored tree the place of m_Script in the data is not known, so opening fails as a
    // whole instead of leaving the behaviour without its script.
    OpenedAssetFile withoutTrees(WriteFixture(m_Folder, "bare.assets", "{\"version\":10,\"typeTrees\":false,\"objects\":[{\"pathID\":1,\"class\":114}]}"));
    EXPECT_EQ(withoutTrees.result, kSerializedFileDamaged);
    EXPECT_TRUE(Logged(capture, "Script extraction failure"));
}

// File IDs count the externals from 1. The first external is recognised by its path and the
// second, whose path is only "x", by its guid; object 12000 in either turns the behaviour into
// class 218. Object 12001 in the first external leaves it at 114.
TEST_F(SerializedAssetFileTest, BehavioursOfTheBuiltinScriptBecomeTheirOwnClass)
{
    const std::string json = "{\"externals\":[{\"path\":\"library/quorl default resources\"},{\"path\":\"x\",\"guid\":[9,0,0,14]}],"
                             "\"objects\":[{\"pathID\":1,\"class\":114,\"scriptRef\":{\"fileID\":1,\"pathID\":12000}},"
                             "{\"pathID\":2,\"class\":114,\"scriptRef\":{\"fileID\":2,\"pathID\":12000}},"
                             "{\"pathID\":3,\"class\":114,\"scriptRef\":{\"fileID\":1,\"pathID\":12001}}]}";
    OpenedAssetFile opened(WriteFixture(m_Folder, "builtin-scripts.assets", json));
    ASSERT_EQ(opened.result, kSerializedFileOpened);
    EXPECT_EQ(opened.file->GetClassID(1), 218);
    EXPECT_EQ(opened.file->GetClassID(2), 218);
    EXPECT_EQ(opened.file->GetClassID(3), 114);
}
}

// The hinted lookup finds the same entry as the search from any hint, including stale ones past
// the table, and leaves the hint on what it found.
TEST(SerializedFileTablesTest, TheHintedLookupFindsWhatTheSearchFindsFromAnyHint)
{
    // The identifiers are added in ascending order, negative first, as the lookups expect. They
    // take indices 0 to 5.
    SerializedFileTables tables;
    for (int64_t localID : {-7, 1, 2, 5, 9, 10})
        tables.objects.push_back({localID, 0, 0, 0, 0, -1, 0});
    // Covers an entry right after the hint (2 from 1), at the hint (10 from 5), further on (5 from
    // 1) and before it (-7 from 5), and a hint past the six entries (9 from 100). Of the absent
    // identifiers, 3 falls in a gap and 11 and -8 lie beyond the ends.
    const struct
    {
        int64_t localID;
        size_t hint;
    } cases[] = {{1, 0}, {2, 1}, {5, 1}, {-7, 5}, {10, 4}, {10, 5}, {9, 100}, {3, 2}, {11, 5}, {-8, 0}};
    for (const auto& c : cases)
    {
        // The lookup writes its hint back, so it gets a copy of the constant case.
        size_t hint = c.hint;
        const ObjectTableEntry* near = tables.FindObjectNear(c.localID, hint);
        EXPECT_EQ(near, tables.FindObject(c.localID)) << c.localID << " from " << c.hint;
        if (near != nullptr)
        {
            // Checked for found entries only; what a miss leaves in the hint is not part of this
            // test.
            EXPECT_EQ(hint, static_cast<size_t>(near - tables.objects.data())) << c.localID;
        }
    }
}

// A table of the newest layout in the machine's byte order is read in one pass, any other field
// by field: the same objects stored both ways (with a negative identifier, a script index and
// bytes of odd and zero lengths, so that entries need their alignment) give the same table.
TEST(SerializedFileTablesTest, ATableReadsTheSameInEitherByteOrder)
{
    TemporaryFolder folder;
    std::vector<ObjectTableEntry> tables[2];
    for (bool bigEndian : {false, true})
    {
        SerializedFileDescription description;
        description.typeTrees = false;
        description.bigEndian = bigEndian;
        description.scriptRefs.push_back({0, 7});
        description.objects.push_back({-3, 320, 320, -1, {1, 2, 3}});
        description.objects.push_back({1, 114, -2, 0, {}});
        // This identifier needs more than 32 bits: cut to 32 it would come back as 1345294336.
        description.objects.push_back({40000000000, 320, 320, -1, std::vector<uint8_t>(9, 5)});
        const std::string path = folder + (bigEndian ? "/big.assets" : "/little.assets");
        WriteBytes(path, WriteSerializedFile(description));
        OpenedAssetFile opened(path);
        ASSERT_EQ(opened.result, kSerializedFileOpened) << bigEndian;
        // The flag is the index, so 0 holds the little-endian table and 1 the big-endian one. The
        // table is copied because the file is released at the end of this pass.
        tables[bigEndian] = opened.file->GetTables().objects;
    }
    // The sizes must agree before the loop, which indexes both tables with one counter.
    ASSERT_EQ(tables[0].size(), 3u);
    ASSERT_EQ(tables[1].size(), tables[0].size());
    for (size_t i = 0; i < tables[0].size(); ++i)
    {
        const ObjectTableEntry& little = tables[0][i];
        const ObjectTableEntry& big = tables[1][i];
        EXPECT_EQ(little.localID, big.localID) << i;
        EXPECT_EQ(little.byteStart, big.byteStart) << i;
        EXPECT_EQ(little.byteSize, big.byteSize) << i;
        EXPECT_EQ(little.typeID, big.typeID) << i;
        EXPECT_EQ(little.classID, big.classID) << i;
        EXPECT_EQ(little.scriptRefIndex, big.scriptRefIndex) << i;
        EXPECT_EQ(little.stripped, big.stripped) << i;
    }
    // Two tables that were wrong in the same way would still be equal, so a few values are also
    // checked against the description.
    EXPECT_EQ(tables[0][0].localID, -3);
    EXPECT_EQ(tables[0][1].scriptRefIndex, 0);
    EXPECT_EQ(tables[0][2].byteSize, 9u);
}
