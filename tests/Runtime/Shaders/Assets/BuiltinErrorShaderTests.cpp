#include <filesystem>

#include "AssetsTestSupport.h"
#include "Runtime/Player/BuiltinResourceTable.h"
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

TEST_F(BuiltinErrorShaderTest, DeletingTheErrorShaderKeepsItsFormAndForgetsTheCachedShader)
{
    Shader* error = GetErrorShader();
    ASSERT_NE(nullptr, error);
    Glazework::ParsedShader* form = Shader::GetSharedErrorForm();
    Object::DestroyAndFree(error);
    EXPECT_EQ(form, Shader::GetSharedErrorForm()) << "the shared form outlives the shader";
    Shader* again = GetErrorShader();
    ASSERT_NE(nullptr, again) << "looked up (and loaded) again";
}
}
