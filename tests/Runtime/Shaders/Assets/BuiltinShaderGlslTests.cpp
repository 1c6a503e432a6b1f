#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "AssetsTestSupport.h"
#include "Runtime/GfxDevice/opengles/GlesCaps.h"
#include "Runtime/GfxDevice/opengles/GlslStageSplitter.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderTextParse.h"
#include "TestSupport/GlslReferenceCompiler.h"

namespace assettest
{
namespace
{
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

using BuiltinShaderGlslTest = AssetTest;
}

// The OpenGL ES programs of every built-in shader text, split into stages as the device splits
// them, pass the reference compiler.
TEST_F(BuiltinShaderGlslTest, EveryStagePassesGlslangValidator)
{
    GlesCaps& gles = GetDeviceCapabilities().gles;
    gles.shaderApiPrefixes[0] = "gles3 ";
    gles.shaderApiPrefixCount = 1;
    GlslReferenceCompiler compiler;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle"))
    {
        if (entry.path().extension() != ".shader")
            continue;
        const std::string text = ReadText(entry.path());
        ShaderErrors errors;
        std::unique_ptr<ParserShader> parsed(ParseShaderText(text.c_str(), text.size(), kGfxRendererOpenGLES3x, errors));
        ASSERT_NE(nullptr, parsed) << entry.path();
        for (const ParserSubShader* subShader : parsed->subShaders)
            for (const ParserBasePass* base : subShader->passes)
            {
                if (base->passType != kParserPassNormal)
                    continue;
                for (const ParserSubProgramList* list : static_cast<const ParserPass*>(base)->programs)
                    for (size_t i = 0; list != nullptr && i < list->size(); ++i)
                    {
                        const auto& code = (*list)[i]->data;
                        const GlslStageSources stages = SplitGlslStages(std::string_view(reinterpret_cast<const char*>(code.data()), code.size()));
                        for (const auto& [slot, stage] : { std::pair { kGlslSlotVertex, "vert" }, std::pair { kGlslSlotFragment, "frag" } })
                            compiler.Add(entry.path().filename().string() + " text " + std::to_string(compiler.Count()) + " " + stage, stages.stages[slot], stage);
                    }
            }
    }
    EXPECT_GT(compiler.Count(), 0u);
    ExpectReferenceCompilerAcceptsAll(compiler);
}
}

namespace assettest
{
// The checker's verdicts: it names exactly the texts the compiler refuses, with its messages.
TEST(GlslReferenceCompilerTest, NamesOnlyTheRefusedTexts)
{
    GlslReferenceCompiler compiler;
    compiler.Add("good vertex", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n", "vert");
    compiler.Add("bad fragment", "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = undeclared; }\n", "frag");
    compiler.Add("good fragment", "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n", "frag");
    const std::vector<std::string> failures = compiler.Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind("bad fragment\n", 0), 0u) << failures[0];
    EXPECT_NE(failures[0].find("undeclared"), std::string::npos) << failures[0];
    EXPECT_TRUE(GlslReferenceCompiler().Failures().empty());
}
}
