#include <stdexcept>

#include "AssetsTestSupport.h"
#include "Runtime/Serialize/Transfer/GenerateIDFunctor.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "TestSupport/StoredObjects.h"

namespace assettest
{
namespace
{
const std::string kLitProperties = "Properties { _Color (\"c\", Color) = (1, 0.5, 0.25, 1) _MainTex (\"t\", 2D) = \"white\" {}\n"
                                   " _Mode (\"m\", Float) = 2 _SrcBlend (\"s\", Float) = 1 _Unused (\"u\", Float) = 0 }\n";

class MaterialTest : public AssetTest
{
protected:
    Shader* LitShader()
    {
        return MakeShader(ShaderText("Test/Lit", kLitProperties + OnePass("Blend [_SrcBlend] Zero")));
    }
};
}

TEST_F(MaterialTest, AMaterialForAShaderSavesEveryDeclaredPropertyWithItsDefault)
{
    Material* material = MakeMaterial(LitShader());
    EXPECT_STREQ("Test/Lit", material->GetName());
    const SavedMaterialProperties& saved = material->GetSavedProperties();
    EXPECT_EQ(3u, saved.m_Floats.size());
    EXPECT_EQ(2.0f, saved.m_Floats.at(Id("_Mode")));
    EXPECT_EQ(1u, saved.m_Colors.size()) << "the texture's tiling vector is not a colour";
    EXPECT_EQ(0.5f, saved.m_Colors.at(Id("_Color")).g);
    ASSERT_EQ(1u, saved.m_TexEnvs.size());
    EXPECT_EQ(Vector2f(1, 1), saved.m_TexEnvs.at(Id("_MainTex")).m_Scale);
    EXPECT_EQ(2.0f, material->GetFloat(Id("_Mode")));
    EXPECT_TRUE(material->HasProperty(Id("_MainTex")));
}

TEST_F(MaterialTest, AValueOfAnUndeclaredPropertyIsLostWhenThePropertiesAreRebuilt)
{
    Material* material = MakeMaterial(LitShader());
    material->SetFloat(Id("_Mode"), 5.0f);
    material->SetFloat(Id("_Extra"), 3.0f);
    EXPECT_EQ(3.0f, material->GetFloat(Id("_Extra")));
    material->ClearBuiltProperties();
    EXPECT_EQ(0.0f, material->GetFloat(Id("_Extra")));
    EXPECT_EQ(5.0f, material->GetFloat(Id("_Mode")));
}

TEST_F(MaterialTest, GettersAnswerDefaultsForWhatTheMaterialLacks)
{
    Material* material = MakeMaterial(LitShader());
    EXPECT_EQ(Vector4f(0, 0, 0, 0), Components(material->GetColor(Id("_Mode"))));
    EXPECT_EQ(Vector4f(1, 1, 0, 0), material->GetTextureScaleAndOffset(Id("_Nowhere")));
    EXPECT_EQ(nullptr, material->GetTexture(Id("_MainTex")));
    material->SetTextureScaleAndOffset(Id("_MainTex"), Vector2f(2, 3), Vector2f(0.5f, 0));
    EXPECT_EQ(Vector4f(2, 3, 0.5f, 0), material->GetTextureScaleAndOffset(Id("_MainTex")));
    EXPECT_EQ(Vector2f(2, 3), material->GetSavedProperties().m_TexEnvs.at(Id("_MainTex")).m_Scale);
}

TEST_F(MaterialTest, ARendererGetsOneInstanceCopyWithTheSourcesSettings)
{
    Material* source = MakeMaterial(LitShader());
    source->SetCustomRenderQueue(2500);
    source->SetShaderKeywords(EngineString("FOG_ON"));
    source->SetLightmapFlags(2);
    source->SetTag("RenderType", "Opaque");
    source->SetFloat(Id("_Mode"), 7.0f);

    Material* copy = Material::GetInstanceForRenderer(source, 42, true);
    Track(copy);
    EXPECT_NE(source, copy);
    EXPECT_EQ(copy, Material::GetInstanceForRenderer(copy, 42, true));
    EXPECT_STREQ("Test/Lit (Instance)", copy->GetName());
    EXPECT_EQ(2500, copy->GetCustomRenderQueue());
    EXPECT_EQ(EngineString("FOG_ON"), copy->GetShaderKeywords());
    EXPECT_EQ(2u, copy->GetLightmapFlags());
    EXPECT_STREQ("Opaque", copy->GetTag("RenderType"));
    EXPECT_EQ(source->GetSharedData()->keywords, copy->GetSharedData()->keywords);
    EXPECT_EQ(7.0f, copy->GetSavedProperties().m_Floats.at(Id("_Mode")));
    EXPECT_EQ(7.0f, copy->GetFloat(Id("_Mode")));
}

TEST_F(MaterialTest, SettingAfterAcquisitionLeavesTheAcquiredDataAsItWas)
{
    Material* material = MakeMaterial(LitShader());
    SharedMaterialData* acquired = material->AcquireSharedData();
    material->SetColor(Id("_Color"), ColorRGBAf(0, 1, 0, 1));
    EXPECT_NE(acquired, material->GetSharedData());
    const int32_t index = acquired->properties.FindPropertyInRange(Id("_Color"), ShaderPropertySheet::kRangeVector);
    EXPECT_EQ(0.5f, acquired->properties.GetVectorByIndex(index).y);
    EXPECT_EQ(Vector4f(0, 1, 0, 1), Components(material->GetColor(Id("_Color"))));
    acquired->Release();
}

TEST_F(MaterialTest, ChangingTheShaderResetsTheQueueAndAddsTheNewDefaults)
{
    Material* material = MakeMaterial(LitShader());
    material->SetCustomRenderQueue(3100);
    material->SetFloat(Id("_Mode"), 4.0f);
    material->SetShader(MakeShader(ShaderText("Test/Other", "Properties { _Glow (\"g\", Float) = 0.75 }\n" + OnePass(""))));
    EXPECT_EQ(-1, material->GetCustomRenderQueue());
    EXPECT_EQ(4.0f, material->GetSavedProperties().m_Floats.at(Id("_Mode")));
    EXPECT_EQ(0.75f, material->GetSavedProperties().m_Floats.at(Id("_Glow")));
    EXPECT_EQ(1, material->GetPassCount());
}

TEST_F(MaterialTest, WrittenPropertiesAreOrderedByNameAndTagsSurviveTheRoundTrip)
{
    // Declared (and so interned) in the reverse of their name order.
    Material* material = MakeMaterial(MakeShader(ShaderText("Test/Floats", "Properties { _Mode (\"m\", Float) = 2\n"
                                                                          " _MainTex (\"t\", Float) = 1 _Color (\"c\", Float) = 0 }\n" +
                                                                              OnePass(""))));
    material->SetTag("RenderType", "Opaque");
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(*material, bytes, kTransferNoOptions);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_LT(text.find("_Color"), text.find("_MainTex"));
    EXPECT_LT(text.find("_MainTex"), text.find("_Mode"));

    auto* copy = Make<Material>();
    copy->SetTag("Kept", "Yes");
    ASSERT_TRUE(ReadObjectFromBytes(*copy, bytes, kTransferNoOptions));
    EXPECT_STREQ("Opaque", copy->GetTag("RenderType"));
    EXPECT_STREQ("Yes", copy->GetTag("Kept"));
    EXPECT_EQ(material->GetSavedProperties().m_Floats, copy->GetSavedProperties().m_Floats);
    EXPECT_FALSE(copy->ArePropertiesBuilt()) << "reading does not build";
    copy->OnPostLoad(0);
    EXPECT_EQ(2.0f, copy->GetFloat(Id("_Mode")));
}

TEST_F(MaterialTest, AStoredNameListedTwiceKeepsItsFirstValue)
{
    const StoredObject stored = DescribeStored(
        "Material", "{\"m_SavedProperties\": {\"m_Floats\": [{\"first\": {\"name\": \"_X\"}, \"second\": 1},"
                    " {\"first\": {\"name\": \"_X\"}, \"second\": 2}]}}");
    auto* material = Make<Material>();
    ASSERT_TRUE(ReadStored(*material, stored));
    EXPECT_EQ(1.0f, material->GetSavedProperties().m_Floats.at(Id("_X")));
}

TEST_F(MaterialTest, OnlyRenderStatePropertiesChangeTheStateKeyAndItsStateObjects)
{
    Shader* shader = LitShader();
    Material* first = MakeMaterial(shader);
    Material* second = MakeMaterial(shader);
    const Pass& pass = PassOf(*shader);
    EXPECT_EQ(first->GetSharedData()->stateKey, second->GetSharedData()->stateKey);
    const size_t sets = pass.state.stateObjects.size();

    first->SetFloat(Id("_Unused"), 9.0f);
    EXPECT_FALSE(first->GetSharedData()->hashesDirty);

    first->SetFloat(Id("_SrcBlend"), 5.0f);
    EXPECT_TRUE(first->GetSharedData()->hashesDirty);
    ShaderPassContext context;
    first->ApplyPass(0, context);
    EXPECT_FALSE(first->GetSharedData()->hashesDirty);
    EXPECT_NE(first->GetSharedData()->stateKey, second->GetSharedData()->stateKey);
    EXPECT_EQ(sets + 1, pass.state.stateObjects.size());
    EXPECT_EQ(0u, first->GetSharedData()->shadowCasterHash) << "the shader casts no shadows";
}

TEST_F(MaterialTest, ShadowCasterHashesFollowTheValuesTheCasterReads)
{
    const std::string caster = "Pass { Tags { \"LightMode\" = \"ShadowCaster\" }\n"
                               " Program \"vp\" { SubProgram { Float 0 [_Cutoff] \"vertex code\" } }\n"
                               " Program \"fp\" { SubProgram { \"fragment code\" } } }";
    Shader* shader = MakeShader(ShaderText("Test/Caster", "Properties { _Cutoff (\"c\", Float) = 0.5 }\nSubShader { " + caster + " }"));
    Material* first = MakeMaterial(shader);
    Material* second = MakeMaterial(shader);
    EXPECT_NE(0u, first->GetSharedData()->shadowCasterHash);
    EXPECT_EQ(first->GetSharedData()->shadowCasterHash, second->GetSharedData()->shadowCasterHash);
    first->SetFloat(Id("_Cutoff"), 0.25f);
    SharedMaterialData* data = first->AcquireSharedData();
    EXPECT_NE(second->GetSharedData()->shadowCasterHash, data->shadowCasterHash);
    data->Release();
}

TEST_F(MaterialTest, ApplyingAPassLeavesTheContextKeywordsAsTheyWere)
{
    Material* material = MakeMaterial(LitShader());
    material->SetShaderKeywords(EngineString("EXTRA_ONE"));
    ShaderPassContext context;
    context.keywords.Enable(3);
    const ShaderKeywordSet before = context.keywords;
    material->ApplyPass(0, context);
    EXPECT_EQ(before, context.keywords);
    SharedMaterialData* data = material->AcquireSharedData();
    data->ApplyPassWithKeywords(context, material->GetShader(), *material->GetShader()->GetParsedForm()->subShaders[0]->passes[0], 0);
    EXPECT_EQ(before, context.keywords);
    data->Release();
    EXPECT_EQ(nullptr, material->ApplyPass(5, context)) << "no such pass";
}

TEST_F(MaterialTest, OnlyAShaderThatParsedOnItsOwnIsUsable)
{
    InstallErrorShader(ShaderText("Hidden/Error", OnePass("")));
    EXPECT_TRUE(Make<Material>()->LacksUsableShader());
    EXPECT_TRUE(MakeMaterial(MakeShader(ShaderText("Test/Empty", "Fallback Off")))->LacksUsableShader());
    EXPECT_FALSE(MakeMaterial(LitShader())->LacksUsableShader());
}

TEST_F(MaterialTest, WithoutAnyShaderNothingIsBuiltOrApplied)
{
    auto* material = Make<Material>();
    material->OnPostLoad(0);
    EXPECT_FALSE(material->ArePropertiesBuilt());
    EXPECT_EQ(0.0f, material->GetFloat(Id("_Mode")));
    EXPECT_FALSE(material->HasProperty(Id("_Mode")));
    ShaderPassContext context;
    EXPECT_EQ(nullptr, material->ApplyPass(0, context));
    EXPECT_EQ(0, material->GetPassCount());
}
}

