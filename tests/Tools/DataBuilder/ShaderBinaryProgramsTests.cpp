#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"
#include "Runtime/Serialize/Archive/Compression/IDecompressor.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/ShaderBinaryPrograms.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/DataBuilder/ParsedDescription.h"

namespace
{
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
}

// The keyword registry the engine's entry reader enters keyword names in, for one test.
struct ScopedKeywordMap
{
    ScopedKeywordMap() { ShaderKeywordMap::Create(); }
    ~ScopedKeywordMap() { ShaderKeywordMap::Destroy(); }
};

// The stored blob as the shader asset decompresses it.
std::vector<uint8_t> Decompressed(const rapidjson::Value& fields)
{
    std::vector<uint8_t> compressed;
    for (const rapidjson::Value& byte : fields["m_SubProgramBlob"].GetArray())
        compressed.push_back(uint8_t(byte.GetUint()));
    std::vector<uint8_t> blob(fields["decompressedSize"].GetUint());
    IDecompressor* decompressor = CreateDecompressor(kCompressionLz4HC, kMemTempAlloc);
    size_t sourceSize = compressed.size(), size = blob.size();
    EXPECT_TRUE(decompressor->Decompress(compressed.data(), sourceSize, blob.data(), size));
    QUORL_DELETE(decompressor, kMemTempAlloc);
    EXPECT_EQ(size, blob.size());
    return blob;
}

// Two programs of one file, the first with a keyword and a binding: the blob's offset table names
// two entries that the engine's reader takes back as the programs' type, code, keyword and
// binding; the member is gone and the shader's text stays as given.
TEST(ShaderBinaryPrograms, ProgramsAreStoredAsTheEnginesBinaryEntries)
{
    TemporaryFolder folder;
    const std::string code = "void main() {}\n";
    std::ofstream(folder.Path() + "/program.glsl") << code;
    rapidjson::Document document = ParsedDescription(
        R"({"objects": [{"pathID": 1, "class": "Shader", "fields": {"m_Name": "Tint"}, "binaryPrograms": [
            {"programType": 4, "file": "program.glsl", "keywords": ["TINTED"], "bindings": [[0, 0]]}, {"programType": 5, "file": "program.glsl"}]}]})");
    std::string error;
    ASSERT_TRUE(AddShaderBinaryPrograms(document, EmbeddedFiles(folder.Path()), error)) << error;
    const rapidjson::Value& object = document["objects"][0];
    EXPECT_FALSE(object.HasMember("binaryPrograms"));
    EXPECT_STREQ(object["fields"]["m_Name"].GetString(), "Tint");
    const std::vector<uint8_t> blob = Decompressed(object["fields"]);
    const ScopedKeywordMap keywords;
    ASSERT_GE(blob.size(), 20u);
    ASSERT_EQ(WordAt(blob, 0), 2u);
    const int32_t types[] = {4, 5};
    for (size_t i = 0; i < 2; ++i)
    {
        const uint32_t offset = WordAt(blob, 4 + 8 * i), length = WordAt(blob, 8 + 8 * i);
        ASSERT_LE(uint64_t(offset) + length, blob.size());
        EXPECT_EQ(Glazework::PeekBinaryEntryProgramType(blob.data() + offset, length), types[i]);
        std::unique_ptr<Glazework::ParserSubProgram> record(Glazework::ReadBinaryEntry(blob.data() + offset, length));
        ASSERT_NE(record, nullptr) << i;
        EXPECT_EQ(std::string(record->data.begin(), record->data.end()), code) << i;
        EXPECT_EQ(record->channelBindings.source[0], i == 0 ? 0 : -1) << i;
        EXPECT_EQ(record->keywords.IsEmpty(), i == 1) << i;
    }
}

// Built into a serialized object and read back by the engine's shader, the blob is the one the
// builder packed: its entry names the program's code. (The shader's stored blob once carried its
// alignment as a field flag, which its type tree passed to every byte, so each byte was padded.)
TEST(ShaderBinaryPrograms, AShaderReadBackFromTheBuiltObjectHoldsItsEntries)
{
    TemporaryFolder folder;
    std::ofstream(folder.Path() + "/program.glsl") << "void main() {}\n";
    rapidjson::Document document = ParsedDescription(R"({"objects": [{"pathID": 1, "class": "Shader", "fields": {"m_Name": "Tint"},
        "binaryPrograms": [{"programType": 4, "file": "program.glsl"}]}]})");
    std::string error;
    ASSERT_TRUE(AddShaderBinaryPrograms(document, EmbeddedFiles(folder.Path()), error)) << error;
    SerializedFileDescription description;
    ASSERT_TRUE(DataBuilder::Describe(document, description, error)) << error;
    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    dynamic_array<uint8_t> stored;
    stored.assign(description.objects.at(0).bytes.begin(), description.objects.at(0).bytes.end());
    EXPECT_TRUE(ReadObjectFromBytes(*shader, stored, kTransferReadWriteFromSerializedFile));
    const uint8_t* entry = nullptr;
    size_t size = 0;
    EXPECT_TRUE(shader->GetSubProgramData(0, entry, size));
    EXPECT_EQ(Glazework::PeekBinaryEntryProgramType(entry, size), 4);
    Object::DestroyAndFree(shader);
}

TEST(ShaderBinaryPrograms, MalformedProgramsFailNamingTheObject)
{
    TemporaryFolder folder;
    std::ofstream(folder.Path() + "/program.glsl") << "x";
    const struct
    {
        const char* programs;
        const char* message;
    } cases[] = {
        {"[]", "object 0: \"binaryPrograms\" must be a list of at least one program"},
        {R"([{"file": "program.glsl"}])", "object 0: a binary program needs a \"programType\""},
        {R"([{"programType": 4, "file": "program.glsl", "bindings": [[0]]}])", "object 0: a binary program needs"},
        {R"([{"programType": 4, "file": "program.glsl", "keywords": [3]}])", "object 0: a binary program needs"},
        {R"([{"programType": 4, "file": "missing.glsl"}])", "missing.glsl"},
    };
    for (const auto& c : cases)
    {
        rapidjson::Document document =
            ParsedDescription(std::string(R"({"objects": [{"pathID": 1, "class": "Shader", "binaryPrograms": )") + c.programs + "}]}");
        std::string error;
        EXPECT_FALSE(AddShaderBinaryPrograms(document, EmbeddedFiles(folder.Path()), error)) << c.programs;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
}
