/*
 * Follows a Shader asset from its stored fields to its parsed form. Helpers build a sub-program
 * blob, compress it with LZ4 and store it beside the text and the decompressed size; ReadShader
 * makes a shader whose blob can be queried before any parse, and Load runs the post-load steps
 * that parse the text and free the blob. Other tests start from text through MakeShader and cover
 * the shared error form, pending updates, and pass and tag lookup. Messages are part of the
 * expected results, so tests that check for silence clear the log first.
 */
#include <memory>

#include "AssetsTestSupport.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Shaders/Glazework/Program.h"
#include "TestSupport/StoredObjects.h"

namespace assettest
{
namespace
{
// A sub-program blob: entry count, {offset, size} per entry, then the entries.
std::vector<uint8_t> MakeBlob(const std::vector<std::vector<uint8_t>>& entries)
{
    std::vector<uint8_t> blob;
    // Appends the lowest byte first, so 20 becomes 20, 0, 0, 0.
    auto word = [&blob](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            blob.push_back(uint8_t(value >> shift));
    };
    word(uint32_t(entries.size()));
    // Offsets count from the start of the blob, so the first entry begins right after the count
    // and the table. Two entries give 4 + 8 * 2 = 20; if the first holds 4 bytes, the second
    // begins at 24.
    uint32_t offset = uint32_t(4 + 8 * entries.size());
    for (const auto& entry : entries)
    {
        word(offset);
        word(uint32_t(entry.size()));
        offset += uint32_t(entry.size());
    }
    for (const auto& entry : entries)
        blob.insert(blob.end(), entry.begin(), entry.end());
    return blob;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<ICompressor> compressor(CreateCompressor(kCompressionLz4, kMemDefault));
    std::vector<uint8_t> out(compressor->GetMaxCompressedSize(bytes.size()));
    // The size goes in as the room available and comes back as the bytes written, so the
    // worst-case buffer is then cut to it.
    size_t size = out.size();
    EXPECT_TRUE(compressor->Compress(bytes.data(), bytes.size(), out.data(), size, 1));
    out.resize(size);
    return out;
}

// Gives a JSON array of decimal numbers: the bytes 1 and 2 become [1,2], and no bytes become [].
std::string JsonBytes(const std::vector<uint8_t>& bytes)
{
    std::string json = "[";
    for (size_t i = 0; i < bytes.size(); ++i)
        json += (i == 0 ? "" : ",") + std::to_string(bytes[i]);
    return json + "]";
}

// A binary entry header: the magic and the program type, nothing else.
std::vector<uint8_t> EntryOfType(uint32_t type)
{
    // The type is cut to one byte, so it must be below 256. The entry ends after these two words.
    return { 0x60, 0xCD, 0x02, 0x0C, uint8_t(type), 0, 0, 0 };
}

class ShaderAssetTest : public AssetTest
{
protected:
    // A shader read from stored fields with the given blob bytes and sizes, not yet parsed.
    Shader* ReadShader(const std::string& text, const std::vector<uint8_t>& storedBlob, uint32_t decompressedSize)
    {
        // Quotes and newlines are the only characters escaped for the JSON string, so the texts
        // passed in must hold no backslashes or other control characters.
        std::string escaped;
        for (char c : text)
            escaped += c == '"' ? std::string("\\\"") : c == '\n' ? std::string("\\n") : std::string(1, c);
        // The size is stored as given and not taken from the blob, which lets a test make the two
        // disagree.
        const StoredObject stored = DescribeStored("Shader", "{\"m_Script\": \"" + escaped + "\", \"decompressedSize\": " +
                                                                 std::to_string(decompressedSize) +
                                                                 ", \"m_SubProgramBlob\": " + JsonBytes(storedBlob) + "}");
        Shader* shader = Make<Shader>();
        EXPECT_TRUE(ReadStored(*shader, stored));
        return shader;
    }
    // Finishes what ReadShader leaves undone. The threaded step comes first and OnPostLoad second;
    // blob checks that need the stored bytes must run before this call.
    static void Load(Shader& shader)
    {
        shader.OnPostLoadThreaded();
        shader.OnPostLoad(0);
    }
    // Reports just whether the lookup succeeds; the pointer and size it fills in are dropped.
    static bool HasEntry(const Shader& shader, int32_t index)
    {
        const uint8_t* data = nullptr;
        size_t size = 0;
        return shader.GetSubProgramData(index, data, size);
    }
};
}

TEST_F(ShaderAssetTest, AnUnparsableTextFallsBackToTheErrorFormUnderTheNameReadSoFar)
{
    // The error shader has to be installed before the text is loaded, or there would be no shared
    // form to fall back to.
    InstallErrorShader(ShaderText("Hidden/Error", OnePass("")));
    // The name is read before the unknown blend factor stops the parser, which is why the shader
    // can keep it.
    Shader* shader = MakeShader("Shader \"Test/Half\" { SubShader { Pass { Blend Nowhere } }");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(Shader::GetSharedErrorForm(), shader->GetParsedForm());
    EXPECT_STREQ("Test/Half", shader->GetName());
    EXPECT_TRUE(WasPrinted("WARNING: Shader "));
    EXPECT_TRUE(WasPrinted("Unsupported: 'Test/Half' - Setting to default shader.\n"));
    EXPECT_FALSE(shader->SetScriptAndParse(EngineString("not a shader")));
}

TEST_F(ShaderAssetTest, AShaderLeftWithoutSubShadersTakesTheErrorForm)
{
    InstallErrorShader(ShaderText("Hidden/Error", OnePass("")));
    // This text parses without error but yields no sub-shader, so the error form is reached by
    // another way than in the test above.
    Shader* shader = MakeShader(ShaderText("Test/Empty", "Fallback Off"));
    EXPECT_EQ(Shader::GetSharedErrorForm(), shader->GetParsedForm());
    EXPECT_STREQ("Test/Empty", shader->GetName());
    EXPECT_TRUE(WasPrinted("Unsupported: 'Test/Empty' - Setting to default shader.\n"));
}

TEST_F(ShaderAssetTest, WritingKeepsDependenciesAndStoresNoBlobAndBakedTrue)
{
    Shader* dependency = MakeShader(ShaderText("Test/Dependency", OnePass("")));
    const std::vector<uint8_t> blob = MakeBlob({ { 1, 2, 3 } });
    Shader* shader = ReadShader(ShaderText("Test/Stored", OnePass("")), Compress(blob), uint32_t(blob.size()));
    shader->GetDependencies().push_back(PPtr<Shader>(dependency->GetInstanceID()));
    // Shows that the blob was there before writing; without this, the empty blob of the copy would
    // prove nothing.
    EXPECT_TRUE(HasEntry(*shader, 0));

    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(*shader, bytes, kTransferNoOptions);
    Shader* copy = Make<Shader>();
    ASSERT_TRUE(ReadObjectFromBytes(*copy, bytes, kTransferNoOptions));
    EXPECT_TRUE(copy->GetSubProgramBlob().empty());
    ASSERT_EQ(1u, copy->GetDependencies().size());
    EXPECT_EQ(dependency->GetInstanceID(), copy->GetDependencies()[0].GetInstanceID());
    EXPECT_TRUE(copy->IsBaked());
}

TEST_F(ShaderAssetTest, BlobsThatCannotBeWholeAreLeftEmpty)
{
    const std::vector<uint8_t> blob = MakeBlob({ { 1, 2, 3, 4 } });
    struct Case
    {
        const char* what;
        std::vector<uint8_t> stored;
        uint32_t decompressedSize;
        bool reportsError;
    };
    // With the bytes or the size missing there is simply no blob, and nothing is logged. With both
    // present, a failure to produce exactly the stated size is logged. LZ4 yields at most about
    // 255 bytes per input byte, so two bytes can't reach 1000; the fourth case holds 4 + 8 + 4 =
    // 16 bytes but claims 24.
    const Case cases[] = {
        { "a size without bytes", {}, 100, false },
        { "bytes without a size", Compress(blob), 0, false },
        { "a size beyond what the bytes can yield", { 0x10, 'a' }, 1000, true },
        { "a size the bytes do not fill", Compress(blob), uint32_t(blob.size() + 8), true },
        { "bytes that are not LZ4", { 0xFF, 0xFF, 0xFF, 0xFF }, 16, true },
    };
    for (const Case& test : cases)
    {
        // Messages from the case before would otherwise count for this one.
        LoggedMessages().clear();
        Shader* shader = ReadShader(ShaderText("Test/Blob", OnePass("")), test.stored, test.decompressedSize);
        EXPECT_TRUE(shader->GetSubProgramBlob().empty()) << test.what;
        EXPECT_FALSE(HasEntry(*shader, 0)) << test.what;
        EXPECT_EQ(test.reportsError, !LoggedMessages().empty()) << test.what;
    }
}

TEST_F(ShaderAssetTest, SubProgramEntriesMustLieInsideTheBlob)
{
    std::vector<uint8_t> forged = MakeBlob({ { 1, 2, 3, 4 }, { 5, 6 } });
    // Bytes 0 to 3 hold the count, 4 to 11 the first entry's offset and size, and 12 the low byte
    // of the second offset. It changes from 24 to 240, while the blob has 26 bytes. The first
    // entry must stay readable, so entries are judged one by one.
    forged[12] = 0xF0;  // the second entry's offset points past the end
    Shader* shader = ReadShader(ShaderText("Test/Forged", OnePass("")), Compress(forged), uint32_t(forged.size()));
    EXPECT_TRUE(HasEntry(*shader, 0));
    EXPECT_FALSE(HasEntry(*shader, 1));
    // Index 2 equals the entry count and is thus the first one out of range; -1 checks the lower
    // end.
    EXPECT_FALSE(HasEntry(*shader, 2));
    EXPECT_FALSE(HasEntry(*shader, -1));

    // Nine entries would need a table of 4 + 8 * 9 = 76 bytes, and 8 are there. The lookup must
    // check the claimed count against the blob's length before it reads a table row.
    const std::vector<uint8_t> shortTable = { 9, 0, 0, 0, 12, 0, 0, 0 };  // claims nine entries
    Shader* truncated = ReadShader(ShaderText("Test/Short", OnePass("")), Compress(shortTable), uint32_t(shortTable.size()));
    EXPECT_FALSE(HasEntry(*truncated, 0));
}

TEST_F(ShaderAssetTest, BinaryEntriesResolveOrFallBackToTheTextRecord)
{
    // Three entries make 0 to 2 the valid indices, so index 3 below is one past the last.
    const std::vector<uint8_t> blob = MakeBlob({ EntryOfType(kGpuProgramMetalVertex), { 1 }, { 2 } });
    // The vertex program carries both a blob index and a text record, so it can be made either
    // way; the fragment program has a text record alone.
    auto pass = [](int vertexIndex) {
        return "SubShader { Pass { Program \"vp\" { SubProgram { GpuProgramIndex " + std::to_string(vertexIndex) +
               " \"text record\" } } Program \"fp\" { SubProgram { \"fragment\" } } } }";
    };
    Shader* missing = ReadShader(ShaderText("Test/Missing", pass(3)), Compress(blob), uint32_t(blob.size()));
    Load(*missing);
    EXPECT_TRUE(WasLogged("Failed to find expected binary shader data in 'Test/Missing'."));
    EXPECT_TRUE(missing->IsSupported()) << "the text record made the variant";
    EXPECT_FALSE(HasEntry(*missing, 0)) << "the blob is freed by the parse";

    // The message about the missing entry would otherwise break the check for an empty log below.
    LoggedMessages().clear();
    // Entry 0 exists, so the text record is not used in its place even though the entry gives no
    // variant. Falling back to text is for an index the blob lacks. Fallback Off keeps the load
    // from warning about the lack of a usable sub-shader.
    Shader* rejected = ReadShader(ShaderText("Test/Rejected", pass(0) + " Fallback Off"), Compress(blob), uint32_t(blob.size()));
    Load(*rejected);
    EXPECT_TRUE(LoggedMessages().empty());
    EXPECT_EQ(nullptr, rejected->GetParsedForm()) << "no variant, so no usable sub-shader (and no error shader)";
}

TEST_F(ShaderAssetTest, ARecheckedShaderWhoseLastSubShaderFailsTakesTheErrorFormThatFrame)
{
    InstallErrorShader(ShaderText("Hidden/Error", OnePass("")));
    // The capability is on while the shader loads and goes off afterwards, so the sub-shader
    // passes the first check and fails the repeated one.
    GetDeviceCapabilities().hasBlendMinMax = true;
    Shader* shader = MakeShader(ShaderText("Test/MinBlend", OnePass("BlendOp Min")));
    ASSERT_TRUE(shader->IsSupported());
    GetDeviceCapabilities().hasBlendMinMax = false;
    Shader::ScheduleSubShaderRecheck(shader);
    // Scheduling just queues the shader; the recheck and the replacement are looked for after this
    // call.
    Shader::ProcessPendingUpdates();
    EXPECT_FALSE(shader->IsSupported());

    Shader* replaced = MakeShader(ShaderText("Test/Replaced", OnePass("")));
    Shader::ScheduleErrorReplacement(replaced);
    // A null may be scheduled and must not keep the shader queued before it from being replaced.
    Shader::ScheduleErrorReplacement(nullptr);
    Shader::ProcessPendingUpdates();
    EXPECT_EQ(Shader::GetSharedErrorForm(), replaced->GetParsedForm());
}

TEST_F(ShaderAssetTest, TheShadowCasterPassIsFoundAcrossSubShaders)
{
    const std::string caster = "Tags { \"LightMode\" = \"ShadowCaster\" }";
    // The caster pass sits in sub-shader 1 and sub-shader 0 has none, so finding it takes a search
    // beyond the first sub-shader.
    Shader* shader = MakeShader(ShaderText("Test/Shadows", OnePass("") + OnePass(caster, "Tags { \"RenderType\" = \"Opaque\" }")));
    EXPECT_EQ(&PassOf(*shader, 1), shader->GetShadowCasterPass());
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int32_t index = -1;
    EXPECT_EQ(&PassOf(*shader, 1), shader->GetShadowCasterPass(0, index)) << "the shader-wide pass serves sub-shader 0";
    EXPECT_EQ(0, index);
    // The result is the index of the matching sub-shader: 1 here, since the tag stands on the
    // second, and -1 when no sub-shader has the value.
    EXPECT_EQ(1, shader->FindSubShaderWithTagValue(ShaderTagNames::GetOrAddID("RenderType"), ShaderTagNames::GetOrAddID("Opaque")));
    EXPECT_EQ(-1, shader->FindSubShaderWithTagValue(ShaderTagNames::GetOrAddID("RenderType"), ShaderTagNames::GetOrAddID("Sky")));
}
}