namespace assettest
{
namespace
{
// A device whose state setting fails, as a lost context would.
class ThrowingStateDevice : public RecordingTestDevice
{
public:
    using RecordingTestDevice::RecordingTestDevice;
    void SetBlendState(const DeviceBlendState*) override { throw std::runtime_error("device lost"); }
};

class MaterialOnFailingDeviceTest : public AssetTest
{
protected:
    GfxDevice* CreateDevice() override { return QUORL_NEW(ThrowingStateDevice, kMemGfxDevice, kGfxRendererOpenGLES3x); }
};
}

TEST_F(MaterialOnFailingDeviceTest, TheContextKeywordsAreRestoredWhenApplicationThrows)
{
    Shader* shader = MakeShader(ShaderText("Test/Plain", OnePass("")));
    Material* material = MakeMaterial(shader);
    material->SetShaderKeywords(EngineString("EXTRA_ONE"));
    ShaderPassContext context;
    context.keywords.Enable(2);
    const ShaderKeywordSet before = context.keywords;
    EXPECT_THROW(material->ApplyPass(0, context), std::runtime_error);
    EXPECT_EQ(before, context.keywords);
    SharedMaterialData* data = material->AcquireSharedData();
    EXPECT_THROW(data->ApplyPassWithKeywords(context, shader, *shader->GetParsedForm()->subShaders[0]->passes[0], 0),
                 std::runtime_error);
    EXPECT_EQ(before, context.keywords);
    data->Release();
}

namespace
{
// The ids a marking visits, in order.
class RecordingMarker : public GenerateIDFunctor
{
public:
    InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags) override
    {
        visited.push_back(id);
        return id;
    }
    std::vector<InstanceID> visited;
};
}

