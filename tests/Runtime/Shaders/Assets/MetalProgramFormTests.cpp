#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include "AssetsTestSupport.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/Glazework/MetalProgramForm.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderTextParse.h"
#include "TestSupport/MetalLibraryValidation.h"

namespace assettest
{
namespace
{
ParserSubProgram GlslRecordOf(const std::string& text)
{
    ParserSubProgram record;
    record.programType = kGpuProgramGlslES3;
    record.SetData(text.data(), text.size());
    return record;
}

std::string LibraryOf(const ParserSubProgram& record)
{
    return std::string(record.data.begin(), record.data.end());
}

const char* const kMetalFormFixture = "#version 300 es\n"
                                      "#ifdef VERTEX\n"
                                      "uniform highp mat4 glstate_matrix_mvp;\n"
                                      "uniform highp float _Scale;\n"
                                      "uniform highp vec4 _MainTex_ST;\n"
                                      "uniform lowp sampler2D _MainTex;\n"
                                      "in highp vec4 _glesVertex;\n"
                                      "in highp vec4 _glesMultiTexCoord0;\n"
                                      "out highp vec2 uv;\n"
                                      "void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy * _Scale; "
                                      "gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                      "#endif\n"
                                      "#ifdef FRAGMENT\n"
                                      "uniform lowp sampler2D _MainTex;\n"
                                      "uniform lowp vec4 _Color;\n"
                                      "uniform highp float _Scale;\n"
                                      "in highp vec2 uv;\n"
                                      "out lowp vec4 fragColor;\n"
                                      "void main() { fragColor = texture(_MainTex, uv) * _Color * _Scale; }\n"
                                      "#endif\n";
}

// One block for both stages: every member on 16 bytes (the device writes vectors whole), a
// uniform both stages declare once; one unit per sampler name; mesh inputs at generic slots.
TEST(MetalProgramForm, VertexProgramCarriesBothStagesWithOneLayout)
{
    const std::unique_ptr<ParserSubProgram> metal = MetalFormOfGlslRecord(GlslRecordOf(kMetalFormFixture), 1);
    ASSERT_NE(nullptr, metal);
    EXPECT_EQ(kGpuProgramMetalVertex, metal->programType);
    ASSERT_EQ(1u, metal->constantBuffers.size());
    const ParserConstantBuffer& block = metal->constantBuffers[0];
    EXPECT_EQ(112, block.size);
    ASSERT_EQ(1u, block.matrixParams.size());
    EXPECT_EQ("glstate_matrix_mvp", block.matrixParams[0].name);
    EXPECT_EQ(0, block.matrixParams[0].index);
    const std::vector<std::pair<std::string_view, int32_t>> expectedValues = { { "_Scale", 64 }, { "_MainTex_ST", 80 }, { "_Color", 96 } };
    ASSERT_EQ(expectedValues.size(), block.valueParams.size());
    for (size_t i = 0; i < expectedValues.size(); ++i)
    {
        EXPECT_EQ(expectedValues[i].first, block.valueParams[i].name);
        EXPECT_EQ(expectedValues[i].second, block.valueParams[i].index) << expectedValues[i].first;
    }
    ASSERT_EQ(1u, metal->textures.size());
    EXPECT_EQ("_MainTex", metal->textures[0].name);
    EXPECT_EQ(0, metal->textures[0].index);
    EXPECT_EQ(kTexDim2D, metal->textures[0].dimension);
    EXPECT_EQ(kVertexChannelPosition, metal->channelBindings.source[12]);
    EXPECT_EQ(kVertexChannelTexCoord0, metal->channelBindings.source[13]);

    const std::string library = LibraryOf(*metal);
    EXPECT_NE(std::string::npos, library.find("#pragma function xlatMtlMain vertex"));
    EXPECT_NE(std::string::npos, library.find("#pragma function xlatMtlMainFragment fragment"));
    EXPECT_NE(std::string::npos, library.find("layout(location = 1) in highp vec4 _glesMultiTexCoord0;"));
    ExpectMetalLibraryPassesReferenceCompiler(library);
}

TEST(MetalProgramForm, FragmentProgramAndRecordsItCannotLayOut)
{
    const std::unique_ptr<ParserSubProgram> fragment = MetalFormOfGlslRecord(GlslRecordOf(kMetalFormFixture), 2);
    ASSERT_NE(nullptr, fragment);
    EXPECT_EQ(kGpuProgramMetalFragment, fragment->programType);
    EXPECT_EQ(std::string::npos, LibraryOf(*fragment).find(" vertex\n"));

    const char* const unsupported[] = {
        "#version 300 es\nuniform highp float _Weights[4];\nvoid main() {}\n",
        "#version 300 es\nuniform highp mat3 _Basis;\nvoid main() {}\n",
    };
    for (const char* text : unsupported)
        EXPECT_EQ(nullptr, MetalFormOfGlslRecord(GlslRecordOf(text), 1)) << text;
    ParserSubProgram gles2 = GlslRecordOf(kMetalFormFixture);
    gles2.programType = kGpuProgramGlslES2;
    EXPECT_EQ(nullptr, MetalFormOfGlslRecord(gles2, 1));
}

using BuiltinShaderMetalFormTest = AssetTest;

// Every OpenGL ES 3 program of the built-in and demo shader texts has a Metal form whose library passes the
// reference compiler.
TEST_F(BuiltinShaderMetalFormTest, EveryProgramHasAMetalForm)
{
    GlslReferenceCompiler compiler;
    int converted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle"))
    {
        if (entry.path().extension() != ".shader")
            continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ShaderErrors errors;
        std::unique_ptr<ParserShader> parsed(ParseShaderText(text.c_str(), text.size(), kGfxRendererMetal, errors));
        ASSERT_NE(nullptr, parsed) << entry.path();
        for (const ParserSubShader* subShader : parsed->subShaders)
            for (const ParserBasePass* base : subShader->passes)
            {
                if (base->passType != kParserPassNormal)
                    continue;
                const auto& programs = static_cast<const ParserPass*>(base)->programs;
                for (size_t stage = 0; stage < programs.size(); ++stage)
                    for (size_t i = 0; programs[stage] != nullptr && i < programs[stage]->size(); ++i)
                    {
                        // OpenGL ES 2 programs are for ES 2 devices only; Metal forms come from the ES 3 ones,
                        // and from their texts: a program stored as binary data has none.
                        if ((*programs[stage])[i]->programType == kGpuProgramGlslES2 || (*programs[stage])[i]->binaryIndex != -1)
                            continue;
                        const std::unique_ptr<ParserSubProgram> metal = MetalFormOfGlslRecord(*(*programs[stage])[i], int32_t(stage));
                        ASSERT_NE(nullptr, metal) << entry.path() << " stage " << stage;
                        AddMetalLibraryToReferenceCompiler(compiler, LibraryOf(*metal),
                                                           entry.path().filename().string() + " stage " + std::to_string(stage));
                        ++converted;
                    }
            }
    }
    EXPECT_GT(converted, 0);
    ExpectReferenceCompilerAcceptsAll(compiler);
}
}
