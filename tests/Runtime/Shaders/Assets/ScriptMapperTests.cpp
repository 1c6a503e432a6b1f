/*
 * Checks how ScriptMapper turns a shader name into a shader and how the map is stored. The fixture
 * installs a mapper, the tests list shaders in it under chosen names, and lookups go either
 * straight through FindShader or through FindShaderForParse, which also records the instance ID of
 * what it found. The last test writes the mapper to bytes and reads them into a second mapper,
 * which must then answer the same lookup.
 */
#include "AssetsTestSupport.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"

namespace assettest
{
namespace
{
// Shaders listed with this value count as hidden in the tests below; those listed with 0 are
// ordinary.
constexpr int kHideAndDontSave = 61;

class ScriptMapperTest : public AssetTest
{
protected:
    // The mapper comes back by reference and the fixture keeps just its address, so nothing here
    // deletes it.
    void SetUp() override
    {
        AssetTest::SetUp();
        mapper = &InstallScriptMapper();
    }
    // One name goes into both the shader's text and the mapper entry, so the parsed name and the
    // mapped name agree. The flags are set before AddShader, so they are in place whenever the
    // mapper looks at them.
    Shader* Listed(const char* name, int hideFlags = 0)
    {
        Shader* shader = MakeShader(ShaderText(name, OnePass("")));
        shader->SetHideFlags(hideFlags);
        mapper->AddShader(shader, name);
        return shader;
    }

    ScriptMapper* mapper = nullptr;
};
}

TEST_F(ScriptMapperTest, OfOneNameAnOrdinaryShaderWinsOverAHiddenOneAndTheLaterOverTheEarlier)
{
    // The hidden shader is listed first here and last in the next pair, so the order of listing
    // cannot explain why the ordinary one wins.
    Shader* hidden = Listed("Same", kHideAndDontSave);
    Shader* ordinary = Listed("Same");
    EXPECT_EQ(ordinary, mapper->FindShader("Same"));
    EXPECT_NE(hidden, mapper->FindShader("Same"));

    Shader* first = Listed("Pair");
    Shader* hiddenAfter = Listed("Pair", kHideAndDontSave);
    EXPECT_EQ(first, mapper->FindShader("Pair"));
    EXPECT_NE(hiddenAfter, mapper->FindShader("Pair"));

    // The name index lists shaders by InstanceID; of two ordinary ones the later in it wins.
    Shader* one = Listed("Two");
    Shader* other = Listed("Two");
    // The winner is worked out from the IDs because the test does not assume that a later object
    // gets a larger one.
    EXPECT_EQ(one->GetInstanceID() > other->GetInstanceID() ? one : other, mapper->FindShader("Two"));

    // Being hidden lowers a shader's rank but does not remove it: with no ordinary rival it is
    // still found.
    Shader* onlyHidden = Listed("Hidden", kHideAndDontSave);
    EXPECT_EQ(onlyHidden, mapper->FindShader("Hidden"));
}

TEST_F(ScriptMapperTest, LegacyNamesFindTheirCurrentShadersAndNamesCompareExactly)
{
    Shader* specular = Listed("Legacy Shaders/Transparent/Specular");
    Shader* legacyDiffuse = Listed("Legacy Shaders/Diffuse");
    EXPECT_EQ(specular, mapper->FindShader("Alpha/Glossy"));
    EXPECT_EQ(legacyDiffuse, mapper->FindShader(" Diffuse"));
    // "Diffuse" reaches the legacy shader only while no shader bears that exact name. Once one is
    // listed below, the exact match wins, while " Diffuse" with its leading space still goes
    // through the legacy table.
    EXPECT_EQ(legacyDiffuse, mapper->FindShader("Diffuse"));
    Shader* diffuse = Listed("Diffuse");
    EXPECT_EQ(diffuse, mapper->FindShader("Diffuse"));
    EXPECT_EQ(legacyDiffuse, mapper->FindShader(" Diffuse"));
    EXPECT_EQ(nullptr, mapper->FindShader("diffuse"));
    // A name that is already current gives null, not itself, so callers must keep the original
    // name in that case.
    EXPECT_EQ(nullptr, GetLegacyShaderName("Legacy Shaders/Diffuse"));
    EXPECT_STREQ("Nature/Terrain/Diffuse", GetLegacyShaderName("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass"));
}

TEST_F(ScriptMapperTest, ParsingLooksNamesUpInTheMapperAndListsEachFoundShaderOnce)
{
    Shader* shader = Listed("Lib/Base");
    dynamic_array<int32_t> dependencies(kMemShader);
    // Three lookups of one shader must leave one ID in the list, so the list behaves as a set; the
    // miss below adds nothing.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shader, FindShaderForParse("Lib/Base", dependencies, false));
    EXPECT_EQ(std::vector<int32_t> { shader->GetInstanceID() }, std::vector<int32_t>(dependencies.begin(), dependencies.end()));
    EXPECT_EQ(nullptr, FindShaderForParse("Lib/Missing", dependencies, false));
    EXPECT_EQ(1u, dependencies.size());
}

TEST_F(ScriptMapperTest, ParsingWithTheUseListConsultsOnlyTheListByParsedName)
{
    Listed("Lib/Mapped");
    // This shader is made without Listed, so the hits below come from the ID list and the name in
    // the shader's own text.
    Shader* unlisted = MakeShader(ShaderText("Legacy Shaders/Specular", OnePass("")));
    dynamic_array<int32_t> dependencies(kMemShader);
    EXPECT_EQ(nullptr, FindShaderForParse("Lib/Mapped", dependencies, true)) << "the mapper is not asked";
    dependencies.push_back(unlisted->GetInstanceID());
    EXPECT_EQ(unlisted, FindShaderForParse(" Glossy", dependencies, true)) << "the legacy name's current name matches";
    EXPECT_EQ(unlisted, FindShaderForParse("Legacy Shaders/Specular", dependencies, true));
    EXPECT_EQ(1u, dependencies.size());
}

TEST_F(ScriptMapperTest, BuildingAPlayerWritesTheMapOnlyWhenShadersArePreloaded)
{
    Listed("Lib/A");
    Listed("Lib/B");
    dynamic_array<uint8_t> full(kMemTempAlloc);
    dynamic_array<uint8_t> building(kMemTempAlloc);
    WriteObjectToBytes(*mapper, full, kTransferNoOptions);
    WriteObjectToBytes(*mapper, building, ScriptMapper::kTransferBuildingPlayer);
    EXPECT_LT(building.size(), full.size());
    mapper->SetPreloadShaders(true);
    // The buffer of the previous write is used again, so equal sizes also show that writing
    // replaces old contents and does not append.
    WriteObjectToBytes(*mapper, building, ScriptMapper::kTransferBuildingPlayer);
    EXPECT_EQ(full.size(), building.size());

    auto* copy = Make<ScriptMapper>();
    ASSERT_TRUE(ReadObjectFromBytes(*copy, full, kTransferNoOptions));
    EXPECT_EQ(mapper->FindShader("Lib/B"), copy->FindShader("Lib/B")) << "the name index is rebuilt after reading";
    EXPECT_EQ(2u, copy->GetShaders().GetObjectToName().size());
}
}
