/*
 * Feeds damaged serialized files to SerializedAssetFile and checks that each is refused with the
 * right result and reason, or is read without a crash. Most tests build a valid image in memory,
 * change or shorten its bytes and pass them to the fixture's Open, which writes them to a
 * temporary file, opens it and keeps the refusal reason. Others truncate a file that is already
 * open, or hand cut and randomly changed images to the fuzz entry. The patched offsets fit only
 * the layout of kOneObject, so that fixture and the constants must change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <unistd.h>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Fixtures/FileFixtures.h"
#include "Runtime/Serialize/Fixtures/FileProbes.h"
#include "Runtime/Serialize/SerializedFile/SerializedAssetFile.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFuzzEntry.h"
#include "Runtime/Serialize/Transfer/ByteSwap.h"
#include "TestSupport/ConsoleCapture.h"

using namespace fileprobes;

namespace
{
// One object, no type trees, version 15, little-endian: the object table's fields sit at known
// places (engine version 9 bytes, build target, flag, type count, one type of 20 bytes, the
// object count at metadata offset 38, the local identifier aligned to 44).
const char* const kOneObject = "{\"typeTrees\":false,\"objects\":[{\"pathID\":1,\"class\":320}]}";
// The metadata follows a 20-byte header. Its fields before the count take 9 + 4 + 1 + 4 + 20 = 38
// bytes, which puts the count at byte 58 of the file.
constexpr size_t kObjectCountAt = 20 + 38;
// The 4-byte count ends at metadata offset 42, which alignment raises to 44. The local identifier
// takes 8 bytes from there, so the object's start is stored at byte 72 and its size at byte 76.
constexpr size_t kByteStartAt = 20 + 44 + 8;
constexpr size_t kByteSizeAt = kByteStartAt + 4;

// For header fields, which are big-endian even though this fixture's metadata is little-endian.
// The swap assumes a little-endian host. Nothing checks the range: at + 4 must not exceed the size
// of bytes.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    value = SwapEndianBytes(value);
    std::memcpy(bytes.data() + at, &value, 4);
}

// For metadata fields. The copy goes through memcpy because a field need not be aligned: the
// object count sits at byte 58, which is no multiple of 4. The caller must again keep at + 4
// within bytes.
void PutLittleEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

class DamagedSerializedFileTest : public ::testing::Test
{
protected:
    // Each call overwrites the same file, so a test can open several images in turn. Objects are
    // read only on request and only if the file opened, since a refused file has no tables worth
    // walking.
    int Open(const std::vector<uint8_t>& bytes, bool readObjects = false)
    {
        const std::string path = m_Folder + "/damaged.assets";
        WriteBytes(path, bytes);
        SerializedAssetFile* file = SerializedAssetFile::Create();
        const int result = file->Open(path, SerializedFileFormat::kReadBlockSize, 0, 0, -1);
        // Copied before Release, after which the file must not be used any more.
        m_LastRefusalReason = file->GetRefusalReason();
        if (result == kSerializedFileOpened && readObjects)
            ReadEveryObject(*file);
        file->Release();
        return result;
    }

    std::string m_LastRefusalReason;

    static void ReadEveryObject(SerializedAssetFile& file)
    {
        for (const ObjectTableEntry& entry : file.GetTables().objects)
        {
            // Each entry is read into a fresh FileProbe whatever class the table names, and
            // without an instance id. The outcome of ReadObject is not looked at: the point is
            // that the call returns.
            Object* object = Object::Produce(FileProbe::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
            const TypeTree* tree = nullptr;
            bool used = false;
            file.ReadObject(entry.localID, false, tree, used, *object);
            Object::DestroyAndFree(object);
        }
    }

    TemporaryFolder m_Folder;
};

TEST_F(DamagedSerializedFileTest, HeaderChecksGiveTheirResults)
{
    struct Case
    {
        const char* name;
        // Edits a private copy of the valid image in place and may also change its length.
        std::function<void(std::vector<uint8_t>&)> damage;
        int result;
    };
    // Several rows sit just past a limit: 19 bytes is one short of the header, and the file size
    // and data offset are one more than the real length. A metadata size equal to the file's
    // length is too large because the 20-byte header comes on top. Version 16 is the one row with
    // a result of its own, as the format is too new rather than broken.
    const std::vector<Case> cases = {
        {"19 bytes", [](auto& b) { b.resize(19); }, kSerializedFileDamaged},
        {"metadata size all bits", [](auto& b) { PutBigEndian(b, 0, 0xFFFFFFFFu); }, kSerializedFileDamaged},
        {"version 1", [](auto& b) { PutBigEndian(b, 8, 1); }, kSerializedFileDamaged},
        {"version 16", [](auto& b) { PutBigEndian(b, 8, 16); }, kSerializedFileVersionTooNew},
        {"file size 0", [](auto& b) { PutBigEndian(b, 4, 0); }, kSerializedFileDamaged},
        {"file size beyond the file", [](auto& b) { PutBigEndian(b, 4, static_cast<uint32_t>(b.size() + 1)); }, kSerializedFileDamaged},
        {"data offset beyond file size", [](auto& b) { PutBigEndian(b, 12, static_cast<uint32_t>(b.size() + 1)); }, kSerializedFileDamaged},
        {"metadata beyond file size", [](auto& b) { PutBigEndian(b, 0, static_cast<uint32_t>(b.size())); }, kSerializedFileDamaged},
        {"metadata size short", [](auto& b) { PutBigEndian(b, 0, 30); }, kSerializedFileDamaged},
        {"byte order 2", [](auto& b) { b[16] = 2; }, kSerializedFileDamaged},
        {"object count past the metadata", [](auto& b) { PutLittleEndian(b, kObjectCountAt, 0x10000000u); }, kSerializedFileDamaged},
        {"negative object count", [](auto& b) { PutLittleEndian(b, kObjectCountAt, 0xFFFFFFFFu); }, kSerializedFileDamaged},
        {"object wraps 32 bits", [](auto& b) {
             // In 32 bits 0xFFFFFFF0 + 32 wraps to 16, an end that seems to lie inside the file. A
             // range check that adds in 32 bits would accept this object.
             PutLittleEndian(b, kByteStartAt, 0xFFFFFFF0u);
             PutLittleEndian(b, kByteSizeAt, 32);
         }, kSerializedFileDamaged},
        {"object beyond the file", [](auto& b) { PutLittleEndian(b, kByteSizeAt, static_cast<uint32_t>(b.size())); }, kSerializedFileDamaged},
        {"untouched", [](auto&) {}, kSerializedFileOpened},
        // A format-8 header claiming a file of one byte and a huge metadata block: the old-format
        // check must not wrap into a 4 GB allocation.
        {"old format, file size below the header", [](auto& b) {
             // Leaves just the header, so the four fields written next, at bytes 0 to 15, are
             // still in range.
             b.resize(20);
             PutBigEndian(b, 0, 0xFFFFFF00u);
             // With a file size of 1, the difference 1 - 0xFFFFFF00 wraps to 257 in 32 bits and
             // looks like a plausible position.
             PutBigEndian(b, 4, 1);
             PutBigEndian(b, 8, 8);
             PutBigEndian(b, 12, 0);
         }, kSerializedFileDamaged},
    };
    ConsoleCapture quiet;
    const std::vector<uint8_t> valid = BuildFixture(kOneObject);
    for (const Case& c : cases)
    {
        // A new copy for every row, so that damage from one case does not carry over into the
        // next.
        std::vector<uint8_t> bytes = valid;
        c.damage(bytes);
        // Asking for the objects matters for the untouched row, the only one expected to open.
        // That row also shows that the fixture itself is valid, so the other refusals come from
        // the damage.
        EXPECT_EQ(Open(bytes, true), c.result) << c.name;
    }
}

// The opener reports a refused file (the persistent manager by its result), so the file itself
// logs nothing and only keeps the reason.
TEST_F(DamagedSerializedFileTest, RefusalLogsNothingAndKeepsTheReason)
{
    std::vector<uint8_t> bytes = BuildFixture(kOneObject);
    // Byte 16 of the header holds the byte-order mark.
    bytes[16] = 7;
    // Starts after the fixture is built, so only what Open logs can make the capture non-empty.
    ConsoleCapture capture;
    EXPECT_EQ(Open(bytes), kSerializedFileDamaged);
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_STREQ("the byte-order mark is invalid", m_LastRefusalReason.c_str());
}

// A file cut short says how many of its bytes are there and names the first object it lost.
TEST_F(DamagedSerializedFileTest, ACutFileNamesWhatIsMissing)
{
    // The path ids are 1 and 7, so a message that gave the table position instead of the id would
    // not match.
    const std::vector<uint8_t> whole = BuildFixture(
        "{\"objects\":[{\"pathID\":1,\"class\":320,\"fields\":{\"m_Name\":\"first\"}},"
        "{\"pathID\":7,\"class\":320,\"fields\":{\"m_Name\":\"second\"}}]}");
    const std::string path = m_Folder + "/whole.assets";
    WriteBytes(path, whole);
    SerializedAssetFile* file = SerializedAssetFile::Create();
    ASSERT_EQ(file->Open(path, SerializedFileFormat::kReadBlockSize, 0, 0, -1), kSerializedFileOpened);
    // Taken by value, because the tables belong to the file and it is released on the next line.
    // The entry tells where to cut and which byte range the message must give.
    const ObjectTableEntry second = file->GetTables().objects.at(1);
    file->Release();
    const std::string className = ClassRegistry::GetClassName(FileProbe::kClassID);
    const std::string prefix = "the file is cut short: it holds ";
    const std::string ofWhole = " of the " + std::to_string(whole.size()) + " bytes its header gives";
    // The first cut keeps the 20-byte header and 20 bytes of metadata. The second keeps all the
    // metadata and stops 3 bytes into object 7, so the tables can be read and the lost object
    // named.
    const struct
    {
        size_t length;
        std::string reason;
    } cases[] = {
        {40, prefix + "40" + ofWhole + ", and its metadata is cut off"},
        {second.byteStart + 3u, prefix + std::to_string(second.byteStart + 3u) + ofWhole + ", and object 7 (" + className + ", bytes " +
                                    std::to_string(second.byteStart) + " to " + std::to_string(second.byteStart + second.byteSize) +
                                    ") is cut off after 3 of its " + std::to_string(second.byteSize) + " bytes"},
    };
    ConsoleCapture quiet;
    for (const auto& c : cases)
    {
        // The header is left as it was and still gives the full size, which is how the opener can
        // tell that bytes are missing.
        EXPECT_EQ(Open(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.length))), kSerializedFileDamaged);
        EXPECT_EQ(m_LastRefusalReason, c.reason);
    }
}

// A file cut short after it was opened (another program rewriting it) loses the objects past the
// cut: they read as zeros and the file is reported, and the load goes on.
TEST_F(DamagedSerializedFileTest, AFileCutShortWhileOpenReportsTheLossInsteadOfCrashing)
{
    // Long names spread the objects over many pages: five of them already take 25000 bytes, so the
    // last object lies well beyond the cut at 8192.
    const std::string name(5000, 'n');
    std::string json = "{\"objects\":[";
    // The values run from 101 to 106. None is zero, so a zero read back can only mean lost data.
    for (int object = 1; object <= 6; ++object)
        json += std::string(object > 1 ? "," : "") + "{\"pathID\":" + std::to_string(object) +
                ",\"class\":320,\"fields\":{\"m_Value\":" + std::to_string(100 + object) + ",\"m_Name\":\"" + name + "\"}}";
    const std::string path = WriteFixture(m_Folder, "shrinking.assets", json + "]}");
    SerializedAssetFile* file = SerializedAssetFile::Create();
    ASSERT_EQ(file->Open(path, SerializedFileFormat::kReadBlockSize, 0, 0, -1), kSerializedFileOpened);
    const ObjectTableEntry last = file->GetTables().objects.back();
    // Done after Open has accepted the size, so the loss can come to light only while objects are
    // being read.
    ASSERT_EQ(truncate(path.c_str(), 8192), 0);

    ConsoleCapture capture;
    std::vector<int32_t> values;
    for (const ObjectTableEntry& entry : file->GetTables().objects)
    {
        auto* probe = static_cast<FileProbe*>(Object::Produce(FileProbe::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        const TypeTree* tree = nullptr;
        bool used = false;
        file->ReadObject(entry.localID, false, tree, used, *probe);
        values.push_back(probe->m_Value);
        Object::DestroyAndFree(probe);
    }
    file->Release();
    // In a memory-mapped file, touching a page wholly past the end raises SIGBUS. Starting beyond
    // 8192 + 4096 = 12288 puts the last object at least one full 4096-byte page behind the cut.
    ASSERT_GT(last.byteStart, 8192u + 4096u); // whole pages past the cut
    EXPECT_EQ(values.front(), 101);
    EXPECT_EQ(values.back(), 0);
    const std::vector<std::string> texts = capture.Texts();
    // Several objects are lost, but exactly one report is expected: the corruption is announced
    // once for the file, not once for each object.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
                  return text.find("The file '" + path + "' is corrupted!") != std::string::npos;
              }),
              1);
}

TEST_F(DamagedSerializedFileTest, OldVersionWithMetadataLargerThanTheFile)
{
    // The unchanged image must open first, which shows that version 8 is accepted and that the
    // later refusal comes from the metadata size alone.
    std::vector<uint8_t> bytes = BuildFixture("{\"version\":8,\"objects\":[{\"pathID\":1,\"class\":320}]}");
    ConsoleCapture quiet;
    EXPECT_EQ(Open(bytes), kSerializedFileOpened);
    PutBigEndian(bytes, 0, static_cast<uint32_t>(bytes.size() + 1));
    EXPECT_EQ(Open(bytes), kSerializedFileDamaged);
}

// The fuzz target's body over every prefix of a file with type trees (each field truncated) and
// over seeded mutations of the whole file: each opens or is refused, and what opens is read,
// without a crash. Run under a sanitizer build to catch what does not crash here.
TEST_F(DamagedSerializedFileTest, SurvivesTruncatedAndMutatedFiles)
{
    ConsoleCapture quiet;
    const std::string scratch = m_Folder + "/fuzzed.assets";
    // Richer than kOneObject: it has an external file, an array of links into it and an object
    // whose typeID differs from its class, so cuts and mutations reach more of the parser.
    const std::vector<uint8_t> valid = BuildFixture(
        "{\"version\":15,\"externals\":[{\"path\":\"other.assets\"}],\"objects\":["
        "{\"pathID\":1,\"class\":320,\"fields\":{\"m_Name\":\"abc\",\"m_Links\":[{\"m_FileID\":1,\"m_PathID\":2}]}},"
        "{\"pathID\":2,\"class\":320,\"typeID\":400}]}");
    // Starts with an empty file and stops one byte short of the whole, which would open and break
    // the expectation.
    for (size_t length = 0; length < valid.size(); ++length)
    {
        EXPECT_NE(Open(std::vector<uint8_t>(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length))),
                  kSerializedFileOpened) << length;
        // Works on its own scratch path, apart from the damaged.assets file that Open writes.
        FuzzSerializedFile(valid.data(), length, scratch);
    }
    // The seed is fixed and the standard defines the numbers mt19937 yields, so a failing round
    // comes back on the next run. Using % instead of a library distribution keeps it so, since
    // distributions may differ between implementations.
    std::mt19937 random(20261216);
    for (int round = 0; round < 1500; ++round)
    {
        std::vector<uint8_t> bytes = valid;
        const int mutations = 1 + static_cast<int>(random() % 4);
        // Makes one to four changes. Two may hit the same byte, and a new value may equal the old
        // one, so a round can leave the image intact.
        for (int i = 0; i < mutations; ++i)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        // No result is compared, because a changed byte may lie in a name or a value and leave the
        // file perfectly readable.
        FuzzSerializedFile(bytes.data(), bytes.size(), scratch);
    }
}
}
