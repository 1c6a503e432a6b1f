#include <filesystem>

#include "AssetsTestSupport.h"
#include "Runtime/GfxDevice/opengles/GlesCaps.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace assettest
{
namespace
{
// The default resources of the demo bundle the build wrote beside the player.
std::string BuiltDefaultResourcesPath()
{
    const std::filesystem::path tests = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (tests.parent_path() / "Tools" / "DemoBundle" / "Data" / "quorl default resources").string();
}

class BuiltinErrorShaderTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // The built-in shaders carry OpenGL ES 3 programs.
        GlesCaps& gles = GetDeviceCapabilities().gles;
        gles.level = kGlContextLevelES30;
        gles.shaderApiPrefixes[0] = "gles3 ";
        gles.shaderApiPrefixCount = 1;
        CreatePersistentManager();
        GetPersistentManager().SetPathRemap("library/quorl default resources", BuiltDefaultResourcesPath());
        GetBuiltinResourceTable().RegisterDefaultResources();
    }
    void TearDown() override
    {
        Shader::DestroyErrorShaderForm();
        GetBuiltinResourceTable().DestroyLoadedResources();
        DestroyPersistentManager();
        AssetTest::TearDown();
    }
};
}

TEST_F(BuiltinErrorShaderTest, TheBuiltDefaultResourcesHoldTheErrorShaderWhoseFormFailingShadersShare)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltDefaultResourcesPath()));
    Shader* error = GetErrorShader();
    ASSERT_NE(nullptr, error);
    EXPECT_EQ(error, GetErrorShader()) << "looked up once";
    ASSERT_NE(nullptr, Shader::GetSharedErrorForm());
    EXPECT_EQ(Shader::GetSharedErrorForm(), error->GetParsedForm());
    EXPECT_EQ(1u, error->GetParsedForm()->subShaders.size());

    Shader* broken = MakeShader("Shader \"Test/Broken\" {");
    EXPECT_EQ(Shader::GetSharedErrorForm(), broken->GetParsedForm());
    auto* noShader = Make<Material>();
    noShader->OnPostLoad(0);
    EXPECT_EQ(error, noShader->GetShaderOrDefault());
    EXPECT_EQ(1, noShader->GetPassCount());
}

TEST_F(BuiltinErrorShaderTest, DeletingTheErrorShaderKeepsItsFormAndMakesTheNextLookupAskAgain)
{
    Shader* error = GetErrorShader();
    ASSERT_NE(nullptr, error);
    Glazework::ParsedShader* form = Shader::GetSharedErrorForm();
    Object::DestroyAndFree(error);
    EXPECT_EQ(form, Shader::GetSharedErrorForm()) << "the shared form outlives the shader";
    LoggedMessages().clear();
    EXPECT_EQ(nullptr, GetErrorShader()) << "the destroyed shader is not answered";
    EXPECT_TRUE(WasLogged("The resource Internal-ErrorShader.shader could not be loaded from the resource file!"))
        << "it was looked up again";
}
}