TEST_F(MaterialTest, AMaterialMarksItsShaderThenTheTextureOfEachStoredTextureProperty)
{
    RecordingMarker bare;
    Make<Material>()->MarkReferencedAssets(bare);
    EXPECT_EQ(bare.visited, std::vector<InstanceID>{kInstanceIDNone}) << "no shader and no textures: one 0, which marks nothing";

    Shader* shader = LitShader();
    RecordingMarker lit;
    MakeMaterial(shader)->MarkReferencedAssets(lit);
    EXPECT_EQ(lit.visited, (std::vector<InstanceID>{shader->GetInstanceID(), kInstanceIDNone})) << "the shader, then _MainTex without a texture";
}

// The internal material has no shader, is hidden and never saved; the class's clean-up forgets it
// (and the default material) without destroying either.
TEST_F(MaterialTest, TheInternalMaterialIsForgottenAtCleanUpButNotDestroyed)
{
    CreateInternalMaterial();
    Material* internal = GetInternalMaterial();
    ASSERT_NE(internal, nullptr);
    Track(internal);
    EXPECT_EQ(internal->GetShaderPPtr().GetInstanceID(), kInstanceIDNone);
    EXPECT_EQ(internal->GetHideFlags(), Object::kHideAndDontSave);
    Material* standard = Material::GetDefaultMaterial();
    ASSERT_NE(standard, nullptr);
    Track(standard);

    MaterialClassShutdown();
    EXPECT_EQ(GetInternalMaterial(), nullptr);
    EXPECT_EQ(PPtr<Material>(internal->GetInstanceID()).Get(), internal) << "left to the object system";
    EXPECT_NE(Material::GetDefaultMaterial(), standard) << "the default material was forgotten too, so a new one is made";
    Track(Material::GetDefaultMaterial());
    MaterialClassStartup();
}
}

